// The keyboard panel's tables without a window: every character's lamps and spoken name in both
// keyboard layouts, characters outside the tables, the modifier lamps, and the drawn keyboard's
// groups, colours and places.
#include "TestSupport.h"
#include "keyboard/CharacterLampTable.h"
#include "keyboard/CharacterNameTable.h"
#include "keyboard/KeyLampMap.h"
#include "keyboard/ModifierLamps.h"

#include <QSet>

// Lets `everyCharacter_data` declare a CharacterLamps column.
Q_DECLARE_METATYPE(CharacterLamps)

namespace {

// The keyboard as a pupil learns it: key lamp, plain character, shifted character, Shift lamp.
struct KeyCharacters {
    int lamp;
    QString plain, shifted;
    int shiftLamp;
};

// Sixteen lines of three give 48 keys and 96 characters. Keys 13, 14, 27, 28 and 41 are left out
// because they carry no character of their own here. Left-hand keys use Shift 53, right-hand keys
// Shift 41, and key 6 is the exception.
const QList<KeyCharacters> &keyCharacters()
{
    // clang-format off
    static const QList<KeyCharacters> keys = {
        {0, u"\\"_qs, u"|"_qs, 53},   {1, u"1"_qs, u"!"_qs, 53},   {2, u"2"_qs, u"\""_qs, 53},
        {3, u"3"_qs, u"£"_qs, 53},    {4, u"4"_qs, u"$"_qs, 53},   {5, u"5"_qs, u"%"_qs, 53},
        {6, u"6"_qs, u"&"_qs, 41},    {7, u"7"_qs, u"/"_qs, 41},   {8, u"8"_qs, u"("_qs, 41},
        {9, u"9"_qs, u")"_qs, 41},    {10, u"0"_qs, u"="_qs, 41},  {11, u"'"_qs, u"?"_qs, 41},
        {12, u"ì"_qs, u"^"_qs, 41},   {15, u"q"_qs, u"Q"_qs, 53},  {16, u"w"_qs, u"W"_qs, 53},
        {17, u"e"_qs, u"E"_qs, 53},   {18, u"r"_qs, u"R"_qs, 53},  {19, u"t"_qs, u"T"_qs, 53},
        {20, u"y"_qs, u"Y"_qs, 41},   {21, u"u"_qs, u"U"_qs, 41},  {22, u"i"_qs, u"I"_qs, 41},
        {23, u"o"_qs, u"O"_qs, 41},   {24, u"p"_qs, u"P"_qs, 41},  {25, u"è"_qs, u"é"_qs, 41},
        {26, u"+"_qs, u"*"_qs, 41},   {29, u"a"_qs, u"A"_qs, 53},  {30, u"s"_qs, u"S"_qs, 53},
        {31, u"d"_qs, u"D"_qs, 53},   {32, u"f"_qs, u"F"_qs, 53},  {33, u"g"_qs, u"G"_qs, 53},
        {34, u"h"_qs, u"H"_qs, 41},   {35, u"j"_qs, u"J"_qs, 41},  {36, u"k"_qs, u"K"_qs, 41},
        {37, u"l"_qs, u"L"_qs, 41},   {38, u"ò"_qs, u"ç"_qs, 41},  {39, u"à"_qs, u"°"_qs, 41},
        {40, u"ù"_qs, u"§"_qs, 41},   {42, u"<"_qs, u">"_qs, 53},  {43, u"z"_qs, u"Z"_qs, 53},
        {44, u"x"_qs, u"X"_qs, 53},   {45, u"c"_qs, u"C"_qs, 53},  {46, u"v"_qs, u"V"_qs, 53},
        {47, u"b"_qs, u"B"_qs, 41},   {48, u"n"_qs, u"N"_qs, 41},  {49, u"m"_qs, u"M"_qs, 41},
        {50, u","_qs, u";"_qs, 41},   {51, u"."_qs, u":"_qs, 41},  {52, u"-"_qs, u"_"_qs, 41},
    };
    // clang-format on
    return keys;
}

// AltGr characters: layout 1 key, layout 2 key.
struct AltGrKey {
    // The key index of each AltGr character in layout 1 and in layout 2. For example, "@" is on 38
    // in layout 1 and on 15 in layout 2.
    QString character;
    int layout1, layout2;
};
const QList<AltGrKey> kAltGr = {
    {u"@"_qs, 38, 15}, {u"#"_qs, 39, 3}, {u"["_qs, 25, 8}, {u"]"_qs, 26, 9}};

// The spoken names: digits and letters by the rule, five letters and "Q" by their own name,
// everything else listed.
QString expectedName(const QString &c)
{
    // Names that override the rule below, checked first; "Q" is listed, so it is never derived.
    static const QHash<QString, QString> own = {
        {u"a"_qs, u"aa"_qs},
        {u"c"_qs, u"Ci"_qs},
        {u"d"_qs, u"di"_qs},
        {u"n"_qs, u"enne"_qs},
        {u"s"_qs, u"esse"_qs},
        {u"Q"_qs, u"Q maiùscola"_qs},
        {u" "_qs, u"spazio"_qs},
        {u"!"_qs, u"punto esclamativo"_qs},
        {u"\""_qs, u"virgolette"_qs},
        {u"#"_qs, u"cancelletto"_qs},
        {u"$"_qs, u"Dollaro"_qs},
        {u"%"_qs, u"percento"_qs},
        {u"&"_qs, u"e commerciale"_qs},
        {u"'"_qs, u"apostrofo"_qs},
        {u"("_qs, u"aperta parentesi"_qs},
        {u")"_qs, u"chiusa parentesi"_qs},
        {u"*"_qs, u"asterisco"_qs},
        {u"+"_qs, u"più"_qs},
        {u","_qs, u"virgola"_qs},
        {u"-"_qs, u"trattino"_qs},
        {u"."_qs, u"punto fermo"_qs},
        {u"/"_qs, u"sbarra"_qs},
        {u":"_qs, u"duepunti"_qs},
        {u";"_qs, u"puntoevirgola"_qs},
        {u"<"_qs, u"minore di"_qs},
        {u"="_qs, u"uguale"_qs},
        {u">"_qs, u"maggiore di"_qs},
        {u"?"_qs, u"punto interrogativo"_qs},
        {u"@"_qs, u"chiocciola"_qs},
        {u"["_qs, u"aperta parentesi quadra"_qs},
        {u"\\"_qs, u"controsbarra"_qs},
        {u"]"_qs, u"chiusa parentesi quadra"_qs},
        {u"^"_qs, u"apice"_qs},
        {u"_"_qs, u"sottolineato"_qs},
        {u"|"_qs, u"barra verticale"_qs},
        {u"£"_qs, u"Sterlina"_qs},
        {u"§"_qs, u"doppia esse"_qs},
        {u"®"_qs, u"Invio"_qs},
        {u"°"_qs, u"tondino"_qs},
        {u"à"_qs, u"a accentata"_qs},
        {u"ç"_qs, u"c cediglia"_qs},
        {u"è"_qs, u"e, accentata grave"_qs},
        {u"é"_qs, u"e, accentata acuta"_qs},
        {u"ì"_qs, u"i accentata"_qs},
        {u"ò"_qs, u"o accentata"_qs},
        {u"ù"_qs, u"u accentata"_qs},
    };
    if (own.contains(c))
        return own.value(c);
    // Needs a non-empty string. Every caller passes one character from the expected tables.
    const char16_t u = c.at(0).unicode();
    // Digits and lower-case letters are spoken as themselves, for example "b" gives "b".
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z'))
        return c;
    // A capital is named by its lower case, for example "N" gives "n maiùscola".
    if (u >= u'A' && u <= u'Z')
        return c.toLower() + u" maiùscola"_qs;
    // Anything else gets the empty string, which makes `everyCharacter` fail, so every table
    // character must be covered above.
    return QString();
}

bool isAsciiLower(const QString &c)
{
    // True only for a single a–z. Accented letters such as "è" fail, so their lamp captions stay
    // lower case.
    return c.size() == 1 && c.at(0) >= u'a' && c.at(0) <= u'z';
}

CharacterLamps lamps(int key, std::optional<QString> caption, int modifier)
{
    return CharacterLamps{key, std::move(caption), modifier};
}

// Every expected character with its lamps under the given layout.
QList<std::pair<QString, CharacterLamps>> expectedLamps(int layout)
{
    QList<std::pair<QString, CharacterLamps>> rows;
    for (const KeyCharacters &k : keyCharacters()) {
        // A plain a–z shows its capital on the lamp, so "a" shows "A". Other plain characters such
        // as "è" or "1" show themselves. No modifier lamp is lit.
        rows.append(
            {k.plain, lamps(k.lamp, isAsciiLower(k.plain) ? k.plain.toUpper() : k.plain, NoLamp)});
        rows.append({k.shifted, lamps(k.lamp, k.shifted, k.shiftLamp)});
    }
    // Enter and space carry no caption, so the lamp keeps its own symbol or word.
    rows.append({u"®"_qs, lamps(27, std::nullopt, NoLamp)});
    rows.append({u" "_qs, lamps(57, std::nullopt, NoLamp)});
    for (const AltGrKey &a : kAltGr)
        rows.append({a.character, lamps(layout == 1 ? a.layout1 : a.layout2, a.character, 58)});
    return rows;
}

bool isLeftHand(KeyGroup g)
{
    return g == KeyGroup::LeftHand || g == KeyGroup::LeftHome;
}

} // namespace

