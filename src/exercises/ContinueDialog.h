#pragma once
// What the two continue dialogs (after a sentence, after a series) share.
#include <QString>
#include <functional>
#include <initializer_list>

class Form;
class Label;
class QWidget;

// Shown over its exercise window, a continue dialog covers it whole, menu bar included: it grows
// to the size of the window beneath (the room it gains stays in its own colour at its foot) and
// lies exactly over it. With that window hidden or not loaded the dialog shows as designed.
// show: the dialog's own Form::setVisible.
void ShowOverWindow(Form &dialog, const QString &beneath, bool visible,
                    const std::function<void(bool)> &show);

// Enter: the confirmation sound (or a beep), the waiting label gives way to the choice stage's
// controls, the first button takes the focus unless a shown one has it, and after pending events
// the prompt is said when control names are spoken.
void ShowChoiceStage(Form &dialog, Label *waiting, std::initializer_list<QWidget *> shown,
                     QWidget *first, const QString &prompt);
