#pragma once
// Which lamps of the drawn keyboard light for a character: the key lamp, the caption written on it,
// and at most one modifier lamp (the Shift of the other hand, or AltGr).
//
// The table has 98 plain and shifted rows (the key lamp, with or without a Shift lamp) and four
// AltGr rows ("@", "#", "[", "]") whose key depends on the keyboard layout:
//   layout 1: AltGr with ò, à, è and +;   layout 2: AltGr with q, 3, 8 and 9.
// A text matches a row only when it is exactly that one character, letter case included.
#include "CharacterSet.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

inline constexpr int NoLamp = -1;

struct CharacterLampRow {
    char16_t character;
    int keyLamp;
    char16_t caption; // written on the key lamp; 0 writes none (space and "®" keep their own)
    int shiftLamp;    // 41 left Shift, 53 right Shift, or NoLamp
};

struct AltGrLampRow {
    char16_t character;
    int keyLampLayout1;
    int keyLampLayout2;
};

// What a character lights.
struct CharacterLamps {
    int keyLamp = NoLamp;
    std::optional<QString> caption; // none: the lamp keeps the caption it has
    int modifierLamp = NoLamp;      // 41, 53, 58 (AltGr) or NoLamp

    bool operator==(const CharacterLamps &) const = default;
};

namespace CharacterLampTable {

inline constexpr int PlainAndShiftedRowCount = 98;
inline constexpr int AltGrRowCount = 4;

const std::array<CharacterLampRow, PlainAndShiftedRowCount> &PlainAndShiftedRows();
const std::array<AltGrLampRow, AltGrRowCount> &AltGrRows();

// The plain or shifted row of the text, or nothing. With CharacterSet::WithoutEnter "®" has none.
const CharacterLampRow *FindPlainOrShiftedRow(QStringView text, CharacterSet set);

// The AltGr lamps of the text under keyboard layout 1 or 2; nothing for any other layout value
// (0: neither layout chosen) or any other text.
std::optional<CharacterLamps> AltGrLamps(QStringView text, int keyboardLayout);

// The lamps of the text: its plain or shifted row, else its AltGr row by the layout.
std::optional<CharacterLamps> LookUpCharacterLamps(QStringView text, int keyboardLayout,
                                                   CharacterSet set);

} // namespace CharacterLampTable
