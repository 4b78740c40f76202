// The about box on real windows: its texts, the main window kept from input while it is open, the
// ways to close it, the exit with the box open, what it says, and the system information
// launcher with a stand-in program on a search path of the test's own.
#include "HelpTestSupport.h"
#include "app/METTIVIA.h"
#include "help/INFORMAZIONISU.h"
#include "help/SysInfoLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kAbout = QStringLiteral("INFORMAZIONISU");

// A folder of stand-in programs, each a small script that writes its arguments into a file named
// after it, or a file that is not a program at all.
struct FakeTools {
    QTemporaryDir dir;
    QString bin(const QString &folder = QStringLiteral("bin")) const
    {
        QDir(dir.path()).mkpath(folder);
        return dir.filePath(folder);
    }
    QString add(const QString &name, const QString &folder = QStringLiteral("bin"),
                bool executable = true, const QString &interpreter = QStringLiteral("/bin/sh"))
    {
        const QString path = bin(folder) + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(
            QStringLiteral("#!%1\necho \"$@\" > '%2'\n").arg(interpreter, marker(name)).toUtf8());
        f.close();
        QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            perms |= QFileDevice::ExeOwner;
        f.setPermissions(perms);
        return path;
    }
    QString marker(const QString &name) const
    {
        return dir.filePath(name + QStringLiteral(".ran"));
    }
};

// PATH set for as long as it lives.
struct SearchPath {
    QByteArray saved = qgetenv("PATH");
    explicit SearchPath(const QString &path) { qputenv("PATH", path.toUtf8()); }
    ~SearchPath() { qputenv("PATH", saved); }
};

