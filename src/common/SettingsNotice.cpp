#include "SettingsNotice.h"

#include "MsgBox.h"

#include <QDir>

QString SettingsNotSavedMessage(const QString &path)
{
    return QStringLiteral("Marelo non riesce a salvare le impostazioni nel file:\r\n") +
           QDir::toNativeSeparators(path) +
           QStringLiteral("\r\n\r\nMarelo continua, ma i nomi, le scelte e i risultati di questa "
                          "volta non saranno ricordati.");
}

void ReportSettingsNotSaved(Forms &forms, const QString &path)
{
    vb::MsgBox(forms, SettingsNotSavedMessage(path), vb::vbOKOnly + vb::vbExclamation,
               QStringLiteral("ATTENZIONE!"));
}
