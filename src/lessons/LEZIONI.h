#pragma once
// The lesson choice ("SCELTA DELLA LEZIONE"): 62 lesson buttons along a spiral road, the lesson
// each pupil took last marked and focused at every opening, a typed character leading to the
// lesson that introduces it, and the chosen lesson handed to the choice dialog.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"

#include <array>

class Navigation;

class LEZIONI : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "LEZIONI";
    explicit LEZIONI(Forms &forms);

    // The button of lesson n (cmd00 to cmd61) and its focus frame (shpContorno0 to 61).
    CommandButton &lessonButton(int n) const { return *cmdNN[size_t(n)]; }
    Shape &lessonFrame(int n) const { return *shpContornoN[size_t(n)]; }

    // The window's help topic: its title and its paragraphs joined by CR LF.
    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Controls, in the order of the window's description.
    std::array<CommandButton *, 62> cmdNN{};
    std::array<Shape *, 62> shpContornoN{};
    Label *Label2;
    Shape *Shape3;
    CommandButton *cmdGuida;
    Shape *shpContorno62;
    CommandButton *cmdEsci;
    Shape *shpContorno63;
    Label *Label1;
    Label *lblRipetiNum;
    Shape *Shape5;
    Label *lblDescrizione;
    Shape *Shape1;
    Label *lblNumLez;                // the remembered lesson as stored, or empty
    std::array<Shape *, 4> Shape2{}; // the track's control array: elements 0, 1 and 3
    Shape *Shape4, *Shape9, *Shape11, *Shape13, *Shape16, *Shape18;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_KeyPress(int &ascii) override;
    void Form_Click() override;

    void cmd_Click(int n);
    void OpenExerciseChoice(int n);
    void cmd00_Click();
    void cmdGuida_Click();
    void cmdEsci_Click();
    void lblNumLez_Change();

private:
    void buildBoard();
    void buildLessonButtons();
    void declareNavigation();
    void MarkRememberedLesson();
    void FocusCurrentButton();
    QString currentSlot() const;

    Navigation *nav_ = nullptr;
};
