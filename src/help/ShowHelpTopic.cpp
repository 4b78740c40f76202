/*
 * Sets mouse pointer 11, shows the help window, then writes the topic's title and text into it.
 */
#include "ShowHelpTopic.h"

#include "common/Forms.h"
#include "help/AIUTO.h"

void ShowHelpTopic(Forms &forms, const QString &title, const QString &text)
{
    forms.setMousePointer(11);
    forms.get<AIUTO>().Show();
    forms.get<AIUTO>().lbl2->setCaption(title);
    forms.get<AIUTO>().txtAiuto->setText(text);
}
