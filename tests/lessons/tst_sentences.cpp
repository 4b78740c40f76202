// The sentences of the sentence exercises: every lesson's sentences in the text source keep to what
// the lesson has taught, and the built sentence table beside the program holds exactly that source.
// Malformed sources are refused, by the parser and by the build tool, naming the line.
#include "TestSupport.h"
#include "lessons/LessonCatalogue.h"
#include "lessons/LessonContent.h"
#include "lessons/SentenceSource.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace lessons;

namespace {

// Bounds on a lesson's sentence count, both inclusive: 10 and 30 sentences pass, 9 and 31 fail.
constexpr int FewestSentences = 10;
constexpr int MostSentences = 30;
constexpr int LongestSentence = 50; // the positions the typing evaluation judges

// The real sentence source, its path given by the build; initTestCase reads it once, and every
// test that looks at lessons uses that one reading.
const QString SourcePath = QStringLiteral(MARELO_SENTENCE_SOURCE);

QString Quoted(const QString &sentence)
{
    // Failure messages quote each sentence so that a blank at either end is visible in the output.
    return QLatin1Char('"') + sentence + QLatin1Char('"');
}

// A well-formed source: lessons 1 to 61, `body` given for lesson 1, one sentence for the rest.
QString Source(const QString &body)
{
    QString text = QStringLiteral("== 1\n") + body;
    for (int n = 2; n <= LastLesson; ++n)
        text += QStringLiteral("== %1\nfa\n").arg(n);
    return text;
}

} // namespace

class TestSentences : public QObject {
    Q_OBJECT

    SentenceSource source;

private slots:
    // A source that cannot be read stops the whole test case, with the reader's error as the
    // message.
    void initTestCase() { QVERIFY2(source.read(SourcePath), qPrintable(source.error())); }

    // Each lesson: enough sentences and not too many, each one 1 to 50 characters of what lessons
    // 1 up to it teach; every character the lesson adds is used, and half its sentences or more
    // hold one of them.
    void lessonKeepsToItsCharacters_data()
    {
        // One row per lesson, from 1 to LastLesson, so that a failure names its lesson.
        QTest::addColumn<int>("lesson");
        for (int n = 1; n <= LastLesson; ++n)
            QTest::addRow("lesson %d", n) << n;
    }
    void lessonKeepsToItsCharacters()
    {
        QFETCH(int, lesson);
        const QStringList sentences = source.sentences(lesson);
        QVERIFY2(sentences.size() >= FewestSentences && sentences.size() <= MostSentences,
                 qPrintable(QStringLiteral("lesson %1 has %2 sentences, not %3 to %4")
                                .arg(lesson)
                                .arg(sentences.size())
                                .arg(FewestSentences)
                                .arg(MostSentences)));
        // learnt holds every character taught up to and including this lesson; added holds only
        // the ones this lesson brings.
        const QString learnt = CharactersLearnt(lesson);
        const QString added = CharactersAdded(lesson);
        int withNew = 0;
        // Starts as the lesson's new characters. Each one typed in any sentence is struck out, so
        // whatever is left was never used.
        QString unused = added;
        for (int k = 0; k < sentences.size(); ++k) {
            const QString &s = sentences[k];
            const QString where =
                QStringLiteral("lesson %1, sentence %2 %3").arg(lesson).arg(k + 1).arg(Quoted(s));
            // This check returns on failure, so front() and back() below never see an empty
            // sentence.
            QVERIFY2(!s.isEmpty() && s.size() <= LongestSentence,
                     qPrintable(where + QStringLiteral(": %1 characters").arg(s.size())));
            QVERIFY2(s.front() != QLatin1Char(' ') && s.back() != QLatin1Char(' '),
                     qPrintable(where + QStringLiteral(": a blank at an end")));
            // Each character must already be taught; the message names the lesson that introduces
            // it.
            for (QChar c : s)
                QVERIFY2(learnt.contains(c),
                         qPrintable(where + QStringLiteral(": '%1' is taught only in lesson %2")
                                                .arg(c)
                                                .arg(LessonIntroducing(c))));
            // Counts the sentences that hold at least one of the lesson's new characters.
            if (std::any_of(s.cbegin(), s.cend(), [&](QChar c) { return added.contains(c); }))
                ++withNew;
            for (QChar c : s)
                unused.remove(c);
        }
        QVERIFY2(
            unused.isEmpty(),
            qPrintable(
                QStringLiteral("lesson %1 never uses its new %2").arg(lesson).arg(Quoted(unused))));
        // Doubled rather than halved to keep whole numbers: of 15 sentences, 8 with new characters
        // pass (16 >= 15) and 7 fail (14 < 15).
        QVERIFY2(2 * withNew >= sentences.size(),
                 qPrintable(QStringLiteral("lesson %1: only %2 of %3 sentences use its new %4")
                                .arg(lesson)
                                .arg(withNew)
                                .arg(sentences.size())
                                .arg(Quoted(added))));
    }

