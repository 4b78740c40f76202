/*
 * Toggles one of two check-mark actions and clears the other when it turns on, so at most one is
 * ever on; the beep item's announcement follows from the new state.
 */
#include "AudioOptions.h"

#include <QAction>

namespace audio {

bool SwitchPronunciation(QAction &pronunciation, QAction &beep)
{
    const bool on = !pronunciation.isChecked();
    pronunciation.setChecked(on);
    if (on)
        beep.setChecked(false);
    return on;
}

bool SwitchCharacterBeep(QAction &beep, QAction &pronunciation)
{
    // The rule works the same both ways, so the beep reuses the toggle with the two roles swapped.
    return SwitchPronunciation(beep, pronunciation);
}

QString CharacterBeepSentence(bool on)
{
    return on ? QStringLiteral("Segnali acùstici sui caràtteri abilitati.")
              : QStringLiteral("Segnali acùstici sui caràtteri disabilitati.");
}

} // namespace audio
