// The program's windows as a window manager sees them on X: what each window asks of it (which
// frame to draw, what the user may do to the window, whether it has a task bar button), where it
// stands with the frame the window manager draws, and what the desktop does to the windows by
// itself under real window managers: a click on the backdrop, the keyboard given to another
// window, a show desktop, a window minimised, shaded or restored. Whatever it did, every window
// is back on the screen in the program's order, and the window that was active has the keys.
#include "TestSupport.h"
#include "XKeyboard.h"
#include "app/AVVIO.h"
#include "app/CORVINALE.h"
#include "app/LOGO.h"
#include "app/LOGO2.h"
#include "app/METTIVIA.h"
#include "app/f_SPK.h"
#include "exercises/Avviso.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "exercises/PROSEGUIRE.h"
#include "exercises/PROSEGUIRE2.h"
#include "exercises/SCELTA1o2.h"
#include "exercises/TASTIERA.h"
#include "help/AIUTO.h"
#include "help/GUIDA.h"
#include "help/INFORMAZIONISU.h"
#include "lessons/LEZIONI.h"
#include "pupils/SFONDO8X6.h"
#include "records/STATISTICHE.h"

#include "common/MsgBox.h"
#include "common/WindowManagerHints.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>
// Xlib's macros of these names hide the toolkit's event types.
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None

namespace {

// The Motif hints as the window manager reads them: flags, functions, decorations.
constexpr quint32 MwmHintsFunctions = 1u << 0;
constexpr quint32 MwmHintsDecorations = 1u << 1;
constexpr quint32 MwmFuncAll = 1u << 0;
constexpr quint32 MwmFuncResize = 1u << 1;
constexpr quint32 MwmFuncMove = 1u << 2;
constexpr quint32 MwmFuncMinimize = 1u << 3;
constexpr quint32 MwmFuncMaximize = 1u << 4;
constexpr quint32 MwmFuncClose = 1u << 5;
constexpr quint32 MwmDecorAll = 1u << 0;
constexpr quint32 MwmDecorTitle = 1u << 3;

xcb_connection_t *Connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(const char *name)
{
    xcb_connection_t *c = Connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A 32-bit property of an X window, as the window manager reads it.
std::vector<quint32> Property(xcb_window_t window, const char *name)
{
    xcb_connection_t *c = Connection();
    std::vector<quint32> values;
    const auto cookie =
        xcb_get_property(c, 0, window, InternAtom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
            values.assign(data, data + reply->value_len);
        }
        free(reply);
    }
    return values;
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

// Where a window stands among the windows of the screen, bottom first: that of its frame, the
// child of the root that holds it.
int StackingPlace(xcb_window_t window)
{
    xcb_connection_t *c = Connection();
    xcb_window_t top = window;
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!tree)
            return -1;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == Root() || parent == XCB_WINDOW_NONE)
            break;
        top = parent;
    }
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, Root()), nullptr);
    if (!tree)
        return -1;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int place = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        if (children[i] == top)
            place = i;
    free(tree);
    return place;
}

const std::map<QString, Opener> &Openers()
{
    static const std::map<QString, Opener> openers{
        {QStringLiteral("AVVIO"), OpenerOf<AVVIO>()},
        {QStringLiteral("LOGO"), OpenerOf<LOGO>()},
        {QStringLiteral("LOGO2"), OpenerOf<LOGO2>()},
        {QStringLiteral("CORVINALE"), OpenerOf<CORVINALE>()},
        {QStringLiteral("METTIVIA"), OpenerOf<METTIVIA>()},
        {QStringLiteral("f_SPK"), OpenerOf<f_SPK>()},
        {QStringLiteral("SFONDO8X6"), OpenerOf<SFONDO8X6>()},
        {QStringLiteral("LEZIONI"), OpenerOf<LEZIONI>()},
        {QStringLiteral("SCELTA1o2"), OpenerOf<SCELTA1o2>()},
        {QStringLiteral("FORM2"), OpenerOf<FORM2>()},
        {QStringLiteral("PROSEGUIRE"), OpenerOf<PROSEGUIRE>()},
        {QStringLiteral("PROSEGUIRE2"), OpenerOf<PROSEGUIRE2>()},
        {QStringLiteral("Avviso"), OpenerOf<Avviso>()},
        {QStringLiteral("FORM1"), OpenerOf<FORM1>()},
        {QStringLiteral("FORM1b"), OpenerOf<FORM1b>()},
        {QStringLiteral("TASTIERA"), OpenerOf<TASTIERA>()},
        {QStringLiteral("STATISTICHE"), OpenerOf<STATISTICHE>()},
        {QStringLiteral("AIUTO"), OpenerOf<AIUTO>()},
        {QStringLiteral("GUIDA"), OpenerOf<GUIDA>()},
        {QStringLiteral("INFORMAZIONISU"), OpenerOf<INFORMAZIONISU>()},
    };
    return openers;
}

// What a window manager does and what the program does back arrive in their own time, later still
// on a machine that has much else to do: the tests wait for it, up to this long.
constexpr int Patience = 30000;

// True once done, as soon as it is: what the window manager does next is another wait's.
template <class Done> bool WaitFor(Done done, int ms = Patience)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return done();
}

// A window manager runs: the root window names its check window, which names itself back (a
// window manager that ended leaves the root's name behind, its window gone).
bool ManagerRunning()
{
    const std::vector<quint32> check = Property(Root(), "_NET_SUPPORTING_WM_CHECK");
    return !check.empty() && Property(check[0], "_NET_SUPPORTING_WM_CHECK") == check;
}

// A window manager on the test's X server, from its start (once it has named itself on the root
// window) to its end. xfwm4 reads its settings over a session bus of its own.
struct WindowManager {
    QProcess process;
    explicit WindowManager(const QString &name)
    {
        QStringList command;
        if (name == QLatin1String("openbox"))
            command = {QStringLiteral("openbox"), QStringLiteral("--sm-disable")};
        else if (name == QLatin1String("xfwm4"))
            command = {QStringLiteral("dbus-run-session"), QStringLiteral("--"),
                       QStringLiteral("xfwm4"), QStringLiteral("--compositor=off")};
        else if (name == QLatin1String("metacity"))
            command = {QStringLiteral("metacity"), QStringLiteral("--no-composite")};
        // A group of its own, so that the window manager ends with whatever started it.
        process.setChildProcessModifier([] { setsid(); });
        // Settings of its own, kept in memory: metacity writes its compositor option into its
        // settings, and where no settings service takes the write (the test's desktop has none),
        // the write is undone a while later; told that its compositor changed, metacity starts
        // again and takes in every window anew, as new windows. The user's own settings are left
        // alone as well.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        process.setProcessEnvironment(environment);
        process.setProgram(command.takeFirst());
        process.setArguments(command);
    }
    static bool installed(const QString &name)
    {
        return !QStandardPaths::findExecutable(name).isEmpty() &&
               (name != QLatin1String("xfwm4") ||
                !QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty());
    }
    // Started, and past its own start: it answers a request, as it does once it is ready for the
    // windows of a program started after it (openbox drops one that comes while it starts).
    bool start()
    {
        // One that starts while the last one still leaves the screen finds it there and ends at
        // once: it is started again. One still starting is waited for, however slowly a busy
        // machine starts it.
        QElapsedTimer waited;
        waited.start();
        do {
            process.start();
            if (!process.waitForStarted(Patience))
                return false;
            WaitFor(
                [this] { return ManagerRunning() || process.state() == QProcess::NotRunning; },
                2 * Patience);
            if (process.state() != QProcess::NotRunning)
                return ManagerRunning() && Answers();
        } while (waited.elapsed() < 2 * Patience);
        return false;
    }
    // A request answered, however long a busy machine keeps the window manager from it. One that
    // is still starting drops it: it is asked again, now and then, until it answers.
    static bool Answers()
    {
        xcb_connection_t *c = Connection();
        const xcb_window_t probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, Root(), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = probe;
        request.type = InternAtom("_NET_REQUEST_FRAME_EXTENTS");
        QElapsedTimer asked;
        const auto ask = [&] {
            xcb_send_event(c, 0, Root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char *>(&request));
            xcb_flush(c);
            asked.start();
        };
        ask();
        const bool answered = WaitFor([&] {
            if (!Property(probe, "_NET_FRAME_EXTENTS").empty())
                return true;
            if (asked.elapsed() > 500)
                ask();
            return false;
        });
        xcb_destroy_window(c, probe);
        xcb_flush(c);
        return answered;
    }
    ~WindowManager()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        const pid_t group = pid_t(process.processId());
        ::kill(-group, SIGTERM);
        process.waitForFinished(Patience);
        // xfwm4 may hang in its own handler of the signal, the session that started it gone: the
        // whole group ends all the same.
        ::kill(-group, SIGKILL);
        process.waitForFinished();
        // The next window manager finds the screen free of this one.
        WaitFor([] { return !ManagerRunning(); });
    }
};

// A pupil's desktop on the test's X server: the Italian keymap, a window manager, and a connection
// of the test's own through which it does what the desktop does.
struct Desktop {
    // The keymap first: a window manager takes its keys with the keymap it finds.
    XKeyboard keyboard{QStringLiteral("it")};
    WindowManager wm;
    Display *display = nullptr;
    explicit Desktop(const QString &manager) : wm(manager) {}
    bool start()
    {
        return keyboard.ok() && wm.start() && (display = XOpenDisplay(nullptr)) != nullptr;
    }
    ~Desktop()
    {
        if (display)
            XCloseDisplay(display);
    }
};

// Another program's window that no window manager takes in (a launcher, an input method's box),
// on the screen in front, which hears the keys it is given.
struct UnmanagedWindow {
    Display *display;
    Window window;
    explicit UnmanagedWindow(Display *d) : display(d)
    {
        XSetWindowAttributes attributes{};
        attributes.event_mask = KeyPressMask;
        attributes.override_redirect = True;
        window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 240, 60, 0,
                               CopyFromParent, InputOutput, nullptr,
                               CWEventMask | CWOverrideRedirect, &attributes);
        XMapRaised(display, window);
        XSync(display, False);
    }
    ~UnmanagedWindow()
    {
        XDestroyWindow(display, window);
        XSync(display, False);
    }
    UnmanagedWindow(const UnmanagedWindow &) = delete;
    UnmanagedWindow &operator=(const UnmanagedWindow &) = delete;
};

// The windows of the program that events of a kind reached from the platform, in turn.
struct Reached : QObject {
    QEvent::Type type;
    QList<QWindow *> windows;
    explicit Reached(QEvent::Type t) : type(t) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == type && event->spontaneous())
            if (auto *w = qobject_cast<QWindow *>(watched))
                windows << w;
        return false;
    }
};

