#pragma once
// The typing windows keep their typing box ready: a character typed while one of their buttons
// has the focus only brings the focus back to the typing box and goes no further. Enter is left
// to the button, which it presses; keys that type nothing stay with the button.
#include "common/Keys.h"

#include <QWidget>

// The key-down handler of such a button; true when the key was taken.
inline bool BackToTypingBox(QKeyEvent *event, QWidget *typingBox)
{
    const int ascii = vb::KeyAscii(event);
    if (ascii == 0 || ascii == 13)
        return false;
    typingBox->setFocus(Qt::OtherFocusReason);
    return true;
}
