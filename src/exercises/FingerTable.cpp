/*
 * Answers which finger types a character by looking it up in two constant tables. FixedEntry scans
 * the 97 fixed-key rows for the one character, takes its lamps from CharacterLampTable with the
 * WithoutEnter set, and adds the row's finger and spoken text. LayoutEntry first asks AltGrLamps
 * whether the character has a key under the given layout, then takes the first or the second
 * finger-and-text pair of its row. MarkerName turns a Finger into the control name that the window
 * uses for that finger's marker. The tables live for the whole program, and FixedRows and
 * LayoutRows hand them out by reference.
 */
#include "FingerTable.h"

namespace {

using enum Finger;

// Key by key along the rows: first the characters typed without Shift, then the shifted ones.
// clang-format off
constexpr std::array<FingerRow, FingerTable::FixedRowCount> kRows{{
    // Number row
    {u'\\', Little5S, u"controsbarra, mignolo sinistro"},
    {u'1', Little5S, u"1, mignolo sinistro"},
    {u'2', Little5S, u"2, mignolo sinistro"},
    {u'3', Ring4S, u"3, anulare sinistro"},
    {u'4', Middle3S, u"4, medio sinistro"},
    {u'5', Index2S, u"5, indice sinistro"},
    {u'6', Index2S, u"6, indice sinistro"},
    {u'7', Index2D, u"7, indice destro"},
    {u'8', Index2D, u"8, indice destro"},
    {u'9', Middle3D, u"9, medio destro"},
    {u'0', Ring4D, u"0, anulare destro"},
    {u'\'', Little5D, u"apostrofo, mignolo destro"},
    {u'ì', Little5D, u"i accentata, mignolo destro"},
    // Q row
    {u'q', Little5S, u"q, mignolo sinistro"},
    {u'w', Ring4S, u"w, anulare sinistro"},
    {u'e', Middle3S, u"e, medio sinistro"},
    {u'r', Index2S, u"r, indice sinistro"},
    {u't', Index2S, u"t, indice sinistro"},
    {u'y', Index2D, u"y, indice destro"},
    {u'u', Index2D, u"u, indice destro"},
    {u'i', Middle3D, u"i, medio destro"},
    {u'o', Ring4D, u"o, anulare destro"},
    {u'p', Little5D, u"p, mignolo destro"},
    {u'è', Little5D, u"e, accentata grave, mignolo destro"},
    {u'+', Little5D, u"più , mignolo destro"},
    // A row
    {u'a', Little5S, u"a, mignolo sinistro"},
    {u's', Ring4S, u"s, anulare sinistro"},
    {u'd', Middle3S, u"d, medio sinistro"},
    {u'f', Index2S, u"f, indice sinistro"},
    {u'g', Index2S, u"g, indice sinistro"},
    {u'h', Index2D, u"h, indice destro"},
    {u'j', Index2D, u"j, indice destro"},
    {u'k', Middle3D, u"k, medio destro"},
    {u'l', Ring4D, u"l, anulare destro"},
    {u'ò', Little5D, u"o accentata, mignolo destro"},
    {u'à', Little5D, u"a accentata, mignolo destro"},
    {u'ù', Little5D, u"u accentata, mignolo destro"},
    // Z row
    {u'<', Little5S, u"minore di, mignolo sinistro"},
    {u'z', Ring4S, u"z, anulare sinistro"},
    {u'x', Middle3S, u"x, medio sinistro"},
    {u'c', Index2S, u"c, indice sinistro"},
    {u'v', Index2S, u"v, indice sinistro"},
    {u'b', Index2D, u"b, indice destro"},
    {u'n', Index2D, u"n, indice destro"},
    {u'm', Middle3D, u"m, medio destro"},
    {u',', Ring4D, u"virgola, anulare destro"},
    {u'.', Little5D, u"punto fermo, mignolo destro"},
    {u'-', Little5D, u"trattino, mignolo destro"},
    // Space bar
    {u' ', Thumb1S, u"spazio, uno dei pollici"},

    // Number row, shifted
    {u'|', Little5S, u"barra verticale, mignolo sinistro"},
    {u'!', Little5S, u"punto esclamativo, mignolo sinistro"},
    {u'"', Little5S, u"virgolette, mignolo sinistro"},
    {u'£', Ring4S, u"Sterlina, anulare sinistro"},
    {u'$', Middle3S, u"Dollaro, medio sinistro"},
    {u'%', Index2S, u"percento, indice sinistro"},
    {u'&', Index2S, u"e commerciale, indice sinistro"},
    {u'/', Index2D, u"sbarra, indice destro"},
    {u'(', Index2D, u"aperta parentesi, indice destro"},
    {u')', Middle3D, u"chiusa parentesi, medio destro"},
    {u'=', Ring4D, u"uguale, anulare destro"},
    {u'?', Little5D, u"punto interrogativo, mignolo destro"},
    {u'^', Little5D, u"apice, mignolo destro"},
    // Q row, shifted
    {u'Q', Little5S, u"Q maiùscola, mignolo sinistro"},
    {u'W', Ring4S, u"w maiùscola, anulare sinistro"},
    {u'E', Middle3S, u"e maiùscola, medio sinistro"},
    {u'R', Index2S, u"r maiùscola, indice sinistro"},
    {u'T', Index2S, u"t maiùscola, indice sinistro"},
    {u'Y', Index2D, u"y maiùscola, indice destro"},
    {u'U', Index2D, u"u maiùscola, indice destro"},
    {u'I', Middle3D, u"i maiùscola, medio destro"},
    {u'O', Ring4D, u"o maiùscola, anulare destro"},
    {u'P', Little5D, u"p maiùscola, mignolo destro"},
    {u'é', Little5D, u"e, accentata acuta, mignolo destro"},
    {u'*', Little5D, u"asterisco, mignolo destro"},
    // A row, shifted
    {u'A', Little5S, u"a maiùscola, mignolo sinistro"},
    {u'S', Ring4S, u"s maiùscola, anulare sinistro"},
    {u'D', Middle3S, u"d maiùscola, medio sinistro"},
    {u'F', Index2S, u"f maiùscola, indice sinistro"},
    {u'G', Index2S, u"g maiùscola, indice sinistro"},
    {u'H', Index2D, u"h maiùscola, indice destro"},
    {u'J', Index2D, u"j maiùscola, indice destro"},
    {u'K', Middle3D, u"k maiùscola, medio destro"},
    {u'L', Ring4D, u"l maiùscola, anulare destro"},
    {u'ç', Little5D, u"c cediglia, mignolo destro"},
    {u'°', Little5D, u"tondino, mignolo destro"},
    {u'§', Little5D, u"doppia esse, mignolo destro"},
    // Z row, shifted
    {u'>', Little5S, u"maggiore di, mignolo sinistro"},
    {u'Z', Ring4S, u"z maiùscola, anulare sinistro"},
    {u'X', Middle3S, u"x maiùscola, medio sinistro"},
    {u'C', Index2S, u"c maiùscola, indice sinistro"},
    {u'V', Index2S, u"v maiùscola, indice sinistro"},
    {u'B', Index2D, u"b maiùscola, indice destro"},
    {u'N', Index2D, u"n maiùscola, indice destro"},
    {u'M', Middle3D, u"m maiùscola, medio destro"},
    {u';', Ring4D, u"puntoevirgola, anulare destro"},
    {u':', Little5D, u"duepunti, mignolo destro"},
    {u'_', Little5D, u"sottolineato, mignolo destro"},
}};

// Each row gives the finger and text for layout 1, then those for layout 2. LayoutEntry picks the
// first pair only when keyboardLayout is 1, so any other layout that AltGrLamps accepts gets the
// second pair.
constexpr std::array<LayoutFingerRow, FingerTable::LayoutRowCount> kLayoutRows{{
    {u'@', Little5D, u"chiocciola, mignolo destro", Little5S, u"chiocciola, mignolo sinistro"},
    {u'#', Little5D, u"cancelletto, mignolo destro", Ring4S, u"cancelletto, anulare sinistro"},
    {u'[', Little5D, u"aperta parentesi quadra, mignolo destro",
     Index2D, u"aperta parentesi quadra, indice destro"},
    {u']', Little5D, u"chiusa parentesi quadra, mignolo destro",
     Middle3D, u"chiusa parentesi quadra, medio destro"},
}};
// clang-format on

} // namespace