// A click of the first button at a place of the screen, pressed on the X server through XTest.
void Click(Display *display, QPoint at)
{
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Where a window stands on the screen with its frame, as the window manager tells the frame; none
// while the window manager has not told it yet. A window that asks for no frame has none, told or
// not.
std::optional<QRect> FramedPlace(QWidget *window)
{
    xcb_connection_t *c = Connection();
    const auto id = xcb_window_t(window->winId());
    std::vector<quint32> extents = Property(id, "_NET_FRAME_EXTENTS");
    if (extents.empty() && window->windowFlags().testFlag(Qt::FramelessWindowHint))
        extents.assign(4, 0);
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, Root(), 0, 0), nullptr);
    std::optional<QRect> place;
    if (extents.size() == 4 && geometry && at)
        place = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height)
                    .marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]),
                                           int(extents[3])));
    free(geometry);
    free(at);
    return place;
}

// What the desktop did to the program's windows, as the X server tells it: noted the moment it
// happens, before the program can have answered it.
class DesktopSeen : public QAbstractNativeEventFilter {
public:
    bool showingDesktop = false;
    std::set<quint32> minimised;
    std::set<quint32> shaded;
    std::set<quint32> unmapped;
    // Given the keyboard by the server, whether the toolkit tells the window or not (it does not
    // tell one under a message box).
    std::set<quint32> focused;
    // Taken the keyboard away from by the server.
    std::set<quint32> unfocused;
    // Found at the bottom of the window manager's stacking.
    std::set<quint32> lowest;

    DesktopSeen() { qApp->installNativeEventFilter(this); }
    ~DesktopSeen() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t")
            return false;
        // metacity takes a rolled-up window's own window off the screen: the program may have
        // rolled it down again before the state's notice is read, but not before this one.
        if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY) {
            unmapped.insert(reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window);
            return false;
        }
        if ((event->response_type & 0x7f) == XCB_FOCUS_IN) {
            focused.insert(reinterpret_cast<const xcb_focus_in_event_t *>(event)->event);
            return false;
        }
        if ((event->response_type & 0x7f) == XCB_FOCUS_OUT) {
            unfocused.insert(reinterpret_cast<const xcb_focus_out_event_t *>(event)->event);
            return false;
        }
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // The show is already ended again by the time its notice is read here: any change of it
        // is the window manager's start of the show.
        if (notify->window == Root() && notify->atom == InternAtom("_NET_SHOWING_DESKTOP")) {
            showingDesktop = true;
        } else if (notify->window == Root() &&
                   notify->atom == InternAtom("_NET_CLIENT_LIST_STACKING")) {
            const std::vector<quint32> stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING");
            if (!stacking.empty())
                lowest.insert(stacking.front());
        } else if (notify->atom == InternAtom("WM_STATE")) {
            // Only a minimise changes it once the windows are up: the program may well have
            // brought the window back already by the time the notice is read.
            minimised.insert(notify->window);
        } else if (notify->atom == InternAtom("_NET_WM_STATE")) {
            const std::vector<quint32> states = Property(notify->window, "_NET_WM_STATE");
            const auto has = [&](const char *name) {
                return std::find(states.begin(), states.end(), InternAtom(name)) != states.end();
            };
            if (has("_NET_WM_STATE_HIDDEN"))
                minimised.insert(notify->window);
            if (has("_NET_WM_STATE_SHADED"))
                shaded.insert(notify->window);
        }
        return false;
    }
};

// What a desktop does to windows by itself.
enum class DesktopDoes {
    ShowDesktop,    // a show desktop button: the request to the window manager (wmctrl -k on)
    ShowDesktopKey, // xfwm4's show desktop key, Ctrl+Alt+D
    Minimise,       // a window minimised by a task list (xdotool windowminimize)
    MinimiseFrame,  // the same, carried out as metacity may on a busy machine: only the frame is
                    // taken off the screen, the window itself still mapped in it
    Shade,          // a window rolled up into its title bar (its button, wmctrl -b add,shaded)
    Restore,        // a task list making a window the active one (a click on its button)
    FocusOnly,      // the keyboard given to a window without raising it (a window manager that
                    // focuses the window under the pointer; xdotool windowfocus)
    FocusNowhere,   // the keyboard taken from a window and left with none, the window still named
                    // the active one (openbox on a busy machine, about a minimise)
    ClickDesktop,   // a stray click on the desktop beside the windows (openbox gives the keyboard
                    // to a window of its own and names none active)
    Lower,          // a window sent under all the others (a lower key or a pager's lower: the
                    // window's own request, which the window manager carries out)
};

// A corner of the screen that no window of the program stands on, frame and all.
QPoint BesideTheWindows()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry().adjusted(2, 2, -2, -2);
    for (const QPoint corner :
         {screen.bottomRight(), screen.bottomLeft(), screen.topRight(), screen.topLeft()}) {
        bool free = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (const std::optional<QRect> place = FramedPlace(w); place && place->contains(corner))
                    free = false;
        if (free)
            return corner;
    }
    return screen.bottomRight();
}

// A request to the window manager about a window, as a pager or task list sends it.
void Request(Display *display, Window window, const char *type, std::array<long, 5> data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

// The window manager has taken this key for its own: the test's grab of it on the root window is
// refused. xfwm4 takes its keys some time after it answers requests, later on a busy machine; a
// key pressed before goes to the program.
bool KeyTaken(Display *display, unsigned keycode, unsigned modifiers)
{
    static bool refused;
    refused = false;
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler([](Display *, XErrorEvent *error) {
        refused = refused || error->error_code == BadAccess;
        return 0;
    });
    XGrabKey(display, int(keycode), modifiers, DefaultRootWindow(display), False, GrabModeAsync,
             GrabModeAsync);
    XSync(display, False);
    if (!refused) {
        XUngrabKey(display, int(keycode), modifiers, DefaultRootWindow(display));
        XSync(display, False);
    }
    XSetErrorHandler(previous);
    return refused;
}

// Does it to a window (for a minimise, shade or restore), or to the whole desktop.
void Do(Display *display, XKeyboard &keyboard, DesktopDoes what, Window target)
{
    constexpr long ByAPager = 2;
    switch (what) {
    case DesktopDoes::ShowDesktop:
        Request(display, DefaultRootWindow(display), "_NET_SHOWING_DESKTOP", {1, 0, 0, 0, 0});
        break;
    case DesktopDoes::ShowDesktopKey:
        // Taken by the window manager: the program never sees these keys.
        WaitFor([&] { return KeyTaken(display, keyboard.keycode("d"), ControlMask | Mod1Mask); });
        for (const char *key : {"Control_L", "Alt_L", "d"})
            XTestFakeKeyEvent(display, keyboard.keycode(key), True, CurrentTime);
        for (const char *key : {"d", "Alt_L", "Control_L"})
            XTestFakeKeyEvent(display, keyboard.keycode(key), False, CurrentTime);
        XSync(display, False);
        break;
    case DesktopDoes::Minimise:
    case DesktopDoes::MinimiseFrame:
        XIconifyWindow(display, target, DefaultScreen(display));
        XSync(display, False);
        break;
    case DesktopDoes::Shade:
        Request(display, target, "_NET_WM_STATE",
                {1, long(XInternAtom(display, "_NET_WM_STATE_SHADED", False)), 0, ByAPager, 0});
        break;
    case DesktopDoes::Restore:
        Request(display, target, "_NET_ACTIVE_WINDOW", {ByAPager, CurrentTime, 0, 0, 0});
        break;
    case DesktopDoes::FocusOnly:
        XSetInputFocus(display, target, RevertToParent, CurrentTime);
        XSync(display, False);
        break;
    case DesktopDoes::FocusNowhere:
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        break;
    case DesktopDoes::ClickDesktop:
        Click(display, BesideTheWindows());
        break;
    case DesktopDoes::Lower:
        XLowerWindow(display, target);
        XSync(display, False);
        break;
    }
}

// The desktop has done it: seen on the server, or, for a restore, the window given the keys.
bool Done(const DesktopSeen &seen, const Reached &focused, DesktopDoes what, QWindow *target)
{
    const auto id = quint32(target ? target->winId() : 0);
    switch (what) {
    case DesktopDoes::ShowDesktop:
    case DesktopDoes::ShowDesktopKey:
        return seen.showingDesktop;
    case DesktopDoes::Minimise:
    case DesktopDoes::MinimiseFrame:
        return seen.minimised.count(id) > 0;
    case DesktopDoes::Shade:
        return seen.shaded.count(id) > 0 || seen.unmapped.count(id) > 0;
    case DesktopDoes::Restore:
        return focused.windows.contains(target);
    case DesktopDoes::FocusOnly: {
        // Given it, or had it already: a window manager may have moved the keyboard there by
        // itself, after the test saw it settled; the server then tells nothing of a focus given
        // again to the window that has it.
        xcb_get_input_focus_reply_t *focus =
            xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr);
        const bool there = focus && focus->focus == id;
        free(focus);
        return seen.focused.count(id) > 0 || there;
    }
    case DesktopDoes::FocusNowhere:
    case DesktopDoes::ClickDesktop:
        return seen.unfocused.count(id) > 0;
    case DesktopDoes::Lower:
        return seen.lowest.count(id) > 0;
    }
    return false;
}

// Waits until the desktop has done it. The keyboard given to a window is given again now and then
// until the server has told it there: the server leaves undone a focus request it holds for older
// than its last change, and a busy desktop's timestamps may run ahead of its clock.
bool DesktopDid(Display *display, XKeyboard &keyboard, const DesktopSeen &seen,
                const Reached &focused, DesktopDoes what, QWidget *target)
{
    QElapsedTimer given;
    given.start();
    return WaitFor([&] {
        if (Done(seen, focused, what, target ? target->windowHandle() : nullptr))
            return true;
        if (what == DesktopDoes::FocusOnly && target && given.elapsed() > 500) {
            Do(display, keyboard, what, Window(target->winId()));
            given.restart();
        }
        return false;
    });
}

// A window that the window manager minimised mapped again inside its frame, behind the window
// manager's back (which never hears of it as a request): its frame stays off the screen, and the
// window manager takes the window for minimised still.
void MapInsideItsFrame(Display *display, Window window)
{
    XSetWindowAttributes bypass{};
    bypass.override_redirect = True;
    XChangeWindowAttributes(display, window, CWOverrideRedirect, &bypass);
    XMapWindow(display, window);
    bypass.override_redirect = False;
    XChangeWindowAttributes(display, window, CWOverrideRedirect, &bypass);
    XSync(display, False);
}

// Nothing the desktop did is left: the window on the screen, neither minimised nor rolled up.
bool OnTheScreen(Display *display, QWidget *window)
{
    XWindowAttributes attributes{};
    const auto id = xcb_window_t(window->winId());
    const std::vector<quint32> state = Property(id, "WM_STATE");
    const std::vector<quint32> states = Property(id, "_NET_WM_STATE");
    const std::vector<quint32> showing = Property(Root(), "_NET_SHOWING_DESKTOP");
    return XGetWindowAttributes(display, Window(id), &attributes) &&
           attributes.map_state == IsViewable && !state.empty() && state[0] == NormalState &&
           std::find(states.begin(), states.end(), InternAtom("_NET_WM_STATE_SHADED")) ==
               states.end() &&
           (showing.empty() || showing[0] == 0) && !(window->windowState() & Qt::WindowMinimized);
}

