#pragma once
// The program's boxes never paste (see Control): what their edit menus need.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

// The toolkit's edit menu of a one-line box without its paste item, found by the caption the
// toolkit gives it (in the language it speaks), before the shortcut.
inline QMenu *WithoutPaste(QMenu *menu)
{
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == paste)
            menu->removeAction(a);
    return menu;
}

// The edit menu of a right click on a one-line box, without its paste item.
inline void PopUpMenuWithoutPaste(QLineEdit *box, const QPoint &at)
{
    QMenu *menu = WithoutPaste(box->createStandardContextMenu());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}
