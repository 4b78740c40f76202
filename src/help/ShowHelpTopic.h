#pragma once
// Opens a window's help topic in the help window: the title above, the paragraphs (joined by
// CR LF) below.
#include <QString>

class Forms;

void ShowHelpTopic(Forms &forms, const QString &title, const QString &text);
