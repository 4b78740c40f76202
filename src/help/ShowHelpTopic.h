#pragma once
// Opens the help window with one topic: shows AIUTO, then writes the title and the text.
#include <QString>

class Forms;

void ShowHelpTopic(Forms &forms, const QString &title, const QString &text);
