#pragma once
// The lamps of the Shift, Ctrl and Alt keys held with a key press, by the modifier state
// (1 Shift, 2 Ctrl, 4 Alt, added together): both Shift lamps, both Ctrl lamps, the left Alt lamp.
// AltGr, the Windows keys and the menu key are never lit this way.
#include <QList>

class QKeyEvent;

namespace ModifierLamps {

// The five lamps a key press hides before it lights the held ones, in that order.
inline constexpr int All[5] = {41, 53, 54, 56, 61};

// The lamps of modifier state m (only its three low bits count), in increasing order.
QList<int> For(int modifierState);

// The modifier state held with a key press, the key itself included when it is one of them.
// AltGr counts as Ctrl and Alt held together, as the keyboard reports it to the lamp rules.
int HeldState(const QKeyEvent *event);

} // namespace ModifierLamps
