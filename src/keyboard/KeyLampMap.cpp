/*
 * Holds the drawn keyboard as a constant table and turns each key's row and left edge into a
 * rectangle in twips. A key's place is its own left, width and height plus the top of its row. The
 * row top depends on whether the host is the key-finger window: there the five main rows sit 315
 * twips lower, while the function row keeps one fixed top. The backdrop rectangles are fixed
 * numbers that enclose those rows, so moving a row means moving its backdrop too. Colours are
 * chosen per key group and give the fill, the border and the lamp caption colour.
 */
#include "KeyLampMap.h"

namespace {

using G = KeyGroup;
using namespace KeyLampMap;

// Enter alone is taller (1065). In the exercise windows its top is 3990 and it reaches 5055, the
// bottom of the home row (4620 + 435), so it spans the top letter row and the home row.
constexpr int H = 435; // the height of every key but Enter

constexpr LampFont CharacterFont{u"Arial Black", 18, false};
constexpr LampFont WordFont{u"Arial Black", 14.25, false};
constexpr LampFont SymbolFont{u"DejaVu Sans", 14.25, false};
constexpr LampFont BoldSymbolFont{u"DejaVu Sans", 14.25, true};
constexpr LampFont FunctionFont{u"Arial", 14.25, true};

// Character keys get no caption when created; their lamp caption is written when a character is
// lit.
constexpr QStringView None = u"";

// index, tool tip, group, row, left, width, height, caption, font
constexpr std::array<KeyLamp, KeyFingerKeyCount> kKeys{{
    // Number row
    {0, u"\\ |", G::LeftHand, 0, 210, 435, H, None, CharacterFont},
    {1, u"1 !", G::LeftHand, 0, 840, 435, H, None, CharacterFont},
    {2, u"2 \"", G::LeftHand, 0, 1470, 435, H, None, CharacterFont},
    {3, u"3 £", G::LeftHand, 0, 2100, 435, H, None, CharacterFont},
    {4, u"4 $", G::LeftHand, 0, 2730, 435, H, None, CharacterFont},
    {5, u"5 %", G::LeftHand, 0, 3360, 435, H, None, CharacterFont},
    {6, u"6 &", G::LeftHand, 0, 3990, 435, H, None, CharacterFont},
    {7, u"7 /", G::RightHand, 0, 4620, 435, H, None, CharacterFont},
    {8, u"8 (", G::RightHand, 0, 5250, 435, H, None, CharacterFont},
    {9, u"9 )", G::RightHand, 0, 5880, 435, H, None, CharacterFont},
    {10, u"0 =", G::RightHand, 0, 6510, 435, H, None, CharacterFont},
    {11, u"' ?", G::RightHand, 0, 7140, 435, H, None, CharacterFont},
    {12, u"ì ^", G::RightHand, 0, 7770, 435, H, None, CharacterFont},
    {13, u"BackSpace", G::Control, 0, 8400, 960, H, u"Back", WordFont},
    // Top letter row
    {14, u"Tab", G::Control, 1, 210, 750, H, u"Tab", WordFont},
    {15, u"q Q", G::LeftHand, 1, 1155, 435, H, None, CharacterFont},
    {16, u"w W", G::LeftHand, 1, 1785, 435, H, None, CharacterFont},
    {17, u"e E", G::LeftHand, 1, 2415, 435, H, None, CharacterFont},
    {18, u"r R", G::LeftHand, 1, 3045, 435, H, None, CharacterFont},
    {19, u"t T", G::LeftHand, 1, 3675, 435, H, None, CharacterFont},
    {20, u"y Y", G::RightHand, 1, 4305, 435, H, None, CharacterFont},
    {21, u"u U", G::RightHand, 1, 4935, 435, H, None, CharacterFont},
    {22, u"i I", G::RightHand, 1, 5565, 435, H, None, CharacterFont},
    {23, u"o O", G::RightHand, 1, 6195, 435, H, None, CharacterFont},
    {24, u"p P", G::RightHand, 1, 6825, 435, H, None, CharacterFont},
    {25, u"è é", G::RightHand, 1, 7455, 435, H, None, CharacterFont},
    {26, u"+ *", G::RightHand, 1, 8085, 435, H, None, CharacterFont},
    {27, u"Invio", G::Control, 1, 8820, 540, 1065, EnterSymbol, SymbolFont},
    // Home row
    {28, u"Blocco Shift", G::Control, 2, 210, 750, H, CapsLockSymbol, SymbolFont},
    {29, u"a A", G::LeftHome, 2, 1260, 435, H, None, CharacterFont},
    {30, u"s S", G::LeftHome, 2, 1890, 435, H, None, CharacterFont},
    {31, u"d D", G::LeftHome, 2, 2520, 435, H, None, CharacterFont},
    {32, u"f F", G::LeftHome, 2, 3150, 435, H, None, CharacterFont},
    {33, u"g G", G::LeftHand, 2, 3780, 435, H, None, CharacterFont},
    {34, u"h H", G::RightHand, 2, 4410, 435, H, None, CharacterFont},
    {35, u"j J", G::RightHome, 2, 5040, 435, H, None, CharacterFont},
    {36, u"k K", G::RightHome, 2, 5670, 435, H, None, CharacterFont},
    {37, u"l L", G::RightHome, 2, 6300, 435, H, None, CharacterFont},
    {38, u"ò ç", G::RightHome, 2, 6930, 435, H, None, CharacterFont},
    {39, u"à °", G::RightHand, 2, 7560, 435, H, None, CharacterFont},
    {40, u"ù §", G::RightHand, 2, 8190, 435, H, None, CharacterFont},
    // Bottom letter row
    {41, u"Shift", G::Control, 3, 210, 540, H, ShiftSymbol, SymbolFont},
    {42, u"< >", G::LeftHand, 3, 945, 435, H, None, CharacterFont},
    {43, u"z Z", G::LeftHand, 3, 1575, 435, H, None, CharacterFont},
    {44, u"x X", G::LeftHand, 3, 2205, 435, H, None, CharacterFont},
    {45, u"c C", G::LeftHand, 3, 2835, 435, H, None, CharacterFont},
    {46, u"v V", G::LeftHand, 3, 3465, 435, H, None, CharacterFont},
    {47, u"b B", G::RightHand, 3, 4095, 435, H, None, CharacterFont},
    {48, u"n N", G::RightHand, 3, 4725, 435, H, None, CharacterFont},
    {49, u"m M", G::RightHand, 3, 5355, 435, H, None, CharacterFont},
    {50, u", ;", G::RightHand, 3, 5985, 435, H, None, CharacterFont},
    {51, u". :", G::RightHand, 3, 6615, 435, H, None, CharacterFont},
    {52, u"- _", G::RightHand, 3, 7245, 435, H, None, CharacterFont},
    {53, u"Shift", G::Control, 3, 7875, 1485, H, ShiftSymbol, SymbolFont},
    // Space row
    {54, u"Ctrl", G::Control, 4, 210, 750, H, u"Ctrl", WordFont},
    {55, u"Win.", G::Control, 4, 1155, 435, H, WindowsSymbol, BoldSymbolFont},
    {56, u"Alt", G::Control, 4, 1785, 645, H, u"Alt", WordFont},
    {57, u"spazio", G::Space, 4, 2625, 3480, H, u"Spazio", CharacterFont},
    {58, u"Alt Gir", G::Control, 4, 6300, 645, H, u"Alt+", WordFont},
    {59, u"Win.", G::Control, 4, 7140, 435, H, WindowsSymbol, BoldSymbolFont},
    {60, u"Menù", G::Control, 4, 7770, 435, H, MenuSymbol, SymbolFont},
    {61, u"Ctrl", G::Control, 4, 8400, 960, H, u"Ctrl", WordFont},
    // Function row of the key-finger window
    {62, u"ESC", G::Control, 5, 210, 645, H, u"Esc", WordFont},
    {63, u"F1", G::Function, 5, 1260, 435, H, u"F1", FunctionFont},
    {64, u"F2", G::Function, 5, 1890, 435, H, u"F2", FunctionFont},
    {65, u"F3", G::Function, 5, 2520, 435, H, u"F3", FunctionFont},
    {66, u"F4", G::Function, 5, 3150, 435, H, u"F4", FunctionFont},
    {67, u"F5", G::Function, 5, 3990, 435, H, u"F5", FunctionFont},
    {68, u"F6", G::Function, 5, 4620, 435, H, u"F6", FunctionFont},
    {69, u"F7", G::Function, 5, 5250, 435, H, u"F7", FunctionFont},
    {70, u"F8", G::Function, 5, 5880, 435, H, u"F8", FunctionFont},
    {71, u"F9", G::Function, 5, 6720, 435, H, u"F9", FunctionFont},
    {72, u"F10", G::Function, 5, 7350, 540, H, u"F10", FunctionFont},
    {73, u"F11", G::Function, 5, 8085, 540, H, u"F11", FunctionFont},
    {74, u"F12", G::Function, 5, 8820, 540, H, u"F12", FunctionFont},
}};

// Tops of rows 0 to 4 in the exercise windows, 630 twips apart. That is the same pitch as the
// character keys across a row (210, 840, 1470 ...), which leaves 195 twips between 435-twip keys.
constexpr std::array<int, 5> kMainRowTops{3360, 3990, 4620, 5250, 5880};
// Added to every main row top in the key-finger window, so that its function row fits above them.
constexpr int kKeyFingerShift = 315;
// The function row keeps this top in both cases. Its keys lie from 2940 to 3375, inside their own
// backdrop from 2835 to 3585.
constexpr int kFunctionRowTop = 2940;

} // namespace

