/*
 * Carries check marks between the exercise menus and the words a pupil's settings store. One
 * checked colour item per scheme, the scheme read back from those marks, and "on"/"off" for audio
 * options.
 */
#include "StoredOptions.h"

void CheckColourItem(const ColourItems &items, const drill::ColourScheme &scheme)
{
    for (QAction *a : items)
        a->setChecked(a->objectName() == QLatin1String(scheme.item));
}

const drill::ColourScheme *CheckedScheme(const ColourItems &items)
{
    // When several items are checked, the scheme whose stored word comes first in this order wins.
    for (const char *word : drill::SchemeWordOrder()) {
        const drill::ColourScheme *scheme = drill::SchemeForWord(QString::fromLatin1(word));
        for (const QAction *a : items)
            if (a->objectName() == QLatin1String(scheme->item) && a->isChecked())
                return scheme;
    }
    return nullptr;
}

void ApplyOnOff(QAction *option, const QString &value)
{
    if (value == QLatin1String("on"))
        option->setChecked(true);
    else if (value == QLatin1String("off"))
        option->setChecked(false);
}

QString OnOff(const QAction *option)
{
    return option->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}
