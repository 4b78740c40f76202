#pragma once
// The speech settings window "GESTIONE SINTESI VOCALE". It holds the program-wide speech state in
// its controls, read by every window: the speech switch (Command1 disabled = speech on), the
// control-name speaking switch cmdEtichette, the navigation mode switch cmdFinestra and the three
// voice values. It stores the three switches in section "f_SPK", starts the speech engine at load
// when speech was left on, and ends it at unload when it started it.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"

#include <QSlider>
#include <QStringList>

class Navigation;

class f_SPK : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "f_SPK";
    explicit f_SPK(Forms &forms);

    // Controls, in the order of the window's description.
    Shape *Shape1;
    Label *lblPersonalizza;
    Shape *shpOnOff;
    Label *lblOn;
    Label *lblOff;
    Shape *Shape4;
    Shape *Shape5;
    Shape *Shape6;
    QSlider *Slider1; // volume
    QSlider *Slider2; // pitch
    QSlider *Slider3; // rate
    Label *lblVolu;
    Label *lblTono;
    Label *lblVelo;
    Label *Label2;
    Label *Label3;
    Label *Label4;
    CommandButton *Command3;     // test phrase
    CommandButton *Command1;     // enable speech; disabled = speech on
    CommandButton *Command2;     // disable speech
    CommandButton *cmdFinestra;  // green "T" keyboard-only, grey "M" mixed navigation
    CommandButton *cmdEtichette; // green = control names spoken
    CommandButton *cmdGuida;
    CommandButton *Command4; // close
    Label *lblOpzioni;       // the description line
    Shape *Shape3;
    Shape *shpContorno1;
    Shape *shpContorno2;
    Shape *shpContorno3;
    Shape *shpContorno4;
    Shape *shpContorno5;
    Shape *shpContorno6;
    Shape *shpContorno7;
    Shape *shpContorno8;
    Shape *shpContorno9;
    Shape *shpContorno10;
    Label *lblSpegni; // "1" once this window started the engine in this run
    Label *Label1;    // the engine link

    void Form_Load() override;
    void Form_Unload() override;
    // Stores what the window stores as it goes (speech on or off, the two colours); during the
    // exit, once stored, its unload stores it no more.
    void StoreSettings();
    void Form_Activate() override;
    void Form_Click() override;
    bool Form_KeyDown(QKeyEvent *event) override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdFinestra_Click();
    void cmdEtichette_Click();
    void cmdGuida_Click();

    // Ends the speech engine when this window started it in this run.
    void ShutDownItsEngine();

    // The window's help topic: its title and its paragraphs.

private:
    void buildControls();
    void buildNavigation();
    void showSpeechOn(bool on);

    Navigation *nav_ = nullptr;
    bool storedForTheExit_ = false;
};