class tst_keyboardtables : public QObject {
    Q_OBJECT
private slots:
    void everyCharacter_data();
    void everyCharacter();
    void tablesHoldTheSameCharacters();
    void outsideTheTables_data();
    void outsideTheTables();
    void altGrCharactersWithoutLayout();
    void shiftLampIsThatOfTheOtherHand();
    void modifierLamps_data();
    void modifierLamps();
    void keyGroupsAndColours_data();
    void keyGroupsAndColours();
    void keyPlaces();
    void lampCaptionsWhenCreated();
};

// Tags use the zero-padded UTF-16 code, for example "a" in layout 1 gives "U+0061 layout 1". Each
// character appears once per layout, so tags are unique.
void tst_keyboardtables::everyCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("layout");
    QTest::addColumn<CharacterLamps>("expected");
    QTest::addColumn<QString>("name");
    for (int layout : {1, 2}) {
        for (const auto &[text, expected] : expectedLamps(layout)) {
            const QByteArray tag = QStringLiteral("U+%1 layout %2")
                                       .arg(text.at(0).unicode(), 4, 16, QLatin1Char('0'))
                                       .arg(layout)
                                       .toUtf8();
            QTest::newRow(tag.constData()) << text << layout << expected << expectedName(text);
        }
    }
}

void tst_keyboardtables::everyCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, layout);
    QFETCH(CharacterLamps, expected);
    QFETCH(QString, name);
    QVERIFY(!name.isEmpty());

    const auto found =
        CharacterLampTable::LookUpCharacterLamps(text, layout, CharacterSet::WithEnter);
    QVERIFY(found.has_value());
    QCOMPARE(found->keyLamp, expected.keyLamp);
    // Presence and text are compared separately so that a missing caption and an empty one are
    // told apart.
    QCOMPARE(found->caption.has_value(), expected.caption.has_value());
    QCOMPARE(found->caption.value_or(QString()), expected.caption.value_or(QString()));
    QCOMPARE(found->modifierLamp, expected.modifierLamp);
    // The name table is checked alongside the lamps, row by row.
    QCOMPARE(LookUpCharacterName(text, CharacterSet::WithEnter).value_or(QString()), name);

    // Free writing and the key-finger window know every character but "®", with the same lamps.
    const auto freeLamps =
        CharacterLampTable::LookUpCharacterLamps(text, layout, CharacterSet::WithoutEnter);
    const auto freeName = LookUpCharacterName(text, CharacterSet::WithoutEnter);
    // "®" is missing from both tables when Enter is left out. Every other character gives the same
    // lamps and name with either set.
    if (text == u"®"_qs) {
        QVERIFY(!freeLamps);
        QVERIFY(!freeName);
    } else {
        QCOMPARE(freeLamps, found);
        QCOMPARE(freeName.value_or(QString()), name);
    }
}

