#include "Speech.h"

// The engine client comes with the speech engine; until then nothing is spoken.
void SaySentence(Forms &, const QString &) {}
