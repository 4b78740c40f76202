#pragma once
// The one way a window shows its help topic: the help window, then the title, then the text
// (paragraphs joined by CR LF).
#include <QString>

class Forms;

void ShowHelpTopic(Forms &forms, const QString &title, const QString &text);
