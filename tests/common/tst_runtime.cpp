// The window runtime on real windows: loading at first touch, change events inside the write,
// activation after the showing handler, hiding, unloading, keys, pointer and message boxes.
#include "TestSupport.h"
#include "XKeyboard.h"
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/MsgBox.h"
#include "common/TextBox.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>

// Every window's handlers and the tests themselves append to this one log, which init clears
// before each test; window entries start with the form name.
static QStringList events;

class TestWindow : public Form {
public:
    // Both subclasses pass true for preview, and the key tests below expect the window's key
    // handlers to log a key before the text box acts on it.
    TestWindow(Forms &forms, const char *name, bool preview)
        : Form(forms, QString::fromLatin1(name),
               FormStyle{3000, 2000, QString::fromLatin1(name), true, true, preview, false, 0x00FFFFFF})
    {
        lblA = new Label(this, QStringLiteral("lblA"));
        // Logging the caption inside Change lets a test see exactly where in the writer's
        // statements the handler ran.
        lblA->Change = [this] { log(QStringLiteral("Change ") + lblA->Caption()); };
        txtB = new TextBox(this, QStringLiteral("txtB"));
        txtB->place(100, 600, 2000, 400);
        txtB->Change = [this] { log(QStringLiteral("txtB Change ") + txtB->Text()); };
        // The box's KeyUp logs separately from the window's, so a test can tell the release
        // reaching the box from the one reaching the window.
        txtB->KeyUp = [this](QKeyEvent *e) {
            log(QStringLiteral("txtB KeyUp %1").arg(e->key()));
            return false;
        };
    }
    void log(const QString &what) { events << formName() + QLatin1Char(' ') + what; }
    void Form_Load() override { log(QStringLiteral("Load")); }
    void Form_Activate() override { log(QStringLiteral("Activate")); }
    void Form_Deactivate() override { log(QStringLiteral("Deactivate")); }
    // The stored setting is how tests see that the unload handler ran to completion, and whether
    // storing is still allowed during the exit.
    void Form_Unload() override
    {
        log(QStringLiteral("Unload"));
        SaveSetting(formName(), QStringLiteral("stored"), QStringLiteral("yes"));
    }
    bool Form_KeyDown(QKeyEvent *e) override
    {
        log(QStringLiteral("KeyDown %1").arg(e->key()));
        // onEscape is empty unless a test sets it, so Escape normally only logs.
        if (e->key() == Qt::Key_Escape && onEscape)
            onEscape();
        // Only F5 returns true; the preview test uses it as the key the window takes for itself,
        // leaving the box's text unchanged.
        return e->key() == Qt::Key_F5;
    }
    bool Form_KeyUp(QKeyEvent *e) override
    {
        log(QStringLiteral("KeyUp %1").arg(e->key()));
        return false;
    }
    void Form_KeyPress(int &ascii) override
    {
        // Lower-case letters become upper case by subtracting 32, for example 'm' (109) becomes
        // 'M' (77), which is why typing M gives "M" in the box.
        if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;
    }

    Label *lblA;
    TextBox *txtB;
    // Set per test to act on Escape from inside the window's own key handler.
    std::function<void()> onEscape;
};

class WinA : public TestWindow {
public:
    // This name is the one the tests pass as a string to find, isLoaded, Unload and stored.
    static constexpr const char *FormName = "WINA";
    explicit WinA(Forms &f) : TestWindow(f, FormName, true) {}
};
class WinB : public TestWindow {
public:
    static constexpr const char *FormName = "WINB";
    explicit WinB(Forms &f) : TestWindow(f, FormName, true) {}
};

// A window with menus, made as the program's windows with menus are: the bar first, then the
// controls in the area beneath it.
class WinMenus : public Form {
public:
    static constexpr const char *FormName = "WINMENUS";
    explicit WinMenus(Forms &f)
        : Form(f, QString::fromLatin1(FormName),
               FormStyle{3000, 2000, QString::fromLatin1(FormName)})
    {
        // The menu bar is made before any control, and the text box goes into client(), the area
        // below the bar.
        QMenu *file = MenuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Esci"));
        txtB = new TextBox(client(), QStringLiteral("txtB"));
        txtB->place(100, 600, 2000, 400);
    }
    TextBox *txtB;
};