    // The table the build made beside the program: "Tabella", key "ID" "01" onwards in key order,
    // text columns "F1" to "F61", each cell the source's sentence or the empty text after the end.
    void builtTableHoldsTheSource()
    {
        // The table is looked for next to the test program itself.
        const QString path =
            QCoreApplication::applicationDirPath() + QStringLiteral("/CORVIDB.sqlite");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        {
            // A named connection, opened in its own block so that db is gone before removeDatabase
            // below; otherwise Qt warns that the connection is still in use.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("built"));
            db.setDatabaseName(path);
            // Read-only, so running the test cannot change the built table.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());

            // Expected column order: the key first, then one column per lesson.
            QStringList expected{QStringLiteral("ID")};
            for (int n = 1; n <= LastLesson; ++n)
                expected << QStringLiteral("F%1").arg(n);
            // Each row of table_info describes one column. Field 1 is its name and field 2 its
            // declared type, which must be TEXT for the key as well as for the lessons.
            QSqlQuery info(QStringLiteral("PRAGMA table_info(\"Tabella\")"), db);
            QStringList columns;
            while (info.next()) {
                columns << info.value(1).toString();
                QCOMPARE(info.value(2).toString(), QStringLiteral("TEXT"));
            }
            QCOMPARE(columns, expected);

            // The keys are text, so ORDER BY sorts them as strings; recordKey(record) must come
            // out in that same order for the row-by-row comparison to hold.
            QSqlQuery rows(QStringLiteral("SELECT * FROM \"Tabella\" ORDER BY \"ID\""), db);
            int record = 0;
            while (rows.next()) {
                ++record;
                QCOMPARE(rows.value(0).toString(), SentenceSource::recordKey(record));
                for (int n = 1; n <= LastLesson; ++n) {
                    const QVariant cell = rows.value(n);
                    const QStringList sentences = source.sentences(n);
                    // A lesson shorter than the table fills its later records with empty text:
                    // with 12 sentences, record 13 wants "". The cell must hold that empty text,
                    // not NULL.
                    const QString want =
                        record <= sentences.size() ? sentences[record - 1] : QString();
                    QVERIFY2(!cell.isNull() && cell.toString() == want,
                             qPrintable(
                                 QStringLiteral("record %1, F%2: the table holds %3, the source %4")
                                     .arg(SentenceSource::recordKey(record))
                                     .arg(n)
                                     .arg(cell.isNull() ? QStringLiteral("NULL")
                                                        : Quoted(cell.toString()),
                                          Quoted(want))));
                }
            }
            // The table has as many records as recordCount, and no fewer than the fewest sentences
            // a lesson may have.
            QCOMPARE(record, source.recordCount());
            QVERIFY(record >= FewestSentences);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("built"));
    }

