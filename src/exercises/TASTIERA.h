#pragma once
// The key-finger window ("TASTO = DITO"): whatever key the pupil presses, the window shows the
// character in a big box, lights the key on a drawn keyboard that also has Esc and F1 to F12,
// marks the finger that presses it on two hand pictures, and speaks the key's name and finger
// when speech and the window's own key speech switch are on. Every key is for display: none
// closes the window, opens help or repeats a description. Nothing is stored.
//
// How other windows use it: the main window, free writing and the exercise windows show it
// (hourglass first) from their "Tasto = Dito" command (F3); nothing else touches it.
#include "FingerTable.h"
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/TextBox.h"

#include <array>

class KeyboardPanel;
class Navigation;

class TASTIERA : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "TASTIERA";
    explicit TASTIERA(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Controls.
    TextBox *txtO; // the typing box, under cmdGuida: every key reaches it
    TextBox *txtM; // the character obtained, large
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    CommandButton *cmdSpeechCar; // key speech switch, shown while speech is on
    Label *lblSpeechCar;         // "Speech": keys spoken; empty: keys silent; hidden
    Label *lblSpeech;            // the text to speak; writing it speaks it; hidden
    Shape *shpContorno3;         // focus frame of cmdGuida
    Shape *shpContorno4;         // of cmdEsci
    Shape *shpContorno5;         // of cmdSpeechCar
    Label *Image1;               // the left hand
    Label *Image2;               // the right hand
    KeyboardPanel *keyboard;     // Shape1, shpTastiera, shp0..74, lblLamp0..74, tmrLampegg

    Navigation *nav;

    // The finger marker shp1S.. shp5D.
    Shape *marker(Finger finger) const { return markers_[size_t(finger)]; }

    // The window's handlers.
    void Form_Activate() override;
    void Form_Click() override;
    void Form_MouseMove() override;

    void lblSpeech_Change();
    void txtM_Change(); // ShowCharacterFinger
    bool txtO_KeyDown(QKeyEvent *event);
    void txtO_Change();
    bool txtO_KeyUp(QKeyEvent *event);
    void cmdSpeechCar_Click();
    void cmdGuida_Click();
    void cmdEsci_Click();

    // Every finger marker, then all 75 lamps, hidden.
    void HideKeyLamps();

private:
    void buildControls();
    void declareNavigation();
    void ShowFingerEntry(const FingerEntry &entry);

    std::array<Shape *, 10> markers_{};
};
