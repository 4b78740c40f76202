#pragma once
// What the sentence tests share: small sentence tables written into a temporary program folder,
// and a program whose sentence window reads them.
#include "DrillTestSupport.h"
#include "exercises/FORM1.h"
#include "exercises/SentenceTable.h"
#include "records/STATISTICHE.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

// One record of a table: its key and its cells by column name.
struct FixtureRecord {
    QString id;
    std::map<QString, QString> cells;
};

// Writes a table "Tabella" with "ID" and the given columns into `file`. False when it failed.
inline bool WriteSentenceTable(const QString &file, const QStringList &columns,
                               const QList<FixtureRecord> &records,
                               const QString &table = QStringLiteral("Tabella"))
{
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        QStringList defs{QStringLiteral("\"ID\" TEXT PRIMARY KEY")};
        for (const QString &c : columns)
            defs << QLatin1Char('"') + c + QStringLiteral("\" TEXT");
        ok = ok && q.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(", ")));
        for (const FixtureRecord &r : records) {
            QStringList marks(columns.size() + 1, QStringLiteral("?"));
            QStringList quoted{QStringLiteral("\"ID\"")};
            for (const QString &c : columns)
                quoted << QLatin1Char('"') + c + QLatin1Char('"');
            ok = ok && q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                     .arg(table, quoted.join(", "), marks.join(", ")));
            q.addBindValue(r.id);
            for (const QString &c : columns) {
                auto it = r.cells.find(c);
                q.addBindValue(it == r.cells.end() ? QString() : it->second);
            }
            ok = ok && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The table most tests use, with a column for every lesson. Lesson 1: two sentences, then empty
// cells. Lesson 2: one sentence. Lesson 28: a sentence with Enter. Lesson 61: a sentence in every
// record. Other lessons: none. Records are written out of key order on purpose.
inline QList<FixtureRecord> StandardRecords()
{
    return {
        {"02", {{"F1", "fa la"}, {"F61", "x2"}}},
        {"01", {{"F1", "sa fa"}, {"F2", "ciao"}, {"F28", QStringLiteral("ok®")}, {"F61", "x1"}}},
        {"03", {{"F61", "x3"}}},
    };
}
inline QStringList StandardColumns()
{
    QStringList columns;
    for (int n = 1; n <= 61; ++n)
        columns << QStringLiteral("F%1").arg(n);
    return columns;
}

// A program folder of its own with the standard table in it.
struct SentenceFolder {
    QTemporaryDir dir;
    explicit SentenceFolder(bool withTable = true)
    {
        if (withTable)
            WriteSentenceTable(file(), StandardColumns(), StandardRecords());
    }
    QString path() const { return dir.path(); }
    QString file() const { return dir.filePath(SentenceTable::FileName()); }
};

struct SentenceProgram : SentenceFolder, DrillProgram {
    explicit SentenceProgram(const QString &slot = QStringLiteral("3"),
                             const QString &name = QStringLiteral("ANNA"), bool withTable = true)
        : SentenceFolder(withTable), DrillProgram(slot, name, SentenceFolder::path())
    {
    }
    FORM1 &window() { return forms.get<FORM1>(); }
    // The window opened on a lesson as the choice dialog opens it: lesson first, then Show.
    FORM1 &openLesson(const QString &lesson = QStringLiteral("1"))
    {
        FORM1 &w = window();
        w.lblLezione->setCaption(lesson);
        w.Show();
        settle();
        return w;
    }
    QString storedFORM1(const QString &key) const
    {
        return p.stored(QStringLiteral("FORM1"), key, QStringLiteral("<none>"));
    }
    void storeFORM1(const QString &key, const QString &value)
    {
        p.settings->SaveSetting(QStringLiteral("FORM1"), key, value);
    }
    // A control of the sentence-continue dialog by its name, or null.
    template <class T = Label> T *dialog(const char *name)
    {
        Form *f = forms.find(QStringLiteral("PROSEGUIRE"));
        return f ? f->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // A cell of the hit-parade grid (row 0 the headings, column 0 the ranks).
    QString grid(int row, int column)
    {
        return forms.get<STATISTICHE>().MSFlexGrid1->TextMatrix(row, column);
    }
};
