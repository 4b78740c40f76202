#pragma once
// The keyboard of the X server the test runs on, pressed through XTest: the keys reach the program
// as a pupil's keys do, through the server's keymap and the toolkit's own reading of them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QWindow;

class XKeyboard {
public:
    // Sets the server's keymap to the given layout first (the server keeps it for as long as this
    // program stays connected).
    explicit XKeyboard(const QString &layout);
    ~XKeyboard();
    bool ok() const;

    // The server's own code for the key of an X key symbol name ("1", "egrave", "Shift_L"), or 0.
    unsigned keycode(const char *keysym) const;
    // The keyboard focus given to a window of this program, as a click on it would give it.
    bool focus(QWindow *window);
    // A key pressed or released; true once the program has received the event.
    bool press(const char *keysym);
    bool release(const char *keysym);
    // Keys pressed and released one after another, all given to the server before the program
    // reads the first: the server hands each to the window that has the keyboard then, whatever
    // the keys before it set off in the program. True once the program has received the last.
    // meanwhile, when given, runs once the server has handed them all and before the program
    // reads the first.
    bool typeAtOnce(const QList<QByteArray> &keysyms, const std::function<void()> &meanwhile = {});
    // The server repeats a key held down, as a pupil's keyboard does, or none (from the start).
    void repeatHeldKeys(bool on);
    // One repeat of a key held down, as the server makes it (its release and its press at the same
    // moment, to the window that has the keyboard), with the press arriving only once the program
    // has read the release, as on a busy machine. True once the program has received the press.
    bool repeatReadInTwo(const char *keysym);

private:
    bool send(const char *keysym, bool down);
    struct Private;
    std::unique_ptr<Private> d;
};
