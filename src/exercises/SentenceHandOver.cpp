/*
 * Fills and shows the sentence window's two follow-on dialogs, PROSEGUIRE and Avviso, reached
 * through Forms. Before a dialog is shown, a loaded FORM1 hands its keys to that dialog's
 * TakenKeys; at the end of a lesson, a loaded PROSEGUIRE first passes its own taken keys on to
 * Avviso.
 */
#include "SentenceHandOver.h"

#include "Avviso.h"
#include "FORM1.h"
#include "PROSEGUIRE.h"
#include "TakenKeys.h"
#include "common/Forms.h"

namespace handover {

namespace {

// The dialog shown over the sentence window, when it is loaded, takes the keys that reach it.
void ShowOverSentenceWindow(Forms &forms, Form &dialog, TakenKeys &keys)
{
    // With no FORM1 loaded the dialog is still shown, with no keys handed to it.
    if (auto *window = static_cast<FORM1 *>(forms.find(QString::fromLatin1(FORM1::FormName))))
        window->HandKeysTo(keys);
    dialog.Show();
}

} // namespace

void WriteSentenceResult(Forms &forms, const QString &media, const QString &errors)
{
    forms.get<PROSEGUIRE>().lblMedia->setCaption(media);
    forms.get<PROSEGUIRE>().lblErrori->setCaption(errors);
}

void ShowPraise(Forms &forms, const QString &praise)
{
    PROSEGUIRE &dialog = forms.get<PROSEGUIRE>();
    dialog.lblComplimenti->setVisible(true);
    dialog.lblComplimenti->setCaption(praise);
    dialog.imgBravo->setVisible(true);
}

void ShowSentenceContinue(Forms &forms)
{
    PROSEGUIRE &dialog = forms.get<PROSEGUIRE>();
    ShowOverSentenceWindow(forms, dialog, *dialog.takenKeys);
}

void ShowEndOfLesson(Forms &forms)
{
    Avviso &dialog = forms.get<Avviso>();
    if (auto *before =
            static_cast<PROSEGUIRE *>(forms.find(QString::fromLatin1(PROSEGUIRE::FormName))))
        before->takenKeys->passOn(*dialog.takenKeys);
    ShowOverSentenceWindow(forms, dialog, *dialog.takenKeys);
}

} // namespace handover
