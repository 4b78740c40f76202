// The menus of every window with menus, by the keyboard, while a screen reader listens. The toolkit
// then holds each key the program receives until the screen reader answers whether it takes it,
// and delivers it afterwards, posted anew.
//
// On X the screen reader is a real listener on a private accessibility bus (the test runs under
// tests/on-a11y-bus.sh) and the keys come from the X server through XTest. Offscreen the keys take
// the platform's own road into the toolkit, and a filter holds them and posts them again as the
// toolkit does on X beside Orca: each key event is kept from its first receiver, the window, and a
// copy of it is posted to that window when the answer comes, in the order the keys came. The copy
// carries a modifier key's own modifier either turned over, as the toolkit's bridge copies it today
// (the modifiers read after the key: the press of Alt without Alt, its release with it), or as the
// platform gave it; Alt alone, where the two differ, runs with both. On X the bridge makes its
// copies as it does.
#include "ScreenReader.h"
#include "SentenceTestSupport.h"
#include "XKeyboard.h"
#include "app/CORVINALE.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "pupils/SFONDO8X6.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// How a copy of a held key carries the modifiers.
enum class Copies {
    Turned,       // those read after the key, as the toolkit's bridge copies them today
    AsTheKeySays, // those the platform gave with the key
};

// The ways the copies are made in this run, each with the name of its rows: offscreen both, on X
// the bridge's own.
QList<std::pair<const char *, Copies>> CopyWays()
{
    if (OnX())
        return {{"the bridge's copies", Copies::Turned}};
    return {{"copies turned over", Copies::Turned},
            {"copies as the key says", Copies::AsTheKeySays}};
}

// Offscreen: the toolkit's holding of keys while a screen reader listens.
class HeldKeys : public QObject {
public:
    HeldKeys() { qApp->installEventFilter(this); }
    ~HeldKeys() override
    {
        for (const Held &h : std::as_const(held_))
            delete h.copy;
    }
    void copy(Copies way) { copies_ = way; }
    // The answer of the screen reader: every held key goes on, as a posted copy.
    void answer()
    {
        const QList<Held> all = std::exchange(held_, {});
        for (const Held &h : all) {
            if (h.to)
                QCoreApplication::postEvent(h.to, h.copy);
            else
                delete h.copy;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers =
            copies_ == Copies::Turned ? k->modifiers() : static_cast<QInputEvent *>(k)->modifiers();
        held_.append({watched, new QKeyEvent(k->type(), k->key(), modifiers, k->nativeScanCode(),
                                             k->nativeVirtualKey(), k->nativeModifiers(), k->text(),
                                             k->isAutoRepeat(), k->count())});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> to;
        QKeyEvent *copy = nullptr;
    };
    QList<Held> held_;
    Copies copies_ = Copies::Turned;
};

// The screen reader: on X a real one on the accessibility bus, offscreen the toolkit's holding
// alone. It answers when told to, after the keys of a step were all pressed, as a screen reader
// busy speaking answers late.
class Listener {
public:
    Listener()
    {
        if (OnX()) {
            reader_ = std::make_unique<ScreenReader>();
            reader_->waitBeforeAnswering(true);
        } else {
            held_ = std::make_unique<HeldKeys>();
        }
    }
    bool ok() const { return !reader_ || reader_->ok(); }
    // How the keys held from now on are copied (on X the bridge copies them as it does).
    void copy(Copies way)
    {
        if (held_)
            held_->copy(way);
    }
    // Keys the screen reader was asked about (offscreen: none counted).
    int heard() const { return reader_ ? reader_->heard() : 0; }
    QString error() const { return reader_ ? reader_->error() : QString(); }
    void answer()
    {
        if (reader_)
            reader_->answer();
        else
            held_->answer();
    }

private:
    std::unique_ptr<ScreenReader> reader_;
    std::unique_ptr<HeldKeys> held_;
};

// Where the keys went: a key event the platform gives a window is either handed on by the window
// to its widget at once, or held and posted to the window again later.
class KeyTrail : public QObject {
public:
    // In front of every other filter of the application (the toolkit's holding among them).
    void watch() { qApp->installEventFilter(this); }
    // Every key held so far came back.
    bool allBack() const { return postedAgain_ >= arrived_ - handedOn_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (watched->isWindowType()) {
            if (event->spontaneous()) {
                ++arrived_;
                arriving_ = event;
            } else {
                ++postedAgain_;
            }
        } else if (event == arriving_) {
            ++handedOn_;
            arriving_ = nullptr;
        }
        return false;
    }

private:
    int arrived_ = 0;
    int handedOn_ = 0;
    int postedAgain_ = 0;
    const QEvent *arriving_ = nullptr;
};

// The keys of the Italian keyboard these tests press: on X through XTest, offscreen on the
// platform's road (the events the X platform makes of them: Alt pressed without Alt among the
// modifiers, released with it; the letters with Alt while it is held).
class Keys {
public:
    Keys() : x_(QStringLiteral("it")) {}
    bool ok() const { return !OnX() || x_.ok(); }
    bool focus(QWidget *window) { return !OnX() || x_.focus(window->windowHandle()); }

