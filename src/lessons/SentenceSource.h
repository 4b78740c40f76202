#pragma once
// The sentences of the sentence exercises, read from their text source. The source is UTF-8 text:
// a header line "== N" opens lesson N (1 to 61, each once, in order), and every other line up to
// the next header is one sentence of that lesson, written as the pupil types it ("®" for Enter).
// Lines starting with "#" are comments; blank lines are skipped. A sentence never starts or ends
// with a blank, so a line with one at either end is refused rather than trimmed.
//
// Sentence k of every lesson goes into record k of the sentence table, whose key is the record's
// number in two digits ("01" to "99"): a lesson holds at most 99 sentences.
#include <QList>
#include <QString>
#include <QStringList>

namespace lessons {

class SentenceSource {
public:
    static constexpr int MaxRecords = 99;

    // Reads the source; false, with error() and errorLine() set, for a source that cannot be
    // read or is malformed. A failed read leaves no sentences.
    bool read(const QString &path);
    bool parse(const QString &text);

    QString error() const { return m_error; }
    // The line (from 1) that the error names; 0 when it names none (an unreadable file).
    int errorLine() const { return m_errorLine; }

    // The sentences of lesson 1 to 61, in order; empty for any other lesson.
    QStringList sentences(int lesson) const;
    // The records the table needs: the number of sentences of the longest lesson.
    int recordCount() const;

    // The key of record 1 to 99: "01", "02", ... "99".
    static QString recordKey(int record);

private:
    bool fail(int line, const QString &message);

    QList<QStringList> m_lessons; // lesson n at n - 1
    QString m_error;
    int m_errorLine = 0;
};

} // namespace lessons
