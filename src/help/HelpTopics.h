#pragma once
// The help topics of the windows, each shown by that window's help button, F1 and H through
// ShowHelpTopic.
#include "help/HelpTopic.h"

// The main window CORVINALE: "FINESTRA PRINCIPALE".
HelpTopic MainWindowHelpTopic();
// The speech settings window f_SPK: "SINTESI VOCALE".
HelpTopic SpeechSettingsHelpTopic();
// The hit-parade window STATISTICHE: "HIT-PARADE".
HelpTopic HitParadeHelpTopic();
