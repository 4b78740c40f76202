/*
 * Helpers that build and read the typing windows' menu items. MenuItem and OnClick set an item up;
 * CheckColourItem and CheckedScheme map between the colour menu's check marks and a scheme;
 * ApplyOnOff and OnOff turn a check mark into and out of the stored words.
 */
#include "ExerciseMenus.h"

QAction *MenuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

void OnClick(QAction *item, std::function<void()> handler)
{
    // Qt flips a checkable item before it emits triggered, and connections run in the order they
    // were made, so this one puts the mark back first and only the handler connected after it
    // changes the mark.
    if (item->isCheckable())
        QObject::connect(item, &QAction::triggered, item,
                         [item](bool checked) { item->setChecked(!checked); });
    QObject::connect(item, &QAction::triggered, item,
                     [handler = std::move(handler)](bool) { handler(); });
}

void CheckColourItem(const ColourItems &items, const drill::ColourScheme &scheme)
{
    for (QAction *a : items)
        a->setChecked(a->objectName() == QLatin1String(scheme.item));
}

const drill::ColourScheme *CheckedScheme(const ColourItems &items)
{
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
