#include "TakenKeys.h"

#include "common/Form.h"
#include "common/Forms.h"

#include <QCoreApplication>
#include <QKeyEvent>

TakenKeys::TakenKeys(Form &dialog) : QObject(&dialog), dialog_(dialog) {}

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

bool HandToDialog(const QPointer<TakenKeys> &dialog, const QKeyEvent &event)
{
    if (!dialog || !dialog->open())
        return false;
    dialog->take(event);
    return true;
}
