#pragma once
// Reading keys as the windows' handlers need them: the command key with its Shift, Ctrl and Alt
// state, and the character a key types.
#include <QKeyEvent>

namespace vb {

// The physical key a key event comes from: the keyboard's own code for the key where the platform
// gives one, else the key's code. A key's press and its release share it, whatever modifiers are
// held at either moment: with Shift held the key of "1" is pressed as "!", and released as "1"
// when Shift is let go first.
inline quint64 PhysicalKey(const QKeyEvent *e)
{
    if (e->nativeScanCode() != 0)
        return (quint64(1) << 32) | e->nativeScanCode();
    return quint32(e->key());
}

// Keymaps that put Meta on the Shift level of the Alt key (the Italian one among them) report
// Alt pressed while Shift is held as Meta: it is the Alt key all the same. The Windows keys,
// which the toolkit reports as Meta too, come with their own key symbols.
inline bool AltReportedAsMeta(const QKeyEvent *e)
{
    constexpr quint32 MetaLeft = 0xffe7, MetaRight = 0xffe8; // the X key symbols Meta_L, Meta_R
    return e->key() == Qt::Key_Meta &&
           (e->nativeVirtualKey() == MetaLeft || e->nativeVirtualKey() == MetaRight);
}

// 1 Shift, 2 Ctrl, 4 Alt, added together.
inline int ShiftState(const QKeyEvent *e)
{
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// Alt held with a key, without AltGr: on the desktop these windows come from, Alt with a
// character key is a menu key (Alt+F the File menu, where there is one) and types nothing, into a
// name or anywhere else. AltGr types the characters of its level: X reports it as a group switch
// (with Alt too when both are held), and other platforms as Ctrl with Alt.
inline bool AltWithoutAltGr(const QKeyEvent *e)
{
    const auto m = e->modifiers();
    return (m & Qt::AltModifier) && !(m & (Qt::ControlModifier | Qt::GroupSwitchModifier));
}

// The printable character a key's text begins with, or a null character.
inline QChar PrintableCharacter(const QKeyEvent *e)
{
    const QString t = e->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return QChar();
    return t.at(0);
}

// The character code a key types, or 0: Enter is 13, Esc 27, Backspace 8; a printable character
// its code; Ctrl with a letter, Alt with a character key, function keys, arrows and modifiers
// alone type nothing.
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
    if (AltWithoutAltGr(e))
        return 0;
    return PrintableCharacter(e).unicode();
}

// The key's code as the keyboard handlers number keys: 8 Backspace, 9 Tab, 13 Enter, 16 Shift,
// 17 Ctrl, 18 Alt (AltGr too), 20 Caps Lock, 27 Esc, 32 space, 33 to 40 the page and arrow keys,
// 45 Insert, 46 Delete, 48 to 57 the digits, 65 to 90 the letters, 112 to 123 F1 to F12; every
// other key that types a character counts as 186 (a punctuation key), and keys with no place in
// this numbering as 255. Only the code's range matters to the windows beyond the named keys.
inline int KeyCode(const QKeyEvent *e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return 91;
    case Qt::Key_Super_R:
        return 92;
    case Qt::Key_Menu:
        return 93;
    default:
        break;
    }
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    if (k > 0 && k < 0x01000000)
        return 186;
    return 255;
}

} // namespace vb
