#pragma once
// The end-of-lesson dialog ("ATTENZIONE!"): when the lesson's sentences are used up it says so,
// names the lesson that comes next and offers five actions: the next lesson, the lesson from its
// first sentence again, the lessons, help, or back to the main window. Every action but help
// closes it.
//
// It reads the lesson from the sentence window's lesson label at load. Once the sentence window
// has gone from beneath it, the dialog never loads it again: its actions then only close it.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"

#include <array>

class FORM1;
class Navigation;
class TakenKeys;

// The description of the lesson that follows lesson "1" to "61" (exact text): " 2:  lettera g"
// after "1", " FINE!!!" after "61"; empty for any other text.
QString NextLessonDescription(const QString &lesson);

class Avviso : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "Avviso";
    explicit Avviso(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Controls, back to front.
    Shape *Shape2;
    std::array<Shape *, 5> shpContorno{}; // shpContorno0 to shpContorno4
    Label *lblAttenzione;
    Label *lblMessaggio;
    Shape *Shape1;
    CommandButton *cmdLezSucc;
    Label *lblDescrizione; // the next lesson
    CommandButton *cmdTorna;
    CommandButton *cmdLezioni;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    Label *lblOpzioni; // the description line
    Shape *Shape3;

    Navigation *nav;
    // Keys that reached the sentence window while this dialog lay over it.
    TakenKeys *takenKeys;

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    bool Form_KeyUp(QKeyEvent *event) override;
    void Form_Click() override;

    void NextLesson();      // cmdLezSucc, A
    void RestartLesson();   // cmdTorna, I
    void ReturnToLessons(); // cmdLezioni, L
    void cmdGuida_Click();  // F1, H
    void cmdEsci_Click();   // CloseExercise
    void LeaveExercise();   // Esc, F4, E

private:
    void buildControls();
    void declareNavigation();
    FORM1 *sentenceWindow() const;
    // The sentence window back on its first record with the focus in its typing box.
    void BackToFirstSentence(FORM1 &window);
};
