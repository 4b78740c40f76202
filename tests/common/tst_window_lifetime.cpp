// A window opened and closed again leaves nothing of itself behind: no object of it, no connection
// or timer made for it on something that lives on, no top-level widget. Every QObject of the
// process is counted (by class and name) through the toolkit's object hooks, after one opening
// that loads what lives on anyway (the archive window that plays the sounds, the main window that
// holds the switches), and again after several more openings.
//
// And on X, what the program heard of a window from the desktop before the window was unloaded
// does not reach the window once it is gone.
#include "LiveObjects.h"
#include "TestSupport.h"
#include "common/WindowManagerHints.h"
#include "exercises/TASTIERA.h"
#include "help/AIUTO.h"
#include "help/GUIDA.h"
#include "help/INFORMAZIONISU.h"
#include "lessons/LEZIONI.h"
#include "records/STATISTICHE.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <functional>
#include <map>
#include <vector>

#include <xcb/xcb.h>

namespace {

const std::map<QString, Opener> &Openers()
{
    static const std::map<QString, Opener> openers{
        {QStringLiteral("GUIDA"), OpenerOf<GUIDA>()},
        {QStringLiteral("LEZIONI"), OpenerOf<LEZIONI>()},
        {QStringLiteral("AIUTO"), OpenerOf<AIUTO>()},
        {QStringLiteral("INFORMAZIONISU"), OpenerOf<INFORMAZIONISU>()},
        {QStringLiteral("STATISTICHE"), OpenerOf<STATISTICHE>()},
        {QStringLiteral("TASTIERA"), OpenerOf<TASTIERA>()},
    };
    return openers;
}

// Runs what the closing left queued: the activation that follows it and the deferred deletions.
void RunOut(TestProgram &program)
{
    program.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

xcb_connection_t *Connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Unloads a window the moment the X server's notice of a change of one of its properties has been
// read, and deletes it as the return to the event loop would: after whatever the program did on
// reading the notice, before anything it queued then has run. Installed before the program, so
// that the program reads each notice first.
class UnloadOnNotice : public QAbstractNativeEventFilter {
public:
    Forms *forms = nullptr;
    QPointer<Form> window;
    xcb_window_t id = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    bool seen = false;

    UnloadOnNotice() { qApp->installNativeEventFilter(this); }
    ~UnloadOnNotice() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (seen || !window || notify->window != id || notify->atom != property)
            return false;
        seen = true;
        forms->Unload(window);
        QCoreApplication::sendPostedEvents(window, QEvent::DeferredDelete);
        return false;
    }
};

// Where the nameless plain widgets stand (a leftover one says little by its class alone): each
// with the chain of its parents, and whether it is a window of its own.
QString PlainWidgets()
{
    QStringList found;
    for (QWidget *w : QApplication::allWidgets()) {
        if (qstrcmp(w->metaObject()->className(), "QWidget") != 0 || !w->objectName().isEmpty())
            continue;
        QStringList chain;
        for (QObject *o = w->parent(); o; o = o->parent())
            chain << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') +
                         o->objectName();
        found << QStringLiteral("[%1%2%3]")
                     .arg(chain.isEmpty() ? QStringLiteral("no parent") : chain.join(QStringLiteral(" < ")))
                     .arg(w->isWindow() ? QStringLiteral(", a window") : QString())
                     .arg(w->windowHandle() ? QStringLiteral(", native") : QString());
    }
    return found.join(QLatin1Char(' '));
}

QString Listed(const LiveObjects::Census &census)
{
    QStringList lines;
    for (auto it = census.cbegin(); it != census.cend(); ++it)
        lines << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
    return lines.join(QStringLiteral(", "));
}

} // namespace

class TestWindowLifetime : public QObject {
    Q_OBJECT
    LiveObjects live;

private slots:
    void initTestCase() { QVERIFY2(LiveObjects::available(), "the toolkit has no object hooks"); }

