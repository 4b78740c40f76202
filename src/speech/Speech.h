#pragma once
// The program's only road to speech.
#include <QString>

class Forms;

// When speech is on: stop the sentence being spoken, send the three voice values, speak the text.
void SaySentence(Forms &forms, const QString &text);