struct AboutProgram : SpeakingHelpProgram {
    CORVINALE &main = forms->get<CORVINALE>();
    AboutProgram()
    {
        main.Show();
        settle();
    }
    INFORMAZIONISU &open()
    {
        main.mnuGuidaInfo->trigger();
        settle();
        return forms->get<INFORMAZIONISU>();
    }
    bool aboutLoaded() const { return forms->isLoaded(kAbout); }
};

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void theTexts()
    {
        AboutProgram p;
        INFORMAZIONISU &a = p.open();
        QCOMPARE(a.windowTitle(), QStringLiteral("Informazioni su Marelo"));
        QCOMPARE(a.lblTitolo->Caption(), QStringLiteral("Marelo"));
        QCOMPARE(a.lblVersion->Caption(), QStringLiteral("Versione 2.0.0"));
        const QStringList lines = a.lblDescription->Caption().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Programma per imparare ad usare"));
        QCOMPARE(lines[1], QStringLiteral("correttamente la tastiera del computer;"));
        QVERIFY(!lines[2].isEmpty());
        QVERIFY(!a.lblDescription->Caption().endsWith(QLatin1Char('\n')));
        QCOMPARE(a.lblPer->Caption(),
                 QStringLiteral("Per Win. 95 e 98 - risoluzione ottimale del monitor: 640x480"));
        QVERIFY(!a.lblDisclaimer->Caption().isEmpty());
        // Every text fits its label: the description's lines do not break, nor does the owner
        // line run out of its label.
        QVERIFY(a.lblTitolo->sizeHint().width() <= a.lblTitolo->width());
        QVERIFY(a.lblTitolo->geometry().right() < a.Shape1->geometry().right());
        for (Label *l : {a.lblVersion, a.lblDescription, a.lblPer, a.lblDisclaimer}) {
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->objectName()));
        }
        const QFontMetrics fm(a.lblDescription->font());
        for (const QString &line : lines)
            QVERIFY2(fm.horizontalAdvance(line) <= a.lblDescription->width(), qPrintable(line));
    }

    // Open, the main window takes no input; each way of closing gives it back.
    void theMainWindowWaitsWhileItIsOpen_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("hourglass");
        QTest::newRow("OK clicked") << "click" << true;
        QTest::newRow("Enter on OK") << "enter" << true;
        QTest::newRow("Space on OK") << "space" << true;
        QTest::newRow("Esc on System Info.") << "esc" << true;
        QTest::newRow("Enter on the icon") << "icon" << true;
        QTest::newRow("close box") << "close" << false;
    }
    void theMainWindowWaitsWhileItIsOpen()
    {
        QFETCH(QString, way);
        QFETCH(bool, hourglass);
        AboutProgram p;
        INFORMAZIONISU &a = p.open();
        QCOMPARE(p.forms->activeForm(), &a);
        QVERIFY(!p.main.isEnabled());
        QCOMPARE(QApplication::focusWidget(), a.cmdOK);
        // Clicking the main window does not bring it back.
        QTest::mouseClick(p.main.cmdImpara, Qt::LeftButton);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &a);
        QVERIFY(!p.forms->isLoaded(QStringLiteral("LEZIONI")));

        if (way == QLatin1String("click")) {
            QTest::mouseClick(a.cmdOK, Qt::LeftButton);
        } else if (way == QLatin1String("enter")) {
            QTest::keyClick(a.cmdOK, Qt::Key_Return);
        } else if (way == QLatin1String("space")) {
            QTest::keyClick(a.cmdOK, Qt::Key_Space);
        } else if (way == QLatin1String("esc")) {
            QTest::keyClick(a.cmdOK, Qt::Key_Tab);
            QTest::keyClick(a.picIcon, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), a.cmdSysInfo);
            QTest::keyClick(a.cmdSysInfo, Qt::Key_Escape);
        } else if (way == QLatin1String("icon")) {
            QTest::keyClick(a.cmdOK, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), a.picIcon);
            QTest::keyClick(a.picIcon, Qt::Key_Return);
        } else {
            a.close();
        }
        QVERIFY(!p.aboutLoaded());
        QVERIFY(p.main.isEnabled());
        QCOMPARE(p.forms->mousePointer(), hourglass ? 11 : 99);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &p.main);
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    // Another window taken up and left: coming back runs the activation again, and the main
    // window stays out of reach throughout.
    void comingBackToIt()
    {
        AboutProgram p;
        p.setSoundSignals(true);
        INFORMAZIONISU &a = p.open();
        const QString sound = QStringLiteral("\\Avviso2.WAV");
        f_SPK &spk = p.forms->get<f_SPK>();
        spk.Show();
        p.settle();
        QCOMPARE(p.forms->activeForm(), &spk);
        QVERIFY(!p.main.isEnabled());
        const int played = p.plays(sound);
        spk.setVisible(false);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &a);
        QCOMPARE(p.plays(sound), played + 1);
        QVERIFY(!p.main.isEnabled());
    }

    // The exit confirmed while the box is open: the shut-down runs to its end and the main
    // window is not brought back.
    void theExitWithTheBoxOpen()
    {
        AboutProgram p;
        METTIVIA &exit = p.forms->get<METTIVIA>();
        exit.Show();
        p.settle();
        p.main.Show();
        p.settle();
        p.open();
        QVERIFY(!p.main.isEnabled());
        exit.cmdSi_Click();
        QVERIFY(!p.forms->isLoaded(QStringLiteral("CORVINALE")));
        QVERIFY(!p.aboutLoaded());
        QCOMPARE(p.forms->loadedNames(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(p.ended, 1, 30000);
        QVERIFY(!p.forms->isLoaded(QStringLiteral("CORVINALE")));
    }

    // With speech on, the notice that no program is found says its text as it opens: nothing said
    // before it tells of it.
    void noProgramToStartIsSaid()
    {
        FakeTools t;
        SearchPath path(t.bin());
        AboutProgram p;
        p.speech(true);
        // The button says nothing of its own as it is pressed.
        p.setControlNamesSpoken(false);
        INFORMAZIONISU &a = p.open();
        SpokenBoxWatcher told(*p.engine);
        QTest::mouseClick(a.cmdSysInfo, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 10000);
        QCOMPARE(told.boxes.first().seen.text, INFORMAZIONISU::SysInfoUnavailableText());
        QCOMPARE(told.boxes.first().said,
                 QStringList{QStringLiteral("Le informazioni sul sistema non sono attualmente "
                                            "disponibili.")});
        QVERIFY(p.aboutLoaded());
    }

    void whatItSays()
    {
        AboutProgram p;
        p.speech(true);
        p.setKeyboardOnly(true);
        p.setControlNamesSpoken(false);
        p.said();
        const int played = p.plays(QStringLiteral("\\Avviso2.WAV"));
        INFORMAZIONISU &a = p.open();
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Informazioni su.")));
        QCOMPARE(p.plays(QStringLiteral("\\Avviso2.WAV")), played);

        const QList<QPair<QWidget *, QString>> clicks{
            {a.lblTitolo, QStringLiteral("Nome del programma: Marelo.")},
            {a.picIcon, QStringLiteral("Icona di Marelo.")},
            {a.lblVersion, QStringLiteral("Versione 2.0.0.")},
            {a.lblPer, QStringLiteral("Per uindos 95 e 98; risoluzione ottimale e consigliata per "
                                      "il monitor: 640 per 480.")},
            {a.lblDisclaimer, a.lblDisclaimer->Caption() + QStringLiteral(".")},
        };
        for (const auto &[widget, sentence] : clicks) {
            QTest::mouseClick(widget, Qt::LeftButton);
            QCOMPARE(p.said(), SaidShort(sentence));
        }
        // The description is long: it goes through the file, line breaks and all.
        QTest::mouseClick(a.lblDescription, Qt::LeftButton);
        QCOMPARE(p.said(), QStringList{QStringLiteral("[stop qrx]")} + VoiceCommands(8, 5, 6) +
                               LongTextCommands());
        QFile spoken(p.runtime.file(QStringLiteral("Infile.spk")));
        QVERIFY(spoken.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(spoken.readAll())
                    .startsWith(INFORMAZIONISU::DescriptionText().toLatin1()));
        // The window's own margin, and the panel and line that let clicks through.
        QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Marelo; finestra informazioni su.")));
        QTest::mouseClick(&a, Qt::LeftButton, {}, a.Line1->geometry().center());
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Marelo; finestra informazioni su.")));

        // Ctrl and F1 do nothing here.
        QTest::keyClick(a.cmdOK, Qt::Key_Control);
        QTest::keyClick(a.cmdOK, Qt::Key_F1);
        QCOMPARE(p.said(), QStringList());
        QVERIFY(!p.forms->isLoaded(QStringLiteral("AIUTO")));

        // Control names spoken: Tab gives the icon the focus silently, then the second button
        // says its name; in keyboard-only navigation the mouse still moves the focus.
        p.setControlNamesSpoken(true);
        QTest::keyClick(a.cmdOK, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a.picIcon);
        QCOMPARE(p.said(), QStringList());
        QTest::keyClick(a.picIcon, Qt::Key_Tab);
        QCOMPARE(p.said(), SaidShort(QStringLiteral("informazioni sul sistema.")));
        MouseMoveOver(a.cmdOK);
        QCOMPARE(QApplication::focusWidget(), a.cmdOK);
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Esci da informazioni su.")));
        MouseMoveOver(a.cmdOK);
        QCOMPARE(p.said(), QStringList());
    }

    // The list alone decides: its order wins over the search path's, and a folder that is not
    // absolute, a file that is not executable or a name not on the list is never taken.
    void theLookup()
    {
        FakeTools t;
        t.add(QStringLiteral("gnome-system-monitor"), QStringLiteral("first"));
        const QString hardinfo = t.add(QStringLiteral("hardinfo"), QStringLiteral("second"));
        t.add(QStringLiteral("hardinfo2"), QStringLiteral("second"), false);
        t.add(QStringLiteral("sysinfo-of-my-own"), QStringLiteral("first"));
        const QString path =
            t.bin(QStringLiteral("first")) + QStringLiteral(":") + t.bin(QStringLiteral("second"));
        auto found = FindSystemInformationTool(path);
        QVERIFY(found);
        QCOMPARE(found->program, hardinfo);
        QCOMPARE(found->arguments, QStringList());

        const auto control = t.add(QStringLiteral("gnome-control-center"), QStringLiteral("third"));
        found = FindSystemInformationTool(t.bin(QStringLiteral("third")));
        QVERIFY(found);
        QCOMPARE(found->program, control);
        QCOMPARE(found->arguments, QStringList{QStringLiteral("info-overview")});

        // Relative folders, empty entries and the current folder are not searched.
        t.add(QStringLiteral("kinfocenter"), QStringLiteral("rel"));
        const QString before = QDir::currentPath();
        QDir::setCurrent(t.bin(QStringLiteral("rel")));
        QVERIFY(!FindSystemInformationTool(QStringLiteral(":.::rel")));
        QDir::setCurrent(t.dir.path());
        QVERIFY(!FindSystemInformationTool(QStringLiteral("rel:bin")));
        QDir::setCurrent(before);
        QVERIFY(!FindSystemInformationTool(QString()));
    }

    // The button starts the program found, by its path, and the box stays open over the
    // still disabled main window.
    void theButtonStartsTheProgramFound()
    {
        FakeTools t;
        t.add(QStringLiteral("kinfocenter"));
        t.add(QStringLiteral("gnome-control-center"));
        SearchPath path(t.bin());
        AboutProgram p;
        BoxWatcher boxes;
        INFORMAZIONISU &a = p.open();
        QTest::mouseClick(a.cmdSysInfo, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(t.marker(QStringLiteral("kinfocenter"))), 30000);
        QVERIFY(!QFile::exists(t.marker(QStringLiteral("gnome-control-center"))));
        QVERIFY(p.aboutLoaded());
        QVERIFY(!p.main.isEnabled());
        QCOMPARE(boxes.boxes.size(), 0);
        // Enter on the focused button starts it again.
        QFile::remove(t.marker(QStringLiteral("kinfocenter")));
        a.cmdSysInfo->setFocus();
        QTest::keyClick(a.cmdSysInfo, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(t.marker(QStringLiteral("kinfocenter"))), 30000);
        QVERIFY(p.aboutLoaded());
    }

    void noProgramToStart_data()
    {
        QTest::addColumn<QString>("tool"); // what the folder holds
        QTest::newRow("none on the path") << "";
        QTest::newRow("one that cannot start") << "broken";
        QTest::newRow("one that is not executable") << "plain";
    }
    void noProgramToStart()
    {
        QFETCH(QString, tool);
        FakeTools t;
        if (tool == QLatin1String("broken"))
            t.add(QStringLiteral("hardinfo"), QStringLiteral("bin"), true,
                  t.dir.filePath(QStringLiteral("no-such-interpreter")));
        else if (tool == QLatin1String("plain"))
            t.add(QStringLiteral("hardinfo"), QStringLiteral("bin"), false);
        SearchPath path(t.bin());
        AboutProgram p;
        INFORMAZIONISU &a = p.open();
        BoxWatcher boxes;
        QTest::mouseClick(a.cmdSysInfo, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        const SeenBox &box = boxes.boxes.first();
        QCOMPARE(box.text, QStringLiteral("Le informazioni sul sistema non sono attualmente "
                                          "disponibili."));
        QCOMPARE(box.title, QStringLiteral("Marelo"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(!QFile::exists(t.marker(QStringLiteral("hardinfo"))));
        QVERIFY(p.aboutLoaded());
        QVERIFY(!p.main.isEnabled());
    }
};

MARELO_TEST_MAIN(TestAbout)
#include "tst_about.moc"
