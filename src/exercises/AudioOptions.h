#pragma once
// The two audio options of the typing windows' Audio menu, as check marks of their items: speak
// the character (pronunciation) or beep on it (character beep). At most one of them is on:
// switching either on clears the other; switching either off leaves the other as it is.
#include <QString>

class QAction;

namespace audio {

// Switches pronunciation over; returns whether it is now on.
bool SwitchPronunciation(QAction &pronunciation, QAction &beep);
// Switches the character beep over; returns whether it is now on.
bool SwitchCharacterBeep(QAction &beep, QAction &pronunciation);
// What the beep item says when it has switched.
QString CharacterBeepSentence(bool on);

} // namespace audio
