#pragma once
// A continue dialog shown over its exercise window covers it whole, menu bar included: it grows
// to the size of the window beneath (the room it gains stays in its own colour at its foot) and
// lies exactly over it. With that window hidden or not loaded the dialog shows as designed.
#include <QString>
#include <functional>

class Form;

// show: the dialog's own Form::setVisible.
void ShowOverWindow(Form &dialog, const QString &beneath, bool visible,
                    const std::function<void(bool)> &show);
