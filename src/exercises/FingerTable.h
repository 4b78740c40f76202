#pragma once
// Which finger types a character, as the key-finger window shows and says it: the finger marker(s)
// on the hand pictures, the key's lamps, and the key's spoken name with its finger
// ("a, mignolo sinistro").
//
// The lamps are those of the keyboard panel's CharacterLampTable (free-writing set, no "®"); the
// markers and the texts are this table's own. 97 characters have one key whatever the keyboard
// layout; "@", "#", "[" and "]" sit on the key that KeyboardLayout 1 or 2 gives them, with AltGr.
// A text matches only when it is exactly that one character, letter case and accents included.
#include "keyboard/CharacterLampTable.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The ten finger markers, by their names in the window: 1 thumb, 2 index, 3 middle, 4 ring,
// 5 little; S left hand, D right hand.
enum class Finger {
    Thumb1S,
    Index2S,
    Middle3S,
    Ring4S,
    Little5S,
    Thumb1D,
    Index2D,
    Middle3D,
    Ring4D,
    Little5D
};

struct FingerRow {
    char16_t character;
    Finger finger;      // the space bar shows both thumbs
    QStringView spoken; // name, comma, blank, finger
};

struct LayoutFingerRow {
    char16_t character;
    Finger fingerLayout1;
    QStringView spokenLayout1;
    Finger fingerLayout2;
    QStringView spokenLayout2;
};

// What a character shows and says.
struct FingerEntry {
    std::array<std::optional<Finger>, 2> markers; // in the order they are shown
    CharacterLamps lamps;
    QString spoken;
};

namespace FingerTable {

inline constexpr int FixedRowCount = 97;
inline constexpr int LayoutRowCount = 4;

const std::array<FingerRow, FixedRowCount> &FixedRows();
const std::array<LayoutFingerRow, LayoutRowCount> &LayoutRows();

// The marker's control name ("shp5S").
QString MarkerName(Finger finger);

// The entry of one of the 97 characters with a fixed key, or nothing.
std::optional<FingerEntry> FixedEntry(QStringView text);
// The entry of "@", "#", "[" or "]" under keyboard layout 1 or 2, or nothing (any other text, or
// layout 0: neither layout chosen).
std::optional<FingerEntry> LayoutEntry(QStringView text, int keyboardLayout);

} // namespace FingerTable
