/*
 * Each switch is read from the live state of a control, not from a stored value: speech is on
 * while the enable button is disabled, and the two navigation switches are told apart by one
 * button's colour.
 */
#include "Switches.h"

#include "app/CORVINALE.h"
#include "app/f_SPK.h"
#include "common/Forms.h"

bool SpeechOn(Forms &forms)
{
    return !forms.get<f_SPK>().Command1->isEnabled();
}

bool ControlNamesSpoken(Forms &forms)
{
    return forms.get<f_SPK>().cmdEtichette->BackColor() == vb::vbGreen;
}

bool KeyboardOnlyNavigation(Forms &forms)
{
    return forms.get<f_SPK>().cmdFinestra->BackColor() == vb::vbGreen;
}

bool MixedNavigation(Forms &forms)
{
    return forms.get<f_SPK>().cmdFinestra->BackColor() == vb::vbGrey;
}

bool SoundSignalsOn(Forms &forms)
{
    return forms.get<CORVINALE>().mnuAudioSegAcu->isChecked();
}

int KeyboardLayout(Forms &forms)
{
    CORVINALE &main = forms.get<CORVINALE>();
    // When both menu entries are checked, mnuFileT1 wins.
    if (main.mnuFileT1->isChecked())
        return 1;
    if (main.mnuFileT2->isChecked())
        return 2;
    return 0;
}
