// The lesson tables without a window: every catalogue row rebuilt from the keys the lesson adds,
// the fingers that type them and the naming rules; the lesson content the exercises draw from;
// the typed-key map over every character; and the road of the lesson buttons.
#include "TestSupport.h"
#include "keyboard/CharacterNameTable.h"
#include "lessons/LessonCatalogue.h"
#include "lessons/LessonContent.h"
#include "lessons/LessonSpiral.h"
#include "lessons/TypedKeyMap.h"

#include <QSet>
#include <map>

using namespace lessons;

namespace {

// Which finger label shows a key: the finger that types it on the Italian keyboard (a capital on
// its letter's key; @, #, [ and ] with AltGr on q, 3, 8 and 9).
QString FingerOf(QChar key)
{
    // Keys are looked up in lower case, so a capital finds its small letter's finger. No key
    // appears in two strings, so the map's alphabetical order of labels never changes which label
    // is found.
    static const std::map<QString, QString> fingers{
        {QStringLiteral("lblS5"), QStringLiteral("aq12<>\\!\"@")},
        {QStringLiteral("lblS4"), QStringLiteral("swz3£#")},
        {QStringLiteral("lblS3"), QStringLiteral("dex4$")},
        {QStringLiteral("lblS2"), QStringLiteral("fgrtcv56%&")},
        {QStringLiteral("lblD2"), QStringLiteral("hjyubn78/([")},
        {QStringLiteral("lblD3"), QStringLiteral("ikm9)]")},
        {QStringLiteral("lblD4"), QStringLiteral("lo0,=")},
        {QStringLiteral("lblD5"), QStringLiteral("pòàùèì'.+-*_®")},
    };
    for (const auto &[label, keys] : fingers)
        if (keys.contains(key.toLower()))
            return label;
    // A key in no string, such as the space, gives an empty label. Rebuild would still push a mark
    // with that empty label.
    return QString();
}

// The words for the keys that are not letters or digits, as written and as spoken.
struct KeyName {
    QString shown;  // in the title and the description (after the name)
    QString name;   // in the sentence and the description
    QString spoken; // on the button
};
// Keyed by lesson number, not by character. Name and spoken text differ only for lesson 55, whose
// spoken form carries a stress accent.
const std::map<int, KeyName> &SymbolNames()
{
    static const std::map<int, KeyName> names{
        {23, {",", "virgola", "virgola"}},
        {24, {".", "punto fermo", "punto fermo"}},
        {25, {"'", "apostrofo", "apostrofo"}},
        {33, {"/", "sbarra", "sbarra"}},
        {34, {"(...)", "parentesi", "parentesi"}},
        {35, {"=", "uguale", "uguale"}},
        {42, {"\"...\"", "virgolette", "virgolette"}},
        {43, {"!", "punto esclamativo", "punto esclamativo"}},
        {44, {"+", "più", "più"}},
        {45, {"-", "trattino", "trattino"}},
        {51, {"&", "e commerciale", "e commerciale"}},
        {52, {"%", "percento", "percento"}},
        {53, {"> e <", "maggiore di e minore di", "maggiore di e minore di"}},
        {54, {"*", "asterisco", "asterisco"}},
        {55, {"@", "chiocciola", "chiòcciola"}},
        {56, {"#", "cancelletto", "cancelletto"}},
        {57, {"$", "Dollaro", "Dollaro"}},
        {58, {"£", "Sterlina", "Sterlina"}},
        {59, {"\\", "controsbarra", "controsbarra"}},
        {60, {"_", "sottolineato", "sottolineato"}},
        {61, {"[...]", "parentesi quadre", "parentesi quadre"}},
    };
    // Built once on first call and returned by reference, so Rebuild's count and at lookups read
    // the same table.
    return names;
}

// The five accented letters that get "accentata" in their name instead of the bare letter.
const QString Accented = QStringLiteral("òàùèì");

// Builds the expected row from what the lesson adds, through four naming cases: plain and accented
// letters (2 to 22), digits, small-and-capital pairs (46 to 50), and the symbol table. A lesson
// matching none keeps empty names, so only lessons that fit a case are compared against it.
LessonRow Rebuild(int n)
{
    LessonRow r;
    r.number = n;
    const QString num = QString::number(n);
    const QString added = CharactersAdded(n);
    const QString key = NewCharacter(n);
    QString shown, name, description, spoken;
    // Example, lesson 18 adds "ò": NFD splits it into "o" plus a combining grave, left(1) keeps
    // "o". The name becomes "o accentata", the description "18:  lettera  ò", the spoken text
    // "lèttera o accentata".
    if (n >= 2 && n <= 22) { // letters and accented letters
        const bool accented = Accented.contains(key);
        shown = key;
        name = accented ? key.normalized(QString::NormalizationForm_D).left(1) + " accentata" : key;
        description = num + ":  lettera  " + key;
        // Lessons 11 and 12 are spoken with fixed words instead of the letter; every other letter
        // lesson speaks its name.
        const QString letter = n == 11 ? "enne" : n == 12 ? "ci" : name;
        spoken = "lèttera " + letter;
    } else if (key.at(0).isDigit()) {
        shown = name = key;
        description = num + ":  numero  " + key;
        spoken = "nùmero " + key;
    } else if (n >= 46 && n <= 50) { // small and capital letter
        shown = added.at(0) + QStringLiteral(" e ") + added.at(1);
        name = key;
        description = num + ":  lettera " + shown;
        spoken = "lèttera " + key;
    } else if (SymbolNames().count(n)) {
        const KeyName &k = SymbolNames().at(n);
        shown = k.shown;
        name = k.name;
        description = num + ":  " + k.name + "  " + k.shown;
        spoken = k.spoken;
    }
    // Every rebuilt title has two blanks after the colon; the sentence has one.
    r.title = "Lezione " + num + ":  " + shown;
    r.sentence = "Hai scelto la lezione " + num + ": " + name + "; Cosa vuoi fare?";
    r.description = description;
    r.spoken = "Pulsante della lezione " + num + ": " + spoken + ".";
    // One finger label per finger that types the added keys, with its key.
    for (QChar c : added) {
        const QString finger = FingerOf(c);
        auto same = [&finger](const FingerMark &m) { return m.label == finger; };
        if (std::find_if(r.fingers.begin(), r.fingers.end(), same) != r.fingers.end())
            continue;
        r.fingers.push_back({finger, QString(c), false});
    }
    // The note flags lessons adding an AltGr key; "]" is left out because it only comes in lesson
    // 61 together with "[".
    r.note = added.contains('@') || added.contains('#') || added.contains('[');
    return r;
}

// What the naming rules leave out, as the table has it.
LessonRow Exception(int n)
{
    LessonRow r = Rebuild(n);
    switch (n) {
    case 46:
    case 47:
    case 48:
    case 49:
    case 50: // the capital on the finger
        r.fingers.front().caption = CharactersAdded(n).at(1);
        break;
    case 51: // an access-key mark shows one "&"
        r.fingers.front().caption = "&&";
        break;
    case 53:
        r.description = "53: maggiore, minore  > <";
        r.fingers.front().caption = "";
        break;
    default:
        break;
    }
    return r;
}

} // namespace