void tst_keyboardtables::tablesHoldTheSameCharacters()
{
    QSet<char16_t> lampChars, nameChars;
    // Characters are held as single UTF-16 units, and each may appear in only one lamp row.
    for (const CharacterLampRow &row : CharacterLampTable::PlainAndShiftedRows()) {
        QVERIFY2(!lampChars.contains(row.character), "a character with two rows");
        lampChars.insert(row.character);
    }
    for (const AltGrLampRow &row : CharacterLampTable::AltGrRows()) {
        QVERIFY(!lampChars.contains(row.character));
        lampChars.insert(row.character);
    }
    for (const CharacterNameRow &row : CharacterNameTable::Rows()) {
        QVERIFY2(!nameChars.contains(row.character), "a character named twice");
        QVERIFY(!row.name.isEmpty());
        nameChars.insert(row.character);
    }
    // 102 is 48 keys with two characters each, plus Enter, space and the four AltGr characters.
    QCOMPARE(lampChars.size(), 102);
    // Each of the two tables names exactly the same characters as the other.
    QCOMPARE(nameChars, lampChars);
    QCOMPARE(expectedLamps(1).size(), 102);
}

void tst_keyboardtables::outsideTheTables_data()
{
    QTest::addColumn<QString>("text");
    // Lookups need exactly one known character: doubles such as "aa" and "@@", capital accented
    // letters and control characters all fail.
    QTest::newRow("empty") << QString();
    QTest::newRow("left brace") << u"{"_qs;
    QTest::newRow("euro") << u"€"_qs;
    QTest::newRow("tilde") << u"~"_qs;
    QTest::newRow("line feed") << u"\n"_qs;
    QTest::newRow("capital accented") << u"È"_qs;
    QTest::newRow("two characters") << u"ab"_qs;
    QTest::newRow("doubled") << u"aa"_qs;
    QTest::newRow("AltGr character twice") << u"@@"_qs;
}