    // Every key pressed so far reached its window, held or not.
    bool allDelivered() const { return trail_.allBack(); }

    bool press(const char *keysym) { return send(keysym, true); }
    bool release(const char *keysym) { return send(keysym, false); }
    bool tap(const char *keysym) { return press(keysym) && release(keysym); }
    // Alt with a letter, as fingers make it: Alt down, the letter down and up, Alt up.
    bool withAlt(const char *keysym)
    {
        return press("Alt_L") && press(keysym) && release(keysym) && release("Alt_L");
    }

private:
    bool send(const char *keysym, bool down)
    {
        trail_.watch();
        if (OnX())
            return down ? x_.press(keysym) : x_.release(keysym);
        const QByteArray name(keysym);
        Qt::Key key = Qt::Key_unknown;
        QString text;
        if (name == "Alt_L") {
            key = Qt::Key_Alt;
        } else if (name == "Escape") {
            key = Qt::Key_Escape;
            text = QStringLiteral("\x1b");
        } else if (name == "Down") {
            key = Qt::Key_Down;
        } else if (name.size() == 1 && name.at(0) >= 'a' && name.at(0) <= 'z') {
            key = Qt::Key(Qt::Key_A + (name.at(0) - 'a'));
            text = QString::fromLatin1(name);
        } else {
            return false;
        }
        // The modifiers held before the key, as the platform gives them.
        const Qt::KeyboardModifiers before = alt_ ? Qt::AltModifier : Qt::NoModifier;
        if (key == Qt::Key_Alt)
            alt_ = down;
        // The platform tells the application which window has the focus through its queue of
        // events (a window just activated, a menu just closed): a key waits for that.
        if (!QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 30000))
            return false;
        QWindow *window = QGuiApplication::focusWindow();
        QTest::simulateEvent(window, down, key, before, text, false);
        return true;
    }

    XKeyboard x_;
    KeyTrail trail_;
    bool alt_ = false;
};

// A window with menus, open and active with the focus on its first control, as the pupil finds
// it.
Form &Open(SentenceProgram &d, const QString &window)
{
    if (window == QLatin1String("CORVINALE")) {
        CORVINALE &main = d.forms.get<CORVINALE>();
        main.Show();
        d.settle();
        return main;
    }
    if (window == QLatin1String("FORM2"))
        return d.open();
    if (window == QLatin1String("FORM1"))
        return d.openLesson();
    // Free writing, on the first keyboard.
    return d.showFreeWriting();
}

QMenu *OpenMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

Q_DECLARE_METATYPE(Copies)

class TestScreenReaderKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<Listener> listener;

    // A key that closes the open menu: pressed, and let go once the menu has closed. On X the
    // server hands every key to the open menu: a release it handed there while the screen reader
    // still held the press would reach the program once the menu is gone, and the toolkit drops a
    // key for a window of the server's that is gone. (No window would take that release: a window
    // takes a key's release only after its press.) Offscreen the key goes to the window with the
    // keyboard, the menu's, as the platform gives it.
    bool closeMenuWith(Keys &keys, const char *keysym)
    {
        if (!OnX())
            return keys.tap(keysym);
        if (!keys.press(keysym))
            return false;
        listener->answer();
        return QTest::qWaitFor([] { return !OpenMenu(); }, 30000) && keys.release(keysym);
    }

