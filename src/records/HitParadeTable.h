#pragma once
// A pupil's ten best sentence results, best first: each result is four texts (speed in
// keystrokes per minute, errors, date, lesson), the rank is its place in the table. Stored as
// forty keys "T<n>MSFG<r><c>" of section "STATISTICHE", one per cell, for pupil slot n.
#include <QString>
#include <QStringList>
#include <array>

class SettingsStore;

struct HitParadeEntry {
    QString Media;   // keystrokes per minute, decimal digits
    QString Errori;  // error count
    QString Data;    // the day, in the short date format
    QString Lezione; // lesson number

    // Column 1 Media, 2 Errori, 3 Data, 4 Lezione.
    QString field(int column) const;
    void setField(int column, const QString &text);
    QStringList fields() const { return {Media, Errori, Data, Lezione}; }
    bool isEmpty() const { return fields().join(QString()).isEmpty(); }
    friend bool operator==(const HitParadeEntry &, const HitParadeEntry &) = default;
};

class HitParadeTable {
public:
    static constexpr int Size = 10;
    static const QString Section; // "STATISTICHE"

    // Ten empty entries.
    HitParadeTable() = default;

    // The stored table of slot 1 to 10, ordered by speed, then errors, date and lesson, each
    // highest first; an absent key is an empty cell. Any other slot gives the empty table.
    static HitParadeTable Load(const SettingsStore &store, int slot);
    // Writes all forty cells of slot 1 to 10 in one write of the store; false when it failed.
    bool Save(SettingsStore &store, int slot) const;

    // Rank 1 to 10.
    const HitParadeEntry &entry(int rank) const { return entries_[size_t(rank - 1)]; }
    void setEntry(int rank, const HitParadeEntry &e) { entries_[size_t(rank - 1)] = e; }

    // The result takes its place by speed alone, below the results of the same speed; the
    // slowest of the eleven goes.
    void Insert(const HitParadeEntry &result);
    void Clear() { entries_ = {}; }

    // The praise of a new result, asked before it enters: a speed above the tenth (an empty
    // place counts as 0) enters the table; a speed above the first is the best of all.
    bool EntersHitParade(int speed) const;
    bool IsAbsoluteBest(int speed) const;

    friend bool operator==(const HitParadeTable &, const HitParadeTable &) = default;

private:
    std::array<HitParadeEntry, Size> entries_{};
};
