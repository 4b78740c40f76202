#pragma once
// Plays one WAV file of the program folder, such as "\Conferma.WAV", through the archive window's
// player. Whatever was playing stops. Nothing is returned and nothing is waited for.
#include <QString>

class Forms;

void PlaySoundFile(Forms &forms, const QString &fileLiteral);
