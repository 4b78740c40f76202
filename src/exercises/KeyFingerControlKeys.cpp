#include "KeyFingerControlKeys.h"

#include "keyboard/KeyLampMap.h"

#include <array>

namespace KeyFingerControlKeys {

QString ModifierNames(int shiftState)
{
    // Spelt for the speech engine; Ctrl is "controll" before "più alltt" and at the end, but
    // "control" when it ends the pair with Shift.
    static const std::array<QStringView, 8> names{
        u"",      u"scifftt",           u"controll",           u"scifftt più control",
        u"alltt", u"scifftt più alltt", u"controll più alltt", u"scifftt più controll più alltt",
    };
    return names[size_t(shiftState & 7)].toString();
}

std::optional<ReleasedKey> Released(int keyCode)
{
    switch (keyCode) {
    case 8:
        return ReleasedKey{KeyLampMap::Backspace, u"becspeis"};
    case 9:
        return ReleasedKey{KeyLampMap::Tab, u"tabb"};
    case 13:
        return ReleasedKey{KeyLampMap::Enter, u"Invio"};
    case 20:
        return ReleasedKey{KeyLampMap::CapsLock, u"blocca maiuscole"};
    case 27:
        return ReleasedKey{KeyLampMap::Esc, u"esc"};
    default:
        break;
    }
    static const std::array<QStringView, 12> functionKeys{
        u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"};
    if (keyCode >= 112 && keyCode <= 123)
        return ReleasedKey{KeyLampMap::F1 + keyCode - 112, functionKeys[size_t(keyCode - 112)]};
    return std::nullopt;
}

} // namespace KeyFingerControlKeys
