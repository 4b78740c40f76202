/*
 * Turns every press, by mouse, space bar or Enter, into the button's clicked signal, which alone
 * runs the Click handler.
 */
#include "CommandButton.h"

#include <QIcon>

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption)
    : Control<QPushButton>(parent, name)
{
    setText(caption);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}

void CommandButton::keyPressEvent(QKeyEvent *e)
{
    if (KeyDown && KeyDown(e))
        return;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // A fresh Enter, bare or from the keypad, clicks. A held key does not click again, and Enter
    // with Ctrl or Shift falls through to the code below.
    if (enter && !e->isAutoRepeat() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    if (KeyPress) {
        int ascii = vb::KeyAscii(e);
        if (ascii != 0)
            KeyPress(ascii);
    }
    QPushButton::keyPressEvent(e);
}

void CommandButton::setPicture(const QString &resource)
{
    setIcon(QIcon(resource));
    setIconSize(size() - QSize(10, 10));
}
