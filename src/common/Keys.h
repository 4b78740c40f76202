#pragma once
// Reading keys as the windows' handlers need them: the command key with its Shift, Ctrl and Alt
// state, and the character a key types.
#include <QKeyEvent>

namespace vb {

// 1 Shift, 2 Ctrl, 4 Alt, added together.
inline int ShiftState(const QKeyEvent *e)
{
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// The character code a key types, or 0: Enter is 13, Esc 27, Backspace 8; a printable character
// its code; Ctrl with a letter, function keys, arrows and modifiers alone type nothing.
inline int KeyAscii(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const auto m = e->modifiers();
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier))
        return 0;
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const QChar c = t.at(0);
    if (c.unicode() < 32 || c.unicode() == 127)
        return 0;
    return c.unicode();
}

} // namespace vb
