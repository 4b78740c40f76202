#pragma once
// What a window asks of the desktop's window manager on X, through the standard window properties:
// which parts of a frame to draw (a title bar or none), what the user may do to the window (never
// move, resize, minimise or maximise it; close it only where it has a close box), and whether it
// has a button in the task bar. The toolkit's own hints always let the user move a window, so these
// are written over them, each time before the window is mapped.
class QWidget;

struct WindowManagerHints {
    bool titleBar = true;
    bool closeBox = true;
    bool taskBar = true;
};

// Writes the hints on the window's X window (creating it first); on any other platform nothing.
void AskWindowManager(QWidget &window, const WindowManagerHints &hints);
