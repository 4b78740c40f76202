#include "Forms.h"

#include "Beeper.h"
#include "DesktopWatch.h"
#include "Form.h"
#include "KeyRepeats.h"
#include "SettingsNotice.h"
#include "SettingsStore.h"
#include "WindowManagerHints.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

namespace {

// The backdrop asks the desktop never to give it the keyboard.
bool TakesKeyboard(const Form *form)
{
    return !form->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

} // namespace

Forms::Forms(SettingsStore &settings, const QString &appPath)
    : settings_(settings), appPath_(appPath), programEnd_([] { QCoreApplication::exit(0); })
{
    settings_.setWriteFailureReport([this](const QString &path) { ReportSettingsNotSaved(*this, path); });
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        repeats_ = std::make_unique<KeyRepeats>();
        auto *watch = new DesktopWatch(this);
        watch_ = watch;
        connect(watch, &DesktopWatch::changed, this, &Forms::desktopChanged);
        // The window manager may give it to any of them: the active one takes it.
        connect(watch, &DesktopWatch::keyboardReturned, this, &Forms::scheduleActivation);
        // A window under an open message box takes no key: the toolkit tells none of its
        // windows that it has the keyboard, the server does. The box takes it back.
        connect(
            watch, &DesktopWatch::keyboardAt, this,
            [this](WId id) {
                QWidget *window = QWidget::find(id);
                QWidget *box = QApplication::activeModalWidget();
                if (window && box && box->isVisible() && window != box)
                    restorePlatformFocus();
            },
            Qt::QueuedConnection);
        // Told while the toolkit still handles the notice: the window is placed after it, if it
        // is still there then (a window unloaded in the meantime is gone). A message box stands
        // in the middle as the windows do.
        connect(
            watch, &DesktopWatch::frameTold, this,
            [](WId id) {
                QWidget *window = QWidget::find(id);
                if (auto *form = qobject_cast<Form *>(window))
                    form->frameTold();
                else if (qobject_cast<QMessageBox *>(window) && window->isVisible())
                    CentreWithToldFrame(*window, true);
            },
            Qt::QueuedConnection);
        // The window manager's own switch (Alt+Tab) that stopped at a window of the program other
        // than the active one (or its message box) was on its way out of the program, past a
        // window that the program keeps from the keyboard: it goes on to another program's window,
        // as where the window manager leaves that window out of its switch by itself. No key ever
        // moves the keyboard from window to window inside the program, and none keeps the user
        // in it. Once the window manager has done with the notices that came with the switch; the
        // windows are not put back meanwhile (DesktopWatch::switchUnderway).
        connect(
            watch, &DesktopWatch::switchedTo, this,
            [this](WId id) {
                auto *form = qobject_cast<Form *>(QWidget::find(id));
                const QWidget *box = QApplication::activeModalWidget();
                watch_->switchHeard();
                if (form && (form != active_ || (box && box->isVisible())) &&
                    PassKeyboardToAnotherProgram())
                    watch_->keyboardPassedOn();
            },
            Qt::QueuedConnection);
    }
}

