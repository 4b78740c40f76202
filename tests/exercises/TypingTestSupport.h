#pragma once
// Keys as a keyboard sends them to the focused control of the active window: the modifier keys
// pressed first and released last, with the character the combination types. A modifier key
// pressed alone is sent without modifiers: QTest would otherwise press it twice.
#include "DrillTestSupport.h"

enum class Held { None, Shift, AltGr };

// One key, with Shift or AltGr held around it. QTest itself presses Shift before the key and
// releases it after; AltGr is pressed and released here.
inline void PressWith(DrillProgram &d, Held held, Qt::Key key, const QString &text)
{
    const Qt::KeyboardModifiers mods = held == Held::Shift   ? Qt::ShiftModifier
                                       : held == Held::AltGr ? Qt::GroupSwitchModifier
                                                             : Qt::NoModifier;
    if (held == Held::AltGr)
        QTest::sendKeyEvent(QTest::Press, d.focused(), Qt::Key_AltGr, QString(), mods);
    QTest::sendKeyEvent(QTest::Press, d.focused(), key, text, mods);
    QTest::sendKeyEvent(QTest::Release, d.focused(), key, text, mods);
    if (held == Held::AltGr)
        QTest::sendKeyEvent(QTest::Release, d.focused(), Qt::Key_AltGr, QString(), Qt::NoModifier);
}

// The key a character is typed with, as Qt names it (letters by their capital).
inline Qt::Key KeyOf(QChar c)
{
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key(c.toUpper().unicode());
}

inline void TypeWith(DrillProgram &d, Held held, QChar c)
{
    PressWith(d, held, KeyOf(c), QString(c));
}
