#pragma once
// The spoken Italian name of every character the lessons use, as the speech engine should say it
// (some names are spelt for the engine's sake: "aa", "Ci", "maiùscola").
#include "CharacterSet.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

struct CharacterNameRow {
    char16_t character;
    QStringView name;
};

namespace CharacterNameTable {

inline constexpr int RowCount = 102; // "®" included

const std::array<CharacterNameRow, RowCount> &Rows();

} // namespace CharacterNameTable

// The name of the row whose character is the whole text, letter case included; nothing for an
// empty text, a character of no row or a text of two or more characters. With
// CharacterSet::WithoutEnter "®" has no name.
std::optional<QString> LookUpCharacterName(QStringView text,
                                           CharacterSet set = CharacterSet::WithEnter);
