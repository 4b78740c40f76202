#pragma once
// The choice dialog between a lesson and its exercises ("CARATTERI O FRASI?").
//
// For now it holds only what the lesson choice hands it: the lesson number, the lesson's title
// and sentence, the finger labels and the keyboard-layout note. Its buttons, keys, description
// line and hand pictures come with the character drill.
#include "common/Form.h"
#include "common/Label.h"

class SCELTA1o2 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "SCELTA1o2";
    explicit SCELTA1o2(Forms &forms);

    // A finger label by its name, "lblS1" to "lblS5" or "lblD1" to "lblD5"; null for any other.
    Label *fingerLabel(const QString &name) const;

    // Controls, in the order of the window's description.
    Label *lbl1;                                  // the lesson's title
    Label *lblS1, *lblS2, *lblS3, *lblS4, *lblS5; // left thumb to little finger
    Label *lblD1, *lblD2, *lblD3, *lblD4, *lblD5; // right thumb to little finger
    Label *lblNota;                               // the keyboard-layout note
    Label *lblLezione;                            // the chosen lesson, hidden
    Label *lblSpeech;                             // the lesson's sentence, hidden

    void Form_Activate() override;
};
