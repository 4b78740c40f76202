#pragma once
// The lessons action of the dialogs over an exercise window: the lesson choice opens with the
// focus on the lesson just practised, then the exercise window and the dialog close.
#include <QString>

class Form;
class Forms;

// lessonText: the exercise window's lesson caption; a text other than "1" to "61" moves no focus.
void ReturnToLessonChoice(Forms &forms, const QString &lessonText, const QString &exerciseWindow,
                          const QString &dialog);

// The lessons action of a dialog over the sentence window FORM1, on the lesson it practised. With
// that window already gone from beneath, only the dialog closes.
void ReturnFromSentenceDialog(Forms &forms, Form &dialog);