// How a window stands, for a failure's message: its map state, its WM_STATE, its _NET_WM_STATE,
// a show desktop, and the program's own idea of it.
QByteArray HowItStands(Display *display, QWidget *window)
{
    XWindowAttributes attributes{};
    const auto id = xcb_window_t(window->winId());
    const std::vector<quint32> state = Property(id, "WM_STATE");
    QByteArray how = " (map state " +
                     QByteArray::number(XGetWindowAttributes(display, Window(id), &attributes)
                                            ? attributes.map_state
                                            : -1) +
                     ", WM_STATE " + QByteArray::number(state.empty() ? -1 : int(state[0])) +
                     ", states";
    for (quint32 atom : Property(id, "_NET_WM_STATE")) {
        char *name = XGetAtomName(display, atom);
        how += ' ' + QByteArray(name ? name : "?");
        if (name)
            XFree(name);
    }
    const std::vector<quint32> showing = Property(Root(), "_NET_SHOWING_DESKTOP");
    if (!showing.empty() && showing[0])
        how += ", showing the desktop";
    if (window->windowState() & Qt::WindowMinimized)
        how += ", minimised for the program";
    return how + ')';
}

// The windows stand in this order on the screen, bottom first.
bool InOrder(const QList<QWidget *> &windows)
{
    for (qsizetype i = 1; i < windows.size(); ++i)
        if (StackingPlace(xcb_window_t(windows[i - 1]->winId())) >=
            StackingPlace(xcb_window_t(windows[i]->winId())))
            return false;
    return true;
}

// The window has the keyboard, on the server as in the program, and the window manager, which
// could move it elsewhere yet, has made it the active window too.
bool HasTheKeys(Display *display, QWidget *window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const std::vector<quint32> active = Property(Root(), "_NET_ACTIVE_WINDOW");
    return QGuiApplication::focusWindow() == window->windowHandle() &&
           focus == Window(window->winId()) && !active.empty() &&
           active[0] == quint32(window->winId());
}

// Where the keyboard is, for a failure's message: the server's focus, the window manager's active
// window and the program's focus window.
QByteArray WhereTheKeysAre(Display *display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const std::vector<quint32> active = Property(Root(), "_NET_ACTIVE_WINDOW");
    const QWindow *program = QGuiApplication::focusWindow();
    return QStringLiteral("X focus %1, active %2, program focus %3")
        .arg(focus, 0, 16)
        .arg(active.empty() ? 0 : active[0], 0, 16)
        .arg(program ? program->winId() : 0, 0, 16)
        .toLatin1();
}

// Why the program's windows are not yet settled with the keys in this window (and in this order),
// for a failure's message: where the keys are, the window wanted, and what the program thinks.
QByteArray NotSettled(Display *display, Forms &forms, QWidget *wanted,
                      const QList<QWidget *> &order = {})
{
    QByteArray why = WhereTheKeysAre(display) + ", wanted " +
                     QByteArray::number(quint64(wanted->winId()), 16);
    if (Form *active = forms.activeForm(); active != wanted)
        why += active ? ", active form " + active->formName().toLatin1() + ' ' +
                            QByteArray::number(quint64(active->winId()), 16)
                      : QByteArray(", no active form");
    if (!forms.activationSettled())
        why += ", not settled";
    if (!order.isEmpty() && !InOrder(order))
        why += ", out of order";
    return why;
}

// Waits until the window is the program's active one, settled, with the keys, and the windows
// stand in this order: "" then, else why not, for a failure's message. A window manager that has
// just taken the windows in may still move the keyboard about them (metacity names no window
// active for a moment as it hands the keyboard on): that counts once it still holds after the
// window manager has answered a request made after it was seen.
QByteArray ActiveWithTheKeys(Display *display, Forms &forms, QWidget *active,
                             const QList<QWidget *> &order = {})
{
    const auto settled = [&] {
        return forms.activeForm() == active && forms.activationSettled() &&
               HasTheKeys(display, active) && InOrder(order);
    };
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < Patience)
        if (WaitFor(settled, Patience - int(waited.elapsed())) && WindowManager::Answers() &&
            settled())
            return QByteArray();
    return NotSettled(display, forms, active, order);
}

// A notice of the server that a window of the program got (XCB_FOCUS_IN) or lost
// (XCB_FOCUS_OUT) the keyboard in a way (a grab's start or end, say), once it has come.
struct FocusNotice : QAbstractNativeEventFilter {
    quint32 window;
    std::uint8_t type;
    std::uint8_t mode;
    bool seen = false;
    FocusNotice(quint32 w, std::uint8_t t, std::uint8_t m) : window(w), type(t), mode(m)
    {
        qApp->installNativeEventFilter(this);
    }
    ~FocusNotice() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == type) {
            // Focus-in and focus-out notices carry the same fields.
            const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
            seen = seen || (focus->event == window && focus->mode == mode);
        }
        return false;
    }
};

// The window manager's Alt+Tab pressed in a window of the program, as a user presses it: the keys
// are let go once the window manager has taken the keyboard for its switch (the program's window
// hears that it lost it to a grab) and read the key. Let go before, they end the switch before it
// began, or go by the window manager, which then waits for ever for Alt to come up.
bool SwitchWindow(Display *display, XKeyboard &keyboard, QWidget *from)
{
    FocusNotice grabbed(quint32(from->winId()), XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    const unsigned alt = keyboard.keycode("Alt_L");
    const unsigned tab = keyboard.keycode("Tab");
    XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, tab, True, CurrentTime);
    XSync(display, False);
    // Seen, and the window manager has read the key: it answers a request sent after it.
    const bool taken = WaitFor([&] { return grabbed.seen; }) && WindowManager::Answers();
    XTestFakeKeyEvent(display, tab, False, CurrentTime);
    XTestFakeKeyEvent(display, alt, False, CurrentTime);
    XSync(display, False);
    return taken;
}

// Where the server's keyboard is, once the program's own requests sent so far are done.
xcb_window_t ServerFocus()
{
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_WINDOW_NONE;
    free(reply);
    return focus;
}

// The server has given the keyboard to another window than this one: asked of the server alone,
// the program hearing nothing meanwhile.
bool FocusLeaves(Display *display, const QWidget *from)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus != Window(from->winId()))
            return true;
        QThread::msleep(1);
    }
    return false;
}

// The program has heard that the window manager moved the keyboard to this window.
struct ActiveWindowHeard : QAbstractNativeEventFilter {
    quint32 window;
    bool heard = false;
    explicit ActiveWindowHeard(quint32 w) : window(w) { qApp->installNativeEventFilter(this); }
    ~ActiveWindowHeard() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window == Root() && notify->atom == InternAtom("_NET_ACTIVE_WINDOW")) {
            const std::vector<quint32> active = Property(Root(), "_NET_ACTIVE_WINDOW");
            heard = heard || (!active.empty() && active[0] == window);
        }
        return false;
    }
};

// Another program beside the program: a plain window of the test's own connection, which the
// window manager looks after as any other. It takes the keyboard as a click on its task list
// button gives it.
struct OtherProgram {
    Display *display;
    Window window = 0;
    // Heard from the start: a window manager may give it the keyboard as it shows it.
    ActiveWindowHeard heard{0};
    explicit OtherProgram(Display *d) : display(d)
    {
        XSetWindowAttributes attributes{};
        attributes.event_mask = KeyPressMask;
        window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 240, 160, 0,
                               CopyFromParent, InputOutput, nullptr, CWEventMask, &attributes);
        XStoreName(display, window, "another program");
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display, window, &hints);
        heard.window = quint32(window);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~OtherProgram()
    {
        XDestroyWindow(display, window);
        XSync(display, False);
    }
    // Takes it once the window manager has taken the window in and shows it, as a click on its
    // task list button comes only then (a window manager may refuse to give the keyboard to a
    // window it has not shown yet, and never give it later), and waits until the server and the
    // window manager have given it and the program has heard so.
    bool takeTheKeyboard() const
    {
        if (!WaitFor([this] { return shown(); }))
            return false;
        Request(display, window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0, 0, 0});
        return WaitFor(
            [&] { return hasTheKeys() && heard.heard && !QGuiApplication::focusWindow(); });
    }
    // On the screen, in the normal state the window manager gives a window it has taken in.
    bool shown() const
    {
        XWindowAttributes attributes{};
        const std::vector<quint32> state = Property(xcb_window_t(window), "WM_STATE");
        return XGetWindowAttributes(display, window, &attributes) &&
               attributes.map_state == IsViewable && !state.empty() && state[0] == NormalState;
    }
    // The server gives it the keys and the window manager has made it the active window.
    bool hasTheKeys() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        const std::vector<quint32> active = Property(Root(), "_NET_ACTIVE_WINDOW");
        return focus == window && !active.empty() && active[0] == quint32(window);
    }
    // A key pressed and let go on the server's keyboard reaches this window, and no window of the
    // program.
    bool typedInto(XKeyboard &keyboard) const
    {
        while (XCheckWindowEvent(display, window, KeyPressMask, &discarded))
            ;
        Reached pressed(QEvent::KeyPress);
        XTestFakeKeyEvent(display, keyboard.keycode("Shift_L"), True, CurrentTime);
        XTestFakeKeyEvent(display, keyboard.keycode("Shift_L"), False, CurrentTime);
        XSync(display, False);
        bool here = false;
        WaitFor([&] {
            here = here || XCheckWindowEvent(display, window, KeyPressMask, &discarded);
            return here || !pressed.windows.isEmpty();
        });
        QCoreApplication::processEvents();
        return here && pressed.windows.isEmpty();
    }
    mutable XEvent discarded{};
};

// The program and the window manager have done all they had to: the program has nothing waiting
// and the window manager has answered a request sent after the program's last (twice, for what
// the first answers set off).
bool Settled(Forms &forms)
{
    for (int round = 0; round < 2; ++round) {
        if (!WaitFor([&] { return forms.activationSettled(); }))
            return false;
        QCoreApplication::processEvents();
        if (!WindowManager::Answers())
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// The rewrites of the program's windows' states (minimised, and what the window manager shows of
// them, such as a window asking for attention) as the X server tells them, and how long ago the
// last one came.
struct StateRewrites : QAbstractNativeEventFilter {
    std::set<quint32> windows;
    int count = 0;
    QElapsedTimer sinceLast;
    explicit StateRewrites(const QList<QWidget *> &of)
    {
        for (QWidget *w : of)
            windows.insert(quint32(w->winId()));
        sinceLast.start();
        qApp->installNativeEventFilter(this);
    }
    ~StateRewrites() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (windows.count(notify->window) && (notify->atom == InternAtom("_NET_WM_STATE") ||
                                              notify->atom == InternAtom("WM_STATE"))) {
            ++count;
            sinceLast.restart();
        }
        return false;
    }
};

// The road from the start to the name entry, as a pupil takes it: the backdrop shows the splash,
// a key on it opens the name entry. The windows on the road, bottom first.
QList<QWidget *> ToTheNameEntry(TestProgram &program)
{
    Forms &forms = *program.forms;
    AVVIO &backdrop = forms.get<AVVIO>();
    backdrop.Show();
    if (!WaitFor([&] { return forms.find(QStringLiteral("LOGO")) && forms.activationSettled(); }))
        return {};
    QTest::keyClick(&forms.get<LOGO>(), Qt::Key_Space);
    Form *entry = nullptr;
    if (!WaitFor([&] {
            entry = forms.find(QStringLiteral("LOGO2"));
            return entry && forms.activeForm() == entry && forms.activationSettled() &&
                   QGuiApplication::focusWindow() == entry->windowHandle();
        }))
        return {};
    return {&backdrop, &forms.get<LOGO>(), entry};
}

} // namespace

