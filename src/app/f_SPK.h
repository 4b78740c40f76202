#pragma once
// The speech settings window: it holds the speech switch, the control-name speaking switch, the
// navigation mode switch and the three voice values in its controls.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"

#include <QSlider>

class f_SPK : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "f_SPK";
    explicit f_SPK(Forms &forms);

    CommandButton *Command1;     // enable speech; disabled = speech on
    CommandButton *cmdEtichette; // green = control names spoken
    CommandButton *cmdFinestra;  // green "T" keyboard-only, grey "M" mixed navigation
    QSlider *Slider1;            // volume
    QSlider *Slider2;            // pitch
    QSlider *Slider3;            // rate
    Label *Label1;               // the engine link
    Label *lblSpegni;            // "1" once this window started the engine in this run
};
