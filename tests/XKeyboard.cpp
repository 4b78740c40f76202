#include "XKeyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <set>
// Xlib's macros of these names hide the toolkit's event types.
#undef KeyPress
#undef KeyRelease
#undef None

namespace {

// Notes the key events the program's windows receive from the platform. A press arrives as the
// question whether a shortcut takes it, then (unless one did) as the key itself. A key the toolkit
// holds for a screen reader's answer and posts again later arrives here first, as it comes.
class Arrivals : public QObject {
public:
    unsigned scanCode = 0;
    QEvent::Type type = QEvent::None;
    bool seen = false;
    // The server's time of the last key seen.
    quint64 time = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool asPress = event->type() == QEvent::ShortcutOverride && type == QEvent::KeyPress;
        if ((event->type() == type || asPress) && event->spontaneous() &&
            qobject_cast<QWindow *>(watched) &&
            static_cast<QKeyEvent *>(event)->nativeScanCode() == scanCode) {
            seen = true;
            time = static_cast<QKeyEvent *>(event)->timestamp();
        }
        return false;
    }
};

// A key reaches the program in its own time, late on a machine that has much else to do (and later
// still while a screen reader holds it): it is waited for, up to this long.
template <class Done> bool WaitFor(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// The layout of the server's keymap, as setxkbmap records it on the root window: rules, model,
// layout, variant and options, each ended by a zero byte.
QString ServerLayout(Display *display)
{
    const Atom names = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (names == 0)
        return QString();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), names, 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) != Success ||
        !data)
        return QString();
    const QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(count)).split('\0');
    XFree(data);
    return fields.size() > 2 ? QString::fromLatin1(fields.at(2)) : QString();
}

} // namespace

struct XKeyboard::Private {
    Display *display = nullptr;
    Arrivals arrivals;
    // Pressed through send() and not let go yet.
    std::set<unsigned> down;
};

XKeyboard::XKeyboard(const QString &layout) : d(std::make_unique<Private>())
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // setxkbmap returns once the server has the new keymap.
    if (QProcess::execute(QStringLiteral("setxkbmap"), {layout}) != 0)
        return;
    // Opened after the keymap changed, so that its key codes are the new keymap's.
    d->display = XOpenDisplay(nullptr);
    if (!d->display)
        return;
    // A keyboard that cannot be driven with the layout asked for is none.
    if (ServerLayout(d->display) != layout) {
        XCloseDisplay(d->display);
        d->display = nullptr;
        return;
    }
    // A key held down while the program answers stays one key: the server repeats none.
    XAutoRepeatOff(d->display);
    XSync(d->display, False);
    // The toolkit reads the new keymap when it handles the server's notice of the change. The
    // server sent that notice before any key pressed from here on, and the toolkit handles its
    // events in the order they came: each key is read with the new keymap, once send() has seen
    // it arrive.
    qApp->installEventFilter(&d->arrivals);
}

void XKeyboard::repeatHeldKeys(bool on)
{
    if (!d->display)
        return;
    if (on)
        XAutoRepeatOn(d->display);
    else
        XAutoRepeatOff(d->display);
    XSync(d->display, False);
}

XKeyboard::~XKeyboard()
{
    qApp->removeEventFilter(&d->arrivals);
    if (d->display) {
        // A test that failed between a key's press and its release leaves no key held on the
        // server for the next one (a modifier held down takes no further press).
        for (const unsigned code : d->down)
            XTestFakeKeyEvent(d->display, code, False, CurrentTime);
        XSync(d->display, False);
        XCloseDisplay(d->display);
    }
}

bool XKeyboard::ok() const
{
    return d->display != nullptr;
}

unsigned XKeyboard::keycode(const char *keysym) const
{
    const KeySym sym = XStringToKeysym(keysym);
    return d->display && sym != NoSymbol ? XKeysymToKeycode(d->display, sym) : 0;
}

