#include "ModifierLamps.h"

#include "KeyLampMap.h"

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
    std::sort(lamps.begin(), lamps.end());
    return lamps;
}

} // namespace ModifierLamps
