#include "SentenceHandOver.h"

#include "Avviso.h"
#include "PROSEGUIRE.h"
#include "common/Forms.h"

namespace handover {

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
    forms.get<PROSEGUIRE>().Show();
}

void ShowEndOfLesson(Forms &forms)
{
    forms.get<Avviso>().Show();
}

} // namespace handover
