#pragma once
// A text that the screen shows on several lines, or in several labels, said as one sentence.
#include <QStringList>

// The parts in order, each kept apart from the next by a pause. The engine reads a line break as
// a blank, and a stop followed at once by a letter as no pause at all: the words of two lines
// would run on, or run together ("Ok GIULIA20 battute"). A semicolon and a blank end a clause,
// which it follows with a short pause, as the program's fixed sentences use it. An empty part
// is left out.
QString SpokenLines(const QStringList &parts);
