#include "Form.h"

#include "Forms.h"
#include "Geometry.h"
#include "KeyRepeats.h"
#include "Keys.h"
#include "Navigation.h"
#include "SettingsStore.h"
#include "Shape.h"
#include "WindowManagerHints.h"

#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

Form::Form(Forms &forms, const QString &formName, const FormStyle &style)
    : QWidget(nullptr), forms_(forms), name_(formName), style_(style)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (!style.titleBar)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::WindowTitleHint;
    if (hasCloseBox())
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(style.caption);
    setFixedSize(vb::Twips(style.widthTwips), vb::Twips(style.heightTwips));
    if (style.backColor != 0x8000000F)
        setBackColor(style.backColor);
    setMouseTracking(true);
}

Form::~Form()
{
    // The controls are destroyed after this, the focus frames before the buttons they surround:
    // nothing of the window may react to the focus leaving a control that is being destroyed.
    for (Navigation *nav : findChildren<Navigation *>())
        nav->detach();
    // The window closes after this, and the keyboard leaves it then: the menu bar's watch over the
    // focus, which reads this window, stops here.
    disconnect(focusWatch_);
}

void Form::setBackColor(quint32 bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::Color(bgr));
    setPalette(p);
    setAutoFillBackground(true);
}

QMenuBar *Form::MenuBar()
{
    if (menuBar_)
        return menuBar_;
    menuBar_ = new QMenuBar(this);
    // The bar's height is that of a bar with a menu in it; it gets its menus only after this.
    QMenuBar sample;
    sample.setFont(menuBar_->font());
    sample.addMenu(QStringLiteral("&File"));
    const int h = sample.sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), h);
    // The menus keep the desktop's colours, whatever the window's own.
    QPalette menus;
    const QPalette desktop = QApplication::palette();
    for (auto role :
         {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
          QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
        menus.setColor(role, desktop.color(role));
    menuBar_->setPalette(menus);
    menuBar_->setAutoFillBackground(true);
    client_ = new QWidget(this);
    client_->setGeometry(0, h, width(), height());
    client_->setMouseTracking(true);
    setFixedSize(width(), height() + h);
    // A menu opened from the keyboard leaves the bar holding the keyboard when it closes: give it
    // back to the control that had it, so typed keys reach the window again.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, menuBar_, [this](QWidget *old, QWidget *now) {
            if (now == menuBar_ && old && old != menuBar_ && old->window() == this)
                focusBeforeMenu_ = old;
        });
    menuBar_->installEventFilter(this);
    return menuBar_;
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == menuBar_ && event->type() == QEvent::ActionAdded) {
        if (QMenu *menu = static_cast<QActionEvent *>(event)->action()->menu())
            connect(menu, &QMenu::aboutToHide, this, &Form::menuClosed, Qt::UniqueConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Form::menuClosed()
{
    QTimer::singleShot(0, menuBar_, [this] {
        if (QApplication::activePopupWidget() || !menuBar_)
            return;
        // A platform that activates nothing when a popup closes leaves the window inactive.
        if (forms_.activeForm() == this && (QApplication::activeWindow() != this ||
                                            QGuiApplication::focusWindow() != windowHandle()))
            forms_.restorePlatformFocus();
        QWidget *focus = QApplication::focusWidget();
        if ((focus == menuBar_ || focusWidget() == menuBar_) && focusBeforeMenu_ &&
            focusBeforeMenu_->isVisible() && focusBeforeMenu_->isEnabled())
            focusBeforeMenu_->setFocus(Qt::MenuBarFocusReason);
    });
}

void Form::placeOnScreen()
{
    if (placed_)
        return;
    placed_ = true;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    if (style_.maximized) {
        setFixedSize(area.size());
        move(area.topLeft());
        return;
    }
    // The window with the frame the window manager draws around it is what stands in the middle.
    // A window without a title bar asks for no frame at all. The window manager tells the frame
    // once the window is on the screen, where it is put right if need be.
    const std::optional<QMargins> frame =
        style_.titleBar ? FrameExtents(*this) : std::optional<QMargins>(QMargins());
    setGeometry(QRect(CentredOnScreen(*this, frame.value_or(QMargins())), size()));
}

void Form::frameTold()
{
    if (isVisible() && !style_.maximized)
        CentreWithToldFrame(*this, style_.titleBar);
}

void Form::Show()
{
    setVisible(true);
    forms_.bringToTop(this);
}

void Form::setVisible(bool visible)
{
    const bool was = isVisible();
    // The window manager reads them when the window is mapped, and draws the frame they ask for.
    if (visible && !was) {
        AskWindowManager(*this, {style_.titleBar, hasCloseBox(), style_.taskBar});
        // A window that comes while the user works in another program does not take the
        // keyboard from it: the toolkit then tells the window manager the window was never used.
        if (QWindow *native = windowHandle())
            native->setProperty("_q_showWithoutActivating", !forms_.keyboardHere());
    }
    if (visible)
        placeOnScreen();
    QWidget::setVisible(visible);
    if (visible || was)
        forms_.visibilityChanged(this, visible);
}

QString Form::GetSetting(const QString &section, const QString &key,
                         const QString &defaultValue) const
{
    return forms_.settings().GetSetting(section, key, defaultValue);
}

bool Form::SaveSetting(const QString &section, const QString &key, const QString &value)
{
    if (loadedDuringExit_)
        return false;
    return forms_.settings().SaveSetting(section, key, value);
}

bool Form::DeleteSetting(const QString &section, const QString &key)
{
    if (loadedDuringExit_)
        return false;
    return forms_.settings().DeleteSetting(section, key);
}

bool Form::SaveBatch(const SettingsBatch &batch)
{
    if (loadedDuringExit_)
        return false;
    return forms_.settings().SaveBatch(batch);
}

void Form::runLoad()
{
    Form_Load();
}

void Form::runUnload()
{
    unloading_ = true;
    Form_Unload();
}

bool Form::hasCloseBox() const
{
    return style_.closeBox && style_.titleBar;
}

void Form::Form_CloseRequest()
{
    if (hasCloseBox())
        forms_.Unload(this);
}

void Form::closeEvent(QCloseEvent *event)
{
    // The runtime decides what a close request does; the platform never closes a window itself.
    event->ignore();
    if (!unloading_)
        Form_CloseRequest();
}

void Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        forms_.scheduleActivation();
    // No window of the program is ever minimised: a window manager that offers it all the same
    // (one that draws its own minimise button whatever the window asks) would leave a pupil with
    // only the backdrop and nothing to press. The window comes back at once.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        forms_.desktopChanged();
    QWidget::changeEvent(event);
}

namespace {

// The event as another key with other modifiers and text; the platform's codes stay.
void Retype(std::optional<QKeyEvent> &copy, const QKeyEvent *event, int key,
            Qt::KeyboardModifiers modifiers, const QString &text)
{
    copy.emplace(event->type(), key, modifiers, event->nativeScanCode(), event->nativeVirtualKey(),
                 event->nativeModifiers(), text, event->isAutoRepeat(), event->count(),
                 event->device());
}

} // namespace

// Every key for one of this window's widgets passes here first. The Alt key reported as Meta is
// handed on as Alt; a character key pressed with Alt (AltGr aside) is handed on without its
// character, which the platform attaches and no box may take.
bool Form::routeKey(QObject *, QKeyEvent *event, const std::function<bool(QEvent *)> &deliver)
{
    std::optional<QKeyEvent> asRead;
    if (vb::AltReportedAsMeta(event))
        Retype(asRead, event, Qt::Key_Alt,
               (event->modifiers() & ~Qt::MetaModifier) | Qt::AltModifier, event->text());
    else if (event->type() == QEvent::KeyPress && vb::AltWithoutAltGr(event) &&
             !vb::PrintableCharacter(event).isNull())
        Retype(asRead, event, event->key(), event->modifiers(), QString());
    if (!asRead)
        return routeOneKey(event, deliver);
    const bool done = routeOneKey(&*asRead, deliver);
    event->setAccepted(asRead->isAccepted());
    return done;
}

// A key release, or a held key's repeated press, reaches the window only when the window also had
// that key's press, so the key that closed the window above it does not act again here. The
// release is matched to its press by the physical key and handed on as the release of the key that
// was pressed: "!" typed with Shift let go first is released as "!", not as "1".
bool Form::routeOneKey(QKeyEvent *event, const std::function<bool(QEvent *)> &deliver)
{
    const quint64 physical = vb::PhysicalKey(event);
    if (event->type() == QEvent::KeyRelease) {
        const auto found = pressedKeys_.constFind(physical);
        if (found == pressedKeys_.cend())
            return true;
        const PressedKey pressed = *found;
        if (!event->isAutoRepeat()) {
            pressedKeys_.erase(found);
            // It may yet be the first half of a repeat the toolkit could not tell as one.
            lastRelease_ = {physical, event->timestamp()};
        }
        std::optional<QKeyEvent> asPressed;
        QKeyEvent *release = event;
        if (pressed.key != event->key() || pressed.text != event->text()) {
            Retype(asPressed, event, pressed.key, event->modifiers(), pressed.text);
            release = &*asPressed;
        }
        const bool done = (style_.keyPreview && Form_KeyUp(release)) || deliver(release);
        event->setAccepted(release->isAccepted());
        return done;
    }
    // A key held down since before this window had the keyboard (Enter that pressed the button
    // of the dialog above it, which then closed) repeats here: its repeats are no keys typed here.
    const bool hadThePress = pressedKeys_.contains(physical) ||
                             (lastRelease_.physical == physical &&
                              lastRelease_.time == event->timestamp() && event->timestamp() != 0);
    lastRelease_ = {};
    if (!hadThePress && KeyRepeats::Repeats(event)) {
        event->accept();
        return true;
    }
    // A held key's repeats may come as another character (Shift let go meanwhile): its release is
    // that of the last one.
    pressedKeys_.insert(physical, PressedKey{event->key(), event->text()});
    if (!style_.keyPreview)
        return deliver(event);
    if (Form_KeyDown(event))
        return true;
    const int ascii = vb::KeyAscii(event);
    if (ascii != 0) {
        int changed = ascii;
        Form_KeyPress(changed);
        if (changed == 0)
            return true;
        if (changed != ascii) {
            std::optional<QKeyEvent> other;
            Retype(other, event, event->key(), event->modifiers(), QString(QChar(changed)));
            const bool done = deliver(&*other);
            event->setAccepted(other->isAccepted());
            return done;
        }
    }
    return deliver(event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the window itself: those of a window with no focusable control, or those
    // its controls left alone.
    if (style_.keyPreview) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (Form_KeyDown(event))
        return;
    int ascii = vb::KeyAscii(event);
    if (ascii != 0)
        Form_KeyPress(ascii);
}

void Form::keyReleaseEvent(QKeyEvent *event)
{
    if (!style_.keyPreview)
        Form_KeyUp(event);
}

void Form::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()) && isEnabled())
        Form_Click();
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // A move over a control belongs to that control, even when the control lets it pass on: the
    // window's own handler runs only over its bare surface and its drawn shapes.
    QWidget *under = childAt(event->position().toPoint());
    if (under && under != client_ && !qobject_cast<Shape *>(under))
        return;
    if (isEnabled())
        Form_MouseMove();
}

BareForm::BareForm(Forms &forms, const QString &name)
    : Form(forms, name, FormStyle{4800, 3600, name, true, true, true, false, 0x8000000F})
{
}

void BareForm::Form_Activate()
{
    forms().setMousePointer(99);
}

bool BareForm::Form_KeyDown(QKeyEvent *event)
{
    // Even a stand-in can be left from the keyboard.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) {
        forms().Unload(this);
        return true;
    }
    return false;
}
