// The program's first steps on real windows: the backdrop shows the splash and steps back, the
// splash plays the start sound (which loads the archive with the ten names), lights its seven
// lamps one at a time and hands over to the name entry at the ninth count or at a typed key.
// The splash counts in its own time: the tests watch it from the moment it shows, so that they see
// every count and give their keys just after one, however busy the machine is.
#include "TestSupport.h"
#include "app/AVVIO.h"
#include "app/LOGO.h"
#include "app/LOGO2.h"
#include "pupils/SFONDO8X6.h"

#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <optional>
#include <utility>

namespace {

// How long a test waits for what the splash does in its own time: its counts come every half
// second, later on a busy machine.
constexpr int CountsDeadlineMs = 30000;

// Watches the splash from the moment it shows, before its first count can come: what the splash
// shows at each count, and a key given to it just after a count, when no count is due, however
// busy the machine is.
class SplashWatch : public QObject {
public:
    // What the splash shows just after a count (or as it shows, before any).
    struct Seen {
        QString counter; // lblLogo1
        int lit = -1;    // the lamp lit, by its place in the order
        QString litName;
        bool counting = true;   // the count timer runs
        bool nameEntry = false; // the name entry is loaded
        int pointer = 0;        // the screen's pointer
    };

    explicit SplashWatch(TestProgram &p) : p_(p) { qApp->installEventFilter(this); }
    ~SplashWatch() override { qApp->removeEventFilter(this); }

    QPointer<LOGO> logo;
    Seen atShow;
    QList<Seen> counts;
    // The counter as the name entry showed: the hand-over.
    QString counterAtHandOver;
    // The key: the counter when it came, what the splash showed once it was handled.
    QString counterAtKey;
    std::optional<Seen> afterKey;

    // The key, given to the splash just after the count that writes `counter` into it, or just
    // after its next count.
    void keyAfterCount(std::function<void(LOGO &)> key, const QString &counter = QString())
    {
        key_ = std::move(key);
        keyCounter_ = counter;
    }

