#pragma once
// The sentence table of the sentence window, read from CORVIDB.sqlite in the program folder:
// table "Tabella", text key "ID" ("01", "02", ...), one text column per lesson, "F1" to "F61";
// record k holds sentence k of every lesson and a lesson's sentences end at its first empty cell.
//
// The file is opened read-only and never written. The class is the window's cursor over the
// table: the records in key order, one bound lesson column, and the moves to the first, next and
// previous record. Past the last record there is no current record: the key and the sentence are
// empty there, a further next stays there, and previous comes back to the last record.
#include <QString>
#include <vector>

class SentenceTable {
public:
    SentenceTable();
    ~SentenceTable();
    SentenceTable(const SentenceTable &) = delete;
    SentenceTable &operator=(const SentenceTable &) = delete;

    static QString FileName() { return QStringLiteral("CORVIDB.sqlite"); }

    // Opens the file and reads the keys of "Tabella". False, with the reason in error(), when the
    // file is missing or unreadable or has no such table.
    bool open(const QString &path);
    bool isOpen() const { return open_; }
    QString error() const { return error_; }

    // The column of lesson "1" to "61" (exactly those texts), read in key order. False for any
    // other text, the column kept as it was; false with error() when the table lacks the column.
    bool bindLesson(const QString &lesson);
    // "F1".."F61" for a lesson "1".."61", written exactly so; empty for any other text.
    static QString ColumnOf(const QString &lesson);
    QString boundColumn() const { return column_; }

    int recordCount() const { return int(keys_.size()); }
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    // The position of the current record counted from 0; recordCount() past the last one.
    int position() const { return pos_; }
    bool pastEnd() const { return pos_ >= recordCount(); }

    // "ID" of the current record; empty past the end.
    QString key() const;
    // The current record's cell of the bound column; empty past the end, for an empty cell and
    // while no column is bound.
    QString sentence() const;

private:
    void close();

    QString connection_;
    bool open_ = false;
    QString error_;
    QString column_;
    std::vector<QString> keys_;
    std::vector<QString> cells_;
    int pos_ = 0;
};
