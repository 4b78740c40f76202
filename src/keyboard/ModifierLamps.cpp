/*
 * Maps a held modifier state to the lamps of those keys, and derives that state from a key event,
 * counting the pressed key itself.
 */
#include "ModifierLamps.h"

#include "KeyLampMap.h"
#include "common/Keys.h"

#include <algorithm>

namespace ModifierLamps {

QList<int> For(int modifierState)
{
    using namespace KeyLampMap;
    const int m = modifierState & 7;
    QList<int> lamps;
    if (m & 1)
        lamps << LeftShift << RightShift;
    if (m & 2)
        lamps << LeftCtrl << RightCtrl;
    if (m & 4)
        lamps << Alt;
    // Shift, Ctrl and Alt are appended in that order, so the sort matters: m = 6 appends 54, 61,
    // 56 and returns 54, 56, 61.
    std::sort(lamps.begin(), lamps.end());
    return lamps;
}

int HeldState(const QKeyEvent *event)
{
    int state = vb::ShiftState(event);
    // AltGr sets 2 and 4, so For then lights both Ctrl lamps and Alt.
    if (event->modifiers() & Qt::GroupSwitchModifier)
        state |= 6;
    switch (event->key()) {
    case Qt::Key_Shift:
        state |= 1;
        break;
    case Qt::Key_Control:
        state |= 2;
        break;
    case Qt::Key_Alt:
        state |= 4;
        break;
    case Qt::Key_AltGr:
        state |= 6;
        break;
    default:
        break;
    }
    return state;
}

} // namespace ModifierLamps
