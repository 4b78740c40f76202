#pragma once
// The series-continue dialog ("VUOI PROSEGUIRE?"): at the end of a series of the character drill
// it shows the result line and the twenty summary boxes the drill filled (the target on green,
// red where a target was missed); Enter shows five buttons: another series, the sentences, the
// lessons, help, or back to the main window.
//
// The drill loads it hidden at the first key of a series and fills its boxes; every way out
// unloads it, and its unload (ResetSeries) clears the boxes and puts an open drill back at the
// start of a series.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"

#include <QStringList>
#include <array>

class Navigation;
class TakenKeys;

class PROSEGUIRE2 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "PROSEGUIRE2";
    explicit PROSEGUIRE2(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Summary box k, 1 to 20, and the twenty captions in order.
    Label &box(int k) const { return *lblCar[size_t(k - 1)]; }
    QStringList boxCaptions() const;
    // True while the buttons are shown (the choice stage).
    bool choiceStage() const { return !lblOpzioni->isHidden(); }

    // Controls, in the order of the window's description.
    Shape *Shape3;
    Label *lbl1;         // "Ok" and the pupil's name
    Label *lblMessaggio; // the result line, written by the drill
    Shape *Shape4;
    std::array<Label *, 20> lblCar{}; // lblCar1 to lblCar20
    Label *lblAttesa;                 // "Premi Invio per continuare!"
    Shape *Shape1;
    Label *lblProseguire;
    CommandButton *cmdNSeire;
    CommandButton *cmdFrasi;
    CommandButton *cmdNLezione;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    Label *lblOpzioni; // the description line
    Shape *Shape2;
    std::array<Shape *, 5> shpContorno{}; // shpContorno0 to shpContorno4

    Navigation *nav;
    // Keys that reached the drill while this dialog, opened at the end of its series, lay over it.
    TakenKeys *takenKeys;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    bool Form_KeyUp(QKeyEvent *event) override;
    void Form_Click() override;
    // Shown over the drill, the dialog covers it whole, its menu bar included.
    void setVisible(bool visible) override;

    void ShowChoices();
    void NewSeries();         // cmdNSeire, C
    void SwitchToSentences(); // cmdFrasi, F
    void ReturnToLessons();   // cmdNLezione, L
    void cmdGuida_Click();    // F1, H
    void cmdEsci_Click();     // CloseExercise
    void LeaveExercise();     // Esc, F4, E
    void ResetSeries();       // the unload step

private:
    void buildControls();
    void declareNavigation();
};
