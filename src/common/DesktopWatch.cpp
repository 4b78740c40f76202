#include "DesktopWatch.h"

#include "KeyRepeats.h"
#include "WindowManagerHints.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {
// A window manager that ends its switch between windows lets the keyboard go, then gives it to the
// window chosen, at once (a busy machine takes a moment): a move later than this is another one.
constexpr qint64 SwitchAfterUngrabMs = 3000;
// A window manager that never answers after the keyboard was passed on is believed again after
// this.
constexpr qint64 PassAnswerMs = 5000;
} // namespace

DesktopWatch::DesktopWatch(QObject *parent) : QObject(parent)
{
    root_ = RootWindow();
    if (!root_)
        return;
    showingDesktop_ = NamedAtom("_NET_SHOWING_DESKTOP");
    stacking_ = NamedAtom("_NET_CLIENT_LIST_STACKING");
    netState_ = NamedAtom("_NET_WM_STATE");
    wmState_ = NamedAtom("WM_STATE");
    frameExtents_ = NamedAtom("_NET_FRAME_EXTENTS");
    managerCheck_ = NamedAtom("_NET_SUPPORTING_WM_CHECK");
    managerSupports_ = NamedAtom("_NET_SUPPORTED");
    // Whatever window manager was known before this watch may have gone since.
    WindowManagerChanged();
    activeWindow_ = NamedAtom("_NET_ACTIVE_WINDOW");
    currentDesktop_ = NamedAtom("_NET_CURRENT_DESKTOP");
    // The toolkit already hears of every change of a property of the root window and of its own
    // windows: that is all this needs.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopWatch::~DesktopWatch()
{
    if (root_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DesktopWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_FOCUS_OUT) {
        const auto *focus = reinterpret_cast<const xcb_focus_out_event_t *>(event);
        if (focus->mode == XCB_NOTIFY_MODE_GRAB && focus->event == keyboardWindow_ &&
            QWidget::find(WId(focus->event))) {
            // Alt of Alt+Tab: held now, or the key last pressed in the program and not let go
            // (a quick hand may have let it go before this is read).
            grabbed_ = true;
            switchKeys_ = AltHeld();
            grabKey_ = KeyRepeats::HeldKey();
        } else if (focus->mode == XCB_NOTIFY_MODE_NORMAL && QWidget::find(WId(focus->event))) {
            judgeDropLater();
        }
        return false;
    }
    if ((event->response_type & 0x7f) == XCB_FOCUS_IN) {
        // Which of the program's windows had the keyboard last, as the server gave it: the
        // active window read later may already be another program's.
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (QWidget *window = QWidget::find(WId(focus->event)); window && window->isWindow()) {
            // A window manager switches windows (Alt+Tab) while it holds the keyboard for its
            // keys, or just after it let it go back to the window that had it.
            const bool moved = focus->event != keyboardWindow_;
            if (moved || focus->mode != XCB_NOTIFY_MODE_WHILE_GRABBED)
                grabbed_ = false;
            if (!moved && focus->mode == XCB_NOTIFY_MODE_UNGRAB) {
                ungrabbedOn_ = focus->event;
                sinceUngrab_.start();
            } else if (moved) {
                if (keyboardHere_ && keyboardWindow_ && switchAlt() &&
                    (focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED || justUngrabbed())) {
                    switchPending_ = true;
                    emit switchedTo(WId(focus->event));
                }
                ungrabbedOn_ = 0;
                switchKeys_ = false;
                grabKey_ = 0;
            }
            keyboardWindow_ = focus->event;
            if (focus->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
                focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
                emit keyboardAt(WId(focus->event));
                // Given back to the program by the server, with the active window the program's
                // all along (the other program's window it was with needed no window manager).
                if (!keyboardHere_ && !returnPending_ && !passUnanswered()) {
                    returnPending_ = true;
                    QMetaObject::invokeMethod(
                        this, [this] { judgeReturn(); }, Qt::QueuedConnection);
                }
            }
        }
        return false;
    }
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (passAnswer_ && notify->window == passAnswer_ && notify->atom == frameExtents_ &&
        notify->state == XCB_PROPERTY_NEW_VALUE) {
        // What it tells from now on comes after the keyboard was passed on: the keyboard may
        // be back already, if it did not carry it out.
        passAnswer_ = 0;
        keyboardMoved();
        return false;
    }
    if (notify->window == root_) {
        if (notify->atom == showingDesktop_ || notify->atom == stacking_)
            emit changed();
        else if (notify->atom == managerCheck_ || notify->atom == managerSupports_)
            WindowManagerChanged();
        else if (notify->atom == activeWindow_ || notify->atom == currentDesktop_)
            keyboardMoved();
    } else if (notify->atom == netState_ || notify->atom == wmState_ ||
               notify->atom == frameExtents_) {
        QWidget *window = QWidget::find(WId(notify->window));
        if (!window || !window->isWindow())
            return false;
        if (notify->atom == frameExtents_)
            emit frameTold(WId(notify->window));
        else
            emit changed();
    }
    return false;
}

void DesktopWatch::keyboardPassedOn()
{
    keyboardHere_ = false;
    passAnswer_ = AskWindowManagerToAnswer();
    sincePass_.start();
}

bool DesktopWatch::passUnanswered() const
{
    return passAnswer_ && sincePass_.elapsed() < PassAnswerMs;
}

bool DesktopWatch::switchAlt() const
{
    // The held key is read as the toolkit has it by now (its press came before).
    return switchKeys_ || (grabKey_ && IsAltKey(grabKey_));
}

bool DesktopWatch::justUngrabbed() const
{
    return ungrabbedOn_ && ungrabbedOn_ == keyboardWindow_ &&
           sinceUngrab_.elapsed() < SwitchAfterUngrabMs;
}

bool DesktopWatch::switchUnderway() const
{
    if (switchPending_ && keyboardHere_)
        return true;
    if (!keyboardHere_ || !keyboardWindow_ || !switchAlt())
        return false;
    if (!grabbed_ && !justUngrabbed())
        return false;
    const WId holder = KeyboardHolderWindow();
    return holder && holder != WId(keyboardWindow_);
}

// Read when the window manager tells it, before the program answers anything the desktop did: the
// put-back that follows gives the keyboard back only when it was the program's before.
void DesktopWatch::keyboardMoved()
{
    const WId active = ActiveWindow();
    if (QWidget *window = active ? QWidget::find(active) : nullptr; window && window->isWindow()) {
        keyboardWindow_ = std::uint32_t(active);
        if (!keyboardHere_ && !returnPending_ && !passUnanswered()) {
            // Judged once the notices that came with this one have been read.
            returnPending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { judgeReturn(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (!keyboardHere_)
        return;
    if (!active)
        judgeDropLater();
    // The window that had the keyboard: one the program closed itself gives it to another of
    // the program's windows. One left on another workspace was left by the user, as was one
    // still on the screen beside the window now active; one that the desktop took off the
    // screen (minimised, a show desktop) had it taken away.
    const QWidget *had = QWidget::find(WId(keyboardWindow_));
    if (!had || !had->isVisible())
        return;
    if (OnAnotherDesktop(*had) || (active && Viewable(*had)))
        keyboardHere_ = false;
}

void DesktopWatch::judgeDropLater()
{
    if (!keyboardHere_ || dropPending_)
        return;
    // Where the keyboard went is known once the notices that came with this one have been read.
    dropPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            dropPending_ = false;
            if (!keyboardHere_)
                return;
            if (KeyboardWithNoWindow()) {
                emit changed();
                return;
            }
            // Another program's window took it while the window that had it stands on the screen
            // still: that program, or the user, chose so, though the window manager may name no
            // other window active (one that it does not take in: a launcher, an input method's
            // box).
            const QWidget *had = QWidget::find(WId(keyboardWindow_));
            if (had && had->isVisible() && Viewable(*had) && KeyboardWithAnotherProgram())
                keyboardHere_ = false;
        },
        Qt::QueuedConnection);
}

// A window manager may pass the keyboard over a window of the program on its way elsewhere: xfwm4
// does at a show desktop's start, from the window it hides to the next one, which it hides in
// turn. The keyboard is the program's again only if it is still with a window of the program that
// stands on the screen, with no show desktop going on, and the server has given it there (a
// window manager may tell the active window it had before it gives the keyboard elsewhere).
void DesktopWatch::judgeReturn()
{
    returnPending_ = false;
    if (keyboardHere_ || passUnanswered())
        return;
    const WId active = ActiveWindow();
    const QWidget *window = active ? QWidget::find(active) : nullptr;
    if (!window || !window->isWindow() || !Viewable(*window) || ShowingDesktop() ||
        !KeyboardHolderWindow())
        return;
    keyboardWindow_ = std::uint32_t(active);
    keyboardHere_ = true;
    emit keyboardReturned();
}
