#pragma once
// The sentence-continue dialog ("VUOI PROSEGUIRE?"): after each sentence typed whole in the
// sentence window it shows the greeting, the speed, the errors and, for a named pupil whose result
// deserves it, a praise with the cup; Enter shows five buttons: the next sentence, the characters
// of the same lesson, the lessons, help, or back to the main window.
//
// The sentence window writes lblMedia first (which loads the dialog), then lblErrori, the praise
// and shows it; it never hides the praise, so every way out unloads the dialog and each sentence
// meets it freshly loaded. Once the sentence window has gone from beneath it, the dialog never
// loads it again: its actions then only close the dialog.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"

#include <array>

class FORM1;
class Navigation;
class TakenKeys;

class PROSEGUIRE : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "PROSEGUIRE";
    explicit PROSEGUIRE(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // True while the buttons are shown (the choice stage).
    bool choiceStage() const { return !lblOpzioni->isHidden(); }
    bool praised() const { return !lblComplimenti->isHidden(); }
    // What the dialog says when it becomes active in keyboard-only navigation.
    QString ResultSentence() const;

    // Controls, back to front.
    Shape *Shape4;
    Shape *Shape3;
    Shape *Shape1;
    std::array<Shape *, 5> shpContorno{}; // shpContorno0 to shpContorno4
    Label *lblEtMedia;
    Label *lblMedia;
    Label *lbl1; // "Ok" and the pupil's name
    Label *lblEtErrori;
    Label *lblErrori;
    Label *lblComplimenti; // the praise
    Label *imgBravo;       // the cup
    Label *lblAttesa;      // "Premi Invio per continuare!"
    Label *lblProseguire;
    Label *lblOpzioni; // the description line
    Shape *Shape2;
    CommandButton *cmdNFrase;
    CommandButton *cmdTasti;
    CommandButton *cmdNLezione;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;

    Navigation *nav;
    // Keys that reached the sentence window while this dialog lay over it.
    TakenKeys *takenKeys;

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    bool Form_KeyUp(QKeyEvent *event) override;
    void Form_Click() override;
    // Shown over the sentence window, the dialog covers it whole, its menu bar included.
    void setVisible(bool visible) override;

    void ShowChoices();        // Enter
    void AdvanceSentence();    // cmdNFrase, F
    void SwitchToCharacters(); // cmdTasti, C
    void ReturnToLessons();    // cmdNLezione, L
    void cmdGuida_Click();     // F1, H
    void cmdEsci_Click();      // CloseExercise
    void LeaveExercise();      // Esc, F4, E
    void imgBravo_Click();     // the cup; F8 without the hourglass

private:
    void buildControls();
    void declareNavigation();
    // Greeting, speed, errors and the praise while it shows.
    QString Results() const;
    // The sentence window when it is still loaded; never loads it.
    FORM1 *sentenceWindow() const;
};
