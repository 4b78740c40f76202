#pragma once
// The lessons action of the dialogs over an exercise window: the lesson choice opens with the
// focus on the lesson just practised, then the exercise window and the dialog close.
#include <QString>

class Forms;

// lessonText: the exercise window's lesson caption; a text other than "1" to "61" moves no focus.
void ReturnToLessonChoice(Forms &forms, const QString &lessonText, const QString &exerciseWindow,
                          const QString &dialog);