namespace FingerTable {

// Returns the namespace-scope table itself, not a copy, so the reference stays valid for the whole
// program.
const std::array<FingerRow, FixedRowCount> &FixedRows()
{
    return kRows;
}

const std::array<LayoutFingerRow, LayoutRowCount> &LayoutRows()
{
    return kLayoutRows;
}

// The enum lists the left hand from thumb to little finger as 0 to 4, then the right hand as 5 to
// 9. So n % 5 + 1 is the finger digit and n < 5 picks the hand. Ring4D is 8, which gives 8 % 5 + 1
// = 4 and "D", so "shp4D". Little5S is 4, which gives "shp5S".
QString MarkerName(Finger finger)
{
    const int n = int(finger);
    const bool left = n < 5;
    return QStringLiteral("shp%1%2").arg(n % 5 + 1).arg(left ? QLatin1Char('S') : QLatin1Char('D'));
}

// Only a text of exactly one UTF-16 unit can match, so an empty text, a longer text or a surrogate
// pair gives nothing. The scan is linear and the first row with that character wins.
std::optional<FingerEntry> FixedEntry(QStringView text)
{
    if (text.size() != 1)
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    for (const FingerRow &row : kRows) {
        if (row.character != c)
            continue;
        // The lamps come from the keyboard panel's table, not from this one. A row whose character
        // has no lamps there yields nothing, even though the row exists.
        const auto lamps =
            CharacterLampTable::LookUpCharacterLamps(text, 0, CharacterSet::WithoutEnter);
        if (!lamps)
            return std::nullopt;
        // The second marker slot stays empty for every character but the space.
        FingerEntry entry{{row.finger, std::nullopt}, *lamps, row.spoken.toString()};
        // The space bar is typed by either thumb.
        if (c == u' ')
            entry.markers[1] = Thumb1D;
        return entry;
    }
    return std::nullopt;
}

// AltGrLamps decides first whether this text and layout have a key at all. The character is read
// with text.at(0) only after it has returned lamps.
std::optional<FingerEntry> LayoutEntry(QStringView text, int keyboardLayout)
{
    const auto lamps = CharacterLampTable::AltGrLamps(text, keyboardLayout);
    if (!lamps)
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    for (const LayoutFingerRow &row : kLayoutRows) {
        if (row.character != c)
            continue;
        // For "#" under layout 2 this gives Ring4S and "cancelletto, anulare sinistro". Under
        // layout 1 it gives Little5D with the "mignolo destro" text.
        const bool first = keyboardLayout == 1;
        return FingerEntry{{first ? row.fingerLayout1 : row.fingerLayout2, std::nullopt},
                           *lamps,
                           (first ? row.spokenLayout1 : row.spokenLayout2).toString()};
    }
    // Reached when AltGrLamps gave lamps for a character that none of the four rows holds.
    return std::nullopt;
}

} // namespace FingerTable
