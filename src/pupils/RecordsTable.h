#pragma once
// The records table of one pupil slot as the archive window shows it: the name, an empty line,
// the column heads, then the ten stored hit-parade rows, lines joined by CR LF.
#include <QString>

class SettingsStore;

// The text for a slot named `name` whose hit-parade cells are read through the store.
QString RecordsTableText(const SettingsStore &store, int slot, const QString &name);