void tst_keyboardtables::outsideTheTables()
{
    QFETCH(QString, text);
    // Not found in any layout, including 0, and under either character set.
    for (int layout : {0, 1, 2}) {
        for (CharacterSet set : {CharacterSet::WithEnter, CharacterSet::WithoutEnter})
            QVERIFY(!CharacterLampTable::LookUpCharacterLamps(text, layout, set));
    }
    QVERIFY(!LookUpCharacterName(text));
    QVERIFY(!LookUpCharacterName(text, CharacterSet::WithoutEnter));
}

void tst_keyboardtables::altGrCharactersWithoutLayout()
{
    for (const AltGrKey &a : kAltGr) {
        // Layout 0 and values outside 1 and 2 give no lamps for AltGr characters, though their
        // names remain.
        for (int layout : {0, 3, -1})
            QVERIFY(!CharacterLampTable::LookUpCharacterLamps(a.character, layout,
                                                              CharacterSet::WithEnter));
        // They keep their names.
        QCOMPARE(LookUpCharacterName(a.character),
                 std::optional<QString>(expectedName(a.character)));
    }
    // The layout changes only the four AltGr characters.
    QCOMPARE(CharacterLampTable::LookUpCharacterLamps(u"q"_qs, 0, CharacterSet::WithEnter)->keyLamp,
             15);
}

