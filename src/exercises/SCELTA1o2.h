#pragma once
// The choice dialog between a lesson and its exercises ("CARATTERI O FRASI?"): the lesson's title,
// its new keys on the fingers of two hands and, for three lessons, a note on the keyboard setting;
// the pupil chooses the characters (the drill), the sentences, or goes back to the lessons.
//
// The lesson choice fills it: the lesson number into lblLezione, then, after showing it, the
// title, the sentence, the finger labels and the note. It keeps nothing and stores nothing.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"

class Navigation;

class SCELTA1o2 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "SCELTA1o2";
    explicit SCELTA1o2(Forms &forms);

    // A finger label by its name, "lblS1" to "lblS5" or "lblD1" to "lblD5"; null for any other.
    Label *fingerLabel(const QString &name) const;

    // Controls, in the order of the window's description.
    Shape *Shape1;
    Shape *Shape3;
    Label *lbl1;                                  // the lesson's title
    Label *Image1;                                // the left hand
    Label *Image2;                                // the right hand
    Label *lblS1, *lblS2, *lblS3, *lblS4, *lblS5; // left thumb to little finger
    Label *lblD1, *lblD2, *lblD3, *lblD4, *lblD5; // right thumb to little finger
    Label *lblNota;                               // the keyboard-layout note
    Label *lbl2;                                  // the question
    Shape *shpContorno1, *shpContorno2, *shpContorno3;
    CommandButton *cmdCaratteri;
    CommandButton *cmdFrasi;
    CommandButton *cmdAnnulla;
    Label *lblRipetitore; // the description line
    Shape *Shape2;
    Label *lblLezione; // the chosen lesson, hidden
    Label *lblSpeech;  // the lesson's sentence, hidden

    Navigation *nav;

    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;

    void cmdCaratteri_Click();
    void cmdFrasi_Click();
    void cmdAnnulla_Click();

private:
    void buildControls();
    void declareNavigation();
};
