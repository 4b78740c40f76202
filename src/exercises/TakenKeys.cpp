#include "TakenKeys.h"

#include "common/Form.h"
#include "common/Forms.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace {

// Where the keys of a dialog that is closing, or gone, go: the dialog it opened as it closed, else
// the window it lay over while that stands on the screen; none when neither is there.
Form *HeirOf(const QPointer<TakenKeys> &next, const QPointer<Form> &beneath)
{
    if (Form *heir = next ? next->heir() : nullptr)
        return heir;
    return beneath && beneath->isVisible() && !beneath->unloading() ? beneath.data() : nullptr;
}

// A closed dialog's window is destroyed when control returns to the event loop. Keys pressed at
// once after the one that closed it were sent to it by the server meanwhile, and reach the
// program only afterwards: the toolkit drops a key for a window it no longer knows. This filter
// sees each key before the toolkit does, and addresses the ones for a dialog's destroyed window to
// the window that dialog hands its keys back to.
class KeysForGoneDialogs : public QObject, public QAbstractNativeEventFilter {
public:
    static void Remember(std::uint32_t window, const QPointer<TakenKeys> &next,
                         const QPointer<Form> &beneath)
    {
        static QPointer<KeysForGoneDialogs> filter;
        if (!filter)
            filter = new KeysForGoneDialogs;
        filter->gone_[filter->next_] = {window, next, beneath};
        filter->next_ = (filter->next_ + 1) % filter->gone_.size();
    }

    ~KeysForGoneDialogs() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const int type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // A press and a release carry the same fields.
        auto *key = static_cast<xcb_key_press_event_t *>(message);
        for (const Gone &gone : gone_) {
            if (gone.window == 0 || gone.window != key->event)
                continue;
            Form *heir = HeirOf(gone.next, gone.beneath);
            if (heir && heir->internalWinId() != 0) {
                key->event = xcb_window_t(heir->internalWinId());
                key->child = XCB_WINDOW_NONE;
            }
            break;
        }
        return false;
    }

private:
    struct Gone {
        std::uint32_t window = 0;
        // The dialog this one opened as it closed, and the window it lay over.
        QPointer<TakenKeys> next;
        QPointer<Form> beneath;
    };

    // Owned by the application, and gone with it.
    KeysForGoneDialogs() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // The dialogs closed last: keys reach the program a moment after, never later than the
    // next few dialogs.
    std::array<Gone, 8> gone_{};
    std::size_t next_ = 0;
};

} // namespace

TakenKeys::TakenKeys(Form &dialog) : QObject(&dialog), dialog_(dialog) {}

TakenKeys::~TakenKeys()
{
    // The dialog's own destructor has run: only its widget part, still holding the window, is
    // left, and this object is deleted as its child, before the window goes.
    const auto *window = qobject_cast<QWidget *>(parent());
    if (window && window->internalWinId() != 0 && QCoreApplication::instance())
        KeysForGoneDialogs::Remember(std::uint32_t(window->internalWinId()), next_, beneath_);
}

bool TakenKeys::open() const
{
    return dialog_.isVisible() && !dialog_.unloading();
}

void TakenKeys::take(const QKeyEvent &event)
{
    keys_.emplace_back(event.clone());
    if (dialog_.forms().activateRan(&dialog_))
        handOn();
}

bool TakenKeys::keep(const QKeyEvent &event)
{
    if (dialog_.unloading()) {
        if (next_ && next_->open()) {
            next_->take(event);
        } else if (beneath_ && beneath_->isVisible() && !beneath_->unloading()) {
            const std::unique_ptr<QKeyEvent> key(event.clone());
            QWidget *to = beneath_->focusWidget() ? beneath_->focusWidget() : beneath_.data();
            QCoreApplication::sendEvent(to, key.get());
        }
        return true;
    }
    if (handingOn_ || keys_.empty())
        return false;
    keys_.emplace_back(event.clone());
    return true;
}

void TakenKeys::handOn()
{
    if (handingOn_)
        return;
    const QPointer<TakenKeys> self(this);
    handingOn_ = true;
    while (self && !dialog_.unloading() && !keys_.empty()) {
        const std::unique_ptr<QKeyEvent> key = std::move(keys_.front());
        keys_.erase(keys_.begin());
        QWidget *to = dialog_.focusWidget() ? dialog_.focusWidget() : &dialog_;
        QCoreApplication::sendEvent(to, key.get());
    }
    if (self)
        handingOn_ = false;
}

void TakenKeys::passOn(TakenKeys &next)
{
    next_ = &next;
    std::vector<std::unique_ptr<QKeyEvent>> rest = std::move(keys_);
    keys_.clear();
    for (const std::unique_ptr<QKeyEvent> &key : rest)
        next.take(*key);
}

void TakenKeys::handBackTo(Form &window)
{
    beneath_ = &window;
}

Form *TakenKeys::heir() const
{
    if (!dialog_.unloading())
        return open() ? &dialog_ : nullptr;
    return HeirOf(next_, beneath_);
}

bool HandToDialog(const QPointer<TakenKeys> &dialog, const QKeyEvent &event)
{
    if (!dialog || !dialog->open())
        return false;
    dialog->take(event);
    return true;
}
