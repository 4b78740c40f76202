#pragma once
// Keys and shortcuts in the order the pupil typed them, also while a screen reader listens.
//
// The platform hands a key press to the program in two steps: first it tries the shortcuts the key
// completes (a menu's Alt+letter, a menu item's F-key), then it delivers the key to the window,
// which hands it to its focused widget (or to the open menu). While a screen reader listens on the
// accessibility bus the toolkit's bridge holds every key between these steps: it asks the screen
// reader whether it takes the key and delivers a copy of it, posted anew, only when the answer
// comes. Shortcuts then act out of turn. For Alt+F the File menu opens at once, on F, and the Alt
// press held before it arrives afterwards, in the open menu, which closes on Alt: the next key
// finds no menu.
//
// So the platform's first step is put off (claimed, so that the platform goes on to deliver the
// key) and taken when the window hands the key to its widget, just before the key itself: whether
// the key was held or not, shortcuts and keys keep the order the pupil typed them in.
//
// This leans on two ways of the toolkit:
// - Shortcuts retried for posted keys: a key press posted to a widget has its shortcuts tried again
//   as the toolkit delivers it. Those were tried just before, and that second try is claimed too.
// - The bridge's copies: a copy carries the modifiers of the key it was made from, which the
//   toolkit today reads after the key, so that a modifier key's own modifier comes turned over (the
//   press of Alt without Alt, its release with it); a bridge that copies them as the platform gave
//   them would not. Either way the key itself says whether its own modifier is held: the window
//   gets the key with it on at the press and off at the release.
#include <qnamespace.h>

#include <functional>

class QKeyEvent;
class QObject;

class KeyOrder {
public:
    // Hands a key on, the rest of its way.
    using Deliver = std::function<bool(QKeyEvent *)>;

    // A try of shortcuts the key order takes itself, just before the key's delivery: claimed (the
    // event accepted) so that the key goes on to be delivered. True when claimed.
    bool claimShortcutTry(QObject *receiver, QKeyEvent *event);
    // A key given to a window, which hands it to its focused widget or open menu: the window gets
    // the key as the platform gave it.
    bool toWindow(QKeyEvent *event, const Deliver &deliver);
    // A key given to a widget. A key press its window hands it first tries the shortcuts it
    // completes, as the platform tries them; a key that starts one goes no further.
    bool toWidget(QObject *receiver, QKeyEvent *event, const Deliver &deliver);

private:
    // The toolkit trying again the shortcuts of the key press it now delivers.
    bool isShortcutRetryOfPostedKey(const QKeyEvent &shortcutTry) const;
    // The modifiers held before a key, from a copy of the bridge's, whichever way it was made.
    static Qt::KeyboardModifiers modifiersBefore(const QKeyEvent &copy);

    // The key a window is handing to one of its widgets.
    QKeyEvent *windowKey_ = nullptr;
    // The key press whose shortcuts were just tried (its key and time).
    struct TriedKey {
        int key = 0;
        quint64 timestamp = 0;
    };
    TriedKey shortcutsTried_;
};