// The Enter key as the pupil presses it: on an X server through the server itself (XTest), into
// whichever window the server gives the keyboard; offscreen straight to the focused widget.
class EnterKey {
public:
    EnterKey() : x_(QStringLiteral("it")) {}
    // Without a working X keyboard the offscreen platform is the only fallback, since there keys
    // can be delivered straight to the focused widget.
    bool usable() const { return x_.ok() || QGuiApplication::platformName() == "offscreen"; }
    // The keyboard given to a window, as the desktop gives it to a window just opened or clicked.
    bool focus(QWidget *window)
    {
        // One timer serves both waits, so the whole focusing takes at most about 30 seconds.
        QElapsedTimer waited;
        waited.start();
        auto waitFor = [&waited](auto done) {
            while (!done() && waited.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            // done() is checked once more so a condition met just at the timeout still counts as
            // success.
            return done();
        };
        // Without X the window is activated through Qt, and success means Qt reports it as the
        // active window.
        if (!x_.ok()) {
            window->activateWindow();
            return waitFor([window] { return QApplication::activeWindow() == window; });
        }
        // The server gives the keyboard only to a window it shows.
        return waitFor([window] {
                   // The native window handle exists only once the widget has been created
                   // natively, hence the null check before isExposed.
                   return window->windowHandle() && window->windowHandle()->isExposed();
               }) &&
               x_.focus(window->windowHandle());
    }
    bool press() { return send(true); }
    bool release() { return send(false); }

private:
    bool send(bool down)
    {
        if (x_.ok())
            return down ? x_.press("Return") : x_.release("Return");
        // Offscreen the key goes to whatever widget has focus; with none it returns false, so the
        // caller's check fails instead of typing nowhere.
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return false;
        if (down)
            QTest::keyPress(focus, Qt::Key_Return);
        else
            QTest::keyRelease(focus, Qt::Key_Return);
        return true;
    }
    XKeyboard x_;
};

class TestRuntime : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so no test sees another's events.
    void init() { events.clear(); }

    // Writing a control of a window not yet loaded loads it, and its Change runs inside the write,
    // before the writer's next statement; Show itself does not activate, and Activate is logged
    // only once events are processed.
    void writingAnUnloadedWindowLoadsItThenRunsChangeBeforeTheWriterGoesOn()
    {
        TestProgram p;
        p.forms->get<WinA>().lblA->setCaption(QStringLiteral("3"));
        events << QStringLiteral("writer next statement");
        p.forms->get<WinA>().Show();
        events << QStringLiteral("writer after Show");
        QCOMPARE(events, (QStringList{"WINA Load", "WINA Change 3", "writer next statement",
                                      "writer after Show"}));
        p.settle();
        QCOMPARE(events.last(), QStringLiteral("WINA Activate"));
        QCOMPARE(p.forms->activeForm(), p.forms->find("WINA"));
    }

    // A read also loads the window, with design values such as the empty caption, but leaves it
    // hidden.
    void readingLoadsToo()
    {
        TestProgram p;
        QVERIFY(!p.forms->isLoaded("WINA"));
        QCOMPARE(p.forms->get<WinA>().lblA->Caption(), QString());
        QCOMPARE(events, QStringList{"WINA Load"});
        QVERIFY(p.forms->isLoaded("WINA"));
        QVERIFY(!p.forms->get<WinA>().isVisible());
    }

    // A window that was never loaded gets no Load or Unload, and nothing is stored for it.
    void unloadingAWindowThatIsNotLoadedDoesNothing()
    {
        TestProgram p;
        p.forms->Unload("WINA");
        QVERIFY(events.isEmpty());
        QVERIFY(!p.forms->isLoaded("WINA"));
        QCOMPARE(p.stored("WINA", "stored"), QString());
    }

    // The second Unload finds the window already unloaded and logs nothing; the next get loads it
    // anew, so the caption written before is gone and Load is counted twice.
    void unloadRunsItsHandlerOnceAndTheNextTouchStartsFromDesign()
    {
        TestProgram p;
        p.forms->get<WinA>().lblA->setCaption("kept?");
        p.forms->Unload("WINA");
        p.forms->Unload("WINA");
        QCOMPARE(events.count("WINA Unload"), 1);
        QCOMPARE(p.stored("WINA", "stored"), QStringLiteral("yes"));
        QCOMPARE(p.forms->get<WinA>().lblA->Caption(), QString());
        QCOMPARE(events.count("WINA Load"), 2);
    }

