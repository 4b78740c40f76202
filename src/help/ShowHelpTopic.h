#pragma once
// How a window shows its help topic: the hourglass, the help window shown (loaded first when it
// is not loaded, with the pupil's text size and colours), then the title and the text written
// into it. The help window's activation puts the ordinary pointer back.
#include "help/HelpTopic.h"

#include <QString>

class Forms;

void ShowHelpTopic(Forms &forms, const QString &title, const QString &text);
inline void ShowHelpTopic(Forms &forms, const HelpTopic &topic)
{
    ShowHelpTopic(forms, topic.title, topic.text);
}
