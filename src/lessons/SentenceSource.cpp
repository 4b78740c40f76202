/*
 * Reads the sentence source into one list of sentences per lesson. read() loads the file, decodes
 * it as UTF-8 and passes the text to parse(), which checks headers and sentences line by line.
 * Each malformed-source error goes through fail(), which empties the lessons, so a failed parse
 * never leaves part of a source behind. sentences() and recordCount() only read what the last
 * successful parse built.
 */
#include "SentenceSource.h"

#include "LessonCatalogue.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace lessons {

namespace {

const QString HeaderMark = QStringLiteral("==");

bool isBlank(QChar c)
{
    return c.isSpace();
}

// "== N" with N written without leading zeros; 0 when the line is no such header.
int headerNumber(const QString &line)
{
    if (!line.startsWith(HeaderMark + QLatin1Char(' ')))
        return 0;
    const QString digits = line.mid(HeaderMark.size() + 1);
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == QLatin1Char('0'))
        return 0;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return digits.toInt();
}

} // namespace

bool SentenceSource::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lessons.clear();
        m_errorLine = 0;
        m_error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The text is decoded once. Only when that fails is it decoded again, line by line, to find a
    // line number for the message.
    if (utf8.hasError()) {
        // Name the first line that does not decode.
        int line = 1;
        // Counting starts at 1 and stops at the first piece whose own decoding fails, so line
        // names that piece.
        for (const QByteArray &raw : bytes.split('\n')) {
            QStringDecoder one(QStringDecoder::Utf8);
            const QString decoded = one(raw + '\n'); // the line end ends a sequence cut short
            Q_UNUSED(decoded);
            if (one.hasError())
                break;
            ++line;
        }
        return fail(line, QStringLiteral("not UTF-8 text"));
    }
    return parse(text);
}

bool SentenceSource::parse(const QString &text)
{
    m_lessons.clear();
    m_error.clear();
    m_errorLine = 0;
    // Splitting on '\n' and then chopping a trailing '\r' makes CR LF and LF sources parse alike.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // all_of is true on an empty line, so both empty and all-whitespace lines are skipped,
        // before the first header as well as between lessons.
        if (line.startsWith(QLatin1Char('#')) || std::all_of(line.cbegin(), line.cend(), isBlank))
            continue;
        // Any line starting with "==" counts as a header, so a sentence cannot begin with "==":
        // such a line fails as a malformed header.
        if (line.startsWith(HeaderMark)) {
            const int n = headerNumber(line);
            // The expected number is the count of headers so far plus one, so headers must run 1,
            // 2, 3 … with no gap or repeat. A malformed header is reported before a header past
            // the last lesson, which is reported before a wrong number.
            const int expected = int(m_lessons.size()) + 1;
            if (n == 0)
                return fail(lineNo, QStringLiteral("a lesson header is \"== N\", N from 1 to %1 "
                                                   "without leading zeros")
                                        .arg(LastLesson));
            if (expected > LastLesson)
                return fail(lineNo, QStringLiteral("a lesson after lesson %1").arg(LastLesson));
            if (n != expected)
                return fail(
                    lineNo,
                    QStringLiteral("lesson %1 where lesson %2 is due").arg(n).arg(expected));
            m_lessons.append(QStringList());
            continue;
        }
        if (m_lessons.isEmpty())
            return fail(lineNo, QStringLiteral("a sentence before the first lesson header"));
        // The line cannot be empty here, since empty lines were skipped above, so front() and
        // back() are valid.
        if (isBlank(line.front()) || isBlank(line.back()))
            return fail(lineNo, QStringLiteral("a sentence that starts or ends with a blank"));
        // The check comes before the append, so 99 sentences are accepted and the 100th is
        // refused.
        if (m_lessons.back().size() == MaxRecords)
            return fail(lineNo, QStringLiteral("lesson %1 has more than %2 sentences")
                                    .arg(m_lessons.size())
                                    .arg(MaxRecords));
        m_lessons.back().append(line);
    }
    // lineNo is now the number of the last split piece. Example: a source that stops after lesson
    // 40 reports "the source ends before lesson 41" at its last line.
    if (m_lessons.size() != LastLesson)
        return fail(lineNo,
                    QStringLiteral("the source ends before lesson %1").arg(m_lessons.size() + 1));
    return true;
}

// Emptying the lessons here makes sentences() return empty lists and recordCount() return 0 after
// any parse failure.
bool SentenceSource::fail(int line, const QString &message)
{
    m_lessons.clear();
    m_errorLine = line;
    m_error = QStringLiteral("line %1: %2").arg(line).arg(message);
    return false;
}

QStringList SentenceSource::sentences(int lesson) const
{
    // Lessons beyond those parsed, and every lesson after a failure, give an empty list.
    if (lesson < 1 || lesson > m_lessons.size())
        return QStringList();
    return m_lessons[lesson - 1];
}

int SentenceSource::recordCount() const
{
    // With no lessons the loop does not run and the result is 0.
    int most = 0;
    for (const QStringList &l : m_lessons)
        most = std::max(most, int(l.size()));
    return most;
}

QString SentenceSource::recordKey(int record)
{
    // Example: record 7 gives "07"; a number above 99 would simply get more digits.
    return QStringLiteral("%1").arg(record, 2, 10, QLatin1Char('0'));
}

} // namespace lessons