bool XKeyboard::focus(QWindow *window)
{
    if (!d->display || !window)
        return false;
    XSetInputFocus(d->display, Window(window->winId()), RevertToParent, CurrentTime);
    XSync(d->display, False);
    return WaitFor([window] { return QGuiApplication::focusWindow() == window; });
}

bool XKeyboard::press(const char *keysym)
{
    return send(keysym, true);
}

bool XKeyboard::release(const char *keysym)
{
    return send(keysym, false);
}

bool XKeyboard::send(const char *keysym, bool down)
{
    const unsigned code = keycode(keysym);
    if (code == 0)
        return false;
    d->arrivals.scanCode = code;
    d->arrivals.type = down ? QEvent::KeyPress : QEvent::KeyRelease;
    d->arrivals.seen = false;
    // In front of every other filter of the application, the accessibility bridge's among them.
    qApp->installEventFilter(&d->arrivals);
    // A millisecond after the key before, at the least, as a hand is never quicker: a key let go
    // and pressed again within the same millisecond is how the server repeats a held key.
    constexpr unsigned long AfterTheKeyBefore = 1;
    XTestFakeKeyEvent(d->display, code, down ? True : False, AfterTheKeyBefore);
    XSync(d->display, False);
    if (down)
        d->down.insert(code);
    else
        d->down.erase(code);
    const bool arrived = WaitFor([this] { return d->arrivals.seen; });
    // What the event started (a spoken name, a change) runs to its end.
    QCoreApplication::processEvents();
    return arrived;
}

bool XKeyboard::typeAtOnce(const QList<QByteArray> &keysyms, const std::function<void()> &meanwhile)
{
    QList<unsigned> codes;
    for (const QByteArray &keysym : keysyms) {
        codes << keycode(keysym.constData());
        if (codes.constLast() == 0)
            return false;
    }
    if (codes.isEmpty())
        return true;
    d->arrivals.scanCode = codes.constLast();
    d->arrivals.type = QEvent::KeyRelease;
    d->arrivals.seen = false;
    qApp->installEventFilter(&d->arrivals);
    for (unsigned code : std::as_const(codes)) {
        XTestFakeKeyEvent(d->display, code, True, CurrentTime);
        XTestFakeKeyEvent(d->display, code, False, CurrentTime);
    }
    XSync(d->display, False);
    if (meanwhile)
        meanwhile();
    const bool arrived = WaitFor([this] { return d->arrivals.seen; });
    QCoreApplication::processEvents();
    return arrived;
}

bool XKeyboard::repeatReadInTwo(const char *keysym)
{
    const unsigned code = keycode(keysym);
    if (code == 0 || d->arrivals.time == 0)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d->display, &focus, &revert);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(d->display, focus, &root, &child, &rootX, &rootY, &x, &y, &mask);
    // A little after the last key the program saw, as the server's clock goes on.
    const Time time = Time(d->arrivals.time + 1);
    const auto sendOne = [&](bool down) {
        XEvent event{};
        XKeyEvent &key = event.xkey;
        key.type = down ? 2 : 3; // KeyPress, KeyRelease
        key.display = d->display;
        key.window = focus;
        key.root = root;
        key.subwindow = 0;
        key.time = time;
        key.x = x;
        key.y = y;
        key.x_root = rootX;
        key.y_root = rootY;
        key.state = mask & 0xff;
        key.keycode = code;
        key.same_screen = True;
        XSendEvent(d->display, focus, False, down ? KeyPressMask : KeyReleaseMask, &event);
        XSync(d->display, False);
        d->arrivals.scanCode = code;
        d->arrivals.type = down ? QEvent::KeyPress : QEvent::KeyRelease;
        d->arrivals.seen = false;
        qApp->installEventFilter(&d->arrivals);
        return WaitFor([this] { return d->arrivals.seen; });
    };
    if (!sendOne(false) || !sendOne(true))
        return false;
    QCoreApplication::processEvents();
    return true;
}
