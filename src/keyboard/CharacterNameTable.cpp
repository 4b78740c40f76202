/*
 * Gives each typed character a fixed Italian name, held in one constant table and found by a
 * linear search over it. LookUpCharacterName takes a text of exactly one UTF-16 unit and names the
 * Enter character only when the character set includes it, so the same table serves both sets.
 * Rows returns the whole table.
 */
#include "CharacterNameTable.h"

namespace {

// Grouped as digits, lower-case letters, capitals, then everything else. The search stops at the
// first match, so grouping only matters if a character were listed twice. As with any std::array,
// fewer rows than RowCount would leave zeroed rows and more would not compile.
constexpr std::array<CharacterNameRow, CharacterNameTable::RowCount> kNames{{
    // Digits
    {u'0', u"0"},
    {u'1', u"1"},
    {u'2', u"2"},
    {u'3', u"3"},
    {u'4', u"4"},
    {u'5', u"5"},
    {u'6', u"6"},
    {u'7', u"7"},
    {u'8', u"8"},
    {u'9', u"9"},
    // Lower-case letters
    {u'a', u"aa"},
    {u'b', u"b"},
    {u'c', u"Ci"},
    {u'd', u"di"},
    {u'e', u"e"},
    {u'f', u"f"},
    {u'g', u"g"},
    {u'h', u"h"},
    {u'i', u"i"},
    {u'j', u"j"},
    {u'k', u"k"},
    {u'l', u"l"},
    {u'm', u"m"},
    {u'n', u"enne"},
    {u'o', u"o"},
    {u'p', u"p"},
    {u'q', u"q"},
    {u'r', u"r"},
    {u's', u"esse"},
    {u't', u"t"},
    {u'u', u"u"},
    {u'v', u"v"},
    {u'w', u"w"},
    {u'x', u"x"},
    {u'y', u"y"},
    {u'z', u"z"},
    // Capital letters
    {u'A', u"a maiùscola"},
    {u'B', u"b maiùscola"},
    {u'C', u"c maiùscola"},
    {u'D', u"d maiùscola"},
    {u'E', u"e maiùscola"},
    {u'F', u"f maiùscola"},
    {u'G', u"g maiùscola"},
    {u'H', u"h maiùscola"},
    {u'I', u"i maiùscola"},
    {u'J', u"j maiùscola"},
    {u'K', u"k maiùscola"},
    {u'L', u"l maiùscola"},
    {u'M', u"m maiùscola"},
    {u'N', u"n maiùscola"},
    {u'O', u"o maiùscola"},
    {u'P', u"p maiùscola"},
    {u'Q', u"Q maiùscola"},
    {u'R', u"r maiùscola"},
    {u'S', u"s maiùscola"},
    {u'T', u"t maiùscola"},
    {u'U', u"u maiùscola"},
    {u'V', u"v maiùscola"},
    {u'W', u"w maiùscola"},
    {u'X', u"x maiùscola"},
    {u'Y', u"y maiùscola"},
    {u'Z', u"z maiùscola"},
    // Space, punctuation, symbols, Enter and accented letters
    {u' ', u"spazio"},
    {u'!', u"punto esclamativo"},
    {u'"', u"virgolette"},
    {u'#', u"cancelletto"},
    {u'$', u"Dollaro"},
    {u'%', u"percento"},
    {u'&', u"e commerciale"},
    {u'\'', u"apostrofo"},
    {u'(', u"aperta parentesi"},
    {u')', u"chiusa parentesi"},
    {u'*', u"asterisco"},
    {u'+', u"più"},
    {u',', u"virgola"},
    {u'-', u"trattino"},
    {u'.', u"punto fermo"},
    {u'/', u"sbarra"},
    {u':', u"duepunti"},
    {u';', u"puntoevirgola"},
    {u'<', u"minore di"},
    {u'=', u"uguale"},
    {u'>', u"maggiore di"},
    {u'?', u"punto interrogativo"},
    {u'@', u"chiocciola"},
    {u'[', u"aperta parentesi quadra"},
    {u'\\', u"controsbarra"},
    {u']', u"chiusa parentesi quadra"},
    {u'^', u"apice"},
    {u'_', u"sottolineato"},
    {u'|', u"barra verticale"},
    {u'£', u"Sterlina"},
    {u'§', u"doppia esse"},
    {kEnterInText, u"Invio"},
    {u'°', u"tondino"},
    {u'à', u"a accentata"},
    {u'ç', u"c cediglia"},
    {u'è', u"e, accentata grave"},
    {u'é', u"e, accentata acuta"},
    {u'ì', u"i accentata"},
    {u'ò', u"o accentata"},
    {u'ù', u"u accentata"},
}};

} // namespace

namespace CharacterNameTable {

const std::array<CharacterNameRow, RowCount> &Rows()
{
    return kNames;
}

} // namespace CharacterNameTable

std::optional<QString> LookUpCharacterName(QStringView text, CharacterSet set)
{
    // Size counts UTF-16 units, so "", "ab" or a character outside the basic plane gets no name.
    if (text.size() != 1)
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    // The Enter character has a row ("Invio") but stays unnamed under CharacterSet::WithoutEnter.
    if (c == kEnterInText && set == CharacterSet::WithoutEnter)
        return std::nullopt;
    for (const CharacterNameRow &row : kNames) {
        if (row.character == c)
            return row.name.toString();
    }
    return std::nullopt;
}
