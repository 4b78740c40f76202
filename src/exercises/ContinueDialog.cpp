/*
 * Helpers shared by the continue dialogs. One places a dialog over its exercise window and grows
 * it to cover that window. The other swaps the waiting label for the choice controls, with a sound
 * and a spoken prompt.
 */
#include "ContinueDialog.h"

#include "app/Switches.h"
#include "common/Form.h"
#include "common/Forms.h"
#include "common/Label.h"
#include "pupils/PlaySoundFile.h"
#include "speech/Speech.h"

#include <QPointer>

#include <algorithm>

void ShowOverWindow(Form &dialog, const QString &beneath, bool visible,
                    const std::function<void(bool)> &show)
{
    // Hiding needs no lookup. A missing or hidden window beneath leaves the dialog at its designed
    // size and place.
    Form *window = visible ? dialog.forms().find(beneath) : nullptr;
    if (!window || !window->isVisible()) {
        show(visible);
        return;
    }
    const QRect under = window->frameGeometry();
    // std::max only grows the dialog, so one larger than the window keeps its size. It is moved
    // after showing, onto the window's frame corner.
    dialog.setFixedSize(std::max(dialog.width(), under.width()),
                        std::max(dialog.height(), under.height()));
    show(true);
    dialog.move(under.topLeft());
}

void ShowChoiceStage(Form &dialog, Label *waiting, std::initializer_list<QWidget *> shown,
                     QWidget *first, const QString &prompt)
{
    Forms &forms = dialog.forms();
    const QPointer<Form> self(&dialog);
    if (SoundSignalsOn(forms))
        PlaySoundFile(forms, QStringLiteral("\\Conferma.WAV"));
    else
        forms.Beep();
    waiting->hide();
    for (QWidget *w : shown)
        w->show();
    // The first button is the active one, as the spoken prompt says.
    if (!dialog.focusWidget() || dialog.focusWidget()->isHidden())
        first->setFocus(Qt::OtherFocusReason);
    forms.DoEvents();
    // DoEvents can close the dialog; if it does, the prompt is skipped.
    if (!self || self->unloading())
        return;
    if (SpeechOn(forms) && ControlNamesSpoken(forms))
        SaySentence(forms, prompt);
}
