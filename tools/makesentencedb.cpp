// Makes the sentence table of the sentence exercises from its text source: the SQLite file that
// the program opens beside its executable. Table "Tabella": text key "ID" ("01", "02", ...), one
// text column per lesson, "F1" to "F61"; record k holds sentence k of every lesson, and a lesson's
// cells after its last sentence hold the empty text.
//
// usage: makesentencedb SOURCE OUTPUT.sqlite
//
// The file is written beside the output and renamed over it only when complete, so a refused
// source or a failed write leaves no half-made table behind.
#include "lessons/LessonCatalogue.h"
#include "lessons/SentenceSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <filesystem>

namespace {

void complain(const QString &message)
{
    std::fprintf(stderr, "makesentencedb: %s\n", qUtf8Printable(message));
}

QString column(int lesson)
{
    return QStringLiteral("F%1").arg(lesson);
}

bool exec(QSqlQuery &q, const QString &sql)
{
    if (q.exec(sql))
        return true;
    complain(q.lastError().text());
    return false;
}

bool writeTable(const QSqlDatabase &db, const lessons::SentenceSource &source)
{
    QSqlQuery q(db);
    QStringList columns{QStringLiteral("\"ID\" TEXT PRIMARY KEY NOT NULL")};
    QStringList names{QStringLiteral("\"ID\"")};
    QStringList marks{QStringLiteral("?")};
    for (int lesson = 1; lesson <= lessons::LastLesson; ++lesson) {
        columns << QStringLiteral("\"%1\" TEXT NOT NULL DEFAULT ''").arg(column(lesson));
        names << QStringLiteral("\"%1\"").arg(column(lesson));
        marks << QStringLiteral("?");
    }
    if (!exec(q, QStringLiteral("CREATE TABLE \"Tabella\" (%1)").arg(columns.join(u", "))))
        return false;
    if (!q.prepare(QStringLiteral("INSERT INTO \"Tabella\" (%1) VALUES (%2)")
                       .arg(names.join(u", "), marks.join(u", ")))) {
        complain(q.lastError().text());
        return false;
    }
    for (int record = 1; record <= source.recordCount(); ++record) {
        q.addBindValue(lessons::SentenceSource::recordKey(record));
        for (int lesson = 1; lesson <= lessons::LastLesson; ++lesson) {
            const QStringList sentences = source.sentences(lesson);
            q.addBindValue(record <= sentences.size() ? sentences[record - 1] : QStringLiteral(""));
        }
        if (!q.exec()) {
            complain(q.lastError().text());
            return false;
        }
    }
    return true;
}

bool writeDatabase(const QString &path, const lessons::SentenceSource &source)
{
    const QString connection = QStringLiteral("makesentencedb");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            complain(QStringLiteral("%1: %2").arg(path, db.lastError().text()));
        } else {
            ok = db.transaction() && writeTable(db, source) && db.commit();
            if (!ok && db.lastError().isValid())
                complain(db.lastError().text());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: makesentencedb SOURCE OUTPUT.sqlite\n");
        return 2;
    }
    const QString sourcePath = args[1];
    const QString outPath = args[2];

    lessons::SentenceSource source;
    if (!source.read(sourcePath)) {
        complain(source.errorLine() > 0 ? sourcePath + QStringLiteral(": ") + source.error()
                                        : source.error());
        return 1;
    }

    const QString partPath = outPath + QStringLiteral(".part");
    QFile::remove(partPath);
    if (!writeDatabase(partPath, source)) {
        QFile::remove(partPath);
        return 1;
    }
    std::error_code err;
    std::filesystem::rename(partPath.toStdString(), outPath.toStdString(), err);
    if (err) {
        complain(QStringLiteral("%1: %2").arg(outPath, QString::fromStdString(err.message())));
        QFile::remove(partPath);
        return 1;
    }
    return 0;
}