// The three values are fill, border and lamp caption colour, in the header's byte order. A value
// outside the listed groups gets all zero.
KeyGroupColours ColoursOf(KeyGroup group)
{
    switch (group) {
    case KeyGroup::LeftHand:
        return {0x000000C0, 0x000000FF, 0x000000FF};
    case KeyGroup::LeftHome:
        return {0x0000C0C0, 0x0000FFFF, 0x000000FF};
    case KeyGroup::RightHand:
        return {0x00C00000, 0x00FF0000, 0x00FF0000};
    case KeyGroup::RightHome:
        return {0x0000C0C0, 0x0000FFFF, 0x00FF0000};
    case KeyGroup::Control:
        return {0x0000C000, 0x0000FF00, 0x0000FF00};
    case KeyGroup::Space:
        return {0x00808080, 0x00C0C0C0, 0x00C0C0C0};
    case KeyGroup::Function:
        return {0x00C000C0, 0x00FF00FF, 0x00FF00FF};
    }
    return {0, 0, 0};
}

namespace KeyLampMap {

const std::array<KeyLamp, KeyFingerKeyCount> &Keys()
{
    // The table is constant and lives for the whole program, so the returned reference stays
    // valid.
    return kKeys;
}

// Looks a key up by position: each table row's index field equals its position, so Key(k).index is
// k. The range check is a Q_ASSERT and runs only in debug builds. Callers keep k within 0 to 74,
// and within 0 to 61 for panels without the function row.
const KeyLamp &Key(int index)
{
    Q_ASSERT(index >= 0 && index < KeyFingerKeyCount);
    return kKeys[size_t(index)];
}

// Worked: RowTop(2, true) = 4620 + 315 = 4935, RowTop(2, false) = 4620, and RowTop(5, either) =
// 2940. A row outside 0 to 5 would index past kMainRowTops, so the row must come from the table.
int RowTop(int row, bool keyFingerWindow)
{
    if (row == FunctionRow)
        return kFunctionRowTop;
    return kMainRowTops[size_t(row)] + (keyFingerWindow ? kKeyFingerShift : 0);
}

// Example: key 0 is (210, 3360, 435, 435) in the exercise windows and (210, 3675, 435, 435) in the
// key-finger window.
QRect KeyRectTwips(int index, bool keyFingerWindow)
{
    const KeyLamp &k = Key(index);
    return QRect(k.left, RowTop(k.row, keyFingerWindow), k.width, k.height);
}

QRect BackdropTwips(bool keyFingerWindow)
{
    // Encloses the five main rows with a margin. In the exercise windows it runs from 3255 to
    // 6420, just around the space row's bottom at 6315 (5880 + 435). The key-finger top 3570 is
    // 3255 + 315, the same shift as the rows.
    return QRect(105, keyFingerWindow ? 3570 : 3255, 9360, 3165);
}

QRect FunctionBackdropTwips()
{
    // Used only by the key-finger window. It runs from 2835 to 3585, around the function row at
    // 2940 to 3375.
    return QRect(105, 2835, 9360, 750);
}

} // namespace KeyLampMap
