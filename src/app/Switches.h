#pragma once
// The program-wide switches, each read from the control that holds it at the moment it is needed.
// Reading one loads its window when it is not loaded (the speech settings window or the main
// window), whose Load applies the stored value first.
class Forms;

// f_SPK.Command1 disabled.
bool SpeechOn(Forms &forms);
// f_SPK.cmdEtichette green.
bool ControlNamesSpoken(Forms &forms);
// f_SPK.cmdFinestra green.
bool KeyboardOnlyNavigation(Forms &forms);
// f_SPK.cmdFinestra grey (&H00C0C0C0&).
bool MixedNavigation(Forms &forms);
// CORVINALE.mnuAudioSegAcu checked.
bool SoundSignalsOn(Forms &forms);
// 1 when CORVINALE.mnuFileT1 is checked, else 2 when mnuFileT2 is, else 0.
int KeyboardLayout(Forms &forms);