Forms::~Forms()
{
    settings_.setWriteFailureReport({});
    // Windows still loaded when the program object goes away are destroyed without their handlers.
    for (auto &[name, form] : loaded_)
        delete form.data();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

Form *Forms::find(const QString &name) const
{
    auto it = loaded_.find(name);
    if (it == loaded_.end() || it->second.isNull() || it->second->unloading())
        return nullptr;
    return it->second.data();
}

QStringList Forms::loadedNames() const
{
    QStringList names;
    for (const auto &[name, form] : loaded_)
        if (form && !form->unloading())
            names << name;
    return names;
}

void Forms::adopt(Form *form)
{
    loaded_[form->formName()] = form;
    if (exiting_)
        form->markLoadedDuringExit();
    form->runLoad();
}

Form &Forms::bare(const QString &name)
{
    if (Form *f = find(name))
        return *f;
    auto *f = new BareForm(*this, name);
    adopt(f);
    return *f;
}

void Forms::Unload(const QString &name)
{
    if (Form *f = find(name))
        Unload(f);
}

void Forms::Unload(Form *form)
{
    if (!form || form->unloading() || find(form->formName()) != form)
        return;
    form->runUnload();
    forget(form);
    form->hide();
    // A handler may unload its own window and go on: the object lives until control returns to
    // the event loop.
    form->deleteLater();
}

void Forms::discard(Form *form)
{
    forget(form);
    form->hide();
    form->deleteLater();
}

void Forms::forget(Form *form)
{
    auto it = loaded_.find(form->formName());
    if (it != loaded_.end() && it->second == form)
        loaded_.erase(it);
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), form), zorder_.end());
    if (active_ == form)
        active_ = nullptr;
    scheduleActivation();
}

Form *Forms::activeForm() const
{
    return active_.data();
}

bool Forms::keyboardHere() const
{
    return !watch_ || watch_->keyboardHere();
}

void Forms::keyboardAsked()
{
    if (watch_)
        watch_->keyboardAsked();
}

void Forms::bringToTop(Form *form)
{
    putBackRounds_ = 0;
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), form), zorder_.end());
    if (form->isVisible() && !form->unloading())
        zorder_.push_back(form);
    scheduleActivation();
}

void Forms::visibilityChanged(Form *form, bool visible)
{
    putBackRounds_ = 0;
    if (visible) {
        bringToTop(form);
        return;
    }
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), form), zorder_.end());
    scheduleActivation();
}

void Forms::scheduleActivation()
{
    if (activationPending_)
        return;
    activationPending_ = true;
    // Activation follows once the handler that changed the windows has returned.
    QMetaObject::invokeMethod(this, [this] { updateActivation(); }, Qt::QueuedConnection);
}

void Forms::settleActivation()
{
    if (activationPending_)
        updateActivation();
}

void Forms::updateActivation()
{
    activationPending_ = false;
    zorder_.erase(std::remove_if(zorder_.begin(), zorder_.end(),
                                 [](const QPointer<Form> &f) { return f.isNull(); }),
                  zorder_.end());
    Form *want = nullptr;
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        Form *f = *it;
        if (f->isVisible() && f->isEnabled() && !f->unloading()) {
            want = f;
            break;
        }
    }
    if (want == active_) {
        restorePlatformFocus();
        return;
    }
    Form *old = active_;
    active_ = want;
    ranFor_ = nullptr;
    if (old && !old->unloading())
        old->Form_Deactivate();
    if (want && active_ == want && !want->unloading()) {
        restorePlatformFocus();
        // The offscreen platform activates at once or not at all, and a window that never takes
        // the keyboard is never activated by the desktop.
        if (QApplication::activeWindow() == want ||
            QGuiApplication::platformName() == QLatin1String("offscreen") ||
            !TakesKeyboard(want)) {
            runActivate(want);
            return;
        }
        // The desktop activates the window later (an X server does it asynchronously): the
        // window's Activate waits for that, so that it speaks after the focus has settled, and
        // runs all the same if the desktop never does it.
        awaitingPlatform_ = want;
        QTimer::singleShot(PlatformActivationWaitMs, this, [this, f = QPointer<Form>(want)] {
            if (f && awaitingPlatform_ == f)
                runActivate(f);
        });
    }
}

bool Forms::activateRan(const Form *form) const
{
    return form && ranFor_.data() == form && active_.data() == form;
}

