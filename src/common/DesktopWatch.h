#pragma once
// Watches on X for what the desktop does to the program's windows by itself: a show desktop, a
// window minimised, restored or shaded, the windows stacked anew. It only tells; Forms puts the
// windows back. And for another window manager taking over, which the window manager helpers
// then get to know anew.
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <qwindowdefs.h>

class DesktopWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit DesktopWatch(QObject *parent);
    ~DesktopWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Whether the keyboard is the program's to give to its windows: it had it when the desktop
    // last moved it. The user's taking it to another program (or to another workspace) is
    // respected; the desktop's taking it away with a window of the program (a show desktop, a
    // minimise) is not.
    bool keyboardHere() const { return keyboardHere_; }
    // The user asked for the program by itself (started it once more): the keyboard is its again.
    void keyboardAsked() { keyboardHere_ = true; }
    // The program gave the keyboard to another program, as the user asked. What the window
    // manager tells of the keyboard before it has carried that out is from before it.
    void keyboardPassedOn();
    // The window manager's switch (Alt+Tab) is moving the keyboard from the window that had it:
    // it holds the keyboard for its keys, or has just let it go, and the server has already given
    // it to another window of the program, which has not heard so yet; or that window has, and
    // the program has not yet answered (switchedTo, then switchHeard). The switch is the user's:
    // it is not undone meanwhile.
    bool switchUnderway() const;
    void switchHeard() { switchPending_ = false; }

signals:
    // The desktop did something to the program's windows, or left the keyboard, which was the
    // program's, with no window (a window manager that lets it fall there about a minimise, a
    // stray click on the desktop).
    void changed();
    // The desktop gave the keyboard back to one of the program's windows.
    void keyboardReturned();
    // The window manager has told the frame it draws around one of the program's windows. The
    // window goes by its id: it may be gone by the time a queued receiver hears of it.
    void frameTold(WId window);
    // The server gave the keyboard to one of the program's windows (by its id, as above).
    void keyboardAt(WId window);
    // The window manager's own switch between windows (Alt+Tab) moved the keyboard to this window
    // of the program from another of its windows, which had it: the user was leaving that one.
    void switchedTo(WId window);

private:
    // The window manager's grab was taken with Alt held, as far as the program can tell.
    bool switchAlt() const;
    // The window manager let the keyboard go back to the window that had it a moment ago.
    bool justUngrabbed() const;
    // The window manager has not yet answered after the program passed the keyboard on.
    bool passUnanswered() const;
    void keyboardMoved();
    // The keyboard left a window of the program, or the window manager names no window active:
    // whether it is left with no window is judged once the notices that came with that are read.
    void judgeDropLater();
    void judgeReturn();

    std::uint32_t root_ = 0;
    std::uint32_t showingDesktop_ = 0;
    std::uint32_t stacking_ = 0;
    std::uint32_t netState_ = 0;
    std::uint32_t wmState_ = 0;
    std::uint32_t frameExtents_ = 0;
    std::uint32_t managerCheck_ = 0;
    std::uint32_t managerSupports_ = 0;
    std::uint32_t activeWindow_ = 0;
    std::uint32_t currentDesktop_ = 0;
    // The program's start is the user's own doing: the keyboard is its until the user moves it.
    bool keyboardHere_ = true;
    std::uint32_t keyboardWindow_ = 0;
    std::uint32_t ungrabbedOn_ = 0;
    QElapsedTimer sinceUngrab_;
    // The window manager holds the keyboard for its keys, taken from the window that had it.
    bool grabbed_ = false;
    bool switchPending_ = false;
    // The window on which the window manager answers once it has carried out the program's
    // passing the keyboard on (0 once it has), and since when the program waits for that.
    std::uint32_t passAnswer_ = 0;
    QElapsedTimer sincePass_;
    // The window manager took the keyboard from the window that had it with Alt held down.
    bool switchKeys_ = false;
    std::uint8_t grabKey_ = 0;
    bool returnPending_ = false;
    bool dropPending_ = false;
};
