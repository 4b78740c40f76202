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
}

TextFn Navigation::fromLine(const QString &prefix, const QString &suffix) const
{
    Label *line = line_;
    return [line, prefix, suffix] { return prefix + (line ? line->Caption() : QString()) + suffix; };
}

NavItem &Navigation::add(const NavItem &item)
{
    items_.push_back(item);
    item.control->installEventFilter(this);
    item.control->setMouseTracking(true);
    return items_.back();
}

void Navigation::addSpokenLabel(QWidget *label, TextFn text, bool onlyWithControlNames)
{
    labels_.push_back({label, std::move(text), onlyWithControlNames});
    label->installEventFilter(this);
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
    if (item.spokenName && speech && (names || item.speakWithoutNames))
        say(item.spokenName());
    if (item.afterFocus)
        item.afterFocus();
}

void Navigation::focusOut(const NavItem &item)
{
    if (item.frame)
        item.frame->hide();
    if (item.clearLineOnLeave && line_)
        line_->setCaption(QString());
    if (item.onLeave)
        item.onLeave();
}

bool Navigation::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A control keeps the focus while its window is not the active one: the window's own
    // activation speaks when it comes back, so the control's handlers do not run again then.
    case QEvent::FocusIn:
        if (const NavItem *item = itemFor(watched)) {
            const bool back =
                static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason;
            QObject *kept = keptFocus_;
            keptFocus_ = nullptr;
            if (back && kept == watched)
                break;
            if (const NavItem *old = kept ? itemFor(kept) : nullptr)
                focusOut(*old);
            focusIn(*item);
        }
        break;
    case QEvent::FocusOut:
        if (const NavItem *item = itemFor(watched)) {
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
                keptFocus_ = watched;
                break;
            }
            focusOut(*item);
        }
        break;
    case QEvent::MouseMove: {
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isEnabled())
            break;
        const NavItem *item = itemFor(watched);
        if (item && item->hover && MixedNavigation(form_.forms()) && !w->hasFocus())
            w->setFocus(Qt::MouseFocusReason);
        if (typingBox_ && std::find(keeperAreas_.begin(), keeperAreas_.end(), w) != keeperAreas_.end())
            typingBox_->setFocus(Qt::MouseFocusReason);
        break;
    }
    case QEvent::MouseButtonRelease:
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

void Navigation::Activate()
{
    Forms &forms = form_.forms();
    if (activation_.yieldFirst)
        forms.DoEvents();
    const bool keyboardOnly = KeyboardOnlyNavigation(forms);
    const bool speech = SpeechOn(forms);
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
    if (const NavItem *item = itemFor(control))
        focusIn(*item);
}

void Navigation::HideAllFrames()
{
    for (const NavItem &item : items_)
        if (item.frame)
            item.frame->hide();
}
