#pragma once
// The main window: the four big buttons, the greeting and the menus from which every other
// window is opened.
#include "common/Form.h"

#include <QAction>

class CORVINALE : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "CORVINALE";
    explicit CORVINALE(Forms &forms);

    QAction *mnuAudioSegAcu; // sound signals switch
    QAction *mnuFileT1;      // keyboard layout 1
    QAction *mnuFileT2;      // keyboard layout 2
};
