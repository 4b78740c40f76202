#pragma once
// What the pupil is told about the settings file: when it cannot be saved, one message box naming
// the file; when it was found damaged at the start, one box saying where the copy of it is; when it
// could not be read at the start, one box saying so. All are said too when speech is on.
#include <QString>

class Forms;

// What the pupil is told when the settings cannot be saved: while Marelo runs, or as it closes.
QString SettingsNotSavedMessage(const QString &path, bool closing = false);
void ReportSettingsNotSaved(Forms &forms, const QString &path);

// read: what could be read of the damaged file was kept; else nothing could be read of it.
// aside: where the file as it was is kept; empty when it could not be kept, and the file is then
// left as it was for the whole run.
QString SettingsDamagedMessage(const QString &path, const QString &aside, bool read);
// refused: the file cannot be read (its permissions), and nothing of this run is saved to it; else
// something other than a file stands in its place.
QString SettingsUnreadMessage(const QString &path, bool refused);
// Tells, when the store found its file damaged at the start: where the copy of it is, or that
// none could be made and nothing of this run is saved to it; when it could not read its file:
// why, and what becomes of the settings of this run.
void ReportSettingsAtStart(Forms &forms);
