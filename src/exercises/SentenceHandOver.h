#pragma once
// What the sentence window hands to the windows around it at the end of a sentence and of a
// lesson: the sentence-continue dialog PROSEGUIRE (speed, errors, praise), the hit-parade grid
// STATISTICHE.MSFlexGrid1 (the result row), the end-of-lesson dialog Avviso and the hit-parade
// window. Those windows come with their own work; until they do, these calls fill and show the
// stand-ins under their names, with plain controls under the same names. Every call the exercise
// windows make on them is here.
#include <QString>

class Forms;
class QTableWidget;

namespace handover {

// PROSEGUIRE.lblMedia and PROSEGUIRE.lblErrori (the first touch loads the dialog, hidden).
void WriteSentenceResult(Forms &forms, const QString &media, const QString &errors);
// PROSEGUIRE.lblComplimenti shown with the praise, and the cup PROSEGUIRE.imgBravo shown.
void ShowPraise(Forms &forms, const QString &praise);
// PROSEGUIRE shown, modeless.
void ShowSentenceContinue(Forms &forms);

// The grid's rows 1 to 10 of the hit-parade; row 0 holds the headings, column 0 the ranks.
QTableWidget &HitParadeGrid(Forms &forms);
// The Media cell (column 1) of a result row 1 to 10.
QString HitParadeMedia(Forms &forms, int row);
// Adds a result row (tab-separated: rank, Media, Errori, Data, Lezione) to the ten, keeps the ten
// best, highest Media first, and numbers the ranks 1 to 10.
void InsertResult(Forms &forms, const QString &row);

// STATISTICHE shown, modeless.
void ShowHitParade(Forms &forms);
// Avviso shown, modeless.
void ShowEndOfLesson(Forms &forms);

} // namespace handover
