#pragma once
// Menu items as the windows build them: an item with its name, caption and shortcut key (the key
// works while its window is the active one), and its Click handler. A checkable item's check mark
// changes only through its handler, never by the menu itself.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <functional>

inline QAction *MakeMenuItem(QMenu *menu, const QString &name, const QString &caption,
                             const QKeySequence &shortcut = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

inline void OnMenuClick(QAction *item, std::function<void()> click)
{
    QObject::connect(item, &QAction::triggered, item, [item, click = std::move(click)](bool) {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        click();
    });
}
