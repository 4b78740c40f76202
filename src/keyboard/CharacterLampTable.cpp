/*
 * Holds two constant tables, one row for each character typed with or without Shift and one for
 * each AltGr character, and answers lookups by linear search. LookUpCharacterLamps tries the plain
 * and shifted rows first through FindPlainOrShiftedRow, which also refuses the Enter character
 * when the set excludes it. Only after that does it try the AltGr rows, whose key lamp is chosen
 * by the layout number. Both lookups need a text of exactly one UTF-16 unit, so an empty text or
 * two characters find nothing.
 */
#include "CharacterLampTable.h"

#include "KeyLampMap.h"

namespace {

// Short aliases keep each key's two rows on one line: L and R are the Shift lamps of the two
// hands, N is no lamp.
constexpr int L = KeyLampMap::LeftShift;
constexpr int R = KeyLampMap::RightShift;
constexpr int N = NoLamp;

// Key by key as on the keyboard: the plain character, then the shifted one with the Shift lamp of
// the other hand. The "&" key is typed by the left index finger but lights the left Shift.
// clang-format off
constexpr std::array<CharacterLampRow, CharacterLampTable::PlainAndShiftedRowCount> kRows{{
    {u'\\', 0, u'\\', N}, {u'|', 0, u'|', R},
    {u'1', 1, u'1', N},   {u'!', 1, u'!', R},
    {u'2', 2, u'2', N},   {u'"', 2, u'"', R},
    {u'3', 3, u'3', N},   {u'£', 3, u'£', R},
    {u'4', 4, u'4', N},   {u'$', 4, u'$', R},
    {u'5', 5, u'5', N},   {u'%', 5, u'%', R},
    {u'6', 6, u'6', N},   {u'&', 6, u'&', L},
    {u'7', 7, u'7', N},   {u'/', 7, u'/', L},
    {u'8', 8, u'8', N},   {u'(', 8, u'(', L},
    {u'9', 9, u'9', N},   {u')', 9, u')', L},
    {u'0', 10, u'0', N},  {u'=', 10, u'=', L},
    {u'\'', 11, u'\'', N}, {u'?', 11, u'?', L},
    {u'ì', 12, u'ì', N},  {u'^', 12, u'^', L},

    {u'q', 15, u'Q', N},  {u'Q', 15, u'Q', R},
    {u'w', 16, u'W', N},  {u'W', 16, u'W', R},
    {u'e', 17, u'E', N},  {u'E', 17, u'E', R},
    {u'r', 18, u'R', N},  {u'R', 18, u'R', R},
    {u't', 19, u'T', N},  {u'T', 19, u'T', R},
    {u'y', 20, u'Y', N},  {u'Y', 20, u'Y', L},
    {u'u', 21, u'U', N},  {u'U', 21, u'U', L},
    {u'i', 22, u'I', N},  {u'I', 22, u'I', L},
    {u'o', 23, u'O', N},  {u'O', 23, u'O', L},
    {u'p', 24, u'P', N},  {u'P', 24, u'P', L},
    {u'è', 25, u'è', N},  {u'é', 25, u'é', L},
    {u'+', 26, u'+', N},  {u'*', 26, u'*', L},
    {kEnterInText, 27, 0, N},

    {u'a', 29, u'A', N},  {u'A', 29, u'A', R},
    {u's', 30, u'S', N},  {u'S', 30, u'S', R},
    {u'd', 31, u'D', N},  {u'D', 31, u'D', R},
    {u'f', 32, u'F', N},  {u'F', 32, u'F', R},
    {u'g', 33, u'G', N},  {u'G', 33, u'G', R},
    {u'h', 34, u'H', N},  {u'H', 34, u'H', L},
    {u'j', 35, u'J', N},  {u'J', 35, u'J', L},
    {u'k', 36, u'K', N},  {u'K', 36, u'K', L},
    {u'l', 37, u'L', N},  {u'L', 37, u'L', L},
    {u'ò', 38, u'ò', N},  {u'ç', 38, u'ç', L},
    {u'à', 39, u'à', N},  {u'°', 39, u'°', L},
    {u'ù', 40, u'ù', N},  {u'§', 40, u'§', L},

    {u'<', 42, u'<', N},  {u'>', 42, u'>', R},
    {u'z', 43, u'Z', N},  {u'Z', 43, u'Z', R},
    {u'x', 44, u'X', N},  {u'X', 44, u'X', R},
    {u'c', 45, u'C', N},  {u'C', 45, u'C', R},
    {u'v', 46, u'V', N},  {u'V', 46, u'V', R},
    {u'b', 47, u'B', N},  {u'B', 47, u'B', L},
    {u'n', 48, u'N', N},  {u'N', 48, u'N', L},
    {u'm', 49, u'M', N},  {u'M', 49, u'M', L},
    {u',', 50, u',', N},  {u';', 50, u';', L},
    {u'.', 51, u'.', N},  {u':', 51, u':', L},
    {u'-', 52, u'-', N},  {u'_', 52, u'_', L},

    {u' ', 57, 0, N},
}};
// clang-format on

constexpr std::array<AltGrLampRow, CharacterLampTable::AltGrRowCount> kAltGrRows{{
    {u'@', 38, 15},
    {u'#', 39, 3},
    {u'[', 25, 8},
    {u']', 26, 9},
}};

} // namespace