private slots:
    void initTestCase()
    {
        listener = std::make_unique<Listener>();
        QVERIFY2(listener->ok(), qPrintable(listener->error()));
        if (!OnX())
            return;
        // The toolkit turns its accessibility on and asks the screen reader about a key.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);
        QWidget window;
        window.show();
        Keys keys;
        QVERIFY(keys.ok());
        QVERIFY(keys.focus(&window));
        QVERIFY(keys.tap("Shift_L"));
        QTRY_VERIFY_WITH_TIMEOUT(listener->heard() > 0, 30000);
        listener->answer();
    }
    void cleanupTestCase() { listener.reset(); }
    void cleanup()
    {
        // Nothing held is left for the next test, whose keys are copied as the bridge copies them.
        listener->answer();
        listener->copy(Copies::Turned);
        QCoreApplication::processEvents();
    }

    // Alt with the menu's letter opens the menu, and stays open for the next key: the item's
    // letter chooses the item.
    void theItemsLetterChoosesIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("action");
        QTest::newRow("main window, File, archive")
            << "CORVINALE" << QByteArray("f") << QByteArray("a") << "mnuFileArchivio";
        QTest::newRow("drill, View, zoom")
            << "FORM2" << QByteArray("v") << QByteArray("c") << "mnuVisualizzaZoom";
        QTest::newRow("sentences, View, zoom")
            << "FORM1" << QByteArray("v") << QByteArray("c") << "mnuVisualizzaZoomCar";
        QTest::newRow("free writing, View, zoom")
            << "FORM1b" << QByteArray("v") << QByteArray("c") << "mnuVisualizzaZoom";
    }
    void theItemsLetterChoosesIt()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, menu);
        QFETCH(QByteArray, item);
        QFETCH(QString, action);
        SentenceProgram d;
        Form &w = Open(d, window);
        Keys keys;
        QVERIFY(keys.ok());
        QVERIFY(keys.focus(&w));
        QAction *chosen = w.findChild<QAction *>(action);
        QVERIFY(chosen);
        QSignalSpy triggered(chosen, &QAction::triggered);

        QVERIFY(keys.withAlt(menu.constData()));
        listener->answer();
        QTRY_VERIFY(keys.allDelivered());
        QVERIFY(OpenMenu());
        QVERIFY(closeMenuWith(keys, item.constData()));
        listener->answer();
        QTRY_VERIFY(keys.allDelivered());
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!OpenMenu());
        if (window == QLatin1String("CORVINALE")) {
            QTRY_VERIFY(d.loaded("SFONDO8X6") && d.forms.get<SFONDO8X6>().isVisible());
        }
    }

    // Alt pressed and let go alone puts the keyboard on the menu bar, and Down opens its first
    // menu, as it does with no screen reader, however the held keys are copied.
    void altAloneLeadsToTheMenuBar_data()
    {
        QTest::addColumn<Copies>("copies");
        QTest::addColumn<QString>("window");
        for (const auto &[way, copies] : CopyWays()) {
            for (const char *w : {"CORVINALE", "FORM2", "FORM1", "FORM1b"})
                QTest::addRow("%s, %s", w, way) << copies << QString::fromLatin1(w);
        }
    }
    void altAloneLeadsToTheMenuBar()
    {
        QFETCH(Copies, copies);
        QFETCH(QString, window);
        listener->copy(copies);
        SentenceProgram d;
        Form &w = Open(d, window);
        Keys keys;
        QVERIFY(keys.ok());
        QVERIFY(keys.focus(&w));

        QVERIFY(keys.tap("Alt_L"));
        listener->answer();
        QTRY_VERIFY(keys.allDelivered());
        QVERIFY(!OpenMenu());
        QVERIFY(keys.tap("Down"));
        listener->answer();
        QTRY_VERIFY(keys.allDelivered());
        QVERIFY(OpenMenu());
        QCOMPARE(OpenMenu()->objectName(), QStringLiteral("mnuFile"));
        QVERIFY(closeMenuWith(keys, "Escape"));
        listener->answer();
        QTRY_VERIFY(keys.allDelivered());
        QVERIFY(!OpenMenu());
    }

    // Esc closes the open menu and does nothing more: the window stays, with the keyboard on the
    // control that had it, and the menu opens again by its letter.
    void escClosesOnlyTheMenu_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("menu");
        QTest::newRow("main window, File") << "CORVINALE" << QByteArray("f");
        QTest::newRow("drill, File") << "FORM2" << QByteArray("f");
        QTest::newRow("sentences, View") << "FORM1" << QByteArray("v");
        QTest::newRow("free writing, File") << "FORM1b" << QByteArray("f");
    }
    void escClosesOnlyTheMenu()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, menu);
        SentenceProgram d;
        Form &w = Open(d, window);
        Keys keys;
        QVERIFY(keys.ok());
        QVERIFY(keys.focus(&w));
        QWidget *control = QApplication::focusWidget();
        QVERIFY(control);
        QCOMPARE(control->window(), &w);

        for (int round = 0; round < 2; ++round) {
            QVERIFY(keys.withAlt(menu.constData()));
            listener->answer();
            QTRY_VERIFY(keys.allDelivered());
            QVERIFY(OpenMenu());
            QVERIFY(closeMenuWith(keys, "Escape"));
            listener->answer();
            QTRY_VERIFY(keys.allDelivered());
            QVERIFY(!OpenMenu());
        }
        d.settle();
        QCOMPARE(d.forms.activeForm(), &w);
        QVERIFY(w.isVisible());
        WaitForFocusOn(control);
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY(!d.loaded("METTIVIA"));
    }
};

MARELO_TEST_MAIN(TestScreenReaderKeys)
#include "tst_screenreaderkeys.moc"
