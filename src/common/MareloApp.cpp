#include "MareloApp.h"

#include "AccessibilityBusGate.h"
#include "Form.h"
#include "Forms.h"
#include "Geometry.h"
#include "OneLineBoxAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>

#include <atomic>

static void initResources()
{
    // The pictures live in the program's library; pull them in explicitly.
    Q_INIT_RESOURCE(app);
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(pupils);
}

namespace {

// The handler the filter hands messages on to; a message can come from any thread.
std::atomic<QtMessageHandler> nextHandler{nullptr};
// How deep the program is in answering a question of an assistive technology. Only the main
// thread answers them, and only the main thread reads this.
int answeringAssistiveTechnology = 0;

// A screen reader (Orca, or any assistive technology listening on the desktop's accessibility
// bus) asks a text box, at every change of its text and caret, where the character at the caret
// is drawn. With the caret at the end of the text the toolkit answers rightly (the place just
// after the last character) but on the way reads one character past the end, and writes
// "QTextCursor::setPosition: Position 'N' out of range" for each question: two lines for every
// key the pupil presses. Nothing in the box moves. That warning is dropped while the program
// answers such a question; at any other time it shows, and every other message goes on as before.
void ConsoleFilter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression outOfRange(
        QStringLiteral("^QTextCursor::setPosition: Position '-?\\d+' out of range$"));
    if (type == QtWarningMsg && qApp && QThread::currentThread() == qApp->thread() &&
        answeringAssistiveTechnology > 0 && outOfRange.match(message).hasMatch())
        return;
    if (const QtMessageHandler next = nextHandler.load())
        next(type, context, message);
}

} // namespace

void MareloApp::installConsoleFilter()
{
    const QtMessageHandler current = qInstallMessageHandler(ConsoleFilter);
    if (current != ConsoleFilter)
        nextHandler.store(current);
}

MareloApp::ConsoleFilterInFront::ConsoleFilterInFront() : next_(nextHandler.load())
{
    installed_ = qInstallMessageHandler(ConsoleFilter);
    if (installed_ != ConsoleFilter)
        nextHandler.store(installed_);
}

MareloApp::ConsoleFilterInFront::~ConsoleFilterInFront()
{
    // The filter out of the way first, then the handler it went on to before.
    qInstallMessageHandler(installed_);
    nextHandler.store(next_);
}

MareloApp::MareloApp(int &argc, char **argv) : QApplication(argc, argv)
{
    initResources();
    installConsoleFilter();
    setApplicationName(QStringLiteral("Marelo"));
    // One look on every desktop, so that the colours the windows give their controls show.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    vb::InstallFontSubstitutions();
    // A screen reader's questions to a one-line box get the program's own answers, which never
    // hang (see OneLineBoxAccessible).
    QAccessible::installFactory(OneLineBoxAccessible::create);
    // No call of an assistive technology edits a box, and none of its questions freezes the
    // program (see AccessibilityBusGate).
    new AccessibilityBusGate(this);
    // The toolkit's own texts (a text box's menu: Annulla, Copia, Incolla...) speak the program's
    // language, whatever the desktop's.
    auto *toolkit = new QTranslator(this);
    if (toolkit->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(toolkit);
    else
        delete toolkit;
}

static Form *formOf(QObject *receiver)
{
    if (!receiver || !receiver->isWidgetType())
        return nullptr;
    return qobject_cast<Form *>(static_cast<QWidget *>(receiver)->window());
}

bool MareloApp::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The shortcuts of a key are tried just before the key is delivered (see KeyOrder).
        if (keyOrder_.claimShortcutTry(receiver, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (receiver && receiver->isWindowType()) {
            return keyOrder_.toWindow(
                key, [&](QKeyEvent *k) { return QApplication::notify(receiver, k); });
        }
        return keyOrder_.toWidget(receiver, key,
                                  [&](QKeyEvent *k) { return deliverKey(receiver, k); });
    }
    case QEvent::WindowActivate:
        if (auto *form = qobject_cast<Form *>(receiver)) {
            form->forms().platformActivated(form);
        } else if (auto *menu = qobject_cast<QMenu *>(receiver); menu && !menu->isVisible()) {
            // A platform that hands the activation to a menu only after it closed (offscreen
            // does) would leave the program with no active window: give it back.
            if (Form *form = formOf(menu->parentWidget())) {
                QMetaObject::invokeMethod(
                    form, [form] { form->forms().restorePlatformFocus(); }, Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // A key pressed in a window that then lost the keyboard (a message box opened by that
        // press, another window) is let go elsewhere: its release, or that of the same key pressed
        // again in the other window, is no release of the press this window had.
        if (auto *form = qobject_cast<Form *>(receiver))
            form->forgetPressedKeys();
        break;
    case QEvent::MouseButtonPress:
        if (Form *form = formOf(receiver)) {
            // A click on another of the program's windows makes it the active one.
            if (form != form->forms().activeForm() && form->isVisible() && form->isEnabled())
                form->forms().bringToTop(form);
        }
        break;
    case QEvent::MetaCall:
        // The accessibility bridge answers each question of an assistive technology in a call
        // delivered to its D-Bus object.
        if (receiver && receiver->inherits("QDBusVirtualObject")) {
            ++answeringAssistiveTechnology;
            const bool done = QApplication::notify(receiver, event);
            --answeringAssistiveTechnology;
            return done;
        }
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

// A key for a widget of one of the program's windows goes the way that window routes it.
bool MareloApp::deliverKey(QObject *receiver, QKeyEvent *event)
{
    if (Form *form = formOf(receiver)) {
        return form->routeKey(receiver, event,
                              [&](QEvent *e) { return QApplication::notify(receiver, e); });
    }
    return QApplication::notify(receiver, event);
}
