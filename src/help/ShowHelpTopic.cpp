#include "ShowHelpTopic.h"

#include "common/Form.h"
#include "common/Forms.h"

// The help window comes with its own issue; until then the topic opens a bare window under its
// name.
void ShowHelpTopic(Forms &forms, const QString &, const QString &)
{
    forms.bare(QStringLiteral("AIUTO")).Show();
}
