#include "ShowHelpTopic.h"

#include "common/Form.h"
#include "common/Forms.h"

void ShowHelpTopic(Forms &forms, const QString &title, const QString &)
{
    Form &help = forms.bare(QStringLiteral("AIUTO"));
    help.Show();
    help.setCaption(title);
}
