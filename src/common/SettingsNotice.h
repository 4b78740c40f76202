#pragma once
// What the pupil is told about the settings file: when it cannot be saved, one message box naming
// the file; when it was found damaged at the start, one box saying where the copy of it is. Both
// are said too when speech is on.
#include <QString>

class Forms;

QString SettingsNotSavedMessage(const QString &path);
void ReportSettingsNotSaved(Forms &forms, const QString &path);

// read: what could be read of the damaged file was kept; else nothing could be read of it.
QString SettingsDamagedMessage(const QString &path, const QString &aside, bool read);
// Tells, when the store found its file damaged at the start and kept a copy of it.
void ReportSettingsDamaged(Forms &forms);
