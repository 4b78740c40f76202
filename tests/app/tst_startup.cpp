// The program's first steps on real windows: the backdrop shows the splash and steps back, the
// splash plays the start sound (which loads the archive with the ten names), lights its seven
// lamps one at a time and hands over to the name entry at the ninth count or at a typed key.
#include "TestSupport.h"
#include "app/AVVIO.h"
#include "app/LOGO.h"
#include "app/LOGO2.h"
#include "pupils/SFONDO8X6.h"

#include <QSignalSpy>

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
        LOGO &logo = start(p);
        QCOMPARE(logo.litLamp(), -1);
        QCOMPARE(logo.lblLogo1->Caption(), QStringLiteral("1"));
        QSignalSpy tick(logo.tmrTempo1, &QTimer::timeout);
        const QStringList expected = {"lblLamp49", "lblLamp29", "lblLamp57", "lblLamp18",
                                      "lblLamp17", "lblLamp37", "lblLamp23"};
        for (int i = 0; i < 7; ++i) {
            QVERIFY(tick.wait(2000));
            QCOMPARE(logo.lblLogo1->Caption(), QString::number(i + 2));
            QCOMPARE(logo.litLamp(), i);
            QCOMPARE(logo.lamps[size_t(i)]->objectName(), expected[i]);
            QVERIFY(!p.forms->isLoaded("LOGO2"));
        }
        QVERIFY(tick.wait(2000));
        QCOMPARE(logo.lblLogo1->Caption(), QStringLiteral("9"));
        QCOMPARE(logo.litLamp(), -1);
        QVERIFY(!logo.tmrTempo1->Enabled());
        QVERIFY(p.forms->isLoaded("LOGO2"));
        p.settle();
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
        LOGO &logo = start(p);
        QTest::keyClick(&logo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(logo.tmrTempo1->Enabled());
        QVERIFY(!p.forms->isLoaded("LOGO2"));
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
    void aTypedKeyHandsOverAtOnce()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        TestProgram p;
        LOGO &logo = start(p);
        QTest::sendKeyEvent(QTest::KeyAction::Click, &logo, Qt::Key(key), text, Qt::NoModifier);
        QVERIFY(!logo.tmrTempo1->Enabled());
        QVERIFY(p.forms->isLoaded("LOGO2"));
        QCOMPARE(p.forms->mousePointer(), 11);
        QCOMPARE(logo.lblLogo1->Caption(), QStringLiteral("1"));
        p.settle();
        // The name entry's activation gives the ordinary pointer back.
        QCOMPARE(p.forms->activeForm(), &p.forms->get<LOGO2>());
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    void aKeyAfterALampKeepsThatLampLit()
    {
        TestProgram p;
        LOGO &logo = start(p);
        QSignalSpy tick(logo.tmrTempo1, &QTimer::timeout);
        QVERIFY(tick.wait(2000));
        QVERIFY(tick.wait(2000));
        QVERIFY(tick.wait(2000));
        QCOMPARE(logo.litLamp(), 2); // the space bar
        QTest::keyClick(&logo, Qt::Key_A);
        QVERIFY(p.forms->isLoaded("LOGO2"));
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