void Forms::platformActivated(Form *form)
{
    // The desktop gave the keyboard to a window of the program that is not the active one: one
    // that takes no input (the backdrop, a window disabled by another, any window under a message
    // box), or one that it put back on the screen or in front by itself. The active window, or the
    // message box, takes it back before a key is lost there. A click on another window makes that
    // one the active window (MareloApp).
    QWidget *box = QApplication::activeModalWidget();
    if (form && ((active_ && form != active_) || (box && box->isVisible()))) {
        QMetaObject::invokeMethod(this, [this] { restorePlatformFocus(); }, Qt::QueuedConnection);
        return;
    }
    if (!form || form != awaitingPlatform_)
        return;
    // After the focus events of the activation, which follow this one.
    QMetaObject::invokeMethod(
        this,
        [this, f = QPointer<Form>(form)] {
            if (f && awaitingPlatform_ == f)
                runActivate(f);
        },
        Qt::QueuedConnection);
}

void Forms::desktopChanged()
{
    if (putBackPending_)
        return;
    putBackPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { putBackWindows(); }, Qt::QueuedConnection);
}

// No window of the program is ever minimised, hidden by a show desktop or rolled up, and none
// stands out of the program's order: a pupil who cannot see the screen would be left with the
// keyboard nowhere, or typing into a window the program did not give it to. What the desktop did
// is undone, the windows go back into their order, and the active window has the keyboard again.
void Forms::putBackWindows()
{
    putBackPending_ = false;
    if (putBackRounds_ >= PutBackRounds) {
        // Once the window manager has stopped insisting, nothing else may come to tell it: what
        // the desktop did meanwhile is looked at again after a pause.
        if (!putBackPaused_) {
            putBackPaused_ = true;
            QTimer::singleShot(PutBackPauseMs, this, [this] {
                putBackPaused_ = false;
                putBackRounds_ = 0;
                desktopChanged();
            });
        }
        return;
    }
    bool putBack = false;
    if (ShowingDesktop()) {
        // The window manager puts the windows back itself; the end of the show brings this back,
        // and the keyboard goes back to the active window then.
        EndShowingDesktop();
        endedShowingDesktop_ = true;
        putBack = true;
    } else {
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            // The user went to another workspace: the windows wait there, hidden, as the user
            // left them (a window manager may mark them minimised).
            if (OnAnotherDesktop(*w))
                continue;
            if (w->windowState() & Qt::WindowMinimized) {
                if (onX) {
                    Unminimise(*w);
                    if (!UnminimisesOnMap())
                        QTimer::singleShot(UnminimiseAnswerMs, this,
                                           [window = QPointer<QWidget>(w)] {
                                               if (window && window->isVisible())
                                                   UnminimiseLeftOver(*window);
                                           });
                } else
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                putBack = true;
            }
            if (Shaded(*w)) {
                Unshade(*w);
                putBack = true;
            }
        }
        putBack = restack() || putBack;
        // A keyboard that the desktop left with no window goes back too: at once, or once the
        // window put back is on the screen again, whose state the window manager tells after it
        // has mapped it (metacity, about a window rolled up and down again, names none active).
        if (putBack || endedShowingDesktop_ || KeyboardWithNoWindow())
            restorePlatformFocus();
        endedShowingDesktop_ = false;
    }
    // A window manager that undoes each of these at once would keep both at it for ever: the
    // program gives up after a few rounds in a row, for a pause or until its own windows change.
    putBackRounds_ = putBack ? putBackRounds_ + 1 : 0;
}

// The program's windows on the screen in the program's order, bottom to top. The first that stands
// below the one before it in that order goes just above that one, where that one stands, not over
// the window of another program that the user may be at (a window manager that knows no such
// request raises it to the top instead). One a round: the window manager's notice of it brings
// the next round, until all stand in order. None that stands above the one before it already is
// asked to move: asked to go just above the window right under it, xfwm4 takes it to the top.
// True when one was moved.
bool Forms::restack()
{
    const std::vector<WId> stacking = ClientStacking();
    if (stacking.empty())
        return false;
    std::vector<Form *> wanted;
    for (const QPointer<Form> &f : zorder_)
        if (f && f->isVisible() && !f->unloading() && f->testAttribute(Qt::WA_WState_Created) &&
            std::find(stacking.begin(), stacking.end(), f->internalWinId()) != stacking.end() &&
            !OnAnotherDesktop(*f))
            wanted.push_back(f);
    const auto place = [&](const Form *f) {
        return std::find(stacking.begin(), stacking.end(), f->internalWinId()) - stacking.begin();
    };
    for (size_t i = 1; i < wanted.size(); ++i) {
        if (place(wanted[i]) < place(wanted[i - 1])) {
            StackAbove(*wanted[i], *wanted[i - 1]);
            return true;
        }
    }
    return false;
}

