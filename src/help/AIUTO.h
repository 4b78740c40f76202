#pragma once
// The help window: the help topic of the window that opened it, in the text size and colours
// each pupil keeps, with the buttons to change them, to open the manual and to leave.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Navigation.h"
#include "common/Shape.h"
#include "help/MultiLineTextBox.h"

class AIUTO : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "AIUTO";
    explicit AIUTO(Forms &forms);

    // Controls, in the order of the window's description.
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    Label *lbl1;
    Label *lbl2; // the topic's title
    Shape *Shape1;
    CommandButton *cmdAscolta; // the listen button: disabled, nothing enables it
    Shape *Shape4;
    CommandButton *cmdZoomMeno;
    Label *lblFont; // the text size in points, "14" to "80"
    CommandButton *cmdZoomPiu;
    Shape *Shape2;
    CommandButton *cmdContrasto;
    Label *lblColore; // the colour scheme: "Win.", "N/B", "B/N" or "N/G"; hidden by cmdContrasto
    Shape *Shape3;
    MultiLineTextBox *txtAiuto; // the topic's paragraphs
    Shape *shpContorno0;
    Shape *shpContorno1;
    Shape *shpContorno3;
    Shape *shpContorno2;
    Shape *shpContorno4;
    Shape *shpAscolta; // the listen button's frame, never shown while the button is disabled

    Navigation *nav;

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;

    void cmdEsci_Click();
    void cmdGuida_Click();
    // The step down, the step up and the contrast cycle; F5, F6 and F7 run them too.
    void cmdZoomMeno_Click();
    void cmdZoomPiu_Click();
    void cmdContrasto_Click();

    // The pupil's stored size and scheme applied at load, and stored at unload.
    void LoadHelpSettings();
    void SaveHelpSettings();
    // The text box takes what the two captions say.
    void ApplyColourScheme();
    void ApplyTextSize();

    // The manual viewer above this window (the button with the hourglass, F2 and H without).
    void ShowManualViewer(bool withHourglass);

    // What the window says: its name sentence (a click on the window, Ctrl), its announcement in
    // keyboard-only navigation, and the two title labels when clicked.
    static QString WindowSentence();
    static QString ActivationAnnouncement();
    QString lbl1SpokenText() const;
    QString lbl2SpokenText() const;

private:
    void buildLayout();
    void buildNavigation();
    QString currentPupilSlot() const;
    void stepTextSize(bool larger);
};