    bool waitForCounts(int n)
    {
        return waitFor([&] { return counts.size() >= n; });
    }
    bool waitForKey()
    {
        return waitFor([&] { return afterKey.has_value(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (!logo) {
            if (auto *splash = qobject_cast<LOGO *>(watched)) {
                logo = splash;
                atShow = now();
                connect(splash->tmrTempo1, &QTimer::timeout, this, &SplashWatch::counted);
            }
        }
        if (logo && counterAtHandOver.isNull() && qobject_cast<LOGO2 *>(watched))
            counterAtHandOver = logo->lblLogo1->Caption();
        return false;
    }

private:
    Seen now() const
    {
        Seen s;
        s.counter = logo->lblLogo1->Caption();
        s.lit = logo->litLamp();
        if (s.lit >= 0)
            s.litName = logo->lamps[size_t(s.lit)]->objectName();
        s.counting = logo->tmrTempo1->Enabled();
        s.nameEntry = p_.forms->isLoaded("LOGO2");
        s.pointer = p_.forms->mousePointer();
        return s;
    }
    // After the splash's own handling of the count.
    void counted()
    {
        counts << now();
        if (!key_ || (!keyCounter_.isNull() && counts.constLast().counter != keyCounter_))
            return;
        // The next event the splash gets: the next count is half a second away.
        QTimer::singleShot(0, this, [this, key = std::exchange(key_, {})] {
            if (!logo)
                return;
            counterAtKey = logo->lblLogo1->Caption();
            key(*logo);
            if (logo)
                afterKey = now();
        });
    }
    template <class Done> static bool waitFor(Done done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < CountsDeadlineMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return done();
    }

    TestProgram &p_;
    std::function<void(LOGO &)> key_;
    QString keyCounter_;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    // Starts the program as main() does and lets the backdrop's activation run.
    static LOGO &start(TestProgram &p)
    {
        p.forms->get<AVVIO>().Show();
        p.settle();
        return p.forms->get<LOGO>();
    }

private slots:
    void theBackdropShowsTheSplashAndStepsBack()
    {
        TestProgram p;
        LOGO &logo = start(p);
        AVVIO &backdrop = p.forms->get<AVVIO>();
        QVERIFY(logo.isVisible());
        QVERIFY(backdrop.isVisible());
        QVERIFY(!backdrop.isEnabled());
        QCOMPARE(p.forms->activeForm(), &logo);
        // A click on the disabled backdrop changes nothing.
        QTest::mouseClick(&backdrop, Qt::LeftButton, {}, QPoint(3, 3));
        p.settle();
        QCOMPARE(p.forms->activeForm(), &logo);
    }

    void theStartSoundLoadsTheArchiveWithTheTenNamesFirst()
    {
        TestProgram p;
        p.settings->SaveSetting("SFONDO8X6", "lblSN1", "ANNA");
        p.settings->SaveSetting("SFONDO8X6", "lblSN10", "ZENO");
        // Whatever the stored switches, the start sound plays.
        p.settings->SaveSetting("CORVINALE", "T1SegAcu", "OFF");
        p.settings->SaveSetting("f_SPK", "Command1", "ON");
        start(p);
        QVERIFY(p.forms->isLoaded("SFONDO8X6"));
        QVERIFY(!p.forms->isLoaded("LOGO2"));
        SFONDO8X6 &archive = p.forms->get<SFONDO8X6>();
        QVERIFY(!archive.isVisible());
        QCOMPARE(archive.slotName(1).Caption(), QStringLiteral("ANNA"));
        QCOMPARE(archive.slotName(10).Caption(), QStringLiteral("ZENO"));
        QCOMPARE(archive.slotName(5).Caption(), QString());
        QCOMPARE(archive.MMControl1->openedFile(),
                 QCoreApplication::applicationDirPath() + "/Avvio.WAV");
    }

    void theLampsSpellTheNameThenTheNameEntryOpens()
    {
        TestProgram p;
        SplashWatch watch(p);
        LOGO &logo = start(p);
        QCOMPARE(watch.logo.data(), &logo);
        QCOMPARE(watch.atShow.lit, -1);
        QCOMPARE(watch.atShow.counter, QStringLiteral("1"));
        QVERIFY(watch.waitForCounts(8));
        const QStringList expected = {"lblLamp49", "lblLamp29", "lblLamp57", "lblLamp18",
                                      "lblLamp17", "lblLamp37", "lblLamp23"};
        for (int i = 0; i < 7; ++i) {
            const SplashWatch::Seen &seen = watch.counts.at(i);
            QCOMPARE(seen.counter, QString::number(i + 2));
            QCOMPARE(seen.lit, i);
            QCOMPARE(seen.litName, expected[i]);
            QVERIFY(seen.counting);
            QVERIFY(!seen.nameEntry);
        }
        const SplashWatch::Seen &ninth = watch.counts.at(7);
        QCOMPARE(ninth.counter, QStringLiteral("9"));
        QCOMPARE(ninth.lit, -1);
        QVERIFY(!ninth.counting);
        QVERIFY(ninth.nameEntry);
        QCOMPARE(watch.counterAtHandOver, QStringLiteral("9"));
        p.settle();
        QCOMPARE(watch.counts.size(), 8);
        QVERIFY(p.forms->get<LOGO2>().isVisible());
        QCOMPARE(p.forms->activeForm(), &p.forms->get<LOGO2>());
        QVERIFY(logo.isVisible());
    }

    void keysThatTypeNothingDoNotEndTheSplash_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0;
        QTest::newRow("F4") << int(Qt::Key_F4) << 0;
        QTest::newRow("arrow") << int(Qt::Key_Left) << 0;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier);
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier);
    }
    void keysThatTypeNothingDoNotEndTheSplash()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestProgram p;
        SplashWatch watch(p);
        start(p);
        watch.keyAfterCount([key, modifiers](LOGO &logo) {
            QTest::keyClick(&logo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QVERIFY(watch.waitForKey());
        QVERIFY2(watch.counterAtKey.toInt() < 9, "the splash counted to its end before the key");
        QVERIFY(watch.afterKey->counting);
        QVERIFY(!watch.afterKey->nameEntry);
        // The counts go on.
        const int counted = int(watch.counts.size());
        QVERIFY(watch.waitForCounts(counted + 1));
        QCOMPARE(watch.counts.constLast().counter, QString::number(watch.counterAtKey.toInt() + 1));
    }

    void aTypedKeyHandsOverAtOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << int(Qt::Key_M) << "m";
        QTest::newRow("digit") << int(Qt::Key_3) << "3";
        QTest::newRow("space") << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b";
        QTest::newRow("punctuation") << int(Qt::Key_Period) << ".";
    }
    // The key stops the count where it stands and the name entry opens with the hourglass; the
    // counter at the hand-over is the one at the key.
    void aTypedKeyHandsOverAtOnce()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        TestProgram p;
        SplashWatch watch(p);
        LOGO &logo = start(p);
        watch.keyAfterCount([key, text](LOGO &splash) {
            QTest::sendKeyEvent(QTest::KeyAction::Click, &splash, Qt::Key(key), text,
                                Qt::NoModifier);
        });
        QVERIFY(watch.waitForKey());
        QVERIFY2(watch.counterAtKey.toInt() < 9, "the splash counted to its end before the key");
        QVERIFY(!watch.afterKey->counting);
        QVERIFY(watch.afterKey->nameEntry);
        QCOMPARE(watch.afterKey->pointer, 11);
        QCOMPARE(watch.counterAtHandOver, watch.counterAtKey);
        QCOMPARE(watch.afterKey->counter, watch.counterAtKey);
        p.settle();
        // The name entry's activation gives the ordinary pointer back.
        QCOMPARE(p.forms->activeForm(), &p.forms->get<LOGO2>());
        QCOMPARE(p.forms->mousePointer(), 99);
        QCOMPARE(logo.lblLogo1->Caption(), watch.counterAtKey);
    }

    void aKeyAfterALampKeepsThatLampLit()
    {
        TestProgram p;
        SplashWatch watch(p);
        // Just after the third count, which lights the space bar's lamp.
        watch.keyAfterCount([](LOGO &splash) { QTest::keyClick(&splash, Qt::Key_A); },
                            QStringLiteral("4"));
        LOGO &logo = start(p);
        QVERIFY(watch.waitForKey());
        QCOMPARE(watch.counterAtKey, QStringLiteral("4"));
        QCOMPARE(watch.counts.constLast().lit, 2);
        QVERIFY(watch.afterKey->nameEntry);
        QSignalSpy tick(logo.tmrTempo1, &QTimer::timeout);
        QVERIFY(!tick.wait(700));
        QCOMPARE(logo.litLamp(), 2);
    }

    void theBackdropsUnloadWritesItsMark()
    {
        TestProgram p;
        start(p);
        QCOMPARE(p.stored("AVVIO", "AggFS"), QString());
        p.forms->Unload("AVVIO");
        QCOMPARE(p.stored("AVVIO", "AggFS"), QStringLiteral("1"));
    }
};

MARELO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