    // Malformed sources, refused with the line that is wrong; comments, blank lines and Windows
    // line ends are no fault.
    void malformedSourceIsRefused_data()
    {
        // Each row gives a source text and the line the parser should blame for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line"); // 0: well formed

        // Source({}).mid(5) drops the leading "== 1\n", leaving lessons 2 to 61. Lesson 1 comes
        // from the hand-written part, whose comment line, empty line and blank-only line, all
        // ending in CRLF, must leave exactly one sentence: "fa la".
        QTest::addRow("comments, blanks, CRLF")
            << QStringLiteral("# lesson one\r\n== 1\r\n\r\nfa la\r\n   \r\n")
                   .append(Source({}).mid(5))
            << 0;
        QTest::addRow("sentence before any lesson") << QStringLiteral("fa\n") + Source({}) << 1;
        QTest::addRow("lesson with a leading zero") << QStringLiteral("== 01\nfa\n") << 1;
        QTest::addRow("header without a blank") << QStringLiteral("==1\nfa\n") << 1;
        QTest::addRow("lesson 62") << Source({}) + QStringLiteral("== 62\nfa\n") << 2 * LastLesson;
        QTest::addRow("lesson skipped") << QStringLiteral("== 1\nfa\n== 3\nfa\n") << 3;
        QTest::addRow("blank at the start") << Source(QStringLiteral("fa\n sala\n")) << 3;
        QTest::addRow("blank at the end") << Source(QStringLiteral("fa\nsala \n")) << 3;
        QTest::addRow("lessons missing at the end") << QStringLiteral("== 1\nfa\n== 2\nga\n") << 5;
        QTest::addRow("100 sentences")
            << Source(QStringLiteral("fa\n").repeated(SentenceSource::MaxRecords + 1))
            << SentenceSource::MaxRecords + 2;
    }
    void malformedSourceIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        SentenceSource s;
        // parse succeeds exactly for the well-formed row, and errorLine is 0 in that case.
        QCOMPARE(s.parse(text), line == 0);
        QCOMPARE(s.errorLine(), line);
        if (line == 0) {
            QCOMPARE(s.sentences(1), QStringList{QStringLiteral("fa la")});
            QCOMPARE(s.sentences(LastLesson), QStringList{QStringLiteral("fa")});
        } else {
            QVERIFY(s.error().startsWith(QStringLiteral("line %1: ").arg(line)));
            // A refused source keeps no sentences, not even those read before the faulty line.
            QVERIFY(s.sentences(1).isEmpty());
        }
    }

    // The build tool refuses a malformed source with the file and line, and leaves no table
    // behind; a good source makes the whole table.
    void toolRefusesMalformedSource_data()
    {
        // Raw bytes, so a row can hold text that is not valid UTF-8.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addRow("blank at the end") << Source(QStringLiteral("fa\nsala \n")).toUtf8() << 3;
        QTest::addRow("not UTF-8")
            << QByteArray("== 1\nfa\nfal\xf2\n") + Source({}).mid(5).toUtf8() << 3;
    }
    void toolRefusesMalformedSource()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("frasi.txt"));
        const QString out = dir.filePath(QStringLiteral("CORVIDB.sqlite"));
        QFile f(src);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QProcess tool;
        // The build tool, its path given by the build, takes the source and the output file as its
        // two arguments.
        tool.start(QStringLiteral(MARELO_SENTENCE_TOOL), {src, out});
        QVERIFY(tool.waitForFinished());
        const QString message = QString::fromUtf8(tool.readAllStandardError());
        // A refusal is exit code 1, with the source path and the line in the error output.
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(message.contains(src + QStringLiteral(": line %1: ").arg(line)),
                 qPrintable(message));
        // Only the source is left in the directory: the tool wrote no table, not even part of one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("frasi.txt")});
    }

    void toolMakesTheTable()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("frasi.txt"));
        const QString out = dir.filePath(QStringLiteral("CORVIDB.sqlite"));
        QFile f(src);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second sentence of lesson 1 has a character outside ASCII, which must reach its cell
        // unchanged through UTF-8.
        f.write(Source(QStringLiteral("fa\nsala ®da\n")).toUtf8());
        f.close();
        QFile stale(out);
        QVERIFY(stale.open(QIODevice::WriteOnly)); // an older table is replaced, not added to
        stale.write("old");
        stale.close();
        QProcess tool;
        tool.start(QStringLiteral(MARELO_SENTENCE_TOOL), {src, out});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
        // A successful run writes nothing to the error output.
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QStringList cells;
        {
            // The same named-connection pattern as builtTableHoldsTheSource: the block ends before
            // removeDatabase.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
            db.setDatabaseName(out);
            QVERIFY(db.open());
            QSqlQuery q(
                QStringLiteral(
                    "SELECT \"ID\", \"F1\", \"F2\", \"F61\" FROM \"Tabella\" ORDER BY \"ID\""),
                db);
            // Four cells per row, in the selected order, flattened into one list.
            while (q.next())
                for (int i = 0; i < 4; ++i)
                    cells << q.value(i).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("made"));
        // There are two records because lesson 1 has two sentences and every other lesson has one.
        // Record 01 holds "fa" three times; record 02 holds lesson 1's second sentence and empty
        // text for F2 and F61.
        QCOMPARE(cells, (QStringList{"01", "fa", "fa", "fa", "02", "sala ®da", "", ""}));
    }
};

MARELO_TEST_MAIN(TestSentences)
#include "tst_sentences.moc"
