/*
 * Keeps every per-slot settings key as one table of patterns. expand() fills in the slot, row and
 * column. PupilKeys walks the whole table to list a slot's keys, while HitParadeKey and
 * PupilNameKey read single rows directly.
 */
#include "PupilKeys.h"

// HitParadeKey reads row 0 and PupilNameKey reads row 1, so those two rows must keep their places.
const std::array<PupilKeyPattern, 14> PupilKeyTable{{
    {"STATISTICHE", "T<n>MSFG<r><c>", "the hit-parade, one cell per key"},
    {"SFONDO8X6", "lblSN<n>", "the pupil's name"},
    {"CORVINALE", "T<n>SegAcu", "the sound signals switch"},
    {"LEZIONI", "T<n>NumLez", "the remembered lesson"},
    {"FORM1", "T<n>lblInterruttore", "the sentence window's view"},
    {"FORM1", "T<n>proncar", "the sentence window's character pronunciation"},
    {"FORM1", "T<n>segacu", "the sentence window's character beep"},
    {"FORM1", "T<n>colori", "the sentence window's colour scheme"},
    {"FORM2", "T<n>lblInterruttore", "the character drill's view"},
    {"FORM2", "T<n>proncar", "the character drill's character pronunciation"},
    {"FORM2", "T<n>segacu", "the character drill's character beep"},
    {"FORM2", "T<n>colori", "the character drill's colour scheme"},
    {"AIUTO", "contrasto<n>", "the help window's contrast"},
    {"AIUTO", "font<n>", "the help window's text size"},
}};

int SlotNumber(const QString &slotText)
{
    // The match is exact, so "01", "11" or " 1" give 0.
    for (int n = 1; n <= 10; ++n)
        if (slotText == QString::number(n))
            return n;
    return 0;
}

// Example: "T<n>MSFG<r><c>" with slot 3, row 10 and column 4 gives "T3MSFG104". A pattern without
// "<r>" or "<c>" is left unchanged by the last two replacements.
static QString expand(const char *pattern, int slot, int row = 0, int column = 0)
{
    QString key = QString::fromLatin1(pattern);
    key.replace(QLatin1String("<n>"), QString::number(slot));
    key.replace(QLatin1String("<r>"), QString::number(row));
    key.replace(QLatin1String("<c>"), QString::number(column));
    return key;
}

QList<PupilKey> PupilKeys(int slot)
{
    QList<PupilKey> keys;
    for (const PupilKeyPattern &row : PupilKeyTable) {
        const QString section = QString::fromLatin1(row.section);
        // Only a pattern containing "<r><c>" expands to 10 rows × 4 columns = 40 keys; each of the
        // other 13 rows gives one key, making 53 in all.
        if (QByteArrayView(row.pattern).contains("<r><c>")) {
            for (int r = 1; r <= 10; ++r)
                for (int c = 1; c <= 4; ++c)
                    keys.append({section, expand(row.pattern, slot, r, c)});
        } else {
            keys.append({section, expand(row.pattern, slot)});
        }
    }
    return keys;
}

QString HitParadeKey(int slot, int row, int column)
{
    // Relies on row 0 being the hit-parade pattern.
    return expand(PupilKeyTable[0].pattern, slot, row, column);
}

QString PupilNameKey(int slot)
{
    return expand(PupilKeyTable[1].pattern, slot);
}
