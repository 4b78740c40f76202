#pragma once
// What the pupil is told when the settings cannot be saved: one message box naming the file.
#include <QString>

class Forms;

QString SettingsNotSavedMessage(const QString &path);
void ReportSettingsNotSaved(Forms &forms, const QString &path);
