// The program's windows as a window manager sees them on X: what each window asks of it (which
// frame to draw, what the user may do to the window, whether it has a task bar button), and the
// start-up backdrop under a real window manager, where a click on it, or the keyboard given to it,
// leaves the window that was active in front and with the keys.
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

#include <QProcess>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>
#include <functional>
#include <map>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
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

template <class Done> bool WaitFor(Done done, int ms = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// openbox on the test's X server, from its start (once it has named itself on the root window)
// to its end.
struct WindowManager {
    QProcess process;
    bool start()
    {
        process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        return process.waitForStarted() &&
               WaitFor([] { return !Property(Root(), "_NET_SUPPORTING_WM_CHECK").empty(); });
    }
    ~WindowManager()
    {
        process.terminate();
        process.waitForFinished();
    }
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

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("window managers and their window properties are on X only");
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

    // Under openbox, with a window of the program active over the backdrop: the backdrop clicked
    // beside it, or given the keyboard by the desktop, or the window minimised through the window
    // manager (openbox offers it whatever the window asks). The window stays in front of the
    // backdrop and the next key reaches it.
    void theBackdropNeverTakesTheFrontOrTheKeys_data()
    {
        QTest::addColumn<int>("steps");  // 0 name entry, 1 main window, 2 exit confirmation
        QTest::addColumn<int>("what"); // 0 a click beside, 1 the keyboard given to the backdrop,
                                       // 2 the window minimised
        QTest::newRow("name entry, click") << 0 << 0;
        QTest::newRow("main window, click") << 1 << 0;
        QTest::newRow("exit confirmation, click") << 2 << 0;
        QTest::newRow("main window, keyboard given to the backdrop") << 1 << 1;
        QTest::newRow("name entry, minimised") << 0 << 2;
        QTest::newRow("main window, minimised") << 1 << 2;
    }
    void theBackdropNeverTakesTheFrontOrTheKeys()
    {
        QFETCH(int, steps);
        QFETCH(int, what);
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("openbox is not installed");
        TestProgram program;
        WindowManager wm;
        QVERIFY2(wm.start(), "openbox did not start");
        XKeyboard keyboard(QStringLiteral("it"));
        QVERIFY(keyboard.ok());
        Display *display = XOpenDisplay(nullptr);
        QVERIFY(display);
        const auto closeDisplay = qScopeGuard([display] { XCloseDisplay(display); });

        // The road from the start: the splash, a key, the name entry; Enter, the main window; Esc,
        // the exit confirmation.
        Forms &forms = *program.forms;
        AVVIO &backdrop = forms.get<AVVIO>();
        backdrop.Show();
        program.settle();
        QTest::keyClick(&forms.get<LOGO>(), Qt::Key_Space);
        program.settle();
        for (int k = 0; k < steps; ++k) {
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : forms.activeForm(),
                            k == 0 ? Qt::Key_Return : Qt::Key_Escape);
            program.settle();
        }
        Form *active = forms.activeForm();
        QVERIFY(active);
        QCOMPARE(active->formName(), QStringList({"LOGO2", "CORVINALE", "METTIVIA"}).at(steps));
        QVERIFY(
            WaitFor([active] { return QGuiApplication::focusWindow() == active->windowHandle(); }));

        if (what == 0) {
            Reached released(QEvent::MouseButtonRelease);
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            const QPoint beside = screen.bottomLeft() + QPoint(10, -10);
            QVERIFY(!active->frameGeometry().contains(beside));
            Click(display, beside);
            QVERIFY(WaitFor([&] { return released.windows.contains(backdrop.windowHandle()); }));
        } else if (what == 1) {
            Reached focused(QEvent::FocusIn);
            XSetInputFocus(display, Window(backdrop.winId()), RevertToParent, CurrentTime);
            XSync(display, False);
            QVERIFY(WaitFor([&] { return focused.windows.contains(backdrop.windowHandle()); }));
        } else {
            Reached changed(QEvent::WindowStateChange);
            QVERIFY(XIconifyWindow(display, Window(active->winId()), DefaultScreen(display)));
            XSync(display, False);
            QVERIFY(WaitFor([&] { return changed.windows.contains(active->windowHandle()); }));
            // Back on the screen: mapped again by the window manager, not only in the toolkit.
            QVERIFY(WaitFor([&] {
                XWindowAttributes attributes{};
                return !(active->windowState() & Qt::WindowMinimized) &&
                       XGetWindowAttributes(display, Window(active->winId()), &attributes) &&
                       attributes.map_state == IsViewable;
            }));
        }
        program.settle();

        // The window has the keyboard and stands in front of the backdrop, or has them back.
        QCOMPARE(forms.activeForm(), active);
        QVERIFY(WaitFor([&] { return QGuiApplication::focusWindow() == active->windowHandle(); }));
        QVERIFY(WaitFor([&] {
            return StackingPlace(xcb_window_t(active->winId())) >
                   StackingPlace(xcb_window_t(backdrop.winId()));
        }));
        Reached pressed(QEvent::KeyPress);
        QVERIFY(keyboard.press("Shift_L"));
        QVERIFY(keyboard.release("Shift_L"));
        QCOMPARE(pressed.windows, QList<QWindow *>{active->windowHandle()});
    }
};

MARELO_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