void tst_keyboardtables::shiftLampIsThatOfTheOtherHand()
{
    // Checked against the drawn keyboard's colour groups; "&" is the one exception.
    for (const CharacterLampRow &row : CharacterLampTable::PlainAndShiftedRows()) {
        // Plain characters and rows without a Shift lamp are skipped.
        if (row.shiftLamp == NoLamp)
            continue;
        const KeyGroup g = KeyLampMap::Key(row.keyLamp).group;
        // Left-hand groups, home row included, use Shift 53 and the others use 41. "&" is on
        // left-hand key 6 yet uses 41.
        const int expected = (isLeftHand(g) && row.character != u'&') ? 53 : 41;
        QVERIFY2(row.shiftLamp == expected,
                 qPrintable(QStringLiteral("character %1").arg(QChar(row.character))));
    }
}

void tst_keyboardtables::modifierLamps_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("lamps");
    // Bit 1 is Shift, which lights both Shift lamps. Bit 2 is Ctrl, lighting 54 and 61. Bit 4 is
    // Alt, lighting 56. The lists are in ascending order.
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("Shift") << 1 << QList<int>{41, 53};
    QTest::newRow("Ctrl") << 2 << QList<int>{54, 61};
    QTest::newRow("Shift Ctrl") << 3 << QList<int>{41, 53, 54, 61};
    QTest::newRow("Alt") << 4 << QList<int>{56};
    QTest::newRow("Shift Alt") << 5 << QList<int>{41, 53, 56};
    QTest::newRow("Ctrl Alt") << 6 << QList<int>{54, 56, 61};
    QTest::newRow("Shift Ctrl Alt") << 7 << QList<int>{41, 53, 54, 56, 61};
    // 8 | 16 | 1 is 25. Only bit 1 is read, so just Shift lights.
    QTest::newRow("higher bits ignored") << (8 | 16 | 1) << QList<int>{41, 53};
}

void tst_keyboardtables::modifierLamps()
{
    QFETCH(int, state);
    QFETCH(QList<int>, lamps);
    QCOMPARE(ModifierLamps::For(state), lamps);
}

void tst_keyboardtables::keyGroupsAndColours_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("group");
    QTest::addColumn<uint>("fill");
    QTest::addColumn<uint>("border");
    QTest::addColumn<uint>("text");
    // Expands inclusive spans, for example {{0, 6}, {15, 19}} gives keys 0 to 6 and then 15 to 19,
    // twelve keys.
    auto range = [](std::initializer_list<std::pair<int, int>> spans) {
        QList<int> keys;
        for (auto [a, b] : spans)
            for (int k = a; k <= b; ++k)
                keys << k;
        return keys;
    };
    // The group is passed as an int, so the column needs no metatype for KeyGroup. The two home
    // groups share fill and border and differ only in text colour.
    QTest::newRow("left hand") << range({{0, 6}, {15, 19}, {33, 33}, {42, 46}})
                               << int(KeyGroup::LeftHand) << 0x000000C0u << 0x000000FFu
                               << 0x000000FFu;
    QTest::newRow("home, left hand") << range({{29, 32}}) << int(KeyGroup::LeftHome) << 0x0000C0C0u
                                     << 0x0000FFFFu << 0x000000FFu;
    QTest::newRow("right hand") << range({{7, 12}, {20, 26}, {34, 34}, {39, 40}, {47, 52}})
                                << int(KeyGroup::RightHand) << 0x00C00000u << 0x00FF0000u
                                << 0x00FF0000u;
    QTest::newRow("home, right hand") << range({{35, 38}}) << int(KeyGroup::RightHome)
                                      << 0x0000C0C0u << 0x0000FFFFu << 0x00FF0000u;
    QTest::newRow("control") << range({{13, 14}, {27, 28}, {41, 41}, {53, 56}, {58, 62}})
                             << int(KeyGroup::Control) << 0x0000C000u << 0x0000FF00u << 0x0000FF00u;
    QTest::newRow("space") << range({{57, 57}}) << int(KeyGroup::Space) << 0x00808080u
                           << 0x00C0C0C0u << 0x00C0C0C0u;
    QTest::newRow("function") << range({{63, 74}}) << int(KeyGroup::Function) << 0x00C000C0u
                              << 0x00FF00FFu << 0x00FF00FFu;
}

