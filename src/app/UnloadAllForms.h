#pragma once
// The exit: the goodbye sound, then every window unloaded in the fixed exit order, each storing
// what it stores, and the end of the program.
#include <QStringList>

class Forms;

// The exit order. The archive window comes after every window whose unload reads the current
// pupil.
const QStringList &ExitOrder();

void UnloadAllForms(Forms &forms);