namespace CharacterLampTable {

// kRows is sized by PlainAndShiftedRowCount. With fewer initialisers the remaining rows would be
// zeroed, and with more the table would not compile.
const std::array<CharacterLampRow, PlainAndShiftedRowCount> &PlainAndShiftedRows()
{
    return kRows;
}

const std::array<AltGrLampRow, AltGrRowCount> &AltGrRows()
{
    return kAltGrRows;
}

const CharacterLampRow *FindPlainOrShiftedRow(QStringView text, CharacterSet set)
{
    // Every character in the tables fits in one UTF-16 unit, so "" or "ab" returns nullptr.
    if (text.size() != 1)
        return nullptr;
    const char16_t c = text.at(0).unicode();
    // The Enter row is only skipped here, not taken out of the table, so PlainAndShiftedRows still
    // lists it.
    if (c == kEnterInText && set == CharacterSet::WithoutEnter)
        return nullptr;
    // The search stops at the first match. "Q" finds {Q, 15, Q, R}, meaning key lamp 15 with the
    // right Shift.
    for (const CharacterLampRow &row : kRows) {
        if (row.character == c)
            return &row;
    }
    return nullptr;
}

std::optional<CharacterLamps> AltGrLamps(QStringView text, int keyboardLayout)
{
    // The layout is checked before the character, so layout 0 returns nothing even for "@".
    if (text.size() != 1 || (keyboardLayout != 1 && keyboardLayout != 2))
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    for (const AltGrLampRow &row : kAltGrRows) {
        if (row.character == c) {
            // "@" lights lamp 38 under layout 1 and lamp 15 under layout 2.
            const int lamp = keyboardLayout == 1 ? row.keyLampLayout1 : row.keyLampLayout2;
            // The caption is the character itself, and the modifier is always the AltGr lamp.
            return CharacterLamps{lamp, QString(QChar(c)), KeyLampMap::AltGr};
        }
    }
    return std::nullopt;
}

std::optional<CharacterLamps> LookUpCharacterLamps(QStringView text, int keyboardLayout,
                                                   CharacterSet set)
{
    if (const CharacterLampRow *row = FindPlainOrShiftedRow(text, set)) {
        CharacterLamps lamps;
        lamps.keyLamp = row->keyLamp;
        // A caption of 0 leaves the optional empty. Space gives lamp 57 with no caption, while "q"
        // gives lamp 15 with caption "Q" and no modifier.
        if (row->caption != 0)
            lamps.caption = QString(QChar(row->caption));
        lamps.modifierLamp = row->shiftLamp;
        return lamps;
    }
    // Reached only when no plain or shifted row matched, or when Enter was refused under
    // WithoutEnter. Enter has no AltGr row, so it then gets nothing.
    return AltGrLamps(text, keyboardLayout);
}

} // namespace CharacterLampTable
