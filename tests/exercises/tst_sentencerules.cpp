// The sentence window's rules without a window: the sentence table over small databases, the
// judgement of a key release, the typing speed and the colours of the schemes.
#include "SentenceTestSupport.h"
#include "exercises/SentenceColours.h"
#include "exercises/SentenceJudge.h"

#include <QCryptographicHash>
#include <QFile>

using namespace sentence;

// Registers the step list with Qt's meta-type system so that it can be carried in a QVariant.
Q_DECLARE_METATYPE(std::vector<Step>)

namespace {

// Hashes the file's whole content with SHA-256; taken before opening and again at the end, so any
// write made while reading changes the digest.
QByteArray Digest(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// "a+ b- c+": accepted and rejected positions, in order.
std::vector<Step> Steps(const QString &script)
{
    // Each space-separated token is a position and a verdict: all but its last character is the
    // number, and a final '+' means accepted. For example, "2-" gives {2, false}. An empty script
    // gives no steps because empty parts are skipped.
    std::vector<Step> steps;
    for (const QString &s : script.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        steps.push_back({s.chopped(1).toInt(), s.endsWith(QLatin1Char('+'))});
    return steps;
}

} // namespace

class TestSentenceRules : public QObject {
    Q_OBJECT
private slots:
    void theTableMovesInKeyOrderAndEndsAtAnEmptyCell()
    {
        SentenceFolder folder;
        // The digest is taken before the table is opened, so the final comparison covers
        // everything the table does to the file.
        const QByteArray before = Digest(folder.file());
        SentenceTable t;
        QVERIFY2(t.open(folder.file()), qPrintable(t.error()));
        QCOMPARE(t.recordCount(), 3);
        QCOMPARE(t.key(), QStringLiteral("01"));
        QCOMPARE(t.sentence(), QString()); // no column bound yet
        // Lesson "1" binds column F1, so the lesson number is appended to "F" to name the column.
        QVERIFY(t.bindLesson("1"));
        QCOMPARE(t.boundColumn(), QStringLiteral("F1"));
        QStringList seen;
        // Five moves over three records. The last two check that MoveNext stays past the end and
        // does not wrap to the first record.
        for (int i = 0; i < 5; ++i) {
            seen << t.key() + QLatin1Char('=') + t.sentence();
            t.MoveNext();
        }
        // Past the last record the key and the sentence are empty and next stays there.
        QCOMPARE(seen, (QStringList{"01=sa fa", "02=fa la", "03=", "=", "="}));
        QVERIFY(t.pastEnd());
        // From past the end, one step back lands on the last record, 03.
        t.MovePrevious();
        QCOMPARE(t.key(), QStringLiteral("03"));
        t.MoveFirst();
        // MovePrevious on the first record stays there instead of leaving the table.
        t.MovePrevious();
        QCOMPARE(t.key(), QStringLiteral("01"));
        // Only "1" to "61" bind a column; anything else keeps the bound one.
        for (const char *other : {"0", "", "62", "05", " 2", "2 ", "+2", "F2"}) {
            // Among the refused values, "05" names lesson 5 with a leading zero, so only the plain
            // decimal form is accepted.
            QVERIFY2(!t.bindLesson(QString::fromLatin1(other)), other);
            QCOMPARE(t.boundColumn(), QStringLiteral("F1"));
        }
        // 61 is the highest lesson accepted. The cursor is still on record 01 after the moves
        // above, so the sentence read is that record's F61.
        QVERIFY(t.bindLesson("61"));
        QCOMPARE(t.sentence(), QStringLiteral("x1"));
        // Reading never changes the file.
        QCOMPARE(Digest(folder.file()), before);
    }

    void aTableThatCannotBeReadIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("no table Tabella") << "other table";
        QTest::newRow("a folder in its place") << "folder";
    }
    void aTableThatCannotBeReadIsRefused()
    {
        QFETCH(QString, kind);
        // Passing false writes no table file. The "missing" row therefore needs no setup, and the
        // end of the test checks that opening created none.
        SentenceFolder folder(false);
        if (kind == "garbage") {
            QFile f(folder.file());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4096 bytes of 'x' make a file that exists but is not a database.
            f.write(QByteArray(4096, 'x'));
        } else if (kind == "other table") {
            // A valid database whose only table is named "Frasi", so a table of the expected name
            // is absent.
            QVERIFY(WriteSentenceTable(folder.file(), {"F1"}, {{"01", {{"F1", "sa"}}}},
                                       QStringLiteral("Frasi")));
        } else if (kind == "folder") {
            // A directory with the table's file name stands where the file should be.
            QVERIFY(QDir(folder.path()).mkdir(SentenceTable::FileName()));
        }
        SentenceTable t;
        QVERIFY(!t.open(folder.file()));
        QVERIFY(!t.error().isEmpty());
        QVERIFY(!t.isOpen());
        // A refused table still answers: binding fails and the sentence is empty.
        QVERIFY(!t.bindLesson("1"));
        QCOMPARE(t.sentence(), QString());
        // No file is made where there was none.
        if (kind == "missing")
            QVERIFY(!QFile::exists(folder.file()));
    }

    void anEmptyTableHasNoRecordAndAMissingColumnNoLesson()
    {
        SentenceFolder folder(false);
        QVERIFY(WriteSentenceTable(folder.file(), {"F1"}, {}));
        SentenceTable t;
        QVERIFY(t.open(folder.file()));
        // Binding F1 succeeds because the column exists, even with no records to read.
        QVERIFY(t.bindLesson("1"));
        t.MoveFirst();
        QVERIFY(t.pastEnd());
        QCOMPARE(t.key(), QString());
        QCOMPARE(t.sentence(), QString());
        // Binding a column the table lacks fails, names the column in the error, and leaves F1
        // bound.
        QVERIFY(!t.bindLesson("5"));
        QVERIFY(t.error().contains("F5"));
        QCOMPARE(t.boundColumn(), QStringLiteral("F1"));
    }

    void judgementOfOneRelease_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("typed");
        // before is the count of characters already accepted, steps lists the judged positions in
        // order, after is the accepted count that results, and ends is endsRelease.
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("ends");

        QTest::newRow("first right") << "ciao"
                                     << "c" << 0 << "1+" << 1 << false;
        // With one character accepted, only position 2 is judged; it is wrong, so the count stays
        // at 1.
        QTest::newRow("then a wrong one") << "ciao"
                                          << "cx" << 1 << "2-" << 1 << false;
        QTest::newRow("letter case counts") << "ciao"
                                            << "C" << 0 << "1-" << 0 << false;
        QTest::newRow("three in one release") << "ciao"
                                              << "cia" << 0 << "1+ 2+ 3+" << 3 << false;
        // The sentence's final character is left out of the steps and the count, so a
        // four-character sentence never goes past 3 accepted.
        QTest::newRow("the last character is never accepted") << "ciao"
                                                              << "ciao" << 3 << "" << 3 << false;
        QTest::newRow("the last character wrong") << "ciao"
                                                  << "ciax" << 3 << "4-" << 3 << false;
        QTest::newRow("two wrong after one right") << "ciao"
                                                   << "cxy" << 0 << "1+ 2- 3-" << 1 << false;
        QTest::newRow("accepted ones are not judged again") << "ciao"
                                                            << "ci" << 2 << "" << 2 << false;
        // The typed text is shorter than the accepted count. Its single character is judged wrong
        // at position 1, and the count stays at 2.
        QTest::newRow("a retyped wrong one after a Backspace") << "ciao"
                                                               << "x" << 2 << "1-" << 2 << false;
        QTest::newRow("a character past the end") << "ciao"
                                                  << "ciaox" << 3 << "5-" << 3 << false;
        QTest::newRow("Enter as in the sentence")
            << QStringLiteral("ok®") << QStringLiteral("ok®") << 0 << "1+ 2+" << 2 << false;
        QTest::newRow("an empty sentence refuses everything") << ""
                                                              << "ab" << 0 << "1- 2-" << 0 << false;
        // Of the rows here, only a wrong tenth character sets ends; the wrong eleventh in the next
        // row leaves it false.
        QTest::newRow("a wrong 10th ends the release") << "abcdefghijklm"
                                                       << "abcdefghiXkl" << 9 << "10-" << 9 << true;
        QTest::newRow("a wrong 11th goes on") << "abcdefghijklm"
                                              << "abcdefghijX" << 10 << "11-" << 10 << false;
        // Forty-nine 'a' then 'b'. The 'b' at position 50 is the final character, so the full text
        // is accepted up to 49.
        const QString fifty = QString(49, QLatin1Char('a')) + QLatin1Char('b');
        QTest::newRow("50 characters: the 50th finishes, never accepted")
            << fifty << fifty << 49 << "" << 49 << false;
        QTest::newRow("50 characters: a wrong 50th")
            << fifty << QString(50, QLatin1Char('a')) << 49 << "50-" << 49 << false;
        const QString sixty = QString(60, QLatin1Char('a'));
        // Judging stops at position 49: the wrong characters from 51 on produce no steps at all.
        QTest::newRow("60 characters: positions past 50 are never judged")
            << sixty << QString(49, QLatin1Char('a')) + QStringLiteral("aXYZ") << 49 << "" << 49
            << false;
        // The steps column is left empty here. The test function appends the 49 accepted steps for
        // this row.
        QTest::newRow("60 characters: acceptance stops at 49")
            << sixty << sixty << 0 << QString() << 49 << false;
    }
    void judgementOfOneRelease()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, typed);
        QFETCH(int, before);
        QFETCH(QString, steps);
        QFETCH(int, after);
        QFETCH(bool, ends);
        const Judgement j = Judge(sentence, typed, before);
        std::vector<Step> expected = Steps(steps);
        if (QByteArray(QTest::currentDataTag()) == "60 characters: acceptance stops at 49")
            for (int i = 1; i <= 49; ++i)
                expected.push_back({i, true});
        // The sizes are compared first so that a mismatch reports both counts; the vector equality
        // below only yields true or false.
        QCOMPARE(j.steps.size(), expected.size());
        QVERIFY(j.steps == expected);
        QCOMPARE(j.accepted, after);
        QCOMPARE(j.endsRelease, ends);
    }

    void typingSpeed_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("speed");
        // 41 / 20 * 60 falls just below 123 in double precision.
        QTest::newRow("38 + 3 in 20 s") << 38 << 3 << 20 << 122;
        // (38 + 0) / 20 * 60 gives 114.
        QTest::newRow("38 in 20 s") << 38 << 0 << 20 << 114;
        // (30 + 2) / 20 * 60 gives 96.
        QTest::newRow("30 + 2 in 20 s") << 30 << 2 << 20 << 96;
        // (12 + 1) / 1 * 60 gives 780.
        QTest::newRow("within the first second") << 12 << 1 << 1 << 780;
        // 5 / 7 * 60 is about 42.86, and the expected 42 shows that the result is truncated, not
        // rounded.
        QTest::newRow("a slow one") << 5 << 0 << 7 << 42;
    }
    void typingSpeed()
    {
        QFETCH(int, length);
        QFETCH(int, errors);
        QFETCH(int, seconds);
        QFETCH(int, speed);
        QCOMPARE(TypingSpeed(length, errors, seconds), speed);
    }

    void sentenceColoursFollowTheSchemes()
    {
        const auto &schemes = drill::ColourSchemes();
        // The window, the big box's ink and ground, the lesson box, "Lez. corrente", the panel,
        // the keyboard backdrop and the zoom box, scheme by scheme.
        const SentenceColours designed{0x000000, 0x00FFFF, 0x008000, 0x00FFFF, 0xFFFFFF, 0x000080,
                                       0x00FFFF, 0x404040, 0xFFFFFF, 0x00FFFF, 0x000000};
        // The first scheme in the list is compared as the designed one; the other three are looked
        // up by their words.
        QCOMPARE(ColoursOf(schemes[0]), designed);
        // The grey scheme's third slot is ButtonFace rather than a fixed RGB number.
        const SentenceColours grey{0xC0C0C0, 0x000000, ButtonFace, 0xFFFFFF, 0x000000, 0xC0C0C0,
                                   0x000000, 0xC0C0C0, 0x000000,   0x000000, 0xC0C0C0};
        QCOMPARE(ColoursOf(*drill::SchemeForWord("standard")), grey);
        // The black scheme uses only 0 and 0xFFFFFF.
        const SentenceColours black{0,        0xFFFFFF, 0,        0xFFFFFF, 0xFFFFFF, 0,
                                    0xFFFFFF, 0,        0xFFFFFF, 0xFFFFFF, 0};
        QCOMPARE(ColoursOf(*drill::SchemeForWord("nero")), black);
        const SentenceColours peach{0xC0E0FF, 0,        0x00FFFF, 0xFFFFFF, 0,       0xC0E0FF,
                                    0,        0xC0E0FF, 0,        0,        0xC0E0FF};
        QCOMPARE(ColoursOf(*drill::SchemeForWord("pesca")), peach);
    }
};

MARELO_TEST_MAIN(TestSentenceRules)
#include "tst_sentencerules.moc"
