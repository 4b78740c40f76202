/*
 * Loads the lesson sentences from the SQLite file through a Qt SQL connection whose name is unique
 * to each object. open closes any previous connection, resets every field and reads the ordered
 * keys. bindLesson checks the lesson text, reads the keys and one column together and replaces
 * both lists. The moves only change pos_, and key() and sentence() index the lists at it. The
 * destructor closes the connection.
 */
#include "SentenceTable.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {
const QString Table = QStringLiteral("Tabella");
const QString KeyColumn = QStringLiteral("ID");
} // namespace

SentenceTable::SentenceTable()
    : connection_(QStringLiteral("sentences-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

SentenceTable::~SentenceTable()
{
    close();
}

void SentenceTable::close()
{
    // Nothing to close before the first open or after a close.
    if (!QSqlDatabase::contains(connection_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    open_ = false;
}

bool SentenceTable::open(const QString &path)
{
    close();
    keys_.clear();
    cells_.clear();
    column_.clear();
    pos_ = 0;
    error_.clear();
    // SQLite would make an empty database where the file is missing, were it not read-only; say
    // plainly what is missing all the same.
    if (!QFileInfo(path).isFile()) {
        error_ = QStringLiteral("file not found");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        error_ = db.lastError().text();
        return false;
    }
    // record() of a missing table has no fields, so a missing table and a missing "ID" column fail
    // alike.
    if (!db.record(Table).contains(KeyColumn)) {
        error_ = db.lastError().isValid() ? db.lastError().text()
                                          : QStringLiteral("no table \"Tabella\" with \"ID\"");
        return false;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT \"ID\" FROM \"Tabella\" ORDER BY \"ID\""))) {
        error_ = query.lastError().text();
        return false;
    }
    // Only the keys: cells_ stays empty until bindLesson, so sentence() is empty meanwhile while
    // recordCount() already counts the records.
    while (query.next())
        keys_.push_back(query.value(0).toString());
    open_ = true;
    return true;
}

QString SentenceTable::ColumnOf(const QString &lesson)
{
    // Only the texts "1" to "61" name a column: no sign, no blank, no leading zero.
    bool ok = false;
    const int n = lesson.toInt(&ok);
    // "07" parses as 7 but fails the round trip to "7"; "62" fails the range.
    if (!ok || n < 1 || n > 61 || lesson != QString::number(n))
        return QString();
    return QStringLiteral("F") + lesson;
}

bool SentenceTable::bindLesson(const QString &lesson)
{
    const QString column = ColumnOf(lesson);
    if (column.isEmpty() || !open_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.record(Table).contains(column)) {
        error_ = QStringLiteral("no column \"%1\"").arg(column);
        return false;
    }
    // The column name comes from the whitelist above, never from outside text.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT \"ID\", \"%1\" FROM \"Tabella\" ORDER BY \"ID\"").arg(column))) {
        error_ = query.lastError().text();
        return false;
    }
    // Built in locals and moved in only once the query ran, so a failed exec keeps the previous
    // binding. pos_ is left as it was, so the cursor keeps its index across a rebind.
    std::vector<QString> keys, cells;
    while (query.next()) {
        keys.push_back(query.value(0).toString());
        cells.push_back(query.value(1).toString());
    }
    keys_ = std::move(keys);
    cells_ = std::move(cells);
    column_ = column;
    return true;
}

void SentenceTable::MoveFirst()
{
    pos_ = 0;
}

void SentenceTable::MoveNext()
{
    if (pos_ < recordCount())
        ++pos_;
}

void SentenceTable::MovePrevious()
{
    if (pos_ > 0)
        --pos_;
}

QString SentenceTable::key() const
{
    return pastEnd() ? QString() : keys_[size_t(pos_)];
}

QString SentenceTable::sentence() const
{
    if (pastEnd() || column_.isEmpty() || size_t(pos_) >= cells_.size())
        return QString();
    return cells_[size_t(pos_)];
}
