/*
 * Builds a slot's records text by reading its 40 hit-parade cells from the STATISTICHE section of
 * the store.
 */
#include "RecordsTable.h"

#include "common/SettingsStore.h"
#include "pupils/PupilKeys.h"

#include <QStringList>

QString RecordsTableText(const SettingsStore &store, int slot, const QString &name)
{
    QStringList lines{name, QString(), QStringLiteral("(Med. - Err. - Data - Lez.)")};
    for (int r = 1; r <= 10; ++r) {
        QStringList cells;
        for (int c = 1; c <= 4; ++c)
            cells << store.GetSetting(QStringLiteral("STATISTICHE"), HitParadeKey(slot, r, c));
        lines << cells.join(QStringLiteral(" - "));
    }
    return lines.join(QStringLiteral("\r\n"));
}
