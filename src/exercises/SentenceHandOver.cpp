#include "SentenceHandOver.h"

#include "common/Form.h"
#include "common/Forms.h"
#include "common/Label.h"

namespace handover {

namespace {

const QString ContinueDialog = QStringLiteral("PROSEGUIRE");

// A label of the dialog by its name; a stand-in gets a hidden one under that name.
Label &DialogLabel(Forms &forms, const QString &name)
{
    Form &dialog = forms.bare(ContinueDialog);
    if (auto *label = dialog.findChild<Label *>(name))
        return *label;
    auto *label = new Label(dialog.client(), name);
    label->hide();
    return *label;
}

} // namespace

void WriteSentenceResult(Forms &forms, const QString &media, const QString &errors)
{
    DialogLabel(forms, QStringLiteral("lblMedia")).setCaption(media);
    DialogLabel(forms, QStringLiteral("lblErrori")).setCaption(errors);
}

void ShowPraise(Forms &forms, const QString &praise)
{
    Label &line = DialogLabel(forms, QStringLiteral("lblComplimenti"));
    line.setVisible(true);
    line.setCaption(praise);
    DialogLabel(forms, QStringLiteral("imgBravo")).setVisible(true);
}

void ShowSentenceContinue(Forms &forms)
{
    forms.bare(ContinueDialog).Show();
}

void ShowEndOfLesson(Forms &forms)
{
    forms.bare(QStringLiteral("Avviso")).Show();
}

} // namespace handover
