#pragma once
// What the sentence window hands to the dialogs around it at the end of a sentence and of a
// lesson: the sentence-continue dialog PROSEGUIRE (speed, errors, praise) and the end-of-lesson
// dialog Avviso. Every call the sentence window makes on them is here. (Its result row goes to
// records/HitParade.h.) Each dialog shown here takes the keys that reach the sentence window while
// it lies over it.
#include <QString>

class Forms;

namespace handover {

// PROSEGUIRE.lblMedia and PROSEGUIRE.lblErrori (the first touch loads the dialog, hidden).
void WriteSentenceResult(Forms &forms, const QString &media, const QString &errors);
// PROSEGUIRE.lblComplimenti shown with the praise, and the cup PROSEGUIRE.imgBravo shown.
void ShowPraise(Forms &forms, const QString &praise);
// PROSEGUIRE shown, modeless.
void ShowSentenceContinue(Forms &forms);

// Avviso shown, modeless; also when the sentence-continue dialog moved past the lesson's last
// sentence, which hands it the keys it still kept.
void ShowEndOfLesson(Forms &forms);

} // namespace handover