void tst_keyboardtables::keyGroupsAndColours()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, group);
    QFETCH(uint, fill);
    QFETCH(uint, border);
    QFETCH(uint, text);
    for (int k : keys)
        QVERIFY2(int(KeyLampMap::Key(k).group) == group, qPrintable(QString::number(k)));
    const KeyGroupColours c = ColoursOf(KeyGroup(group));
    QCOMPARE(c.fill, fill);
    QCOMPARE(c.border, border);
    QCOMPARE(c.lampText, text);
}

void tst_keyboardtables::keyPlaces()
{
    using namespace KeyLampMap;
    const auto &keys = Keys();
    // The key list is stored in index order: entry k carries index k for all 75 keys.
    for (int k = 0; k < KeyFingerKeyCount; ++k)
        QCOMPARE(keys[size_t(k)].index, k);

    // Character keys are 435 square and follow one another every 630 twips.
    for (auto [first, last] : {std::pair{0, 12}, {15, 26}, {29, 40}, {42, 52}}) {
        for (int k = first; k <= last; ++k) {
            const QRect r = KeyRectTwips(k, false);
            QCOMPARE(r.size(), QSize(435, 435));
            if (k > first)
                QCOMPARE(r.left() - KeyRectTwips(k - 1, false).left(), 630);
        }
    }
    // Within every row keys lie left to right without touching, inside their backdrop.
    for (bool keyFinger : {false, true}) {
        const QRect backdrop = BackdropTwips(keyFinger);
        for (int k = 0; k < (keyFinger ? KeyFingerKeyCount : MainKeyCount); ++k) {
            const QRect r = KeyRectTwips(k, keyFinger);
            const QRect around = Key(k).row == FunctionRow ? FunctionBackdropTwips() : backdrop;
            QVERIFY2(around.contains(r), qPrintable(QString::number(k)));
            if (k > 0 && Key(k - 1).row == Key(k).row)
                QVERIFY2(KeyRectTwips(k - 1, keyFinger).right() < r.left(),
                         qPrintable(QString::number(k)));
        }
    }
    // The places named in the key list.
    QCOMPARE(KeyRectTwips(0, false), QRect(210, 3360, 435, 435));
    QCOMPARE(KeyRectTwips(13, false), QRect(8400, 3360, 960, 435));
    // 1065 is 630 plus 435, so Enter runs from the top of the 3990 row to the bottom of the 4620
    // row.
    QCOMPARE(KeyRectTwips(27, false), QRect(8820, 3990, 540, 1065)); // Enter spans two rows
    QCOMPARE(KeyRectTwips(14, false), QRect(210, 3990, 750, 435));
    QCOMPARE(KeyRectTwips(28, false), QRect(210, 4620, 750, 435));
    QCOMPARE(KeyRectTwips(41, false), QRect(210, 5250, 540, 435));
    QCOMPARE(KeyRectTwips(54, false), QRect(210, 5880, 750, 435));
    QCOMPARE(KeyRectTwips(55, false), QRect(1155, 5880, 435, 435));
    QCOMPARE(KeyRectTwips(56, false), QRect(1785, 5880, 645, 435));
    QCOMPARE(KeyRectTwips(59, false), QRect(7140, 5880, 435, 435));
    QCOMPARE(KeyRectTwips(60, false), QRect(7770, 5880, 435, 435));
    QCOMPARE(KeyRectTwips(53, false), QRect(7875, 5250, 1485, 435));
    QCOMPARE(KeyRectTwips(57, false), QRect(2625, 5880, 3480, 435));
    QCOMPARE(KeyRectTwips(58, false), QRect(6300, 5880, 645, 435));
    QCOMPARE(KeyRectTwips(61, false), QRect(8400, 5880, 960, 435));
    // The key-finger window: 315 twips lower, with the function row above.
    QCOMPARE(KeyRectTwips(0, true), QRect(210, 3675, 435, 435));
    QCOMPARE(KeyRectTwips(27, true), QRect(8820, 4305, 540, 1065));
    QCOMPARE(KeyRectTwips(57, true), QRect(2625, 6195, 3480, 435));
    // Esc, lamp 62, sits in the function row at y 2940, inside the function backdrop that spans
    // 2835 to 3585.
    QCOMPARE(KeyRectTwips(62, true), QRect(210, 2940, 645, 435));
    QCOMPARE(KeyRectTwips(63, true), QRect(1260, 2940, 435, 435));
    QCOMPARE(KeyRectTwips(66, true), QRect(3150, 2940, 435, 435));
    QCOMPARE(KeyRectTwips(67, true), QRect(3990, 2940, 435, 435));
    QCOMPARE(KeyRectTwips(70, true), QRect(5880, 2940, 435, 435));
    QCOMPARE(KeyRectTwips(71, true), QRect(6720, 2940, 435, 435));
    QCOMPARE(KeyRectTwips(72, true), QRect(7350, 2940, 540, 435));
    QCOMPARE(KeyRectTwips(73, true), QRect(8085, 2940, 540, 435));
    QCOMPARE(KeyRectTwips(74, true), QRect(8820, 2940, 540, 435));
    QCOMPARE(BackdropTwips(false), QRect(105, 3255, 9360, 3165));
    QCOMPARE(BackdropTwips(true), QRect(105, 3570, 9360, 3165));
    QCOMPARE(FunctionBackdropTwips(), QRect(105, 2835, 9360, 750));
}

