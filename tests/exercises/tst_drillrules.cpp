// The character drill's rules without a window: the first target and the draw of the next one
// over the lessons, the series summary, the counters and the colour scheme table.
#include "TestSupport.h"
#include "exercises/DrillColourSchemes.h"
#include "exercises/DrillTargets.h"
#include "exercises/SeriesSummary.h"
#include "exercises/TargetRandom.h"
#include "lessons/LessonContent.h"

#include <QSet>
#include <cmath>
#include <limits>

using namespace drill;

namespace {
// The largest value the random source can give.
constexpr double AlmostOne = 1.0 - 1.0 / 4294967296.0;
} // namespace

// Each slot calls one drill rule directly, with no window or program behind it, so a failure
// points at the rule and not at the forms that use it.
class TestDrillRules : public QObject {
    Q_OBJECT
private slots:
    // Only lessons 1 to 61, written as plain digits, have a first target. Zero, 62, a leading
    // zero, a leading blank and the empty string all expect a null string.
    void firstTargetOfALesson_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("first"); // null: no target
        QTest::newRow("lesson 1") << "1"
                                  << "f";
        QTest::newRow("lesson 18") << "18"
                                   << "ò";
        QTest::newRow("lesson 26: a capital") << "26"
                                              << "F";
        QTest::newRow("lesson 27") << "27"
                                   << "L";
        QTest::newRow("lesson 28: Enter") << "28" << QStringLiteral("®");
        QTest::newRow("lesson 42: double quote") << "42"
                                                 << "\"";
        QTest::newRow("lesson 53 starts with <") << "53"
                                                 << "<";
        QTest::newRow("lesson 59: backslash") << "59"
                                              << "\\";
        QTest::newRow("lesson 61") << "61"
                                   << "[";
        QTest::newRow("lesson 0 is free writing") << "0" << QString();
        QTest::newRow("beyond the last") << "62" << QString();
        QTest::newRow("leading zero") << "07" << QString();
        QTest::newRow("blank") << " 7" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void firstTargetOfALesson()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, first);
        const QString got = FirstTarget(lesson);
        // QString treats a null string and an empty one as equal, so comparing isNull first is
        // what keeps "no target" apart from an empty target.
        QCOMPARE(got.isNull(), first.isNull());
        QCOMPARE(got, first);
    }

    // The rows cover both ways a target is drawn. With u1 below a third, the lesson's new
    // character comes back. With u1 at a third or above, u2 picks a position in the lesson's
    // order, from the first (u2 at 0) to the last (u2 at AlmostOne).
    void drawFromTheTwoValues_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<double>("u1");
        QTest::addColumn<double>("u2");
        QTest::addColumn<QString>("target");
        // std::nextafter(third, 0.0) is the largest double below a third, so the rows pin the
        // boundary on both sides. Just below it gives the new character; exactly a third already
        // goes to the order.
        const double third = 1.0 / 3.0;
        QTest::newRow("1: u1 just below a third: the new character")
            << 1 << std::nextafter(third, 0.0) << 0.99 << "f";
        QTest::newRow("1: u1 at a third: from the order, first position")
            << 1 << third << 0.0 << " ";
        QTest::newRow("1: largest values: the lesson's last position")
            << 1 << AlmostOne << AlmostOne << "l";
        QTest::newRow("26: from the order, last of 42") << 26 << 0.5 << AlmostOne << "T";
        QTest::newRow("26: new character again") << 26 << 0.0 << 0.0 << "F";
        QTest::newRow("27: last of 54") << 27 << 0.9 << AlmostOne << "?";
        QTest::newRow("53: drawn again it is >") << 53 << 0.1 << 0.0 << ">";
        QTest::newRow("53: from the order, its last position") << 53 << 0.7 << AlmostOne << "<";
        QTest::newRow("61: largest values give ]") << 61 << AlmostOne << AlmostOne << "]";
        // With no lesson the rows expect nothing from the new-character branch. From the order
        // they expect nothing too, except that u2 at 0 still gives the space.
        QTest::newRow("no lesson: drawn again gives nothing") << 0 << 0.1 << 0.5 << "";
        QTest::newRow("no lesson: from the order gives nothing") << 0 << 0.5 << 0.5 << "";
        QTest::newRow("no lesson: u2 at 0 gives the space") << 0 << 0.5 << 0.0 << " ";
    }
    void drawFromTheTwoValues()
    {
        QFETCH(int, lesson);
        QFETCH(double, u1);
        QFETCH(double, u2);
        QFETCH(QString, target);
        QCOMPARE(TargetFor(lesson, u1, u2), target);
    }

    // Over many draws with a seeded stream: only the lesson's characters come, the new one with
    // chance 1/3 + 2/(3 n) and each other with 2/(3 n), n the characters the lesson can draw.
    void oneTimeInThreeTheNewCharacter_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("newCharacter");
        QTest::newRow("lesson 1") << "1"
                                  << "f";
        QTest::newRow("lesson 26") << "26"
                                   << "F";
        QTest::newRow("lesson 27") << "27"
                                   << "L";
        QTest::newRow("lesson 53") << "53"
                                   << ">";
        QTest::newRow("lesson 61") << "61"
                                   << "[";
    }
    void oneTimeInThreeTheNewCharacter()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, newCharacter);
        const int n = lesson.toInt();
        const QString drawable = lessons::CharactersLearnt(n);
        const int count = int(drawable.size());
        // A fixed seed makes every run draw the same 60000 targets, so the shares checked below
        // are the same each time.
        TargetRandom random(20240613);
        const int draws = 60000;
        QHash<QString, int> seen;
        for (int i = 0; i < draws; ++i)
            ++seen[DrawNextTarget(lesson, random)];
        // The count of distinct targets must equal the number of drawable characters. Each must
        // show up at least once, and the next loop rejects anything outside the lesson.
        QCOMPARE(seen.size(), count);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(drawable.contains(it.key()), qPrintable(it.key()));
        // As a worked case, with 10 drawable characters the new one is expected at 1/3 + 2/30 =
        // 0.4 and every other at 2/30 ≈ 0.067.
        const double expectedNew = 1.0 / 3.0 + 2.0 / (3.0 * count);
        const double expectedOther = 2.0 / (3.0 * count);
        const double share = double(seen.value(newCharacter)) / draws;
        // The new character is checked against a fixed band of 0.015. The others each get far
        // fewer draws, so their band is wider: 35% of their expected share plus 0.003.
        QVERIFY2(std::abs(share - expectedNew) < 0.015, qPrintable(QString::number(share)));
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (it.key() == newCharacter)
                continue;
            const double other = double(it.value()) / draws;
            QVERIFY2(std::abs(other - expectedOther) < 0.35 * expectedOther + 0.003,
                     qPrintable(it.key() + QLatin1Char('=') + QString::number(other)));
        }
    }

    void theSameSeedGivesTheSameTargets()
    {
        // Streams a and b share a seed and must agree draw for draw. Stream c, seeded differently,
        // must differ somewhere in the 50 draws.
        TargetRandom a(7), b(7), c(8);
        QStringList first, second, third;
        for (int i = 0; i < 50; ++i) {
            first << DrawNextTarget(QStringLiteral("40"), a);
            second << DrawNextTarget(QStringLiteral("40"), b);
            third << DrawNextTarget(QStringLiteral("40"), c);
        }
        QCOMPARE(first, second);
        QVERIFY(first != third);
        // Reseeding starts the same stream again.
        a.seed(7);
        QCOMPARE(DrawNextTarget(QStringLiteral("40"), a), first.front());
    }

    // AlmostOne is used as the top input in the draw rows, so the source itself must stay in [0,
    // 1) across many values. A 1.0 would reach past the lesson's last position.
    void theSourceStaysBelowOne()
    {
        TargetRandom r(1);
        for (int i = 0; i < 100000; ++i) {
            const double u = r.next();
            QVERIFY(u >= 0.0 && u < 1.0);
        }
    }

    // Boxes are numbered 1 to 20, and 0 means none. The case is judged on the last key of `typed`,
    // at its position in the series, against the captions already filled.
    void summaryBoxFilledByPosition_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("box"); // 0: none
        const QStringList empty(20, QString());
        QStringList firstFilled = empty;
        firstFilled[0] = QStringLiteral("a");
        QTest::newRow("first key, right") << "a"
                                          << "a" << empty << 1;
        QTest::newRow("first key, wrong") << "s"
                                          << "a" << empty << 0;
        // After "s" and then "a", the right key is the second of the series and lands in box 2. If
        // the target is "s" instead, the earlier free box 1 is chosen.
        QTest::newRow("after a wrong key the right one lands a box further") << "sa"
                                                                             << "a" << empty << 2;
        QTest::newRow("an earlier free box that holds the target wins") << "sa"
                                                                        << "s" << empty << 1;
        QTest::newRow("filled boxes are skipped") << "aa"
                                                  << "a" << firstFilled << 2;
        QTest::newRow("an empty target fills nothing") << "a"
                                                       << "" << empty << 0;
        // Twenty wrong keys followed by the right one put it at position 21, past the 20 boxes, so
        // no box is filled.
        QTest::newRow("keys beyond the 20th position fill nothing")
            << QString(20, QLatin1Char('x')) + QLatin1Char('a') << "a" << empty << 0;
    }
    void summaryBoxFilledByPosition()
    {
        QFETCH(QString, typed);
        QFETCH(QString, target);
        QFETCH(QStringList, captions);
        QFETCH(int, box);
        // value_or(0) turns an empty optional into 0, matching the column's meaning of none.
        QCOMPARE(BoxToFill(typed, target, captions).value_or(0), box);
    }

    // The marked box is the count of correct keys plus one, for counts 0 to 19. A count of 20 or
    // more, or one written with a leading zero, marks nothing.
    void aWrongKeyMarksTheBoxAfterTheCorrectOnes_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<int>("box");
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("1") << "1" << 2;
        QTest::newRow("19") << "19" << 20;
        QTest::newRow("20: none") << "20" << 0;
        QTest::newRow("21: none") << "21" << 0;
        QTest::newRow("leading zero: none") << "05" << 0;
    }
    void aWrongKeyMarksTheBoxAfterTheCorrectOnes()
    {
        QFETCH(QString, correct);
        QFETCH(int, box);
        QCOMPARE(BoxToMark(correct).value_or(0), box);
    }

    // Counters are kept as decimal text. The rows check that they step past the 16-bit and 32-bit
    // limits, and that the largest qint64 stays as it is instead of wrapping.
    void countersRiseWithoutOverflowing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString largest = QString::number(std::numeric_limits<qint64>::max());
        QTest::newRow("0") << "0"
                           << "1";
        QTest::newRow("19") << "19"
                            << "20";
        QTest::newRow("past 16 bits") << "32767"
                                      << "32768";
        QTest::newRow("past 32 bits") << "2147483647"
                                      << "2147483648";
        QTest::newRow("the largest stays") << largest << largest;
        // An empty counter counts as 0, so raising it gives "1".
        QTest::newRow("no count reads as 0") << ""
                                             << "1";
    }
    void countersRiseWithoutOverflowing()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(Raised(before), after);
    }

    // The Italian texts are compared character for character, so spacing and punctuation must
    // match exactly. This includes the missing blank after each colon in the error sentence.
    void textsOfTheSeries()
    {
        QCOMPARE(SeriesResultLine(QStringLiteral("23")),
                 QStringLiteral("20 battute esatte su 23; ecco il dettaglio:"));
        QCOMPARE(ErrorSentence(QStringLiteral("esse"), QStringLiteral("aa")),
                 QStringLiteral("Errore; Hai scritto:esse; devi scrivere:aa."));
    }

    // Each scheme looked up by its own word must give back that very entry, compared by address.
    // The words must also be distinct, since the set's size equals the scheme count.
    void colourSchemesHaveTheirKeysAndWords()
    {
        QSet<int> keys;
        QSet<QString> words;
        for (const ColourScheme &s : ColourSchemes()) {
            keys << s.shiftFKey;
            words << QString::fromLatin1(s.word);
            QCOMPARE(SchemeForWord(QString::fromLatin1(s.word)), &s);
        }
        // The Shift+F keys used are 1 to 9, 11 and 12: F10 belongs to no scheme.
        QCOMPARE(keys, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
        QCOMPARE(words.size(), ColourSchemeCount);
        // Word lookup is exact. A capitalised word, a leading blank or a null string finds
        // nothing, while the design scheme's own word is the lower-case "predefiniti".
        QCOMPARE(SchemeForWord(QStringLiteral("Predefiniti")), nullptr);
        QCOMPARE(SchemeForWord(QStringLiteral(" nero")), nullptr);
        QCOMPARE(SchemeForWord(QString()), nullptr);
        QCOMPARE(QString::fromLatin1(DesignScheme().word), QStringLiteral("predefiniti"));
        QCOMPARE(ColourSchemes()[1].shiftFKey, 3); // "&Nero" second, with Shift+F3
        QCOMPARE(ColourSchemes()[2].shiftFKey, 2); // "&Grigio" third, with Shift+F2
    }
};

MARELO_TEST_MAIN(TestDrillRules)
#include "tst_drillrules.moc"
