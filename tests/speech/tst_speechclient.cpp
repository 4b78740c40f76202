// The speech engine client against a real socket peer: the exact commands and their order, the
// comma rule and the 100-character divide, the long-text file, the failure rules and messages,
// the engine's INI file and the runtime folder.
#include "EnginePeer.h"
#include "SpeechTestSupport.h"
#include "app/f_SPK.h"
#include "speech/EngineConversation.h"
#include "speech/Speech.h"
#include "speech/SpeechPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <sys/stat.h>

namespace {

// A program whose speech settings window is linked to a running peer (unless told otherwise).
// The program folder holds no engine program, so nothing can be started behind the test's back.
struct Client {
    TestRuntimeFolder runtime;
    QTemporaryDir programFolder;
    TestProgram program{programFolder.path()};
    std::unique_ptr<EnginePeer> peer;
    BoxWatcher boxes;
    Forms &forms = *program.forms;
    f_SPK &spk = forms.get<f_SPK>();

    explicit Client(bool withPeer = true)
    {
        if (withPeer)
            peer = std::make_unique<EnginePeer>();
        SetLinkLabel(forms, spk.Label1);
        if (withPeer)
            StartEngine(forms);
    }
    void speechOn() { spk.Command1->setEnabled(false); }
    QByteArray longTextFile() const
    {
        QFile f(runtime.file(QStringLiteral("Infile.spk")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A text of n characters ending in the given one.
QString Text(int n, QChar last)
{
    const QString words = QStringLiteral("la volpe salta sul cane e poi corre nel prato verde ");
    QString t;
    while (t.size() < n - 1)
        t += words;
    t.truncate(n - 1);
    return t + last;
}

} // namespace

class TestSpeechClient : public QObject {
    Q_OBJECT
private slots:
    void speakSendsTheTextByMemoryOrThroughTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QByteArray>("file"); // empty: no long-text file

        auto memory = [](const QString &sent) { return ShortTextCommands(sent); };
        const QString fullStop = QStringLiteral("Etichetta di descrizione dei comandi.");
        QTest::newRow("full stop") << fullStop << memory(fullStop) << QByteArray();
        QTest::newRow("question mark")
            << "Come ti chiami?" << memory("Come ti chiami?") << QByteArray();
        QTest::newRow("exclamation mark") << "Bravo!" << memory("Bravo!") << QByteArray();
        QTest::newRow("comma") << "Ciao," << memory("Ciao,") << QByteArray();
        QTest::newRow("letter gets a comma")
            << "Pulsante Esci" << memory("Pulsante Esci,") << QByteArray();
        QTest::newRow("accented letter gets a comma")
            << "Velocità" << memory("Velocità,") << QByteArray();
        QTest::newRow("empty text") << "" << memory("") << QByteArray();
        QTest::newRow("a command inside the text is sent unchanged")
            << "a# Id1] [down qrx" << memory("a# Id1] [down qrx,") << QByteArray();

        const QString t98 = Text(98, QLatin1Char('a'));
        QTest::newRow("98 and a comma stay in memory") << t98 << memory(t98 + ",") << QByteArray();
        const QString t99stop = Text(99, QLatin1Char('.'));
        QTest::newRow("99 ending in a full stop stay in memory")
            << t99stop << memory(t99stop) << QByteArray();
        const QString t99 = Text(99, QLatin1Char('a'));
        QTest::newRow("99 and a comma make 100: the file")
            << t99 << LongTextCommands() << (t99 + ",..\r\n").toUtf8();
        const QString t100 = Text(100, QLatin1Char('.'));
        QTest::newRow("100 ending in a full stop: three points")
            << t100 << LongTextCommands() << (t100 + "..\r\n").toUtf8();
        const QString longText = QStringLiteral(
            "Benvenuto in Marelo! Oggi impariamo a scrivere con tutte le dita: la mano sinistra "
            "sta sui tasti A, S, D, F e la destra su J, K, L e ò. Perché? Così è più veloce");
        QTest::newRow("long text with accents, in UTF-8")
            << longText << LongTextCommands() << (longText + ",..\r\n").toUtf8();
    }
    void speakSendsTheTextByMemoryOrThroughTheFile()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        QFETCH(QByteArray, file);
        Client c;
        QVERIFY(c.peer->listens());
        c.peer->take();
        Speak(c.forms, text);
        QCOMPARE(c.peer->take(), commands);
        QCOMPARE(c.longTextFile(), file);
        QVERIFY(c.boxes.boxes.isEmpty());
    }

    void aLongTextRemovesTheOldOutputFileFirst()
    {
        Client c;
        QFile old(c.runtime.file(QStringLiteral("qrxOutfile.waw")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        Speak(c.forms, Text(150, QLatin1Char('.')));
        QVERIFY(!old.exists());
        // The next long text overwrites the file whole.
        Speak(c.forms, Text(120, QLatin1Char('!')));
        QCOMPARE(c.longTextFile(), (Text(120, QLatin1Char('!')) + "..\r\n").toUtf8());
        QVERIFY(c.boxes.boxes.isEmpty());
    }

    void saySentenceStopsSendsTheSlidersThenSpeaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        const QString shortText = QStringLiteral("Pulsante Esci.");
        QTest::newRow("short: eight commands")
            << shortText
            << (QStringList{"[stop qrx]", "[vol 3]", "[pit 0]", "[rate 10]"} +
                ShortTextCommands(shortText));
        QTest::newRow("long: seven commands")
            << Text(130, QLatin1Char('.'))
            << (QStringList{"[stop qrx]", "[vol 3]", "[pit 0]", "[rate 10]"} + LongTextCommands());
    }
    void saySentenceStopsSendsTheSlidersThenSpeaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        Client c;
        c.speechOn();
        c.spk.Slider1->setValue(3);
        c.spk.Slider2->setValue(0);
        c.spk.Slider3->setValue(10);
        c.peer->take();
        SaySentence(c.forms, text);
        QCOMPARE(c.peer->take(), commands);
        QCOMPARE(commands.size(), text.size() < 100 ? 8 : 7);
    }

    void withSpeechOffNothingAtAllIsSent()
    {
        Client c;
        c.peer->take();
        SaySentence(c.forms, QStringLiteral("Pulsante Esci."));
        SaySentence(c.forms, Text(300, QLatin1Char('.')));
        QVERIFY(c.peer->take().isEmpty());
        QVERIFY(!QFile::exists(c.runtime.file(QStringLiteral("Infile.spk"))));
    }

    void stopBeforeAnyEngineIsSilent()
    {
        TestRuntimeFolder runtime;
        EnginePeer peer;
        QTemporaryDir programFolder;
        TestProgram program(programFolder.path());
        BoxWatcher boxes;
        // Never linked, then linked but never started.
        StopSpeech(*program.forms);
        SetLinkLabel(*program.forms, program.forms->get<f_SPK>().Label1);
        StopSpeech(*program.forms);
        SendVoiceParameters(*program.forms);
        QCoreApplication::processEvents();
        QVERIFY(peer.commands().isEmpty());
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(!ShutDownEngine(*program.forms));
    }

    void aFailedCommandShowsTheSpeechFailureMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("sent");
        const QString shortText = QStringLiteral("Ciao.");
        const QString longText = Text(200, QLatin1Char('.'));
        QTest::newRow("stop refused") << shortText << "[stop" << true << 1;
        QTest::newRow("unload refused") << shortText << "[unload" << true << 2;
        QTest::newRow("synmem refused") << shortText << "[synmem" << true << 3;
        QTest::newRow("playmem refused") << shortText << "[playmem" << true << 4;
        QTest::newRow("syndir refused: no message") << longText << "[syndir" << false << 3;
    }
    void aFailedCommandShowsTheSpeechFailureMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        QFETCH(bool, message);
        QFETCH(int, sent);
        Client c;
        c.peer->take();
        c.peer->refuse(refused);
        Speak(c.forms, text);
        QCOMPARE(c.peer->take().size(), sent);
        QCOMPARE(c.boxes.boxes.size(), message ? 1 : 0);
        if (message) {
            const SeenBox &box = c.boxes.boxes.first();
            QCOMPARE(box.text, SpeechFailureText);
            QCOMPARE(box.title, QString()); // no title, not even the program's name
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QStringList{"OK"});
        }
    }

    void anUnwritableLongTextFileIsAFailure()
    {
        Client c;
        // A folder in the file's place cannot be written as a file.
        QVERIFY(QDir().mkpath(c.runtime.file(QStringLiteral("Infile.spk"))));
        c.peer->take();
        Speak(c.forms, Text(120, QLatin1Char('.')));
        QCOMPARE(c.peer->take(), (QStringList{"[stop qrx]", "[unload Id1]"}));
        QCOMPARE(c.boxes.boxes.size(), 1);
        QCOMPARE(c.boxes.boxes.first().text, SpeechFailureText);
    }

    // One command left unanswered ends that conversation, so that its late answer can never be
    // taken for another command's; the next command opens a new one to the running engine.
    void anEngineThatAnswersLateFailsOnceAndSpeechComesBack()
    {
        Client c;
        c.speechOn();
        c.peer->ignore(QStringLiteral("[synmem"));
        SaySentence(c.forms, QStringLiteral("Ciao."));
        QCOMPARE(c.boxes.boxes.size(), 1);
        // Still failing, late or refused at once: reported once only, so the box cannot come back
        // for ever. A late answer holds the program up for the time an answer is waited for, once:
        // against the same sentence refused at once, time after time on the same machine, the late
        // ones take less than half as long again as that time longer (twice would be a wait too
        // many).
        constexpr int Rounds = 8;
        qint64 lateMs = 0, refusedMs = 0;
        for (int i = 0; i < Rounds; ++i) {
            for (const bool late : {true, false}) {
                c.peer->answerAll();
                if (late)
                    c.peer->ignore(QStringLiteral("[synmem"));
                else
                    c.peer->refuse(QStringLiteral("[synmem"));
                QElapsedTimer clock;
                clock.start();
                SaySentence(c.forms, QStringLiteral("Ancora."));
                (late ? lateMs : refusedMs) += clock.elapsed();
            }
        }
        QCOMPARE(c.boxes.boxes.size(), 1);
        QVERIFY2(lateMs < refusedMs + Rounds * EngineConversation::AnswerTimeoutMs * 3 / 2,
                 qPrintable(QStringLiteral("%1 sentences: %2 ms with a late answer, %3 ms refused "
                                           "at once")
                                .arg(Rounds)
                                .arg(lateMs)
                                .arg(refusedMs)));

        c.peer->answerAll();
        c.peer->take();
        SaySentence(c.forms, QStringLiteral("Pulsante Esci."));
        SaySentence(c.forms, QStringLiteral("Pulsante Aiuto."));
        QCOMPARE(c.peer->take(), SaidShort("Pulsante Esci.") + SaidShort("Pulsante Aiuto."));
        QCOMPARE(c.boxes.boxes.size(), 1);

        // Speech worked again, so the next failure is told again.
        c.peer->refuse(QStringLiteral("[playmem"));
        SaySentence(c.forms, QStringLiteral("Ciao."));
        QCOMPARE(c.boxes.boxes.size(), 2);
    }

    void withoutAnEngineSpeakingFailsAndStartingReportsTheEnginePath()
    {
        Client c(false);
        Speak(c.forms, QStringLiteral("Ciao."));
        QCOMPARE(c.boxes.boxes.size(), 1);
        QCOMPARE(c.boxes.boxes.first().text, SpeechFailureText);

        QVERIFY(!StartEngine(c.forms));
        QCOMPARE(c.boxes.boxes.size(), 2);
        const SeenBox &box = c.boxes.boxes.last();
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(box.text, StartFailureText(c.programFolder.path() + "/qrx"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{"OK"});
    }

    void startingUsesTheEngineAlreadyRunningForThisUser()
    {
        // The program folder has no engine program: only the running peer can be reached.
        Client c;
        QVERIFY(StartEngine(c.forms));
        QVERIFY(StartEngine(c.forms));
        QVERIFY(c.boxes.boxes.isEmpty());
        QVERIFY(ShutDownEngine(c.forms));
        QCOMPARE(c.peer->commands().last(), QStringLiteral("[down qrx]"));
    }

    void shutDownReportsARefusalOnlyThroughItsResult()
    {
        Client c;
        c.peer->refuse(QStringLiteral("[down"));
        QVERIFY(!ShutDownEngine(c.forms));
        QVERIFY(c.boxes.boxes.isEmpty());
    }

    void theEngineIniFileGoesIntoTheConfigurationFolder()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", (config.path() + "/cfg").toUtf8());
        QCOMPARE(WindowsDirectory(), config.path() + "/cfg/");
        WriteEngineIni();
        QFile ini(config.path() + "/cfg/QRX.INI");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(),
                 QByteArray("[data]\r\ndata_path=\\Lettorix\r\n\r\n[Font]\r\nfont_number=3\r\n"));
    }

    // Where the engine's working folder cannot be used, the start message names the folder and
    // not the engine program, which is there.
    void anUnusableRuntimeFolderIsNamedWhenTheEngineCannotStart_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("a file in its place") << "file";
        QTest::newRow("a link in its place") << "link";
        QTest::newRow("its parent not writable") << "readonly";
    }
    void anUnusableRuntimeFolderIsNamedWhenTheEngineCannotStart()
    {
        QFETCH(QString, spoil);
        if (spoil == QLatin1String("readonly") && ::geteuid() == 0)
            QSKIP("the superuser writes anywhere");
        TestRuntimeFolder runtime;
        QTemporaryDir programFolder;
        QFile engine(programFolder.path() + "/qrx");
        QVERIFY(engine.open(QIODevice::WriteOnly));
        engine.close();
        QTemporaryDir elsewhere;
        QVERIFY(QDir(runtime.folder()).removeRecursively());
        if (spoil == QLatin1String("file")) {
            QFile f(runtime.folder());
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (spoil == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere.path(), runtime.folder()));
        } else {
            QVERIFY(::chmod(QFile::encodeName(runtime.dir.path()).constData(), 0500) == 0);
        }
        TestProgram program{programFolder.path()};
        BoxWatcher boxes;
        SetLinkLabel(*program.forms, program.forms->get<f_SPK>().Label1);
        QVERIFY(!StartEngine(*program.forms));
        ::chmod(QFile::encodeName(runtime.dir.path()).constData(), 0700);
        QCOMPARE(boxes.boxes.size(), 1);
        const SeenBox &box = boxes.boxes.first();
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(box.text, EngineFolderFailureMessage(runtime.folder()));
        QVERIFY(box.text.contains(QLatin1Char('"') + runtime.folder() + QLatin1Char('"')));
        QVERIFY(!box.text.contains(QStringLiteral("QRX.EXE")));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
    }

    void theRuntimeFolderIsThisUsersAlone()
    {
        TestRuntimeFolder runtime;
        QCOMPARE(speech::RuntimeFolder(), runtime.folder());
        QCOMPARE(speech::SocketPath(), runtime.file("qrx.socket"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(runtime.folder()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // A folder opened to others is closed again.
        ::chmod(QFile::encodeName(runtime.folder()).constData(), 0777);
        QCOMPARE(speech::RuntimeFolder(), runtime.folder());
        QCOMPARE(::stat(QFile::encodeName(runtime.folder()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // A link in the folder's place is not followed: no conversation, no long-text file.
        QTemporaryDir elsewhere;
        QVERIFY(QDir(runtime.folder()).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), runtime.folder()));
        QVERIFY(speech::RuntimeFolder().isEmpty());
        QVERIFY(speech::SocketPath().isEmpty());
        // Without XDG_RUNTIME_DIR: a folder under /tmp named after the user.
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(speech::RuntimeFolder(), QStringLiteral("/tmp/marelo-%1").arg(::getuid()));
    }
};

MARELO_TEST_MAIN(TestSpeechClient)
#include "tst_speechclient.moc"