void tst_keyboardtables::lampCaptionsWhenCreated()
{
    using namespace KeyLampMap;
    // Keys that carry a word as their caption, all in Arial Black.
    const QHash<int, QString> words = {{13, u"Back"_qs}, {14, u"Tab"_qs},    {54, u"Ctrl"_qs},
                                       {56, u"Alt"_qs},  {57, u"Spazio"_qs}, {58, u"Alt+"_qs},
                                       {61, u"Ctrl"_qs}, {62, u"Esc"_qs}};
    for (int k = 0; k < KeyFingerKeyCount; ++k) {
        const KeyLamp &key = Key(k);
        if (words.contains(k)) {
            QCOMPARE(key.caption.toString(), words.value(k));
            QCOMPARE(key.font.family.toString(), u"Arial Black"_qs);
        } else if (k >= F1) {
            QCOMPARE(key.caption.toString(), QStringLiteral("F%1").arg(k - F1 + 1));
            QCOMPARE(key.font.family.toString(), u"Arial"_qs);
            QVERIFY(key.font.bold);
        } else if (key.group != KeyGroup::Control) {
            // Character keys: no caption until lit, in "Arial Black" 18.
            QVERIFY2(key.caption.isEmpty(), qPrintable(QString::number(k)));
            QCOMPARE(key.font.family.toString(), u"Arial Black"_qs);
            QCOMPARE(key.font.points, 18.0);
        }
    }
    QCOMPARE(Key(57).font.points, 18.0);
    // Back is set smaller than the 18-point character and space captions.
    QCOMPARE(Key(13).font.points, 14.25);
    // The symbol keys show their symbols.
    QCOMPARE(Key(27).caption, EnterSymbol);
    QCOMPARE(Key(28).caption, CapsLockSymbol);
    QCOMPARE(Key(41).caption, ShiftSymbol);
    QCOMPARE(Key(53).caption, ShiftSymbol);
    QCOMPARE(Key(55).caption, WindowsSymbol);
    QCOMPARE(Key(59).caption, WindowsSymbol);
    QCOMPARE(Key(60).caption, MenuSymbol);
    QVERIFY(Key(55).font.bold);
    // Tool tips name the keys.
    QCOMPARE(Key(2).toolTip.toString(), u"2 \""_qs);
    QCOMPARE(Key(38).toolTip.toString(), u"ò ç"_qs);
    QCOMPARE(Key(58).toolTip.toString(), u"Alt Gir"_qs);
    QCOMPARE(Key(60).toolTip.toString(), u"Menù"_qs);
    QCOMPARE(Key(62).toolTip.toString(), u"ESC"_qs);
}

MARELO_TEST_MAIN(tst_keyboardtables)
#include "tst_keyboardtables.moc"
