/*
 * Gives one window its focus frames, description line, spoken names, hover focus, spoken labels
 * and activation signal. The constructor installs nothing on the controls: add(), addSpokenLabel()
 * and addKeeperArea() install this object as their event filter, and eventFilter() turns focus
 * changes into focusIn() and focusOut(). Two pointers carry state between events: keptFocus_
 * remembers the control that kept the focus while the window was away, and pendingFocus_ holds
 * back the focus steps the desktop triggered while activating the window. Those steps wait until
 * Forms reports activateRan for this window, then run from Activate() or afterActivation() through
 * runPendingFocus().
 */
#include "Navigation.h"

#include "app/Switches.h"
#include "common/Form.h"
#include "common/Forms.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "pupils/PlaySoundFile.h"
#include "speech/Speech.h"

#include <QFocusEvent>
#include <QKeyEvent>

Navigation::Navigation(Form &form, Label *descriptionLine)
    : QObject(&form), form_(form), line_(descriptionLine)
{
    // Forms signals the activation of every window; only this window's own activation runs
    // afterActivation().
    connect(&form.forms(), &Forms::activated, this, [this](Form *f) {
        if (f == &form_)
            afterActivation();
    });
}

namespace {

// Focus that moves only because the window, a menu or a popup took the keyboard for a while.
bool LeavesForAWhile(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

TextFn Navigation::fromLine(const QString &prefix, const QString &suffix) const
{
    Label *line = line_;
    // The label pointer is captured, not its caption, so each call reads the caption of that
    // moment; with no line the result is only prefix and suffix, e.g. "Pulsante " + "" + ".".
    return [line, prefix, suffix] { return prefix + (line ? line->Caption() : QString()) + suffix; };
}

NavItem &Navigation::add(const NavItem &item)
{
    // A deque keeps references to earlier items valid as more are pushed, so the reference that
    // add() returns stays usable.
    items_.push_back(item);
    item.control->installEventFilter(this);
    // Tracking makes MouseMove arrive with no button held, which hover focus needs.
    item.control->setMouseTracking(true);
    return items_.back();
}

void Navigation::addSpokenLabel(QWidget *label, TextFn text, bool onlyWithControlNames)
{
    labels_.push_back({label, std::move(text), onlyWithControlNames});
    label->installEventFilter(this);
    // The label's mouse events do not go on to its parent widget.
    label->setAttribute(Qt::WA_NoMousePropagation);
}

void Navigation::addKeeperArea(QWidget *area)
{
    keeperAreas_.push_back(area);
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

void Navigation::setCtrlRepeat(TextFn text, bool onRelease)
{
    ctrl_ = std::move(text);
    ctrlOnRelease_ = onRelease;
}

const NavItem *Navigation::itemFor(QObject *control) const
{
    // A linear search; for a control added twice, the first item wins.
    for (const NavItem &item : items_)
        if (item.control == control)
            return &item;
    return nullptr;
}

void Navigation::say(const QString &text)
{
    SaySentence(form_.forms(), text);
}

void Navigation::focusIn(const NavItem &item)
{
    current_ = item.control;
    if (item.beforeFocus)
        item.beforeFocus();
    if (item.frame)
        item.frame->show();
    if (line_ && item.describe)
        line_->setCaption(item.describe());
    else if (line_ && !item.description.isNull())
        line_->setCaption(item.description);
    // Both switches are read, always, in this order.
    const bool speech = SpeechOn(form_.forms());
    const bool names = ControlNamesSpoken(form_.forms());
    // With speech on and control names off, only an item with speakWithoutNames says its name.
    if (item.spokenName && speech && (names || item.speakWithoutNames))
        say(item.spokenName());
    if (item.afterFocus)
        item.afterFocus();
}

void Navigation::focusOut(const NavItem &item)
{
    // A focus step for another control does not clear the record of the current one.
    if (current_ == item.control)
        current_ = nullptr;
    if (item.frame)
        item.frame->hide();
    if (item.clearLineOnLeave && line_)
        line_->setCaption(QString());
    if (item.onLeave)
        item.onLeave();
}

bool Navigation::eventFilter(QObject *watched, QEvent *event)
{
    // Every path returns false, so the watched widgets still get all their events.
    if (detached_ || form_.unloading())
        return false;
    switch (event->type()) {
    // A control keeps the focus while its window is not the active one, or while a menu has the
    // keyboard: when it comes back the control's handlers do not run again (the window's own
    // activation speaks), but its frame shows again.
    case QEvent::FocusIn:
        if (const NavItem *item = itemFor(watched)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            QObject *kept = keptFocus_;
            keptFocus_ = nullptr;
            // Back after a while, or the desktop only now delivering the focus that the window
            // already gave this control.
            if (LeavesForAWhile(reason) && (kept == watched || (!kept && current_ == watched))) {
                if (item->frame)
                    item->frame->show();
                break;
            }
            // Focus came back to a different control than the one kept, so the kept control's
            // leave steps run only now.
            if (const NavItem *old = kept ? itemFor(kept) : nullptr)
                focusOut(*old);
            // The desktop's first choice of control, before the window's Activate handler chose.
            if (reason == Qt::ActiveWindowFocusReason && !kept &&
                !form_.forms().activateRan(&form_)) {
                pendingFocus_ = watched;
                break;
            }
            pendingFocus_ = nullptr;
            focusIn(*item);
        }
        break;
    case QEvent::FocusOut:
        if (const NavItem *item = itemFor(watched)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (pendingFocus_ == watched) {
                // Its focus steps never ran; they still wait if the window only went inactive.
                if (!LeavesForAWhile(reason))
                    pendingFocus_ = nullptr;
                break;
            }
            if (LeavesForAWhile(reason)) {
                // The control's leave steps are held back until it is known whether the focus
                // comes back to it.
                keptFocus_ = watched;
                break;
            }
            focusOut(*item);
        }
        break;
    case QEvent::MouseMove: {
        // Every watched object was registered as a QWidget.
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isEnabled())
            break;
        const NavItem *item = itemFor(watched);
        if (item && item->hover && MixedNavigation(form_.forms()) && !w->hasFocus())
            w->setFocus(Qt::MouseFocusReason);
        // A keeper area hands the focus to the typing box in any navigation mode.
        if (typingBox_ && std::find(keeperAreas_.begin(), keeperAreas_.end(), w) != keeperAreas_.end())
            typingBox_->setFocus(Qt::MouseFocusReason);
        break;
    }
    case QEvent::MouseButtonRelease:
        // Only the first matching label speaks; a sentence that comes out empty says nothing.
        for (const SpokenLabel &l : labels_) {
            if (l.label == watched) {
                if (SpeechOn(form_.forms()) &&
                    (!l.onlyWithControlNames || ControlNamesSpoken(form_.forms()))) {
                    const QString sentence = l.text();
                    if (!sentence.isEmpty())
                        say(sentence);
                }
                break;
            }
        }
        break;
    default:
        break;
    }
    return false;
}

void Navigation::runPendingFocus()
{
    QObject *pending = pendingFocus_;
    pendingFocus_ = nullptr;
    // If the focus has moved on from the pending control since, its steps are dropped.
    if (!pending || form_.focusWidget() != pending)
        return;
    if (const NavItem *item = itemFor(pending))
        focusIn(*item);
}

// Whichever way the pupil came back, the focused control shows its frame.
void Navigation::afterActivation()
{
    if (detached_ || form_.unloading())
        return;
    runPendingFocus();
    if (const NavItem *item = itemFor(form_.focusWidget()))
        if (item->frame && item->frame->isHidden())
            item->frame->show();
}

void Navigation::Activate()
{
    Forms &forms = form_.forms();
    // Lets queued events, such as the desktop's focus, be handled before the pending focus runs.
    if (activation_.yieldFirst)
        forms.DoEvents();
    // The control the desktop focused speaks before the window announces itself.
    runPendingFocus();
    const bool keyboardOnly = KeyboardOnlyNavigation(forms);
    const bool speech = SpeechOn(forms);
    // The announcement takes the place of any sound. For example, with mouse navigation,
    // testSoundSignals true, signals off and beepWhenSignalsOff set, only the beep sounds.
    if (keyboardOnly && speech && activation_.announcement) {
        say(activation_.announcement());
    } else if (!activation_.testSoundSignals || SoundSignalsOn(forms)) {
        if (!activation_.sound.isEmpty())
            PlaySoundFile(forms, activation_.sound);
    } else if (activation_.beepWhenSignalsOff) {
        forms.Beep();
    }
    if (activation_.resetPointer)
        forms.setMousePointer(99);
}

bool Navigation::KeyDown(QKeyEvent *event)
{
    // ctrlOnRelease_ picks whether KeyDown or KeyUp speaks, so a press of Ctrl says the text once.
    if (event->key() == Qt::Key_Control && !ctrlOnRelease_ && ctrl_ &&
        SpeechOn(form_.forms()))
        say(ctrl_());
    return false;
}

bool Navigation::KeyUp(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control && ctrlOnRelease_ && ctrl_ && SpeechOn(form_.forms()))
        say(ctrl_());
    return false;
}

void Navigation::WindowClick()
{
    if (!windowClick_.isEmpty() && SpeechOn(form_.forms()))
        say(windowClick_);
}

void Navigation::WindowMouseMove()
{
    if (typingBox_)
        typingBox_->setFocus(Qt::MouseFocusReason);
}

void Navigation::GotFocus(QWidget *control)
{
    // Clearing it keeps runPendingFocus() from running the same steps a second time.
    if (pendingFocus_ == control)
        pendingFocus_ = nullptr;
    if (const NavItem *item = itemFor(control))
        focusIn(*item);
}

void Navigation::HideAllFrames()
{
    // Only the frames hide; current_ and the description line stay as they are.
    for (const NavItem &item : items_)
        if (item.frame)
            item.frame->hide();
}
