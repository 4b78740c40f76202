#pragma once
// What the exercise windows' buttons and menu items open: each puts up the hourglass first, which
// the opened window's activation takes away again.

class Form;
class Forms;

namespace exercise {

void OpenManual(Forms &forms);
void OpenKeyFinger(Forms &forms);
void OpenHitParade(Forms &forms);
// The window closes for good; the window beneath becomes the active one.
void CloseWindow(Form &window);

} // namespace exercise