    // Hiding keeps the window loaded with its values; showing it again activates it a second time
    // without a second Load.
    void aHiddenWindowKeepsItsValuesAndIsNotLoadedAgain()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        a.Show();
        a.lblA->setCaption("kept");
        a.txtB->setText("text");
        p.settle();
        a.setVisible(false);
        p.settle();
        QVERIFY(p.forms->isLoaded("WINA"));
        p.forms->get<WinA>().Show();
        p.settle();
        QCOMPARE(p.forms->get<WinA>().lblA->Caption(), QStringLiteral("kept"));
        QCOMPARE(p.forms->get<WinA>().txtB->Text(), QStringLiteral("text"));
        QCOMPARE(events.count("WINA Load"), 1);
        QCOMPARE(events.count("WINA Activate"), 2);
    }

    // Hiding the top window logs its Deactivate and then the Activate of the window beneath.
    void activationPassesToTheWindowBeneath()
    {
        TestProgram p;
        p.forms->get<WinA>().Show();
        p.settle();
        p.forms->get<WinB>().Show();
        p.settle();
        QCOMPARE(p.forms->activeForm()->formName(), QStringLiteral("WINB"));
        events.clear();
        p.forms->get<WinB>().setVisible(false);
        p.settle();
        QCOMPARE(events, (QStringList{"WINB Deactivate", "WINA Activate"}));
        p.forms->get<WinB>().Show();
        p.settle();
        events.clear();
        // Unloading the active window logs only Unload before the window beneath is activated,
        // with no Deactivate in between.
        p.forms->Unload("WINB");
        p.settle();
        QCOMPARE(events, (QStringList{"WINB Unload", "WINA Activate"}));
    }

    // WINA is disabled before WINB covers it, so when WINB hides no window becomes active;
    // enabling WINA afterwards activates it.
    void aDisabledWindowIsNotActivated()
    {
        TestProgram p;
        p.forms->get<WinA>().Show();
        p.forms->get<WinA>().setEnabled(false);
        p.forms->get<WinB>().Show();
        p.settle();
        events.clear();
        p.forms->get<WinB>().setVisible(false);
        p.settle();
        QCOMPARE(p.forms->activeForm(), nullptr);
        QVERIFY(!events.contains("WINA Activate"));
        p.forms->get<WinA>().setEnabled(true);
        p.settle();
        QCOMPARE(events.last(), QStringLiteral("WINA Activate"));
    }

    void clickingAWindowBeneathActivatesIt()
    {
        TestProgram p;
        p.forms->get<WinA>().Show();
        p.forms->get<WinB>().Show();
        p.settle();
        events.clear();
        // A click at (5, 5) inside the window beneath moves activation to it, and WINB's
        // Deactivate comes first.
        QTest::mouseClick(&p.forms->get<WinA>(), Qt::LeftButton, {}, QPoint(5, 5));
        p.settle();
        QCOMPARE(p.forms->activeForm()->formName(), QStringLiteral("WINA"));
        QVERIFY(events.indexOf("WINB Deactivate") < events.indexOf("WINA Activate"));
    }

    // Change is not skipped when the value written equals the current one: two equal writes give
    // two events.
    void everyWriteRunsTheChangeHandlerAlsoWithTheSameValue()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        events.clear();
        a.lblA->setCaption("x");
        a.lblA->setCaption("x");
        a.txtB->setText("y");
        a.txtB->setText("y");
        QCOMPARE(events, (QStringList{"WINA Change x", "WINA Change x", "WINA txtB Change y",
                                      "WINA txtB Change y"}));
    }

    // A write made inside a Change handler runs the other window's Change at once, between the
    // outer handler's two log lines.
    void changeHandlersNest()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        WinB &b = p.forms->get<WinB>();
        a.lblA->Change = [&] {
            events << "A outer begin";
            b.lblA->setCaption("inner");
            events << "A outer end";
        };
        events.clear();
        a.lblA->setCaption("go");
        QCOMPARE(events, (QStringList{"A outer begin", "WINB Change inner", "A outer end"}));
    }

    // The handler writes through its kept reference after the unload, not through forms->get, so
    // WINA is not loaded again, yet that write still runs Change and logs it.
    void aHandlerMayUnloadItsOwnWindowAndGoOn()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        a.Show();
        p.settle();
        a.onEscape = [&] {
            p.forms->Unload(&a);
            a.lblA->setCaption("after unload");
        };
        QTest::keyClick(a.txtB, Qt::Key_Escape);
        QVERIFY(!p.forms->isLoaded("WINA"));
        QCOMPARE(events.count("WINA Unload"), 1);
        QVERIFY(events.contains("WINA Change after unload"));
    }

    void keyPreviewSeesKeysFirstAndMayChangeOrConsumeThem()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        a.Show();
        p.settle();
        a.txtB->setFocus();
        events.clear();
        // The window logs KeyDown before the box handles the key, and its KeyPress turns the typed
        // 'm' into "M".
        QTest::keyClick(a.txtB, Qt::Key_M, Qt::NoModifier);
        QCOMPARE(a.txtB->Text(), QStringLiteral("M"));
        QCOMPARE(events.first(), QStringLiteral("WINA KeyDown %1").arg(int(Qt::Key_M)));
        // Typing runs Change after the character entered the box and before the key's release.
        const int change = events.indexOf("WINA txtB Change M");
        const int up = events.indexOf(QStringLiteral("WINA txtB KeyUp %1").arg(int(Qt::Key_M)));
        // The box's Change for "M" must come before its KeyUp, so change must be found and up must
        // be later.
        QVERIFY(change >= 0 && up > change);
        // F5 is taken by the window's KeyDown, so the text stays "M".
        QTest::keyClick(a.txtB, Qt::Key_F5);
        QCOMPARE(a.txtB->Text(), QStringLiteral("M"));
    }

    void aKeyReleaseActsOnlyInTheWindowThatHadThePress()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        WinB &b = p.forms->get<WinB>();
        a.Show();
        b.Show();
        p.settle();
        // Escape pressed in WINB hides WINB, so activation passes to WINA while the key is still
        // down.
        b.onEscape = [&] { b.setVisible(false); };
        QTest::keyPress(b.txtB, Qt::Key_Escape);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &a);
        events.clear();
        // The release arriving in WINA belongs to a press WINA never had, so no handler of WINA
        // may see it.
        QTest::keyRelease(a.txtB, Qt::Key_Escape);
        QVERIFY2(events.isEmpty(), qPrintable(events.join(", ")));
        // A full click inside WINA still reaches its KeyUp, so only the stray release is dropped.
        QTest::keyClick(a.txtB, Qt::Key_Escape);
        QVERIFY(events.contains(QStringLiteral("WINA KeyUp %1").arg(int(Qt::Key_Escape))));
    }

    // Enter on a button opens a box; Enter, pressed again, closes the box at its press, and is
    // let go in the window beneath: that release is no release of the Enter that opened the box.
    // The window had lost the keyboard to the box meanwhile, and forgot the key it had.
    void aKeyLetGoAfterTheWindowLostTheKeyboardIsNotItsRelease()
    {
        TestProgram p;
        EnterKey enter;
        // Without an X keyboard or the offscreen platform the test fails here rather than pass
        // without pressing anything.
        QVERIFY2(enter.usable(), "no keyboard of the X server to press");
        WinA &a = p.forms->get<WinA>();
        auto *button = new CommandButton(&a, QStringLiteral("cmdBox"), QStringLiteral("Box"));
        button->place(100, 100, 1500, 400);
        int boxes = 0;
        bool boxKeys = false;
        button->Click = [&] {
            ++boxes;
            // In the box: the first Enter let go there, then Enter pressed again closes it.
            QTimer::singleShot(0, &a, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                // The release is that of the Enter which clicked the button; the press that
                // follows answers the box, which closes at that press.
                boxKeys = box && enter.focus(box) && enter.release() && enter.press();
            });
            vb::MsgBox(*p.forms, QStringLiteral("Box"), vb::vbOKOnly);
        };
        a.Show();
        p.settle();
        button->setFocus();
        QVERIFY(enter.focus(&a));
        QVERIFY(enter.press());
        // boxKeys is true only if the box was found, took the keyboard, and both key events were
        // sent.
        QVERIFY(boxKeys);
        QCOMPARE(boxes, 1);
        // The box is closed while Enter is still held down.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        p.settle();
        WaitForFocusOn(button);
        QCOMPARE(QGuiApplication::focusWindow(), a.windowHandle());
        QCOMPARE(QApplication::focusWidget(), button);
        events.clear();
        // Enter is now let go in WINA; it was pressed in the box, so WINA logs nothing and the
        // button is not clicked a second time.
        QVERIFY(enter.release());
        QVERIFY2(events.isEmpty(), qPrintable(events.join(", ")));
        QCOMPARE(boxes, 1);
        // A key both pressed and let go in the window is still released there.
        a.txtB->setFocus();
        // Pressed and let go both in WINA, the key's release is logged as WINA's KeyUp.
        QVERIFY(enter.press());
        QVERIFY(enter.release());
        QVERIFY2(events.contains(QStringLiteral("WINA KeyUp %1").arg(int(Qt::Key_Return))),
                 qPrintable(events.join(", ")));
    }

    // A window hidden while a key is down in it keeps nothing of that key: shown again, the key's
    // release (after it was pressed and let go elsewhere) does not reach it.
    void aHiddenWindowForgetsTheKeysHeldInIt()
    {
        TestProgram p;
        WinA &a = p.forms->get<WinA>();
        a.Show();
        p.settle();
        a.txtB->setFocus();
        // F5 goes down while WINA has the key and stays down while the window is hidden and shown
        // again.
        QTest::keyPress(a.txtB, Qt::Key_F5);
        a.setVisible(false);
        p.settle();
        a.Show();
        p.settle();
        events.clear();
        // The release of that F5 after the window came back must not be taken as its release.
        QTest::keyRelease(a.txtB, Qt::Key_F5);
        QVERIFY2(events.isEmpty(), qPrintable(events.join(", ")));
    }

    // The program ends with a window with menus open and the keyboard on one of its controls.
    // Destroying the window closes it, and the keyboard leaves it after the window's own part is
    // gone: nothing of the window may answer that, so nothing of it watches the keyboard then.
    // (What answered read the window's part that was gone, without showing it: only the build
    // with the sanitizers, `bash scripts/marelo.sh sanitize`, shows that read itself.)
    void aWindowWithMenusEndsWithTheKeyboardInIt()
    {
        TestProgram p;
        WinMenus &w = p.forms->get<WinMenus>();
        w.Show();
        p.settle();
        w.txtB->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.txtB);
        // QPointer turns null once its object is destroyed, which is how the test sees the window
        // and its bar go.
        QPointer<Form> window(&w);
        QPointer<QMenuBar> bar(w.MenuBar());
        // When the keyboard leaves the window, whether its menu bar still watches the keyboard.
        bool leftBesideTheBar = false, stillWatched = false;
        QObject watch;
        // The watch object is the context, so this connection ends with it; the lambda acts only
        // when focus moves to no widget while the menu bar object still exists.
        connect(qApp, &QApplication::focusChanged, &watch, [&](QWidget *, QWidget *now) {
            if (now || !bar)
                return;
            leftBesideTheBar = true;
            // disconnect returns true only if the bar still had a connection to focusChanged,
            // meaning it was still watching the keyboard at that moment.
            stillWatched |=
                QObject::disconnect(qApp, &QApplication::focusChanged, bar.data(), nullptr);
        });
        // Resetting the forms destroys every window, which is what moves the keyboard away from
        // the text box.
        p.forms.reset();
        QVERIFY(!window);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QVERIFY(leftBesideTheBar);
        QVERIFY2(!stillWatched, "the menu bar of a window being destroyed watched the keyboard");
    }

    // After beginExit, a window loaded before the exit still stores when unloaded, while WINB,
    // loaded first during the exit, stores nothing.
    void aWindowLoadedAgainDuringTheExitStoresNothing()
    {
        TestProgram p;
        p.forms->get<WinA>();
        p.forms->beginExit();
        p.forms->Unload("WINA");
        QCOMPARE(p.stored("WINA", "stored"), QStringLiteral("yes"));
        p.forms->get<WinB>();
        p.forms->Unload("WINB");
        QCOMPARE(p.stored("WINB", "stored"), QString());
        // endProgram must end the program once and unload every window, including WINB loaded
        // again during the exit.
        p.forms->get<WinB>();
        p.forms->endProgram();
        QCOMPARE(p.ended, 1);
        QVERIFY(p.forms->loadedNames().isEmpty());
    }

    void theBusyPointerHasTwoValuesAndNoStack()
    {
        TestProgram p;
        // Setting 11 twice and then 99 once removes the wait cursor: one other value undoes any
        // number of 11s, so nothing is stacked.
        p.forms->setMousePointer(11);
        p.forms->setMousePointer(11);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        p.forms->setMousePointer(99);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    void messageBoxes_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("result");
        // The flags add up as the row names say, for example 308 is 4 (yes/no) + 48 (exclamation)
        // + 256 (second button default), and the last row spells its sum out.
        QTest::newRow("yes/no, No default, exclamation: Yes")
            << 308 << "ATTENZIONE!" << "Sì" << QStringList{"Sì", "No"} << "No"
            << int(QMessageBox::Warning) << int(vb::vbYes);
        // "<Enter>" answers with the Enter key, so the default button, here No, decides the
        // result.
        QTest::newRow("yes/no, No default: Enter answers No")
            << 308 << "ATTENZIONE!" << "<Enter>" << QStringList{"Sì", "No"} << "No"
            << int(QMessageBox::Warning) << int(vb::vbNo);
        QTest::newRow("OK, critical, no title shows the program's name")
            << 16 << "<none>" << "OK" << QStringList{"OK"} << "OK" << int(QMessageBox::Critical)
            << int(vb::vbOK);
        QTest::newRow("OK, exclamation, an empty title stays empty")
            << 48 << "" << "OK" << QStringList{"OK"} << "OK" << int(QMessageBox::Warning)
            << int(vb::vbOK);
        QTest::newRow("yes/no/cancel, third default")
            << (3 + 32 + 512) << "T" << "Annulla" << QStringList{"Sì", "No", "Annulla"}
            << "Annulla" << int(QMessageBox::Question) << int(vb::vbCancel);
    }
    void messageBoxes()
    {
        QFETCH(int, flags);
        QFETCH(QString, title);
        QFETCH(QString, answer);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(int, icon);
        QFETCH(int, result);
        TestProgram p;
        p.forms->get<WinA>().Show();
        p.settle();
        MessageBoxAnswer box;
        // The answer is armed before MsgBox is called, since MsgBox returns only once the box has
        // been answered.
        box.arm(answer);
        // "<none>": no title given at all.
        const bool titled = title != QLatin1String("<none>");
        const int got = titled ? vb::MsgBox(*p.forms, "Domanda\n\nRiga", flags, title)
                               : vb::MsgBox(*p.forms, "Domanda\n\nRiga", flags);
        QVERIFY(box.seen);
        QCOMPARE(got, result);
        QCOMPARE(box.text, QStringLiteral("Domanda\n\nRiga"));
        // With no title the box shows "Marelo"; a given title, even an empty one, is kept as
        // given.
        QCOMPARE(box.title, titled ? title : QStringLiteral("Marelo"));
        // An empty title bar stays empty: the desktop would otherwise show the program's name.
        QCOMPARE(box.desktopTitle, box.title.isEmpty() ? QStringLiteral(" ") : box.title);
        QCOMPARE(box.defaultButton, defaultButton);
        QCOMPARE(int(box.icon), icon);
        // Both lists are sorted so only which buttons appear is compared, not their order.
        QStringList shown = box.buttons;
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
    }

    void twipsAndColours()
    {
        // One pixel is 15 twips: 105 / 15 = 7 and 9570 / 15 = 638.
        QCOMPARE(vb::Twips(15), 1);
        QCOMPARE(vb::Twips(105), 7);
        QCOMPARE(vb::Twips(9570), 638);
        // Values are rounded to the nearest pixel: 113 / 15 is about 7.53 and gives 8, while 4305,
        // 9375 and 2130 divide to 287, 625 and 142.
        QCOMPARE(vb::TwipsRect(113, 4305, 9375, 2130), QRect(8, 287, 625, 142));
        // The colour value holds red in its lowest byte, then green, then blue, so 0x00C00000 is
        // pure blue and 0x0080C0FF is (0xFF, 0xC0, 0x80).
        QCOMPARE(vb::Color(0x00C00000), QColor(0, 0, 0xC0));
        QCOMPARE(vb::Color(0x000000C0), QColor(0xC0, 0, 0));
        QCOMPARE(vb::Color(0x0080C0FF), QColor(0xFF, 0xC0, 0x80));
        // ColorValue packs a colour back into the same order, with red 0x12 in the lowest byte.
        QCOMPARE(vb::ColorValue(QColor(0x12, 0x34, 0x56)), quint32(0x00563412));
    }
};

MARELO_TEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