    void aClosedWindowLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("window");
        for (const auto &[name, open] : Openers())
            QTest::newRow(qPrintable(name)) << name;
    }
    void aClosedWindowLeavesNothingBehind()
    {
        QFETCH(QString, window);
        const Opener &open = Openers().at(window);
        TestProgram program;
        Forms &forms = *program.forms;

        auto openAndClose = [&] {
            Form &f = open(forms);
            QCOMPARE(f.formName(), window);
            program.settle();
            QVERIFY(f.isVisible());
            forms.Unload(window);
            RunOut(program);
            QVERIFY(!forms.isLoaded(window));
        };
        openAndClose();
        const LiveObjects::Census before = live.census();
        const int topLevels = LiveObjects::topLevelWidgets();
        // A window's objects in a count show up as soon as it is loaded.
        open(forms);
        program.settle();
        QVERIFY(!LiveObjects::grown(before, live.census()).isEmpty());
        forms.Unload(window);
        RunOut(program);

        constexpr int Openings = 4;
        for (int i = 0; i < Openings; ++i)
            openAndClose();
        // What is on its way out goes first: on X each opening starts the runtime's wait for the
        // desktop to activate the window (up to 300 ms), a timer that runs out after the
        // activation it waited for and then deletes itself.
        LiveObjects::Census left;
        QTRY_VERIFY2_WITH_TIMEOUT((left = LiveObjects::grown(before, live.census())).isEmpty(),
                                  qPrintable(QStringLiteral("left behind: ") + Listed(left) +
                                             QStringLiteral("; plain widgets: ") + PlainWidgets()),
                                  30000);
        QTRY_COMPARE(LiveObjects::topLevelWidgets(), topLevels);
    }

    // The window manager tells the frame it drew around a window, or changes a window's state, and
    // the window is unloaded before the program has dealt with what it heard. The program goes on,
    // and the window beneath is the active one again.
    void aNoticeOfTheDesktopOutlivesNoWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("property");
        QTest::newRow("help, frame told") << "AIUTO" << QByteArray("_NET_FRAME_EXTENTS");
        QTest::newRow("lesson choice, frame told") << "LEZIONI" << QByteArray("_NET_FRAME_EXTENTS");
        QTest::newRow("help, minimised") << "AIUTO" << QByteArray("_NET_WM_STATE");
    }
    void aNoticeOfTheDesktopOutlivesNoWindow()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, property);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the desktop's notices are on X only");
        UnloadOnNotice unload;
        TestProgram program;
        Forms &forms = *program.forms;
        Form &beneath = forms.get<GUIDA>();
        beneath.Show();
        Form &form = Openers().at(window)(forms);
        program.settle();
        QCOMPARE(forms.activeForm(), &form);

        // Written as a window manager writes it, on the window the pupil is about to leave: the
        // frame (left, right, top, bottom), or the state of a minimised window.
        unload.forms = &forms;
        unload.window = &form;
        unload.id = xcb_window_t(form.winId());
        unload.property = NamedAtom(property.constData());
        const bool state = property == "_NET_WM_STATE";
        const std::vector<quint32> values =
            state ? std::vector<quint32>{NamedAtom("_NET_WM_STATE_HIDDEN")}
                  : std::vector<quint32>{4, 4, 24, 4};
        xcb_connection_t *c = Connection();
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, unload.id, unload.property,
                            state ? xcb_atom_t(XCB_ATOM_ATOM) : xcb_atom_t(XCB_ATOM_CARDINAL), 32,
                            quint32(values.size()), values.data());
        xcb_flush(c);
        QTRY_VERIFY2_WITH_TIMEOUT(unload.seen, "the notice never came", 30000);
        QVERIFY(unload.window.isNull());

        // What the program queued on hearing it runs now.
        RunOut(program);
        QVERIFY(!forms.isLoaded(window));
        QTRY_VERIFY_WITH_TIMEOUT(forms.activeForm() == &beneath && forms.activationSettled(),
                                 30000);
    }
};

MARELO_TEST_MAIN(TestWindowLifetime)
#include "tst_window_lifetime.moc"
