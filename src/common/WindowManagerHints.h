#pragma once
// What a window asks of the desktop's window manager on X, through the standard window properties:
// which parts of a frame to draw (a title bar or none), what the user may do to the window (never
// move, resize, minimise or maximise it; close it only where it has a close box), and whether it
// has a button in the task bar. The toolkit's own hints always let the user move a window, so these
// are written over them, each time before the window is mapped.
//
// And what the window manager may do to the windows by itself, whatever they ask (a show desktop,
// a shade), read and undone through the same standard properties and requests. On any platform but
// X each of these does nothing and finds nothing.
#include <QMargins>
#include <QPoint>
#include <QtGlobal>
#include <optional>
#include <qwindowdefs.h>
#include <vector>

class QWidget;

struct WindowManagerHints {
    bool titleBar = true;
    bool closeBox = true;
    bool taskBar = true;
};

// The X server's number for a name (an atom), and its root window; 0 on any other platform.
quint32 NamedAtom(const char *name);
quint32 RootWindow();

// Writes the hints on the window's X window (creating it first).
void AskWindowManager(QWidget &window, const WindowManagerHints &hints);

// The desktop shows itself, every window hidden (a "show desktop" key or button); and the request
// that ends that, putting the windows back.
bool ShowingDesktop();
void EndShowingDesktop();

// The requests that bring a window the window manager minimised back without giving it the
// keyboard. Some window managers bring it back when asked through its state (openbox, xfwm4), the
// others when its program maps it again (metacity); a map gives the window the keyboard under some
// of the first, whatever the window asks. So the program asks, and a moment later maps a window still left minimised
// (UnminimiseLeftOver); a window manager that left one so is told by a map from then on
// (UnminimisesOnMap).
void Unminimise(const QWidget &window);
bool UnminimisesOnMap();
void UnminimiseLeftOver(const QWidget &window);

// A window rolled up into its title bar, and the request that rolls it down again.
bool Shaded(const QWidget &window);
void Unshade(const QWidget &window);

// The windows the window manager looks after, bottom first; empty without a window manager that
// tells them.
std::vector<WId> ClientStacking();

// Asks the window manager to put one window of the program just above another of its windows,
// where that one stands. Not a raise to the top: a window manager may take a window's raise for
// its asking for the keyboard (xfwm4 gives it the keyboard), and the keyboard stays where the user
// has it. One that knows no such request raises the window to the top.
void StackAbove(const QWidget &window, const QWidget &below);

// Asks the window manager for the frame it will draw around a titled window of the program that is
// not yet mapped, without waiting for the answer: it tells it later, as it tells the frame once the
// window is on the screen (see CentreWithToldFrame). Until then, the frame it drew around the last
// titled window of the program; none before the first, nor without a window manager to ask.
std::optional<QMargins> FrameExtents(QWidget &window);

// Where a window stands in the middle of the screen with a frame of these widths around it.
QPoint CentredOnScreen(const QWidget &window, const QMargins &frame);
// The window manager has put the window on the screen in its frame (none for a window without a
// title bar) and told the frame: the window stands in the middle of the screen with it, wherever
// the window manager put it (one that is still starting places windows its own way, and one that
// did not tell the frame beforehand had it left out).
void CentreWithToldFrame(QWidget &window, bool titled);

// The window manager named on the root window, or what it carries out, has changed (another one
// started, or the one there started again): what the functions above know of it is read anew.
void WindowManagerChanged();

// The window the window manager has made the active one, which has the keyboard; 0 for none, or
// without a window manager.
WId ActiveWindow();

// The window stands on another workspace than the one shown: the window manager hides it (one
// even marks it minimised) until the user goes back there.
bool OnAnotherDesktop(const QWidget &window);

// The window is mapped and on the screen, as the server has it.
bool Viewable(const QWidget &window);

// The server's keyboard is on another window of the program than this one (the window manager,
// or any program, gave it there without the window manager's knowledge, so that the window
// manager takes a request to activate this one for done), or with no window at all: it goes to
// this one directly, as a program may move its own keyboard among its own windows.
void KeyboardWithin(const QWidget &window);

// The keyboard, which a window of the program has, goes to the window of another program that
// stands highest on the screen among those a user switches to (on the workspace shown, neither
// minimised nor out of the task bar, no panel or desktop), asked as the user's own request.
// Nothing is asked when the program no longer has the keyboard, or when there is no such window:
// false then.
bool PassKeyboardToAnotherProgram();

// Alt is held down on the server's keyboard now; the key with this server's code is one of the
// Alt keys (those of its modifier, as the server's keymap has them).
bool AltHeld();
bool IsAltKey(unsigned code);

// Asks the window manager a question that it answers once it has done all it was asked before:
// the frame it would draw around a window of the program's own that never shows. The answer is a
// change of that window's _NET_FRAME_EXTENTS; the window goes back, 0 when no window manager
// answers such a question.
quint32 AskWindowManagerToAnswer();

// The window of the program that has the server's keyboard now; 0 when another program's window
// has it, or none does.
WId KeyboardHolderWindow();
// Under a window manager, the server's keyboard is with no window (none, the window under the
// pointer, the root's, or one of the window manager's own).
bool KeyboardWithNoWindow();
// Under a window manager, the server's keyboard is with another program's window, one the window
// manager took in or not.
bool KeyboardWithAnotherProgram();
