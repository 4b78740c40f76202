#pragma once
// Everything the program stores for one pupil slot, as one table: every window that keeps a
// per-pupil setting has its row here, and freeing a slot deletes exactly these keys.
#include <QList>
#include <QString>
#include <array>

// A pupil slot is held as text "1" to "10". Its number, or 0 for any other text (the empty text
// of a run without a named pupil included).
int SlotNumber(const QString &slotText);

struct PupilKey {
    QString section;
    QString key;
    friend bool operator==(const PupilKey &, const PupilKey &) = default;
};

// One row of the table: a settings section and the key pattern, in which "<n>" stands for the
// slot number and "<r><c>" for a hit-parade row (1 to 10) and column (1 to 4).
struct PupilKeyPattern {
    const char *section;
    const char *pattern;
    const char *holds;
};

extern const std::array<PupilKeyPattern, 14> PupilKeyTable;

// The 53 keys of slot n (1 to 10), in the order of the table, the 40 hit-parade cells row by row.
QList<PupilKey> PupilKeys(int slot);

// Hit-parade cell of slot n, row r, column c (1 Media, 2 Errori, 3 Data, 4 Lezione).
QString HitParadeKey(int slot, int row, int column);
// The pupil register's key of slot n, in section "SFONDO8X6".
QString PupilNameKey(int slot);