void Forms::runActivate(Form *form)
{
    awaitingPlatform_ = nullptr;
    if (form != active_ || form->unloading())
        return;
    ranFor_ = form;
    const QPointer<Form> f(form);
    form->Form_Activate();
    if (f && !f->unloading())
        emit activated(f);
}

void Forms::restorePlatformFocus()
{
    // The keyboard is with another program, where the user took it: it stays there. Nor is it
    // taken back from the window the user is switching to (Alt+Tab) on the way out of the program.
    if (!keyboardHere() || (watch_ && watch_->switchUnderway()))
        return;
    QWidget *f = active_;
    // A message box open over the program's windows has the keyboard while it is up.
    QWidget *box = QApplication::activeModalWidget();
    if (box && box->isVisible())
        f = box;
    else if (!f || !f->isVisible() || !TakesKeyboard(active_))
        return;
    // In front (the offscreen platform stacks nothing) with the keyboard, asked through the
    // toolkit as the program's own request, which activates a window not yet on the screen once
    // it is. Never as a pager's request, which a window manager carries out even when the user
    // has just taken the keyboard elsewhere. A window on the screen that the window manager names
    // active already needs no request, only the keyboard (below): a busy window manager carries a
    // request out late, and would take the keyboard back from where the user has taken it since.
    const QString platform = QGuiApplication::platformName();
    const bool activeAlready = platform == QLatin1String("xcb") &&
                               ActiveWindow() == f->internalWinId() && Viewable(*f);
    // Nor raised then: xfwm4 takes a raise for a request to make the window the active one, and
    // carries it out as late as any other, on another workspace the user has gone to meanwhile.
    if (platform != QLatin1String("offscreen") && !activeAlready)
        f->raise();
    if (!activeAlready)
        f->activateWindow();
    // A window manager that made this window the active one takes the request for done, though
    // the keyboard was given to another window of the program behind its back.
    KeyboardWithin(*f);
    // The offscreen platform keeps a hidden window as its focus window, so it drops the activation
    // of that window when it is shown again: tell the application directly.
    if (QApplication::activeWindow() != f && QGuiApplication::focusWindow() == f->windowHandle())
        QApplication::setActiveWindow(f);
}

void Forms::setMousePointer(int value)
{
    mousePointer_ = value;
    if (value == 11) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

void Forms::DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Forms::Beep()
{
    ++beeps_;
    if (!beeper_)
        beeper_ = new Beeper(this);
    beeper_->beep();
}

QString Forms::programFile(const QString &literal) const
{
    QString file = literal;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return appPath_ + file;
}

void Forms::beginExit()
{
    exiting_ = true;
}

void Forms::endProgram(int lingerMs, std::function<void()> cleanup)
{
    exiting_ = true;
    for (auto &[name, form] : loaded_) {
        if (form) {
            form->hide();
            form->deleteLater();
        }
    }
    loaded_.clear();
    zorder_.clear();
    active_ = nullptr;
    setMousePointer(99);
    auto end = [end = programEnd_, cleanup = std::move(cleanup)] {
        if (cleanup)
            cleanup();
        if (end)
            end();
    };
    // Nothing runs once the program object itself has gone (a test that ends before its sound).
    if (lingerMs > 0)
        QTimer::singleShot(lingerMs, this, std::move(end));
    else
        end();
}
