/*
 * Moves the hit-parade between the settings store and memory, one key per cell. The rows are kept
 * sorted as lists of texts through GridOrder, and entries move into and out of those lists only as
 * lists of texts.
 */
#include "HitParadeTable.h"

#include "common/SettingsStore.h"
#include "pupils/PupilKeys.h"
#include "records/GridOrder.h"

#include <utility>

const QString HitParadeTable::Section = QStringLiteral("STATISTICHE");

QString HitParadeEntry::field(int column) const
{
    switch (column) {
    case 1:
        return Media;
    case 2:
        return Errori;
    case 3:
        return Data;
    case 4:
        return Lezione;
    default:
        return QString();
    }
}

void HitParadeEntry::setField(int column, const QString &text)
{
    switch (column) {
    case 1:
        Media = text;
        break;
    case 2:
        Errori = text;
        break;
    case 3:
        Data = text;
        break;
    case 4:
        Lezione = text;
        break;
    default:
        break;
    }
}

namespace {
HitParadeEntry entryOf(const QStringList &fields)
{
    // A missing field gives the empty text, so a short list still makes a whole entry.
    return {fields.value(0), fields.value(1), fields.value(2), fields.value(3)};
}
} // namespace

HitParadeTable HitParadeTable::Load(const SettingsStore &store, int slot)
{
    HitParadeTable table;
    if (slot < 1 || slot > 10)
        return table;
    QList<QStringList> rows;
    for (int r = 1; r <= Size; ++r) {
        QStringList fields;
        for (int c = 1; c <= 4; ++c)
            fields << store.GetSetting(Section, HitParadeKey(slot, r, c));
        rows << fields;
    }
    // Stored rows may be in any order, so all four columns are sorted at once. Empty rows compare
    // as text below any filled row, so in descending order they go to the bottom.
    SortRows(rows, 0, 3, true);
    for (int r = 1; r <= Size; ++r)
        table.setEntry(r, entryOf(rows[r - 1]));
    return table;
}

bool HitParadeTable::Save(SettingsStore &store, int slot) const
{
    if (slot < 1 || slot > 10)
        return false;
    QList<std::pair<QString, QString>> cells;
    for (int r = 1; r <= Size; ++r)
        for (int c = 1; c <= 4; ++c)
            cells.append({HitParadeKey(slot, r, c), entry(r).field(c)});
    return store.SaveSettings(Section, cells);
}

void HitParadeTable::Insert(const HitParadeEntry &result)
{
    QList<QStringList> rows;
    for (const HitParadeEntry &e : entries_)
        rows << e.fields();
    rows << result.fields();
    // The sort uses the speed only and is stable. The new result, appended eleventh, stays below
    // equal speeds. If it is the slowest, it is the row the loop below leaves out.
    SortRows(rows, 0, 0, true);
    for (int r = 1; r <= Size; ++r)
        setEntry(r, entryOf(rows[r - 1]));
}

bool HitParadeTable::EntersHitParade(int speed) const
{
    // If the tenth speed is "96", 97 enters and 96 does not. An empty tenth place reads as 0, so
    // any speed above 0 enters.
    return speed > NumericValue(entry(Size).Media);
}

bool HitParadeTable::IsAbsoluteBest(int speed) const
{
    return speed > NumericValue(entry(1).Media);
}
