/*
 * Describes all 62 lessons in a constant table and turns it once into the LessonRow vector that
 * the catalogue functions hand out. Each table row holds null-terminated UTF-16 literals and up to
 * seven finger marks. build() converts them into QStrings and drops the unused mark slots.
 * Catalogue() caches that result for the life of the program, and CatalogueRow() indexes it.
 * LessonFromText and LessonFromNumber read a lesson number from text: the first accepts only the
 * exact digits, the second accepts anything QString::toInt reads as a number within 0 to 61.
 */
#include "LessonCatalogue.h"

#include <array>

namespace {

// A null caption marks a label that is only made visible. It is a different thing from u"", which
// writes an empty caption. build() tests for it by pointer comparison and sets keepsCaption, so
// lesson 1's lblS1 gets keepsCaption true, while lesson 26's lblD5 (u"") gets an empty caption
// with keepsCaption false.
constexpr const char16_t *Shown = nullptr;

// One finger mark as written in the table. A slot whose label is null ends the list of marks for
// that row.
struct Mark {
    const char16_t *label;
    const char16_t *caption; // Shown: made visible only
};

// One lesson as written in the table. The marks array always has seven slots, and aggregate
// initialisation value-initialises the slots a row leaves out, so their label is null. Lesson 0
// leaves title, sentence and all marks null.
struct RowData {
    const char16_t *title;
    const char16_t *sentence;
    std::array<Mark, 7> marks;
    bool note;
    const char16_t *description;
    const char16_t *spoken;
};

// clang-format off
constexpr std::array<RowData, lessons::LessonCount> Rows{{
    {nullptr, nullptr, {}, false,
     u"0:  scrivi liberamente", u"Pulsante della lezione 0: scrivi liberamente."},
    {u"Lezione 1: a s d f l spazio", u"Hai scelto la lezione 1: a s d f l spazio; Cosa vuoi fare:",
     {{{u"lblS5", u"a"}, {u"lblS4", u"s"}, {u"lblS3", u"d"}, {u"lblS2", u"f"},
       {u"lblS1", Shown}, {u"lblD1", Shown}, {u"lblD4", u"l"}}}, false,
     u"1:  a, s, d, f, l, Spazio", u"Pulsante della lezione 1: a, s, d, f, l, spazio."},
    {u"Lezione 2:  g", u"Hai scelto la lezione 2: g; Cosa vuoi fare?", {{{u"lblS2", u"g"}}}, false,
     u"2:  lettera  g", u"Pulsante della lezione 2: lèttera g."},
    {u"Lezione 3:  h", u"Hai scelto la lezione 3: h; Cosa vuoi fare?", {{{u"lblD2", u"h"}}}, false,
     u"3:  lettera  h", u"Pulsante della lezione 3: lèttera h."},
    {u"Lezione 4:  i", u"Hai scelto la lezione 4: i; Cosa vuoi fare?", {{{u"lblD3", u"i"}}}, false,
     u"4:  lettera  i", u"Pulsante della lezione 4: lèttera i."},
    {u"Lezione 5:  o", u"Hai scelto la lezione 5: o; Cosa vuoi fare?", {{{u"lblD4", u"o"}}}, false,
     u"5:  lettera  o", u"Pulsante della lezione 5: lèttera o."},
    {u"Lezione 6:  e", u"Hai scelto la lezione 6: e; Cosa vuoi fare?", {{{u"lblS3", u"e"}}}, false,
     u"6:  lettera  e", u"Pulsante della lezione 6: lèttera e."},
    {u"Lezione 7:  p", u"Hai scelto la lezione 7: p; Cosa vuoi fare?", {{{u"lblD5", u"p"}}}, false,
     u"7:  lettera  p", u"Pulsante della lezione 7: lèttera p."},
    {u"Lezione 8:  r", u"Hai scelto la lezione 8: r; Cosa vuoi fare?", {{{u"lblS2", u"r"}}}, false,
     u"8:  lettera  r", u"Pulsante della lezione 8: lèttera r."},
    {u"Lezione 9:  t", u"Hai scelto la lezione 9: t; Cosa vuoi fare?", {{{u"lblS2", u"t"}}}, false,
     u"9:  lettera  t", u"Pulsante della lezione 9: lèttera t."},
    {u"Lezione 10:  u", u"Hai scelto la lezione 10: u; Cosa vuoi fare?", {{{u"lblD2", u"u"}}}, false,
     u"10:  lettera  u", u"Pulsante della lezione 10: lèttera u."},
    {u"Lezione 11:  n", u"Hai scelto la lezione 11: n; Cosa vuoi fare?", {{{u"lblD2", u"n"}}}, false,
     u"11:  lettera  n", u"Pulsante della lezione 11: lèttera enne."},
    {u"Lezione 12:  c", u"Hai scelto la lezione 12: c; Cosa vuoi fare?", {{{u"lblS2", u"c"}}}, false,
     u"12:  lettera  c", u"Pulsante della lezione 12: lèttera ci."},
    {u"Lezione 13:  m", u"Hai scelto la lezione 13: m; Cosa vuoi fare?", {{{u"lblD3", u"m"}}}, false,
     u"13:  lettera  m", u"Pulsante della lezione 13: lèttera m."},
    {u"Lezione 14:  z", u"Hai scelto la lezione 14: z; Cosa vuoi fare?", {{{u"lblS4", u"z"}}}, false,
     u"14:  lettera  z", u"Pulsante della lezione 14: lèttera z."},
    {u"Lezione 15:  q", u"Hai scelto la lezione 15: q; Cosa vuoi fare?", {{{u"lblS5", u"q"}}}, false,
     u"15:  lettera  q", u"Pulsante della lezione 15: lèttera q."},
    {u"Lezione 16:  v", u"Hai scelto la lezione 16: v; Cosa vuoi fare?", {{{u"lblS2", u"v"}}}, false,
     u"16:  lettera  v", u"Pulsante della lezione 16: lèttera v."},
    {u"Lezione 17:  b", u"Hai scelto la lezione 17: b; Cosa vuoi fare?", {{{u"lblD2", u"b"}}}, false,
     u"17:  lettera  b", u"Pulsante della lezione 17: lèttera b."},
    {u"Lezione 18:  ò", u"Hai scelto la lezione 18: o accentata; Cosa vuoi fare?", {{{u"lblD5", u"ò"}}}, false,
     u"18:  lettera  ò", u"Pulsante della lezione 18: lèttera o accentata."},
    {u"Lezione 19:  à", u"Hai scelto la lezione 19: a accentata; Cosa vuoi fare?", {{{u"lblD5", u"à"}}}, false,
     u"19:  lettera  à", u"Pulsante della lezione 19: lèttera a accentata."},
    {u"Lezione 20:  ù", u"Hai scelto la lezione 20: u accentata; Cosa vuoi fare?", {{{u"lblD5", u"ù"}}}, false,
     u"20:  lettera  ù", u"Pulsante della lezione 20: lèttera u accentata."},
    {u"Lezione 21:  è", u"Hai scelto la lezione 21: e accentata; Cosa vuoi fare?", {{{u"lblD5", u"è"}}}, false,
     u"21:  lettera  è", u"Pulsante della lezione 21: lèttera e accentata."},
    {u"Lezione 22:  ì", u"Hai scelto la lezione 22: i accentata; Cosa vuoi fare?", {{{u"lblD5", u"ì"}}}, false,
     u"22:  lettera  ì", u"Pulsante della lezione 22: lèttera i accentata."},
    {u"Lezione 23:  ,", u"Hai scelto la lezione 23: virgola; Cosa vuoi fare?", {{{u"lblD4", u","}}}, false,
     u"23:  virgola  ,", u"Pulsante della lezione 23: virgola."},
    {u"Lezione 24:  .", u"Hai scelto la lezione 24: punto fermo; Cosa vuoi fare?", {{{u"lblD5", u"."}}}, false,
     u"24:  punto fermo  .", u"Pulsante della lezione 24: punto fermo."},
    {u"Lezione 25:  '", u"Hai scelto la lezione 25: apostrofo; Cosa vuoi fare?", {{{u"lblD5", u"'"}}}, false,
     u"25:  apostrofo  '", u"Pulsante della lezione 25: apostrofo."},
    {u"Lezione 26:  Shift destro", u"Hai scelto la lezione 26: Scifftt destro; Cosa vuoi fare?",
     {{{u"lblD5", u""}}}, false,
     u"26:  \"Shift\" destro", u"Pulsante della lezione 26: Scifftt destro."},
    {u"Lezione 27:  Shift sinistro", u"Hai scelto la lezione 27: Scifftt sinistro; Cosa vuoi fare?",
     {{{u"lblS5", u""}}}, false,
     u"27:  \"Shift\" sinistro", u"Pulsante della lezione 27: Scifftt sinistro."},
    {u"Lezione 28:  Invio \"®\"", u"Hai scelto la lezione 28: Invio; Cosa vuoi fare?", {{{u"lblD5", u"®"}}}, false,
     u"28:  Invio \"®\"", u"Pulsante della lezione 28: Invio."},
    {u"Lezione 29:  7", u"Hai scelto la lezione 29: 7; Cosa vuoi fare?", {{{u"lblD2", u"7"}}}, false,
     u"29:  numero  7", u"Pulsante della lezione 29: nùmero 7."},
    {u"Lezione 30:  8", u"Hai scelto la lezione 30: 8; Cosa vuoi fare?", {{{u"lblD2", u"8"}}}, false,
     u"30:  numero  8", u"Pulsante della lezione 30: nùmero 8."},
    {u"Lezione 31:  9", u"Hai scelto la lezione 31: 9; Cosa vuoi fare?", {{{u"lblD3", u"9"}}}, false,
     u"31:  numero  9", u"Pulsante della lezione 31: nùmero 9."},
    {u"Lezione 32:  0", u"Hai scelto la lezione 32: 0; Cosa vuoi fare?", {{{u"lblD4", u"0"}}}, false,
     u"32:  numero  0", u"Pulsante della lezione 32: nùmero 0."},
    {u"Lezione 33:  /", u"Hai scelto la lezione 33: sbarra; Cosa vuoi fare?", {{{u"lblD2", u"/"}}}, false,
     u"33:  sbarra  /", u"Pulsante della lezione 33: sbarra."},
    {u"Lezione 34:  (...)", u"Hai scelto la lezione 34: parentesi; Cosa vuoi fare?",
     {{{u"lblD2", u"("}, {u"lblD3", u")"}}}, false,
     u"34:  parentesi  (...)", u"Pulsante della lezione 34: parentesi."},
    {u"Lezione 35:  =", u"Hai scelto la lezione 35: uguale; Cosa vuoi fare?", {{{u"lblD4", u"="}}}, false,
     u"35:  uguale  =", u"Pulsante della lezione 35: uguale."},
    {u"Lezione 36:  6", u"Hai scelto la lezione 36: 6; Cosa vuoi fare?", {{{u"lblS2", u"6"}}}, false,
     u"36:  numero  6", u"Pulsante della lezione 36: nùmero 6."},
    {u"Lezione 37:  5", u"Hai scelto la lezione 37: 5; Cosa vuoi fare?", {{{u"lblS2", u"5"}}}, false,
     u"37:  numero  5", u"Pulsante della lezione 37: nùmero 5."},
    {u"Lezione 38:  4", u"Hai scelto la lezione 38: 4; Cosa vuoi fare?", {{{u"lblS3", u"4"}}}, false,
     u"38:  numero  4", u"Pulsante della lezione 38: nùmero 4."},
    {u"Lezione 39:  3", u"Hai scelto la lezione 39: 3; Cosa vuoi fare?", {{{u"lblS4", u"3"}}}, false,
     u"39:  numero  3", u"Pulsante della lezione 39: nùmero 3."},
    {u"Lezione 40:  2", u"Hai scelto la lezione 40: 2; Cosa vuoi fare?", {{{u"lblS5", u"2"}}}, false,
     u"40:  numero  2", u"Pulsante della lezione 40: nùmero 2."},
    {u"Lezione 41:  1", u"Hai scelto la lezione 41: 1; Cosa vuoi fare?", {{{u"lblS5", u"1"}}}, false,
     u"41:  numero  1", u"Pulsante della lezione 41: nùmero 1."},
    {u"Lezione 42:  \"...\"", u"Hai scelto la lezione 42: virgolette; Cosa vuoi fare?",
     {{{u"lblS5", u"\""}}}, false,
     u"42:  virgolette  \"...\"", u"Pulsante della lezione 42: virgolette."},
    {u"Lezione 43:  !", u"Hai scelto la lezione 43: punto esclamativo; Cosa vuoi fare?",
     {{{u"lblS5", u"!"}}}, false,
     u"43:  punto esclamativo  !", u"Pulsante della lezione 43: punto esclamativo."},
    {u"Lezione 44:  +", u"Hai scelto la lezione 44: più; Cosa vuoi fare?", {{{u"lblD5", u"+"}}}, false,
     u"44:  più  +", u"Pulsante della lezione 44: più."},
    {u"Lezione 45:  -", u"Hai scelto la lezione 45: trattino; Cosa vuoi fare?", {{{u"lblD5", u"-"}}}, false,
     u"45:  trattino  -", u"Pulsante della lezione 45: trattino."},
    {u"Lezione 46:  j e J", u"Hai scelto la lezione 46: j; Cosa vuoi fare?", {{{u"lblD2", u"J"}}}, false,
     u"46:  lettera j e J", u"Pulsante della lezione 46: lèttera j."},
    {u"Lezione 47:  k e K", u"Hai scelto la lezione 47: k; Cosa vuoi fare?", {{{u"lblD3", u"K"}}}, false,
     u"47:  lettera k e K", u"Pulsante della lezione 47: lèttera k."},
    {u"Lezione 48:  w e W", u"Hai scelto la lezione 48: w; Cosa vuoi fare?", {{{u"lblS4", u"W"}}}, false,
     u"48:  lettera w e W", u"Pulsante della lezione 48: lèttera w."},
    {u"Lezione 49:  x e X", u"Hai scelto la lezione 49: x; Cosa vuoi fare?", {{{u"lblS3", u"X"}}}, false,
     u"49:  lettera x e X", u"Pulsante della lezione 49: lèttera x."},
    {u"Lezione 50:  y e Y", u"Hai scelto la lezione 50: y; Cosa vuoi fare?", {{{u"lblD2", u"Y"}}}, false,
     u"50:  lettera y e Y", u"Pulsante della lezione 50: lèttera y."},
    {u"Lezione 51:  &", u"Hai scelto la lezione 51: e commerciale; Cosa vuoi fare?",
     {{{u"lblS2", u"&&"}}}, false,
     u"51:  e commerciale  &", u"Pulsante della lezione 51: e commerciale."},
    {u"Lezione 52:  %", u"Hai scelto la lezione 52: percento; Cosa vuoi fare?", {{{u"lblS2", u"%"}}}, false,
     u"52:  percento  %", u"Pulsante della lezione 52: percento."},
    {u"Lezione 53:  > e <", u"Hai scelto la lezione 53: maggiore di e minore di; Cosa vuoi fare?",
     {{{u"lblS5", u""}}}, false,
     u"53: maggiore, minore  > <", u"Pulsante della lezione 53: maggiore di e minore di."},
    {u"Lezione 54:  *", u"Hai scelto la lezione 54: asterisco; Cosa vuoi fare?", {{{u"lblD5", u"*"}}}, false,
     u"54:  asterisco  *", u"Pulsante della lezione 54: asterisco."},
    {u"Lezione 55:  @", u"Hai scelto la lezione 55: chiocciola; Cosa vuoi fare?", {{{u"lblS5", u"@"}}}, true,
     u"55:  chiocciola  @", u"Pulsante della lezione 55: chiòcciola."},
    {u"Lezione 56:  #", u"Hai scelto la lezione 56: cancelletto; Cosa vuoi fare?", {{{u"lblS4", u"#"}}}, true,
     u"56:  cancelletto  #", u"Pulsante della lezione 56: cancelletto."},
    {u"Lezione 57:  $", u"Hai scelto la lezione 57: Dollaro; Cosa vuoi fare?", {{{u"lblS3", u"$"}}}, false,
     u"57:  Dollaro  $", u"Pulsante della lezione 57: Dollaro."},
    {u"Lezione 58:  £", u"Hai scelto la lezione 58: Sterlina; Cosa vuoi fare?", {{{u"lblS4", u"£"}}}, false,
     u"58:  Sterlina  £", u"Pulsante della lezione 58: Sterlina."},
    {u"Lezione 59:  \\", u"Hai scelto la lezione 59: controsbarra; Cosa vuoi fare?", {{{u"lblS5", u"\\"}}}, false,
     u"59:  controsbarra  \\", u"Pulsante della lezione 59: controsbarra."},
    {u"Lezione 60:  _", u"Hai scelto la lezione 60: sottolineato; Cosa vuoi fare?", {{{u"lblD5", u"_"}}}, false,
     u"60:  sottolineato  _", u"Pulsante della lezione 60: sottolineato."},
    {u"Lezione 61:  [...]", u"Hai scelto la lezione 61: parentesi quadre; Cosa vuoi fare?",
     {{{u"lblD2", u"["}, {u"lblD3", u"]"}}}, true,
     u"61:  parentesi quadre  [...]", u"Pulsante della lezione 61: parentesi quadre."},
}};
// clang-format on

QString text(const char16_t *s)
{
    // A null pointer gives a null QString, while a non-null pointer to an empty literal gives an
    // empty but non-null one. Lesson 0's title and sentence therefore come out null. Callers that
    // test isNull() rather than isEmpty() can tell the two cases apart.
    return s ? QString::fromUtf16(s) : QString();
}

// Converts every table row in order, so the vector index, the row's number field and the lesson
// number all agree. Rows[5] becomes the row with number 5.
std::vector<LessonRow> build()
{
    // Reserving the final size up front means push_back never reallocates while the rows are
    // added.
    std::vector<LessonRow> rows;
    rows.reserve(Rows.size());
    for (int n = 0; n < int(Rows.size()); ++n) {
        const RowData &d = Rows[size_t(n)];
        LessonRow row;
        row.number = n;
        row.title = text(d.title);
        row.sentence = text(d.sentence);
        for (const Mark &m : d.marks) {
            // The marks a row lists sit at the front of the array, so the first null label ends
            // the list. Lesson 34 yields two FingerMarks, lesson 1 yields seven and lesson 0
            // yields none.
            if (!m.label)
                break;
            // The pointer comparison with Shown (nullptr) sets keepsCaption. Because text(nullptr)
            // is null, such a mark also carries a null caption.
            row.fingers.push_back({text(m.label), text(m.caption), m.caption == Shown});
        }
        // Only lessons 55, 56 and 61 set note in the table.
        row.note = d.note;
        row.description = text(d.description);
        row.spoken = text(d.spoken);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

namespace lessons {

// The function-local static builds the vector on the first call only, and C++ makes that first
// initialisation thread-safe. Every later call returns the same vector, so the references handed
// out stay valid until the program ends.
const std::vector<LessonRow> &Catalogue()
{
    static const std::vector<LessonRow> rows = build();
    return rows;
}

// Q_ASSERT checks the range only in debug builds. In a release build, a lesson number outside 0 to
// 61 reaches vector::at, which throws std::out_of_range instead of reading past the end.
const LessonRow &CatalogueRow(int n)
{
    Q_ASSERT(n >= FirstLesson && n <= LastLesson);
    return Catalogue().at(size_t(n));
}

// Checks the text's shape before converting it, so toInt only ever sees one or two ASCII digits.
// For example, "61" passes every check and gives 61. "100" fails the length check, "7a" fails the
// digit check, and "05" fails the leading-zero check. "62" with the default bounds fails the range
// check.
std::optional<int> LessonFromText(const QString &text, int first, int last)
{
    // An empty text or one with three or more characters can never name a lesson from 0 to 61, so
    // it is rejected before any character is looked at.
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    // Only the ASCII characters '0' to '9' pass, so signs, blanks and other digit scripts are
    // turned away here.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // A single "0" is still accepted because this check only applies to two-character texts. That
    // keeps lesson 0 reachable, as long as first is 0.
    if (text.size() == 2 && text.at(0) == QLatin1Char('0'))
        return std::nullopt;
    // This conversion cannot fail, because the checks above leave only one or two ASCII digits.
    const int n = text.toInt();
    // The caller's first and last narrow the range, so LessonFromText("0", 1) gives nothing, while
    // the default bounds accept it.
    if (n < first || n > last)
        return std::nullopt;
    return n;
}

// Here the text's shape is not checked; whatever QString::toInt accepts in base 10 counts. So "07"
// gives 7, while "", "abc" or "62" give nothing because of the failed conversion or the range
// test.
std::optional<int> LessonFromNumber(const QString &text)
{
    bool isNumber = false;
    // When the conversion fails, isNumber stays false and n is 0. That is why the range test alone
    // would wrongly accept lesson 0, and the isNumber test must come first.
    const int n = text.toInt(&isNumber, 10);
    if (!isNumber || n < FirstLesson || n > LastLesson)
        return std::nullopt;
    return n;
}

} // namespace lessons
