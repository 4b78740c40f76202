#pragma once
// The keys the key-finger window shows without a character: the Shift, Ctrl and Alt keys held at
// a key press (their lamps and their joined names), and the keys named at their release
// (Backspace, Tab, Enter, Caps Lock, Esc, F1 to F12), each with its lamp and spoken name.
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace KeyFingerControlKeys {

// The spoken names of the modifiers of shift state m (1 Shift, 2 Ctrl, 4 Alt; only the three low
// bits count), joined with " più "; empty for none.
QString ModifierNames(int shiftState);

struct ReleasedKey {
    int lamp;
    QStringView spoken;
};

// The lamp and name of a released key by its key code (8, 9, 13, 20, 27, 112 to 123); nothing for
// any other code.
std::optional<ReleasedKey> Released(int keyCode);

} // namespace KeyFingerControlKeys