// Checks the catalogue tables, the character order, the typed-key map and the button layout, all
// without showing a window.
class TestLessonCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Lessons 0, 1 and 26 to 28 are left out here because no naming rule builds them;
    // theRowsOutsideThePatterns spells them out whole.
    void everyRowFollowsTheKeysItAdds_data()
    {
        QTest::addColumn<int>("lesson");
        for (int n = 2; n <= LastLesson; ++n)
            if (n < 26 || n > 28)
                QTest::addRow("lesson %d", n) << n;
    }
    // Each field is compared on its own, so a failure names the field that differs, not just the
    // row.
    void everyRowFollowsTheKeysItAdds()
    {
        QFETCH(int, lesson);
        const LessonRow &row = CatalogueRow(lesson);
        const LessonRow expected = Exception(lesson);
        QCOMPARE(row.number, lesson);
        QCOMPARE(row.title, expected.title);
        QCOMPARE(row.sentence, expected.sentence);
        QCOMPARE(row.description, expected.description);
        QCOMPARE(row.spoken, expected.spoken);
        QCOMPARE(row.fingers, expected.fingers);
        QCOMPARE(row.note, expected.note);
    }

    // The fingers column is the marks joined by blanks: "label=caption" when the caption is
    // replaced, the bare label when keepsCaption is set. Lesson 1's lblS1 and lblD1 keep their own
    // captions.
    void theRowsOutsideThePatterns_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("fingers");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("spoken");

        QTest::newRow("0") << 0 << QString() << QString() << ""
                           << "0:  scrivi liberamente"
                           << "Pulsante della lezione 0: scrivi liberamente.";
        QTest::newRow("1") << 1 << "Lezione 1: a s d f l spazio"
                           << "Hai scelto la lezione 1: a s d f l spazio; Cosa vuoi fare:"
                           << "lblS5=a lblS4=s lblS3=d lblS2=f lblS1 lblD1 lblD4=l"
                           << "1:  a, s, d, f, l, Spazio"
                           << "Pulsante della lezione 1: a, s, d, f, l, spazio.";
        QTest::newRow("26") << 26 << "Lezione 26:  Shift destro"
                            << "Hai scelto la lezione 26: Scifftt destro; Cosa vuoi fare?"
                            << "lblD5="
                            << "26:  \"Shift\" destro"
                            << "Pulsante della lezione 26: Scifftt destro.";
        QTest::newRow("27") << 27 << "Lezione 27:  Shift sinistro"
                            << "Hai scelto la lezione 27: Scifftt sinistro; Cosa vuoi fare?"
                            << "lblS5="
                            << "27:  \"Shift\" sinistro"
                            << "Pulsante della lezione 27: Scifftt sinistro.";
        QTest::newRow("28") << 28 << "Lezione 28:  Invio \"®\""
                            << "Hai scelto la lezione 28: Invio; Cosa vuoi fare?"
                            << "lblD5=®"
                            << "28:  Invio \"®\""
                            << "Pulsante della lezione 28: Invio.";
    }
    void theRowsOutsideThePatterns()
    {
        QFETCH(int, lesson);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        QFETCH(QString, fingers);
        QFETCH(QString, description);
        QFETCH(QString, spoken);
        const LessonRow &row = CatalogueRow(lesson);
        QCOMPARE(row.title, title);
        QCOMPARE(row.sentence, sentence);
        // Same encoding as the data column, so an empty finger list compares equal to "".
        QStringList marks;
        for (const FingerMark &m : row.fingers)
            marks << (m.keepsCaption ? m.label : m.label + '=' + m.caption);
        QCOMPARE(marks.join(' '), fingers);
        QCOMPARE(row.description, description);
        QCOMPARE(row.spoken, spoken);
        // None of these five rows adds an AltGr key, so none carries the note.
        QVERIFY(!row.note);
    }

    // The catalogue is indexed by lesson number: row n sits at position n.
    void theCatalogueHasSixtyTwoRowsInOrder()
    {
        QCOMPARE(int(Catalogue().size()), LessonCount);
        for (int n = 0; n < LessonCount; ++n)
            QCOMPARE(Catalogue()[size_t(n)].number, n);
        // The description line starts with the number, and two blanks but for lesson 53.
        for (const LessonRow &row : Catalogue())
            QVERIFY(row.description.startsWith(QString::number(row.number) +
                                               (row.number == 53 ? ": m" : ":  ")));
    }

    // Only the plain decimal spelling of a lesson in range is accepted. Leading zeros, blanks,
    // signs, non-ASCII digits and numbers past 61 all give none.
    void lessonTextsAreExactNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lesson"); // -1: none
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("61") << "61" << 61;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("leading zero") << "07" << -1;
        QTest::newRow("00") << "00" << -1;
        QTest::newRow("blank") << " 7" << -1;
        QTest::newRow("trailing blank") << "7 " << -1;
        QTest::newRow("sign") << "+7" << -1;
        QTest::newRow("62") << "62" << -1;
        QTest::newRow("three digits") << "100" << -1;
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0667)) << -1;
    }
    void lessonTextsAreExactNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, lesson);
        const std::optional<int> found = LessonFromText(text);
        QCOMPARE(found.value_or(-1), lesson);
        // The exercises take 1 to 61 only.
        QCOMPARE(LessonFromText(text, 1, 61).value_or(-1), lesson == 0 ? -1 : lesson);
    }

    // Positions run from 32 to 127: 31 and 128 give empty strings, and 127 - 32 + 1 = 96
    // characters, each distinct.
    void theOrderHoldsNinetySixDistinctCharacters()
    {
        const QString order = CharacterOrder();
        QCOMPARE(order.size(), 96);
        QCOMPARE(QSet<QChar>(order.begin(), order.end()).size(), 96);
        QCOMPARE(CharacterAt(32), QStringLiteral(" "));
        QCOMPARE(CharacterAt(86), QStringLiteral("®"));
        QCOMPARE(CharacterAt(101), QStringLiteral("\""));
        QCOMPARE(CharacterAt(124), QStringLiteral("\\"));
        QCOMPARE(CharacterAt(127), QStringLiteral("]"));
        QCOMPARE(CharacterAt(31), QString());
        QCOMPARE(CharacterAt(128), QString());
        // Keys of the Italian keyboard that no lesson ever teaches.
        for (QChar never : QStringLiteral("éç°§^|"))
            QVERIFY(!order.contains(never));
    }

    // start is NewCharacter, again is NewCharacterDrawnAgain, drawable is how many characters the
    // lesson may draw from. Only lesson 53 has a start differing from again.
    void eachLessonAddsItsNewKeysToTheOnesBefore_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("again");
        QTest::addColumn<int>("drawable");
        QTest::addColumn<QString>("added");
        QTest::newRow("1") << 1 << "f"
                           << "f" << 6 << " asdfl";
        QTest::newRow("18") << 18 << "ò"
                            << "ò" << 23 << "ò";
        QTest::newRow("25") << 25 << "'"
                            << "'" << 30 << "'";
        QTest::newRow("26") << 26 << "F"
                            << "F" << 42 << "ASDFGZCVQERT";
        QTest::newRow("27") << 27 << "L"
                            << "L" << 54 << "BHLNMUIOP;:?";
        QTest::newRow("28") << 28 << "®"
                            << "®" << 55 << "®";
        QTest::newRow("34") << 34 << "("
                            << "(" << 62 << "()";
        QTest::newRow("42") << 42 << "\""
                            << "\"" << 70 << "\"";
        QTest::newRow("46") << 46 << "j"
                            << "j" << 75 << "jJ";
        QTest::newRow("53") << 53 << "<"
                            << ">" << 87 << "><";
        QTest::newRow("59") << 59 << "\\"
                            << "\\" << 93 << "\\";
        QTest::newRow("61") << 61 << "["
                            << "[" << 96 << "[]";
    }
    void eachLessonAddsItsNewKeysToTheOnesBefore()
    {
        QFETCH(int, lesson);
        QFETCH(QString, start);
        QFETCH(QString, again);
        QFETCH(int, drawable);
        QFETCH(QString, added);
        QCOMPARE(NewCharacter(lesson), start);
        QCOMPARE(NewCharacterDrawnAgain(lesson), again);
        // The bound is the position of the last learnt character. With the order starting at 32,
        // lesson 1's bound 37 gives 37 - 31 = 6 characters: the space and "asdfl".
        QCOMPARE(LessonBound(lesson) - 31, drawable);
        QCOMPARE(CharactersLearnt(lesson).size(), drawable);
        QCOMPARE(CharactersAdded(lesson), added);
    }

    // Bounds rise strictly from lesson to lesson, and the added strings concatenate to the whole
    // order. So each character has exactly one introducing lesson, and CharactersLearnt is always
    // the running prefix.
    void theLessonsCoverTheOrderWithoutGaps()
    {
        QString joined;
        int previous = FirstPosition - 1;
        for (int n = 1; n <= LastLesson; ++n) {
            QVERIFY(LessonBound(n) > previous);
            previous = LessonBound(n);
            QVERIFY2(CharactersAdded(n).contains(NewCharacter(n)), qPrintable(QString::number(n)));
            QVERIFY(CharactersAdded(n).contains(NewCharacterDrawnAgain(n)));
            joined += CharactersAdded(n);
            QCOMPARE(CharactersLearnt(n), joined);
            for (QChar c : CharactersAdded(n))
                QCOMPARE(LessonIntroducing(c), n);
        }
        QCOMPARE(LessonBound(1), 37);
        QCOMPARE(LessonBound(61), LastPosition);
        QCOMPARE(joined, CharacterOrder());
        // Lessons outside 1 to 61 give a zero bound and empty strings instead of failing.
        for (int outside : {-1, 0, 62}) {
            QCOMPARE(LessonBound(outside), 0);
            QCOMPARE(NewCharacter(outside), QString());
            QCOMPARE(CharactersLearnt(outside), QString());
            QCOMPARE(CharactersAdded(outside), QString());
        }
    }

    // The map's 96 entries are the 95 ordered characters other than the space, plus "é". Its
    // lessons never decrease along iteration order.
    void theTypedKeyMapCoversEveryCharacterOnceAgreeingWithTheLessons()
    {
        const auto &map = TypedKeyMap();
        QCOMPARE(int(map.size()), 96);
        int lastLesson = 0;
        for (const auto &[c, lesson] : map) {
            QVERIFY(lesson >= lastLesson); // searched lesson by lesson
            lastLesson = lesson;
        }
        int found = 0;
        // Scans every 16-bit code unit, so a mapped character outside the order would raise the
        // count above 96.
        for (int code = 0; code <= 0xFFFF; ++code) {
            const QChar c(code);
            const int lesson = LessonForTypedCharacter(c);
            if (lesson == 0)
                continue;
            ++found;
            // The lesson that adds the character, and "é" with the left Shift's lesson.
            const int expected = c == QChar(0xE9) ? 27 : LessonIntroducing(c);
            QVERIFY2(lesson == expected, qPrintable(QString(c)));
        }
        QCOMPARE(found, 96);
        // Every character of the order but the space has its entry.
        for (QChar c : CharacterOrder().mid(1))
            QVERIFY2(LessonForTypedCharacter(c) > 0, qPrintable(QString(c)));
        // Space, line breaks, untaught keys and capitals such as "É" and "Ò" all map to lesson 0.
        for (QChar c : QStringLiteral(" \r\nç°§^|€ÉÒ"))
            QCOMPARE(LessonForTypedCharacter(c), 0);
        QCOMPARE(LessonForTypedCharacter(QChar(13)), 0);
        // The characters with a spoken name are the map's and six that no lesson teaches.
        QSet<QChar> named, mapped{QLatin1Char(' ')};
        for (const CharacterNameRow &row : CharacterNameTable::Rows())
            named.insert(QChar(row.character));
        for (const auto &entry : map)
            mapped.insert(entry.first);
        for (QChar c : QStringLiteral("ç°§^|"))
            mapped.insert(c);
        QCOMPARE(named, mapped);
    }

    // Lessons take 62 of the 108 cells of a 12-by-9 grid. Each lesson moves to a cell next to the
    // one before, never reusing one.
    void theRoadRunsCellByCellClockwiseInwards()
    {
        QSet<QPair<int, int>> used;
        for (int n = 0; n <= LastLesson; ++n) {
            const GridCell cell = SpiralCell(n);
            QVERIFY(cell.column >= 0 && cell.column < 12 && cell.row >= 0 && cell.row < 9);
            QVERIFY(!used.contains({cell.column, cell.row}));
            used.insert({cell.column, cell.row});
            if (n > 0) {
                const GridCell before = SpiralCell(n - 1);
                QCOMPARE(qAbs(cell.column - before.column) + qAbs(cell.row - before.row), 1);
            }
        }
        // Checkpoints trace the spiral: right along row 0 to 11, down to 19, left along row 8 to
        // 30, up to row 2 at 36, right to column 9 at 45, down to 49, left to 56, up to 58, then
        // right to 61.
        QCOMPARE(SpiralCell(0), (GridCell{0, 0}));
        QCOMPARE(SpiralCell(11), (GridCell{11, 0}));
        QCOMPARE(SpiralCell(19), (GridCell{11, 8}));
        QCOMPARE(SpiralCell(30), (GridCell{0, 8}));
        QCOMPARE(SpiralCell(36), (GridCell{0, 2}));
        QCOMPARE(SpiralCell(45), (GridCell{9, 2}));
        QCOMPARE(SpiralCell(49), (GridCell{9, 6}));
        QCOMPARE(SpiralCell(56), (GridCell{2, 6}));
        QCOMPARE(SpiralCell(58), (GridCell{2, 4}));
        QCOMPARE(SpiralCell(61), (GridCell{5, 4}));
        // The box in the middle stays free.
        for (int c = 6; c <= 8; ++c)
            for (int r = 3; r <= 5; ++r)
                QVERIFY(!used.contains({c, r}));
    }

    // By these numbers a frame is its button grown 105 twips on each side: frame 0 has left 315 =
    // 420 - 105 and width 855 = 645 + 2 * 105. Button 32 is 30 twips taller than the others.
    void buttonsAndFramesStandOnTheTrack()
    {
        QCOMPARE(LessonButtonBox(0), (TwipsBox{420, 1050, 645, 540}));
        QCOMPARE(LessonButtonBox(19), (TwipsBox{8505, 6090, 645, 540}));
        QCOMPARE(LessonButtonBox(32), (TwipsBox{420, 4830, 645, 570}));
        QCOMPARE(LessonButtonBox(61), (TwipsBox{4095, 3570, 645, 540}));
        QCOMPARE(LessonFrameBox(0), (TwipsBox{315, 945, 855, 750}));
        QCOMPARE(LessonFrameBox(32), (TwipsBox{315, 4725, 855, 750}));
        // Half-open test: a point on a band's right or bottom edge is outside it.
        auto onTrack = [](int x, int y) {
            for (const TrackBand &b : TrackBands())
                if (x >= b.box.left && x < b.box.left + b.box.width && y >= b.box.top &&
                    y < b.box.top + b.box.height)
                    return true;
            return false;
        };
        // Every frame lies wholly on the red track, so the road runs unbroken from 0 to 61.
        for (int n = 0; n <= LastLesson; ++n) {
            const TwipsBox f = LessonFrameBox(n);
            // Points are sampled every 15 twips from each frame's top-left corner, and every
            // sample must fall in some band.
            for (int x = f.left; x < f.left + f.width; x += 15)
                for (int y = f.top; y < f.top + f.height; y += 15)
                    QVERIFY2(onTrack(x, y), qPrintable(QStringLiteral("lesson %1").arg(n)));
        }
        QCOMPARE(int(TrackBands().size()), 9);
    }

    // Button names pad the number to two digits and frame names do not. Only captions from 10 to
    // 60 carry the "&" access-key mark.
    void namesAndCaptionsOfTheButtons()
    {
        QCOMPARE(LessonButtonName(5), QStringLiteral("cmd05"));
        QCOMPARE(LessonFrameName(5), QStringLiteral("shpContorno5"));
        QCOMPARE(LessonButtonName(10), QStringLiteral("cmd10"));
        QCOMPARE(LessonFrameName(10), QStringLiteral("shpContorno10"));
        QCOMPARE(LessonButtonCaption(0), QStringLiteral("0"));
        QCOMPARE(LessonButtonCaption(9), QStringLiteral("9"));
        QCOMPARE(LessonButtonCaption(10), QStringLiteral("&10"));
        QCOMPARE(LessonButtonCaption(60), QStringLiteral("&60"));
        QCOMPARE(LessonButtonCaption(61), QStringLiteral("61"));
    }
};

MARELO_TEST_MAIN(TestLessonCatalogue)
#include "tst_lessoncatalogue.moc"
