#include "ShowHelpTopic.h"

#include "common/Form.h"
#include "common/Forms.h"

void ShowHelpTopic(Forms &forms, const QString &title, const QString &text)
{
    Q_UNUSED(title);
    Q_UNUSED(text);
    forms.bare(QStringLiteral("AIUTO")).Show();
}