Q_DECLARE_METATYPE(DesktopDoes)

namespace {

// A row for each window manager, by its name: the test's only column.
void ManagerRows()
{
    QTest::addColumn<QString>("manager");
    for (const char *manager : {"openbox", "xfwm4", "metacity"})
        QTest::newRow(manager) << manager;
}

// The program under a window manager, with help open over the main window: help active, with the
// keyboard, once the desktop has settled. start() tells what kept it from that, if anything.
struct HelpOverMain {
    TestProgram program;
    Desktop desktop;
    Forms &forms;
    QList<QWidget *> order;
    explicit HelpOverMain(const QString &manager) : desktop(manager), forms(*program.forms) {}
    QByteArray start()
    {
        if (!desktop.start())
            return "no desktop with this window manager";
        order = {&Openers().at(QStringLiteral("CORVINALE"))(forms),
                 &Openers().at(QStringLiteral("AIUTO"))(forms)};
        return ActiveWithTheKeys(desktop.display, forms, order.back(), order);
    }
};

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("window managers and their window properties are on X only");
    }

    // The window manager's switch is told by Alt held at its grab, which a quick hand has let go
    // by the time the program reads it: the program knows the key held last for an Alt key by the
    // keymap, before the pupil ever pressed one in the program.
    void theAltKeysAreKnownBeforeAnyIsPressed()
    {
        XKeyboard keyboard(QStringLiteral("it"));
        QVERIFY(keyboard.ok());
        QVERIFY(IsAltKey(keyboard.keycode("Alt_L")));
        QVERIFY(!IsAltKey(keyboard.keycode("a")));
        QVERIFY(!IsAltKey(keyboard.keycode("Tab")));
    }

    // Frameless or with a title bar; a close box only on the windows that have one; never moved,
    // resized, minimised or maximised; a task bar button only on the windows that have one.
    void eachWindowAsksForItsFrame_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("taskBar");
        const struct {
            const char *name;
            bool titleBar, closeBox, taskBar;
        } rows[] = {
            {"AVVIO", false, false, false},     {"LOGO", false, false, false},
            {"LOGO2", false, false, false},     {"CORVINALE", true, false, true},
            {"METTIVIA", true, false, false},   {"f_SPK", true, true, true},
            {"SFONDO8X6", true, true, true},    {"LEZIONI", true, true, true},
            {"SCELTA1o2", true, true, false},   {"FORM2", true, true, true},
            {"PROSEGUIRE", true, false, false}, {"PROSEGUIRE2", true, false, false},
            {"Avviso", true, false, false},     {"FORM1", true, true, true},
            {"FORM1b", true, true, true},       {"TASTIERA", true, true, true},
            {"STATISTICHE", true, true, true},  {"AIUTO", true, true, false},
            {"GUIDA", true, true, true},        {"INFORMAZIONISU", true, true, false},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.titleBar << r.closeBox
                                  << r.taskBar;
    }
    void eachWindowAsksForItsFrame()
    {
        QFETCH(QString, window);
        QFETCH(bool, titleBar);
        QFETCH(bool, closeBox);
        QFETCH(bool, taskBar);
        TestProgram program;
        Form &form = Openers().at(window)(*program.forms);
        QVERIFY(form.isVisible());
        const auto id = xcb_window_t(form.winId());

        const std::vector<quint32> mwm = Property(id, "_MOTIF_WM_HINTS");
        QVERIFY2(mwm.size() >= 3, "no Motif hints");
        const quint32 flags = mwm[0], functions = mwm[1], decorations = mwm[2];
        QVERIFY(flags & MwmHintsFunctions);
        QVERIFY(flags & MwmHintsDecorations);
        // With the "all" bit the functions named are those taken away: it must not be set.
        QCOMPARE(functions & MwmFuncAll, 0u);
        QCOMPARE(functions & (MwmFuncMove | MwmFuncResize | MwmFuncMinimize | MwmFuncMaximize), 0u);
        QCOMPARE(bool(functions & MwmFuncClose), closeBox);
        QCOMPARE(decorations & MwmDecorAll, 0u);
        QCOMPARE(bool(decorations & MwmDecorTitle), titleBar);
        if (!titleBar)
            QCOMPARE(decorations, 0u);

        const std::vector<quint32> states = Property(id, "_NET_WM_STATE");
        const bool skipsTaskBar =
            std::find(states.begin(), states.end(), InternAtom("_NET_WM_STATE_SKIP_TASKBAR")) !=
            states.end();
        QCOMPARE(skipsTaskBar, !taskBar);
    }

    // A window stands in the middle of the screen with the frame the window manager draws around
    // it, under each window manager; and so does a message box, such as the hit-parade's question
    // before it is emptied.
    void eachWindowStandsInTheMiddle_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("box"); // the window's message box rather than the window
        for (const char *manager : {"openbox", "xfwm4", "metacity"}) {
            for (const char *window : {"CORVINALE", "AIUTO", "LOGO2"})
                QTest::addRow("%s, %s", manager, window) << manager << window << false;
            QTest::addRow("%s, hit-parade's Yes/No box", manager)
                << manager << "STATISTICHE" << true;
        }
    }
    void eachWindowStandsInTheMiddle()
    {
        QFETCH(QString, manager);
        QFETCH(QString, window);
        QFETCH(bool, box);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        TestProgram program;
        WindowManager wm(manager);
        QVERIFY2(wm.start(), "the window manager did not start");
        Form &form = Openers().at(window)(*program.forms);
        const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
        std::optional<QRect> place;
        // The frame's middle is the screen's, give or take the half pixel of an odd size.
        const auto inTheMiddle = [&](QWidget *w) {
            return WaitFor([&] {
                place = FramedPlace(w);
                return place && (place->center() - middle).manhattanLength() <= 1;
            });
        };
        bool centred = false;
        if (box) {
            // Looked at while it waits for its answer, then answered No.
            bool seen = false;
            QTimer::singleShot(0, &form, [&] {
                QMessageBox *shown = nullptr;
                if (!WaitFor([&] {
                        shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                        return shown && shown->isVisible();
                    }))
                    return;
                seen = true;
                centred = inTheMiddle(shown);
                for (QAbstractButton *b : shown->buttons())
                    if (b->text() == QLatin1String("No"))
                        b->click();
            });
            qobject_cast<STATISTICHE *>(&form)->cmdReset->click();
            QVERIFY2(seen, "no box came");
        } else {
            centred = inTheMiddle(&form);
        }
        QVERIFY2(centred, place ? qPrintable(QStringLiteral("the frame stands at %1,%2 %3x%4")
                                                 .arg(place->x())
                                                 .arg(place->y())
                                                 .arg(place->width())
                                                 .arg(place->height()))
                                : "the window manager told no frame");
    }

    // Under openbox, with a window of the program active over the backdrop: the backdrop clicked
    // beside it, or given the keyboard by the desktop. The window stays in front of the backdrop
    // and the next key reaches it.
    void theBackdropNeverTakesTheFrontOrTheKeys_data()
    {
        QTest::addColumn<int>("steps");  // 0 name entry, 1 main window, 2 exit confirmation
        QTest::addColumn<bool>("click"); // or the keyboard given to the backdrop
        QTest::newRow("name entry, click") << 0 << true;
        QTest::newRow("main window, click") << 1 << true;
        QTest::newRow("exit confirmation, click") << 2 << true;
        QTest::newRow("main window, keyboard given to the backdrop") << 1 << false;
    }
    void theBackdropNeverTakesTheFrontOrTheKeys()
    {
        QFETCH(int, steps);
        QFETCH(bool, click);
        if (!WindowManager::installed(QStringLiteral("openbox")))
            QSKIP("openbox is not installed");
        TestProgram program;
        Desktop desktop(QStringLiteral("openbox"));
        QVERIFY2(desktop.start(), "no desktop with openbox");
        Display *display = desktop.display;
        XKeyboard &keyboard = desktop.keyboard;

        // The road from the start: the name entry; Enter, the main window; Esc, the exit
        // confirmation. Each key goes to the window once it has the keys.
        Forms &forms = *program.forms;
        QVERIFY(!ToTheNameEntry(program).isEmpty());
        AVVIO &backdrop = forms.get<AVVIO>();
        const QStringList road{"LOGO2", "CORVINALE", "METTIVIA"};
        for (int k = 0; k < steps; ++k) {
            QVERIFY(keyboard.press(k == 0 ? "Return" : "Escape"));
            QVERIFY(keyboard.release(k == 0 ? "Return" : "Escape"));
            QVERIFY2(WaitFor([&] {
                         Form *f = forms.activeForm();
                         return f && f->formName() == road.at(k + 1) && forms.activationSettled() &&
                                HasTheKeys(display, f);
                     }),
                     qPrintable(road.at(k + 1) + " never had the keys"));
        }
        Form *active = forms.activeForm();
        QVERIFY(active);
        QCOMPARE(active->formName(), road.at(steps));

        if (click) {
            Reached released(QEvent::MouseButtonRelease);
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            const QPoint beside = screen.bottomLeft() + QPoint(10, -10);
            QVERIFY(!active->frameGeometry().contains(beside));
            Click(display, beside);
            QVERIFY(WaitFor([&] { return released.windows.contains(backdrop.windowHandle()); }));
        } else {
            Reached focused(QEvent::FocusIn);
            XSetInputFocus(display, Window(backdrop.winId()), RevertToParent, CurrentTime);
            XSync(display, False);
            QVERIFY(WaitFor([&] { return focused.windows.contains(backdrop.windowHandle()); }));
        }

        // The window has the keyboard and stands in front of the backdrop, or has them back.
        QVERIFY(WaitFor([&] { return HasTheKeys(display, active); }));
        QCOMPARE(forms.activeForm(), active);
        QVERIFY(WaitFor([&] { return InOrder({&backdrop, active}); }));
        Reached pressed(QEvent::KeyPress);
        QVERIFY(keyboard.press("Shift_L"));
        QVERIFY(keyboard.release("Shift_L"));
        QCOMPARE(pressed.windows, QList<QWindow *>{active->windowHandle()});
    }

    // Under xfwm4, metacity and openbox: whatever the desktop does to the windows by itself, every
    // window is back on the screen at once in the program's order, the window that was active has
    // the keys, and a key reaches that window alone.
    void theDesktopTakesNoWindowAway_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QStringList>("windows"); // bottom first; the last one is the active one;
                                                  // none: the road to the name entry
        QTest::addColumn<DesktopDoes>("what");
        QTest::addColumn<QString>("target"); // the window minimised, shaded or restored, or that the
                                         // keyboard is given to or taken from
        const QStringList road, help{"CORVINALE", "AIUTO"}, exit{"CORVINALE", "METTIVIA"},
            series{"FORM2", "PROSEGUIRE2"}, lessons{"CORVINALE", "LEZIONI"};
        const QString xfwm4("xfwm4"), metacity("metacity"), openbox("openbox");
        QTest::newRow("xfwm4, show desktop key, name entry")
            << xfwm4 << road << DesktopDoes::ShowDesktopKey << QString();
        QTest::newRow("metacity, show desktop, name entry")
            << metacity << road << DesktopDoes::ShowDesktop << QString();
        QTest::newRow("openbox, show desktop, name entry")
            << openbox << road << DesktopDoes::ShowDesktop << QString();
        QTest::newRow("xfwm4, show desktop key, help")
            << xfwm4 << help << DesktopDoes::ShowDesktopKey << QString();
        QTest::newRow("xfwm4, show desktop key, exit confirmation")
            << xfwm4 << exit << DesktopDoes::ShowDesktopKey << QString();
        QTest::newRow("xfwm4, show desktop key, series-continue dialog")
            << xfwm4 << series << DesktopDoes::ShowDesktopKey << QString();
        QTest::newRow("metacity, show desktop, help")
            << metacity << help << DesktopDoes::ShowDesktop << QString();
        QTest::newRow("openbox, name entry minimised")
            << openbox << road << DesktopDoes::Minimise << "LOGO2";
        QTest::newRow("openbox, main window minimised")
            << openbox << QStringList{"CORVINALE"} << DesktopDoes::Minimise << "CORVINALE";
        QTest::newRow("xfwm4, splash minimised under the name entry")
            << xfwm4 << road << DesktopDoes::Minimise << "LOGO";
        QTest::newRow("xfwm4, main window minimised under the lesson choice")
            << xfwm4 << lessons << DesktopDoes::Minimise << "CORVINALE";
        QTest::newRow("metacity, main window minimised under the lesson choice")
            << metacity << lessons << DesktopDoes::Minimise << "CORVINALE";
        QTest::newRow("metacity, main window minimised by its frame alone")
            << metacity << lessons << DesktopDoes::MinimiseFrame << "CORVINALE";
        QTest::newRow("xfwm4, help shaded") << xfwm4 << help << DesktopDoes::Shade << "AIUTO";
        QTest::newRow("metacity, help shaded") << metacity << help << DesktopDoes::Shade << "AIUTO";
        QTest::newRow("xfwm4, main window restored over help")
            << xfwm4 << help << DesktopDoes::Restore << "CORVINALE";
        QTest::newRow("metacity, drill restored over the series-continue dialog")
            << metacity << series << DesktopDoes::Restore << "FORM2";
        QTest::newRow("openbox, keyboard given to the main window under help")
            << openbox << help << DesktopDoes::FocusOnly << "CORVINALE";
        QTest::newRow("xfwm4, keyboard given to the main window under the lesson choice")
            << xfwm4 << lessons << DesktopDoes::FocusOnly << "CORVINALE";
        QTest::newRow("metacity, keyboard given to the main window under help")
            << metacity << help << DesktopDoes::FocusOnly << "CORVINALE";
        QTest::newRow("openbox, keyboard given to no window")
            << openbox << QStringList{"CORVINALE"} << DesktopDoes::FocusNowhere << "CORVINALE";
        QTest::newRow("xfwm4, keyboard given to no window")
            << xfwm4 << help << DesktopDoes::FocusNowhere << "AIUTO";
        QTest::newRow("metacity, keyboard given to no window")
            << metacity << help << DesktopDoes::FocusNowhere << "AIUTO";
        QTest::newRow("openbox, a click on the desktop beside help")
            << openbox << help << DesktopDoes::ClickDesktop << "AIUTO";
    }
    void theDesktopTakesNoWindowAway()
    {
        QFETCH(QString, manager);
        QFETCH(QStringList, windows);
        QFETCH(DesktopDoes, what);
        QFETCH(QString, target);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        TestProgram program;
        Desktop desktop(manager);
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        XKeyboard &keyboard = desktop.keyboard;

        Forms &forms = *program.forms;
        QList<QWidget *> order;
        if (windows.isEmpty()) {
            order = ToTheNameEntry(program);
            QVERIFY(!order.isEmpty());
            for (const char *key : {"c", "i", "a", "o"}) {
                QVERIFY(keyboard.press(key));
                QVERIFY(keyboard.release(key));
            }
        } else {
            for (const QString &name : windows)
                order << &Openers().at(name)(forms);
        }
        auto *active = qobject_cast<Form *>(order.back());
        const QByteArray unsettled = ActiveWithTheKeys(display, forms, active, order);
        QVERIFY2(unsettled.isEmpty(), unsettled);
        QWidget *targetWindow = nullptr;
        for (QWidget *w : order)
            if (qobject_cast<Form *>(w)->formName() == target)
                targetWindow = w;
        QCOMPARE(targetWindow != nullptr, !target.isEmpty());

        DesktopSeen seen;
        Reached focused(QEvent::FocusIn);
        Do(display, keyboard, what, targetWindow ? Window(targetWindow->winId()) : 0);
        QVERIFY2(DesktopDid(display, keyboard, seen, focused, what, targetWindow),
                 "the window manager did not do it: " + WhereTheKeysAre(display) +
                     (targetWindow ? HowItStands(display, targetWindow) : QByteArray()));
        // Before the program has had a chance to bring it back.
        if (what == DesktopDoes::MinimiseFrame)
            MapInsideItsFrame(display, Window(targetWindow->winId()));

        for (QWidget *w : order)
            QVERIFY2(WaitFor([&] { return OnTheScreen(display, w); }),
                     qPrintable(qobject_cast<Form *>(w)->formName() + " is not back" +
                                HowItStands(display, w)));
        QVERIFY(WaitFor([&] { return InOrder(order); }));
        QVERIFY2(WaitFor([&] { return HasTheKeys(display, active); }),
                 WhereTheKeysAre(display) + QByteArray(", active window ") +
                     QByteArray::number(quint64(active->winId()), 16));
        QCOMPARE(forms.activeForm(), active);
        // The window manager may move the keyboard once more about what it did, and the program
        // then takes it back: a key comes once both are done with it.
        QVERIFY(WindowManager::Answers());
        QVERIFY2(WaitFor([&] { return HasTheKeys(display, active); }), WhereTheKeysAre(display));
        Reached pressed(QEvent::KeyPress);
        QVERIFY2(keyboard.press("Shift_L"), WhereTheKeysAre(display));
        QVERIFY(keyboard.release("Shift_L"));
        QCOMPARE(pressed.windows, QList<QWindow *>{active->windowHandle()});
        // At the name entry, what was typed is kept and the next letter goes after it.
        if (windows.isEmpty()) {
            QVERIFY(keyboard.press("x"));
            QVERIFY(keyboard.release("x"));
            QCOMPARE(qobject_cast<LOGO2 *>(active)->Combo1->currentText(), QStringLiteral("CIAOX"));
        }
    }

    // Under each window manager, with help open over the main window: another program's window
    // that no window manager takes in (a launcher, an input method's box) takes the keyboard. It
    // keeps it, also when the program opens a window meanwhile, and the next key goes there: such
    // a window stands beside the programs' windows with no state, as a window manager's own does.
    void anUnmanagedWindowKeepsTheKeyboard_data()
    {
        ManagerRows();
    }
    void anUnmanagedWindowKeepsTheKeyboard()
    {
        QFETCH(QString, manager);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        HelpOverMain shown(manager);
        const QByteArray unready = shown.start();
        QVERIFY2(unready.isEmpty(), unready);
        Desktop &desktop = shown.desktop;
        Display *display = desktop.display;
        Forms &forms = shown.forms;
        const QList<QWidget *> &order = shown.order;
        QWidget *active = order.back();

        const UnmanagedWindow unmanaged(display);
        const Window other = unmanaged.window;
        FocusNotice left(quint32(active->winId()), XCB_FOCUS_OUT, XCB_NOTIFY_MODE_NORMAL);
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        XSync(display, False);
        // The program has heard that the keyboard left it, and done all it does about that.
        QVERIFY(WaitFor([&] { return left.seen; }));
        QVERIFY(Settled(forms));
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        QVERIFY2(focus == other, "the program took the keys: " + WhereTheKeysAre(display));

        QWidget &lessons = Openers().at(QStringLiteral("LEZIONI"))(forms);
        QVERIFY2(WaitFor([&] { return OnTheScreen(display, &lessons); }),
                 "the lesson choice is not on the screen" + HowItStands(display, &lessons));
        QVERIFY(Settled(forms));
        XGetInputFocus(display, &focus, &revert);
        QVERIFY2(focus == other,
                 "the window opened took the keys: " + WhereTheKeysAre(display));

        XEvent discarded{};
        while (XCheckWindowEvent(display, other, KeyPressMask, &discarded))
            ;
        Reached pressed(QEvent::KeyPress);
        XTestFakeKeyEvent(display, desktop.keyboard.keycode("Shift_L"), True, CurrentTime);
        XTestFakeKeyEvent(display, desktop.keyboard.keycode("Shift_L"), False, CurrentTime);
        XSync(display, False);
        bool there = false;
        QVERIFY(WaitFor([&] {
            there = there || XCheckWindowEvent(display, other, KeyPressMask, &discarded);
            return there || !pressed.windows.isEmpty();
        }));
        QVERIFY2(there && pressed.windows.isEmpty(), "the key went to the program");
    }

    // Under each window manager, with help open over the main window, while the window manager is
    // too busy to act: the keyboard given to the main window, or to no window, goes back to help,
    // then to another program's window that no window manager takes in. Once the window manager
    // acts, the keyboard stays where it was taken: nothing the program asked of it before carries
    // it back.
    void aLateWindowManagerTakesNoKeyboardBack_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<bool>("toNoWindow");
        for (const char *manager : {"openbox", "xfwm4", "metacity"})
            QTest::addRow("%s, keyboard given to the main window", manager) << manager << false;
        // metacity, once it reads that the keyboard went to no window, gives it to the window it
        // names the default itself, wherever it is by then: no row of its own.
        for (const char *manager : {"openbox", "xfwm4"})
            QTest::addRow("%s, keyboard given to no window", manager) << manager << true;
    }
    void aLateWindowManagerTakesNoKeyboardBack()
    {
        QFETCH(QString, manager);
        QFETCH(bool, toNoWindow);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        HelpOverMain shown(manager);
        const QByteArray unready = shown.start();
        QVERIFY2(unready.isEmpty(), unready);
        Desktop &desktop = shown.desktop;
        Display *display = desktop.display;
        Forms &forms = shown.forms;
        const QList<QWidget *> &order = shown.order;
        QWidget *main = order.front();
        QWidget *help = order.back();

        const pid_t group = pid_t(desktop.wm.process.processId());
        QVERIFY(::kill(-group, SIGSTOP) == 0);
        auto resume = qScopeGuard([group] { ::kill(-group, SIGCONT); });
        XSetInputFocus(display, toNoWindow ? Window(0) : Window(main->winId()), RevertToParent,
                       CurrentTime);
        XSync(display, False);
        QVERIFY2(WaitFor([&] {
                     return forms.activationSettled() && HasTheKeys(display, help);
                 }),
                 "the program did not take the keyboard back: " + WhereTheKeysAre(display));

        const UnmanagedWindow unmanaged(display);
        const Window other = unmanaged.window;
        FocusNotice left(quint32(help->winId()), XCB_FOCUS_OUT, XCB_NOTIFY_MODE_NORMAL);
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        XSync(display, False);
        QVERIFY(WaitFor([&] { return left.seen && forms.activationSettled(); }));

        resume.dismiss();
        QVERIFY(::kill(-group, SIGCONT) == 0);
        QVERIFY(Settled(forms));
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        QVERIFY2(focus == other, "the keyboard was taken back: " + WhereTheKeysAre(display));
    }

    // Under each window manager, with another program beside the program holding the keyboard:
    // whatever the desktop does to the program's windows, they come back in the program's order,
    // and the keyboard stays with the other program, which the next key reaches.
    void anotherProgramKeepsTheKeyboard_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<DesktopDoes>("what");
        QTest::addColumn<QString>("target"); // the window minimised
        for (const char *manager : {"openbox", "xfwm4", "metacity"}) {
            QTest::addRow("%s, show desktop", manager)
                << manager << DesktopDoes::ShowDesktop << QString();
            QTest::addRow("%s, help minimised", manager)
                << manager << DesktopDoes::Minimise << "AIUTO";
            QTest::addRow("%s, main window minimised under help", manager)
                << manager << DesktopDoes::Minimise << "CORVINALE";
        }
        QTest::newRow("xfwm4, show desktop key")
            << "xfwm4" << DesktopDoes::ShowDesktopKey << QString();
        // metacity leaves a window of a program that is not the active one where it stands.
        for (const char *manager : {"openbox", "xfwm4"})
            QTest::addRow("%s, help lowered under the main window", manager)
                << manager << DesktopDoes::Lower << "AIUTO";
    }
    void anotherProgramKeepsTheKeyboard()
    {
        QFETCH(QString, manager);
        QFETCH(DesktopDoes, what);
        QFETCH(QString, target);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        HelpOverMain shown(manager);
        const QByteArray unready = shown.start();
        QVERIFY2(unready.isEmpty(), unready);
        Desktop &desktop = shown.desktop;
        Display *display = desktop.display;
        Forms &forms = shown.forms;
        const QList<QWidget *> &order = shown.order;
        QWidget *active = order.back();

        OtherProgram other(display);
        QVERIFY2(other.takeTheKeyboard(),
                 "the other program never had the keys: " + WhereTheKeysAre(display) +
                     ", its window " + QByteArray::number(quint64(other.window), 16));
        QVERIFY(Settled(forms));
        QVERIFY(other.hasTheKeys());

        QWidget *targetWindow = nullptr;
        for (QWidget *w : order)
            if (qobject_cast<Form *>(w)->formName() == target)
                targetWindow = w;
        DesktopSeen seen;
        Reached focused(QEvent::FocusIn);
        Do(display, desktop.keyboard, what, targetWindow ? Window(targetWindow->winId()) : 0);
        QVERIFY2(DesktopDid(display, desktop.keyboard, seen, focused, what, targetWindow),
                 "the window manager did not do it: " + WhereTheKeysAre(display) +
                     (targetWindow ? HowItStands(display, targetWindow) : QByteArray()));
        for (QWidget *w : order)
            QVERIFY2(WaitFor([&] { return OnTheScreen(display, w); }),
                     qPrintable(qobject_cast<Form *>(w)->formName() + " is not back" +
                                HowItStands(display, w)));
        QVERIFY(WaitFor([&] { return InOrder(order); }));
        QVERIFY(Settled(forms));
        if (what == DesktopDoes::Minimise || what == DesktopDoes::Lower) {
            QVERIFY2(other.hasTheKeys(), "the other program lost the keys");
            QVERIFY2(focused.windows.isEmpty(), "a window of the program had the keys meanwhile");
            QVERIFY2(other.typedInto(desktop.keyboard), "the key went elsewhere");
            return;
        }
        // At the end of a show the window manager gives the keyboard back as it likes: xfwm4
        // passes it over the top window of the program for a moment, and at times leaves it on
        // a window of its own. It never stays with the program.
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        const std::vector<quint32> activeNow = Property(Root(), "_NET_ACTIVE_WINDOW");
        for (QWidget *w : order) {
            QVERIFY2(focus != Window(w->winId()), "a window of the program has the keys");
            QVERIFY2(activeNow.empty() || activeNow[0] != quint32(w->winId()),
                     "a window of the program is the active one");
        }
        // The toolkit lets a window go only a moment after the server took the keyboard from it.
        QVERIFY(WaitFor([] { return !QGuiApplication::focusWindow(); }));
        if (other.hasTheKeys())
            QVERIFY2(other.typedInto(desktop.keyboard), "the key went elsewhere");
    }

    // Under xfwm4, the main window, the lesson choice and help open, another program beside with
    // the keys: the desktop lowers help under them all. The program puts it back over the lesson
    // choice, and not one of its windows over the other program, which keeps the keys.
    void windowsPutBackStayUnderTheOtherProgram()
    {
        if (!WindowManager::installed(QStringLiteral("xfwm4")))
            QSKIP("xfwm4 is not installed");
        TestProgram program;
        Desktop desktop(QStringLiteral("xfwm4"));
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        Forms &forms = *program.forms;
        const QList<QWidget *> order{&Openers().at(QStringLiteral("CORVINALE"))(forms),
                                     &Openers().at(QStringLiteral("LEZIONI"))(forms),
                                     &Openers().at(QStringLiteral("AIUTO"))(forms)};
        const QByteArray unsettled = ActiveWithTheKeys(display, forms, order.back(), order);
        QVERIFY2(unsettled.isEmpty(), unsettled);
        OtherProgram other(display);
        QVERIFY2(other.takeTheKeyboard(),
                 "the other program never had the keys: " + WhereTheKeysAre(display));
        QVERIFY(Settled(forms));

        DesktopSeen seen;
        Reached focused(QEvent::FocusIn);
        Do(display, desktop.keyboard, DesktopDoes::Lower, Window(order.back()->winId()));
        QVERIFY2(DesktopDid(display, desktop.keyboard, seen, focused, DesktopDoes::Lower,
                            order.back()),
                 "the window manager did not lower help");
        QVERIFY(WaitFor([&] { return InOrder(order); }));
        QVERIFY(Settled(forms));
        QVERIFY2(other.hasTheKeys(), "the other program lost the keys");
        for (QWidget *w : order)
            QVERIFY2(StackingPlace(xcb_window_t(w->winId())) <
                         StackingPlace(xcb_window_t(other.window)),
                     qPrintable(qobject_cast<Form *>(w)->formName() +
                                " stands over the other program"));
        QVERIFY2(other.typedInto(desktop.keyboard), "the key went elsewhere");
    }

    // Under openbox, with help over the main window: the desktop lowers help again each time the
    // program has put it back over the main window, more times in a row than the program goes on
    // putting it back. Once the desktop has stopped, help is put back all the same, with the keys.
    void anInsistingDesktopIsAnsweredOnceItStops()
    {
        if (!WindowManager::installed(QStringLiteral("openbox")))
            QSKIP("openbox is not installed");
        HelpOverMain shown(QStringLiteral("openbox"));
        const QByteArray unready = shown.start();
        QVERIFY2(unready.isEmpty(), unready);
        Display *display = shown.desktop.display;
        const QList<QWidget *> &order = shown.order;
        // As the program reads it: the window manager's own list.
        const auto helpOver = [&] {
            const std::vector<quint32> stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING");
            const auto at = [&](QWidget *w) {
                return std::find(stacking.begin(), stacking.end(), quint32(w->winId())) -
                       stacking.begin();
            };
            return at(order.back()) > at(order.front());
        };
        // Each time: before the program reads the notice of help put back, help is lowered and
        // the window manager has told so; the program then finds it out of order again.
        constexpr int Times = 12;
        int lowered = 0;
        bool stuck = false;
        const auto lower = [&] {
            ++lowered;
            XLowerWindow(display, Window(order.back()->winId()));
            XSync(display, False);
            QDeadlineTimer told(30000);
            while (helpOver() && !told.hasExpired())
                QThread::msleep(2);
            stuck = stuck || helpOver();
        };
        struct StackingNotices : QAbstractNativeEventFilter {
            std::function<void()> heard;
            StackingNotices() { qApp->installNativeEventFilter(this); }
            ~StackingNotices() override { qApp->removeNativeEventFilter(this); }
            bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
            {
                const auto *event = static_cast<const xcb_generic_event_t *>(message);
                if (type == "xcb_generic_event_t" &&
                    (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                    const auto *notify =
                        reinterpret_cast<const xcb_property_notify_event_t *>(event);
                    if (notify->window == Root() &&
                        notify->atom == InternAtom("_NET_CLIENT_LIST_STACKING") && heard)
                        heard();
                }
                return false;
            }
        } notices;
        notices.heard = [&] {
            if (lowered < Times && helpOver())
                lower();
        };
        lower();
        QVERIFY2(!stuck, "the window manager never lowered help");
        QVERIFY2(WaitFor([&] { return lowered == Times && InOrder(order); }),
                 qPrintable(QStringLiteral("help was left under the main window after %1 lowers")
                                .arg(lowered)));
        QVERIFY(!stuck);
        QVERIFY(Settled(shown.forms));
        QVERIFY2(WaitFor([&] { return HasTheKeys(display, order.back()); }),
                 WhereTheKeysAre(display));
    }

    // Under each window manager, with help open over the main window and another program beside
    // them: one press of the window manager's Alt+Tab in help reaches the other program, whichever
    // of the two the window manager last gave the keyboard to before help, and the next key goes
    // there. The main window under help is no stop on the way out.
    void altTabLeavesTheProgram_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<bool>("titleBar"); // help's title bar clicked after the other program,
                                            // or help opened from the main window after it
        QTest::addColumn<bool>("putBackFirst"); // the program puts its windows back before it
                                                // hears where the switch stopped
        for (const char *manager : {"openbox", "xfwm4", "metacity"}) {
            QTest::addRow("%s, help opened from the main window", manager)
                << manager << false << false;
            QTest::addRow("%s, help's title bar clicked", manager) << manager << true << false;
        }
        // Where the switch stops at the main window on its way out.
        QTest::newRow("openbox, help opened from the main window, windows put back meanwhile")
            << "openbox" << false << true;
        QTest::newRow("xfwm4, help's title bar clicked, windows put back meanwhile")
            << "xfwm4" << true << true;
    }
    void altTabLeavesTheProgram()
    {
        QFETCH(QString, manager);
        QFETCH(bool, titleBar);
        QFETCH(bool, putBackFirst);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        TestProgram program;
        Desktop desktop(manager);
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        Forms &forms = *program.forms;
        // A click on a window's title bar, as the window manager draws it: the window has the keys.
        const auto clickTitleBar = [&](QWidget *w) {
            const std::optional<QRect> frame = FramedPlace(w);
            const std::vector<quint32> extents =
                Property(xcb_window_t(w->winId()), "_NET_FRAME_EXTENTS");
            if (!frame || extents.size() != 4)
                return false;
            Click(display, QPoint(frame->center().x(), frame->top() + int(extents[2]) / 2));
            return WaitFor([&] { return HasTheKeys(display, w); });
        };
        QWidget &main = Openers().at(QStringLiteral("CORVINALE"))(forms);
        const QByteArray unsettled = ActiveWithTheKeys(display, forms, &main);
        QVERIFY2(unsettled.isEmpty(), unsettled);
        OtherProgram other(display);
        QVERIFY2(other.takeTheKeyboard(),
                 "the other program never had the keys: " + WhereTheKeysAre(display) +
                     ", its window " + QByteArray::number(quint64(other.window), 16));
        QVERIFY(Settled(forms));
        QWidget *help = nullptr;
        if (titleBar) {
            // Help comes without the keys, which the other program keeps, until its title bar is
            // clicked.
            help = &Openers().at(QStringLiteral("AIUTO"))(forms);
            QVERIFY(
                WaitFor([&] { return forms.activationSettled() && OnTheScreen(display, help); }));
            QVERIFY2(clickTitleBar(help), "help never had the keys from its title bar");
        } else {
            QVERIFY2(clickTitleBar(&main), "the main window never had the keys from its title bar");
            help = &Openers().at(QStringLiteral("AIUTO"))(forms);
            QVERIFY(
                WaitFor([&] { return forms.activationSettled() && HasTheKeys(display, help); }));
        }
        QVERIFY(Settled(forms));
        QCOMPARE(forms.activeForm(), help);

        QVERIFY2(SwitchWindow(display, desktop.keyboard, help),
                 "the window manager took no Alt+Tab");
        if (putBackFirst) {
            // The server gives the keyboard to the main window, and the window manager is kept
            // from its work a while, as on a busy machine. Before the program hears where the
            // keyboard went, it puts its windows back, as the window manager's restacking makes
            // it do; then it hears, and sends the keyboard on.
            QVERIFY2(FocusLeaves(display, help), "the window manager moved no keyboard");
            const pid_t manager = pid_t(desktop.wm.process.processId());
            ::kill(-manager, SIGSTOP);
            auto resume = qScopeGuard([manager] { ::kill(-manager, SIGCONT); });
            const xcb_window_t stop = ServerFocus();
            forms.restorePlatformFocus();
            QVERIFY2(ServerFocus() == stop, "the program took the keyboard back from the switch");
            QVERIFY2(WaitFor([&] { return !forms.keyboardHere(); }),
                     "the program never sent the keyboard on");
        }
        QVERIFY2(WaitFor([&] { return other.hasTheKeys(); }),
                 "the keys stayed with the program: " + WhereTheKeysAre(display));
        QVERIFY(Settled(forms));
        QVERIFY2(other.hasTheKeys(), "the program took the keys back");
        QVERIFY2(other.typedInto(desktop.keyboard), "the key went elsewhere");
        QCOMPARE(forms.activeForm(), help);
    }

    // Under openbox, with another program beside: one of the window manager's keys other than its
    // switch between windows (Super+F1, its first workspace, which is the one shown), and at once
    // the keyboard given to the main window under help. Help takes it back; it never goes to the
    // other program.
    void anotherKeyOfTheWindowManagerLeavesTheKeysInTheProgram()
    {
        if (!WindowManager::installed(QStringLiteral("openbox")))
            QSKIP("openbox is not installed");
        TestProgram program;
        Desktop desktop(QStringLiteral("openbox"));
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        Forms &forms = *program.forms;
        OtherProgram other(display);
        QVERIFY2(other.takeTheKeyboard(),
                 "the other program never had the keys: " + WhereTheKeysAre(display) +
                     ", its window " + QByteArray::number(quint64(other.window), 16));
        QWidget &main = Openers().at(QStringLiteral("CORVINALE"))(forms);
        QWidget &help = Openers().at(QStringLiteral("AIUTO"))(forms);
        // Asked for by the pupil (the program started again): its windows have the keys.
        forms.keyboardAsked();
        forms.restorePlatformFocus();
        QVERIFY2(WaitFor([&] { return forms.activationSettled() && HasTheKeys(display, &help); }),
                 WhereTheKeysAre(display));
        QVERIFY(Settled(forms));

        FocusNotice ungrabbed(quint32(help.winId()), XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
        XKeyboard &keyboard = desktop.keyboard;
        XTestFakeKeyEvent(display, keyboard.keycode("Super_L"), True, CurrentTime);
        XTestFakeKeyEvent(display, keyboard.keycode("F1"), True, CurrentTime);
        XTestFakeKeyEvent(display, keyboard.keycode("F1"), False, CurrentTime);
        XTestFakeKeyEvent(display, keyboard.keycode("Super_L"), False, CurrentTime);
        XSync(display, False);
        QVERIFY2(WaitFor([&] { return ungrabbed.seen; }), "the window manager took no key");
        XSetInputFocus(display, Window(main.winId()), RevertToParent, CurrentTime);
        XSync(display, False);
        QVERIFY(Settled(forms));
        QVERIFY2(WaitFor([&] { return HasTheKeys(display, &help); }), WhereTheKeysAre(display));
        QVERIFY(!other.hasTheKeys());
        QCOMPARE(forms.activeForm(), &help);
    }

    // Under each window manager: the pupil leaves the program for another one during the title
    // card; the name entry that comes after it stays behind, and the keyboard with the other
    // program.
    void aWindowShownMeanwhileLeavesTheKeyboard_data()
    {
        ManagerRows();
    }
    void aWindowShownMeanwhileLeavesTheKeyboard()
    {
        QFETCH(QString, manager);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        TestProgram program;
        Desktop desktop(manager);
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        Forms &forms = *program.forms;
        forms.get<AVVIO>().Show();
        Form *splash = nullptr;
        QVERIFY(WaitFor([&] {
            splash = forms.find(QStringLiteral("LOGO"));
            return splash && forms.activeForm() == splash && forms.activationSettled() &&
                   HasTheKeys(display, splash);
        }));

        OtherProgram other(display);
        QVERIFY2(other.takeTheKeyboard(),
                 "the other program never had the keys: " + WhereTheKeysAre(display) +
                     ", its window " + QByteArray::number(quint64(other.window), 16));

        Reached focused(QEvent::FocusIn);
        QTest::keyClick(splash, Qt::Key_Space);
        Form *entry = nullptr;
        QVERIFY(WaitFor([&] {
            entry = forms.find(QStringLiteral("LOGO2"));
            return entry && forms.activeForm() == entry && entry->isVisible() &&
                   OnTheScreen(display, entry);
        }));
        QVERIFY(Settled(forms));
        QVERIFY2(other.hasTheKeys(), "the other program lost the keys");
        QVERIFY2(focused.windows.isEmpty(), "a window of the program had the keys meanwhile");
        QVERIFY2(other.typedInto(desktop.keyboard), "the key went elsewhere");
    }

    // The desktop passes the keyboard from another program over the top window of the program on
    // its way elsewhere, taking that window off the screen at once, as xfwm4 does at the start of
    // a show desktop. The keyboard was never given back: at the end of the show it stays with the
    // other program. The test is the desktop here, with no window manager: it writes the active
    // window and the show itself, and takes the window off the screen the moment the program has
    // heard it became the active one.
    void aKeyboardPassedOverStaysWithTheOtherProgram()
    {
        Display *display = XOpenDisplay(nullptr);
        QVERIFY(display);
        const auto closeDisplay = qScopeGuard([&] { XCloseDisplay(display); });
        const Window root = DefaultRootWindow(display);
        const auto write = [&](const char *name, quint32 value, Atom type) {
            XChangeProperty(display, root, XInternAtom(display, name, False), type, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char *>(&value), 1);
            XSync(display, False);
        };
        const auto setActive = [&](Window w) {
            write("_NET_ACTIVE_WINDOW", quint32(w), XA_WINDOW);
        };
        const auto setShowing = [&](quint32 on) { write("_NET_SHOWING_DESKTOP", on, XA_CARDINAL); };
        // What a window manager of an earlier test left behind is gone, and the toolkit knows it
        // (once it has heard of the show below).
        XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False));
        // A window manager's name, as the program looks for one before it reads the desktop.
        const Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        XChangeProperty(display, check, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                        XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&check), 1);
        write("_NET_SUPPORTING_WM_CHECK", quint32(check), XA_WINDOW);
        const auto leave = qScopeGuard([&] {
            for (const char *name :
                 {"_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_NET_SHOWING_DESKTOP"})
                XDeleteProperty(display, root, XInternAtom(display, name, False));
            XDestroyWindow(display, check);
            XSync(display, False);
        });
        setActive(0);
        setShowing(0);
        // Called after the program's own watch, which was installed after it.
        struct RootNotices : QAbstractNativeEventFilter {
            std::function<void(xcb_atom_t, quint32)> heard;
            RootNotices() { qApp->installNativeEventFilter(this); }
            ~RootNotices() override { qApp->removeNativeEventFilter(this); }
            bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
            {
                const auto *event = static_cast<const xcb_generic_event_t *>(message);
                if (type != "xcb_generic_event_t" ||
                    (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                if (notify->window != Root() || !heard)
                    return false;
                const std::vector<quint32> value = Property(Root(), "_NET_ACTIVE_WINDOW");
                const std::vector<quint32> showing = Property(Root(), "_NET_SHOWING_DESKTOP");
                if (notify->atom == InternAtom("_NET_ACTIVE_WINDOW"))
                    heard(notify->atom, value.empty() ? 0 : value[0]);
                else if (notify->atom == InternAtom("_NET_SHOWING_DESKTOP"))
                    heard(notify->atom, showing.empty() ? 0 : showing[0]);
                return false;
            }
        } notices;
        bool ready = false;
        notices.heard = [&](xcb_atom_t atom, quint32) {
            ready = ready || atom == InternAtom("_NET_SHOWING_DESKTOP");
        };
        setShowing(0);
        QVERIFY(WaitFor([&] { return ready; }));
        TestProgram program;
        Forms &forms = *program.forms;
        Form &main = Openers().at(QStringLiteral("CORVINALE"))(forms);
        Form &help = Openers().at(QStringLiteral("AIUTO"))(forms);
        const auto viewable = [&](Window w) {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display, w, &attributes) &&
                   attributes.map_state == IsViewable;
        };
        QVERIFY(WaitFor([&] {
            return forms.activeForm() == &help && forms.activationSettled() &&
                   viewable(Window(main.winId())) &&
                   QGuiApplication::focusWindow() == help.windowHandle();
        }));
        const auto focus = [&] {
            // The program's requests so far reach the server before the test's question does.
            Property(Root(), "_NET_ACTIVE_WINDOW");
            Window now = 0;
            int revert = 0;
            XGetInputFocus(display, &now, &revert);
            return now;
        };

        // The user takes the keyboard to another program.
        Window other = XCreateWindow(display, root, 0, 0, 240, 160, 0, CopyFromParent, InputOutput,
                                     nullptr, 0, nullptr);
        const auto destroyOther = qScopeGuard([&] { XDestroyWindow(display, other); });
        XMapWindow(display, other);
        XSync(display, False);
        QVERIFY(WaitFor([&] { return viewable(other); }));
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        setActive(other);
        QVERIFY(WaitFor([&] { return !forms.keyboardHere() && !QGuiApplication::focusWindow(); }));

        // The show desktop's start passes the keyboard over the help on its way to none.
        const auto helpId = Window(help.winId());
        bool shown = false, ended = false;
        notices.heard = [&](xcb_atom_t atom, quint32 value) {
            if (atom == InternAtom("_NET_ACTIVE_WINDOW") && value == quint32(helpId)) {
                XUnmapWindow(display, helpId);
                XUnmapWindow(display, Window(main.winId()));
                XSync(display, False);
                setActive(0);
                setShowing(1);
            } else if (atom == InternAtom("_NET_SHOWING_DESKTOP")) {
                shown = shown || value == 1;
                ended = shown && value == 0;
            }
        };
        XSetInputFocus(display, helpId, RevertToParent, CurrentTime);
        setActive(helpId);
        QVERIFY(WaitFor([&] { return shown; }));
        XSetInputFocus(display, other, RevertToParent, CurrentTime);
        XSync(display, False);

        // The show ends: the windows come back, and the keyboard stays where the user took it.
        XMapWindow(display, Window(main.winId()));
        XMapWindow(display, helpId);
        XSync(display, False);
        setShowing(0);
        QVERIFY(WaitFor([&] { return ended && viewable(helpId); }));
        notices.heard = nullptr;
        // What the program does at the show's end, queued when it heard of it.
        QCoreApplication::processEvents();
        QVERIFY(WaitFor([&] { return forms.activationSettled(); }));
        QVERIFY2(!forms.keyboardHere(), "the program takes the keyboard as its own");
        QCOMPARE(focus(), other);
    }

    // Under each window manager: the pupil goes to another workspace. The program's windows stay
    // behind on theirs, however the window manager marks them there (metacity: minimised), and
    // the program leaves them so after at most a few rewrites; back there, the active window has
    // the keys again.
    void anotherWorkspaceIsLeftAlone_data()
    {
        ManagerRows();
    }
    void anotherWorkspaceIsLeftAlone()
    {
        QFETCH(QString, manager);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        TestProgram program;
        Desktop desktop(manager);
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        const auto desktops = [] {
            const std::vector<quint32> n = Property(Root(), "_NET_NUMBER_OF_DESKTOPS");
            return n.empty() ? 0u : n[0];
        };
        const auto shown = [] {
            const std::vector<quint32> n = Property(Root(), "_NET_CURRENT_DESKTOP");
            return n.empty() ? 0xFFFFFFFFu : n[0];
        };
        if (desktops() < 2) {
            Request(display, DefaultRootWindow(display), "_NET_NUMBER_OF_DESKTOPS",
                    {2, 0, 0, 0, 0});
            QVERIFY2(WaitFor([&] { return desktops() >= 2; }), "one workspace only");
        }
        Forms &forms = *program.forms;
        const QList<QWidget *> order{&Openers().at(QStringLiteral("CORVINALE"))(forms),
                                     &Openers().at(QStringLiteral("AIUTO"))(forms)};
        QWidget *active = order.back();
        const QByteArray unsettled = ActiveWithTheKeys(display, forms, active, order);
        QVERIFY2(unsettled.isEmpty(), unsettled);

        StateRewrites rewrites(order);
        Request(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP",
                {1, CurrentTime, 0, 0, 0});
        const auto hidden = [&] {
            for (QWidget *w : order) {
                XWindowAttributes attributes{};
                if (!XGetWindowAttributes(display, Window(w->winId()), &attributes) ||
                    attributes.map_state == IsViewable)
                    return false;
            }
            return true;
        };
        QVERIFY2(WaitFor([&] { return shown() == 1 && hidden(); }),
                 "the window manager did not go to the other workspace");
        // Three seconds without a rewrite: longer than any pause the program may take between
        // two rounds of putting its windows back.
        QVERIFY2(
            WaitFor([&] { return rewrites.sinceLast.elapsed() >= 3000; }),
            qPrintable(QStringLiteral("still rewritten after %1 rewrites").arg(rewrites.count)));
        QVERIFY2(rewrites.count <= 6 * int(order.size()),
                 qPrintable(QStringLiteral("%1 rewrites").arg(rewrites.count)));
        QCOMPARE(shown(), 1u);
        QVERIFY2(hidden(), "a window of the program came to the other workspace");

        Request(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP",
                {0, CurrentTime, 0, 0, 0});
        for (QWidget *w : order)
            QVERIFY2(WaitFor([&] { return OnTheScreen(display, w); }),
                     qPrintable(qobject_cast<Form *>(w)->formName() + " is not back" +
                                HowItStands(display, w)));
        QVERIFY(WaitFor([&] { return InOrder(order); }));
        // The window manager gives the keyboard back there as it likes (a busy openbox at times
        // to none): a window of the program that it gives it to hands it to the active one.
        const auto programActive = [&] {
            const std::vector<quint32> now = Property(Root(), "_NET_ACTIVE_WINDOW");
            for (QWidget *w : order)
                if (!now.empty() && now[0] == quint32(w->winId()))
                    return true;
            return false;
        };
        if (programActive())
            QVERIFY(WaitFor([&] { return HasTheKeys(display, active); }));
        QCOMPARE(forms.activeForm(), active);
    }

    // A message box open over the windows is put back as a window is, and keeps the keys until it
    // is answered.
    void aMessageBoxComesBackWithTheKeys_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<DesktopDoes>("what");
        QTest::newRow("metacity, minimised") << "metacity" << DesktopDoes::Minimise;
        QTest::newRow("metacity, show desktop") << "metacity" << DesktopDoes::ShowDesktop;
        QTest::newRow("xfwm4, show desktop key") << "xfwm4" << DesktopDoes::ShowDesktopKey;
        QTest::newRow("openbox, minimised") << "openbox" << DesktopDoes::Minimise;
        QTest::newRow("openbox, keyboard given to the window under the box")
            << "openbox" << DesktopDoes::FocusOnly;
        QTest::newRow("metacity, keyboard given to the window under the box")
            << "metacity" << DesktopDoes::FocusOnly;
        QTest::newRow("xfwm4, keyboard given to the window under the box")
            << "xfwm4" << DesktopDoes::FocusOnly;
    }
    void aMessageBoxComesBackWithTheKeys()
    {
        QFETCH(QString, manager);
        QFETCH(DesktopDoes, what);
        if (!WindowManager::installed(manager))
            QSKIP("this window manager is not installed");
        TestProgram program;
        Desktop desktop(manager);
        QVERIFY2(desktop.start(), "no desktop with this window manager");
        Display *display = desktop.display;
        XKeyboard &keyboard = desktop.keyboard;
        Forms &forms = *program.forms;
        Form &main = Openers().at(QStringLiteral("CORVINALE"))(forms);
        const QByteArray unsettled = ActiveWithTheKeys(display, forms, &main);
        QVERIFY2(unsettled.isEmpty(), unsettled);

        // While the box waits for its answer: the desktop does it, the box comes back with the
        // keys, and Enter answers it. A box that never comes back is closed after all, the
        // failure noted.
        QString failed;
        QTimer::singleShot(0, &main, [&] {
            QWidget *box = nullptr;
            const auto step = [&](bool ok, const char *what) {
                if (!ok && failed.isEmpty()) {
                    Window focus = 0;
                    int revert = 0;
                    XGetInputFocus(display, &focus, &revert);
                    const std::vector<quint32> active = Property(Root(), "_NET_ACTIVE_WINDOW");
                    failed = QString::fromLatin1(what) +
                             QStringLiteral(" (X focus %1, active %5, box %2, main %3, program focus %4)")
                                 .arg(focus, 0, 16)
                                 .arg(box ? box->winId() : 0, 0, 16)
                                 .arg(main.winId(), 0, 16)
                                 .arg(QGuiApplication::focusWindow()
                                          ? QGuiApplication::focusWindow()->winId()
                                          : 0,
                                      0, 16)
                                 .arg(active.empty() ? 0 : active[0], 0, 16);
                }
                return ok;
            };
            if (!step(WaitFor([&] {
                          box = QApplication::activeModalWidget();
                          return box && HasTheKeys(display, box);
                      }),
                      "the box never had the keys"))
                return;
            DesktopSeen seen;
            Reached focused(QEvent::FocusIn);
            QWidget *target = what == DesktopDoes::FocusOnly ? static_cast<QWidget *>(&main) : box;
            Do(display, keyboard, what, Window(target->winId()));
            const bool done =
                step(DesktopDid(display, keyboard, seen, focused, what, target),
                     "the window manager did not do it") &&
                step(WaitFor([&] { return OnTheScreen(display, box); }), "the box is not back") &&
                step(WaitFor([&] { return OnTheScreen(display, &main); }),
                     "the main window is not back") &&
                step(WaitFor([&] { return HasTheKeys(display, box); }), "the box has no keys") &&
                step(keyboard.press("Return"), "Enter did not reach the box");
            // The box has gone with the press: the release goes wherever the keys are then.
            keyboard.release("Return");
            if (!done && QApplication::activeModalWidget() == box)
                box->close();
        });
        const int answer = vb::MsgBox(forms, QStringLiteral("Vuoi cancellare tutto?"),
                                      vb::vbYesNo + vb::vbDefaultButton2);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(answer, int(vb::vbNo));
        QVERIFY(WaitFor([&] { return HasTheKeys(display, &main); }));
    }
};

MARELO_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
