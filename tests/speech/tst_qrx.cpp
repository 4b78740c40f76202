// The speech engine program qrx, started by the client as the program starts it, writing what it
// would say as WAV files: real Italian speech of plausible length, the voice values, cutting
// off, ending, one engine per user, and the reading of its commands. And the engine playing on
// a sound server of the test's own: speech handed over whole however many stops come between.
#include "SoundServer.h"
#include "SpeechTestSupport.h"
#include "app/Switches.h"
#include "app/f_SPK.h"
#include "speech/EngineConversation.h"
#include "speech/Speech.h"
#include "speech/SpeechPaths.h"
#include "speech/SpeechWire.h"
#include "speech/engine/EngineCommand.h"
#include "speech/engine/EngineServer.h"
#include "speech/engine/SoundCardOutput.h"
#include "speech/engine/SpeechOutput.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <memory>
#include <signal.h>
#include <sndfile.h>

namespace {

// espeak-ng's, at which the engine plays.
constexpr int SpeechSampleRate = 22050;

// A plain tone of the given number of bytes of 16-bit mono, loud from its first sample on.
QByteArray Tone(qint64 bytes)
{
    QByteArray pcm(bytes & ~qint64(1), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(pcm.data());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        samples[i] = qint16(8000 * std::cos(2 * M_PI * 440 * double(i) / SpeechSampleRate));
    return pcm;
}

struct Sound {
    double seconds = 0;
    double rms = 0; // of full scale
    // From its first sample louder than the engine's sounding level to its last.
    qint64 soundingSamples = 0;
    bool read = false;
};

Sound ReadSound(const QString &path)
{
    Sound s;
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return s;
    std::vector<short> pcm(size_t(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(f, pcm.data(), info.frames);
    sf_close(f);
    double sum = 0;
    sf_count_t first = -1, last = -1;
    for (sf_count_t i = 0; i < got * info.channels; ++i) {
        sum += double(pcm[size_t(i)]) * pcm[size_t(i)];
        if (std::abs(int(pcm[size_t(i)])) > SpeechOutput::SoundingLevel) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    s.soundingSamples = first < 0 ? 0 : (last - first + 1) / info.channels;
    s.seconds = double(got) / info.samplerate;
    s.rms = got > 0 ? std::sqrt(sum / double(got * info.channels)) / 32768.0 : 0;
    s.read = true;
    return s;
}

// Waits, without polling, until the folder holds the given file.
bool WaitForFile(const QString &folder, const QString &name, int timeoutMs)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (QFile::exists(path))
        return true;
    QFileSystemWatcher watcher({folder});
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (QFile::exists(path))
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!QFile::exists(path))
        loop.exec();
    return QFile::exists(path);
}

// Waits, without polling, until the file holds at least the given number of bytes.
bool WaitForSize(const QString &path, qint64 bytes, int timeoutMs)
{
    if (QFileInfo(path).size() >= bytes)
        return true;
    QFileSystemWatcher watcher({path});
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, [&] {
        if (QFileInfo(path).size() >= bytes)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (QFileInfo(path).size() < bytes)
        loop.exec();
    return QFileInfo(path).size() >= bytes;
}

// The running engine's answer to a command sent on a conversation of the test's own, however long
// it takes to come; 0 when none comes.
char EngineAnswer(const QString &command)
{
    QLocalSocket socket;
    socket.connectToServer(speech::SocketPath());
    if (!socket.waitForConnected(30000))
        return 0;
    socket.write(speech::wire::Frame(command));
    socket.flush();
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(30000)) {
    }
    char answer = 0;
    return socket.getChar(&answer) ? answer : 0;
}

// The same text spoken by the espeak-ng program with the Italian voice at the given rate.
double CommandLineSeconds(const QString &text, int wordsPerMinute)
{
    QTemporaryDir dir;
    const QString wav = dir.path() + QStringLiteral("/cli.wav");
    QProcess::execute(QStringLiteral("espeak-ng"),
                      {QStringLiteral("-v"), QStringLiteral("it"), QStringLiteral("-s"),
                       QString::number(wordsPerMinute), QStringLiteral("-w"), wav, text});
    return ReadSound(wav).seconds;
}

// Waits, without polling, until the file holds at least the given number of lines.
QStringList WaitForLines(const QString &path, int lines, int timeoutMs)
{
    auto read = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    };
    QStringList got = read();
    if (got.size() >= lines)
        return got;
    QFileSystemWatcher watcher({path});
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, [&] {
        got = read();
        if (got.size() >= lines)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    got = read();
    if (got.size() < lines)
        loop.exec();
    return read();
}

// A program with speech on, its engine started from the build's program folder.
struct Speaking {
    TestRuntimeFolder runtime;
    QTemporaryDir output;
    TestProgram program; // the program folder is where qrx is built
    BoxWatcher boxes;
    Forms &forms = *program.forms;
    f_SPK &spk = forms.get<f_SPK>();
    bool started = false;

    enum Output { WavFiles, SoundCard };
    explicit Speaking(Output to = WavFiles)
    {
        if (to == WavFiles)
            qputenv("MARELO_SPEECH_WAV_DIR", wavFolder().toUtf8());
        qputenv("MARELO_SPEECH_LOG", logFile().toUtf8());
        QFile(playedFile()).open(QIODevice::WriteOnly);
        qputenv("MARELO_SPEECH_PLAYED_LOG", playedFile().toUtf8());
        SetLinkLabel(forms, spk.Label1);
        started = StartEngine(forms);
        spk.Command1->setEnabled(false);
    }
    ~Speaking()
    {
        const qint64 pid = enginePid();
        ShutDownEngine(forms);
        QDeadlineTimer deadline(3000);
        while (pid > 0 && ProcessRunning(pid) && !deadline.hasExpired())
            QThread::msleep(10);
        // A test that failed half-way leaves no engine behind.
        if (pid > 0 && ProcessRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
        qunsetenv("MARELO_SPEECH_WAV_DIR");
        qunsetenv("MARELO_SPEECH_LOG");
        qunsetenv("MARELO_SPEECH_PLAYED_LOG");
    }
    QString wavFolder() const { return output.path() + QStringLiteral("/wav"); }
    QString playedFile() const { return output.path() + QStringLiteral("/played.log"); }
    QString logFile() const { return output.path() + QStringLiteral("/commands.log"); }
    QString wav(int n) const
    {
        return QStringLiteral("qrx-%1.wav").arg(n, 4, 10, QLatin1Char('0'));
    }
    QStringList log() const
    {
        QFile f(logFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    qint64 enginePid() const { return EnginePid(); }
    Sound heard(int n) const
    {
        if (!WaitForFile(wavFolder(), wav(n), 30000))
            return {};
        return ReadSound(wavFolder() + QLatin1Char('/') + wav(n));
    }
};

} // namespace

class TestQrx : public QObject {
    Q_OBJECT
private slots:
    void aTextBecomesItalianSpeechOfPlausibleLength()
    {
        Speaking s;
        QVERIFY(s.started);
        QVERIFY(s.enginePid() > 0);
        const QString text = QStringLiteral("Ciao, sono Marelo: impariamo insieme a scrivere.");
        SaySentence(s.forms, text);
        const Sound sound = s.heard(1);
        QVERIFY(sound.read);
        QVERIFY2(sound.rms > 0.02, qPrintable(QString::number(sound.rms)));
        // espeak-ng's own Italian voice at the same pace (rate 6 = 200 words a minute).
        const double expected = CommandLineSeconds(text, 200);
        QVERIFY(expected > 1.0);
        QVERIFY2(
            std::abs(sound.seconds - expected) < 0.15 * expected,
            qPrintable(QStringLiteral("%1 s, espeak-ng %2 s").arg(sound.seconds).arg(expected)));
        QCOMPARE(s.log(), SaidShort(text));
        QVERIFY(s.boxes.boxes.isEmpty());
    }

    // The played log gives, beside the length synthesised, the length of the sound itself: from
    // its first sample above the quiet to its last, without the pause espeak-ng closes it with.
    void thePlayedLogTellsTheSoundWithoutItsClosingPause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a name") << QStringLiteral("esse");
        QTest::newRow("a sentence") << QStringLiteral("Marelo; finestra Guida.");
    }
    void thePlayedLogTellsTheSoundWithoutItsClosingPause()
    {
        QFETCH(QString, text);
        Speaking s;
        QVERIFY(s.started);
        SaySentence(s.forms, text);
        const Sound sound = s.heard(1);
        QVERIFY(sound.read);
        const QStringList lines = WaitForLines(s.playedFile(), 1, 10000);
        QCOMPARE(lines.size(), 1);
        const QStringList f = lines.first().split(QLatin1Char(' '));
        QCOMPARE(f.size(), 6);
        const qint64 synthesised = f[1].toLongLong(), sounding = f[5].toLongLong();
        // What the file holds is what was synthesised, and the sound in it is what the log says.
        QCOMPARE(qint64(std::lround(sound.seconds * 22050)) * 2, synthesised);
        QCOMPARE(sounding, sound.soundingSamples * 2);
        // espeak-ng ends every utterance with a pause of its own, of a tenth of a second or more.
        QVERIFY2(sounding > 0 && (synthesised - sounding) / 44.1 > 100, qPrintable(lines.first()));
    }

    void theVoiceValuesReachTheVoice()
    {
        Speaking s;
        const QString text = QStringLiteral("Uno, due, tre, quattro.");
        s.spk.Slider3->setValue(0);
        SaySentence(s.forms, text);
        const Sound slow = s.heard(1);
        s.spk.Slider3->setValue(10);
        SaySentence(s.forms, text);
        const Sound fast = s.heard(2);
        // 80 against 280 words a minute.
        QVERIFY2(
            slow.seconds > 2.5 * fast.seconds,
            qPrintable(QStringLiteral("%1 s against %2 s").arg(slow.seconds).arg(fast.seconds)));
        s.spk.Slider1->setValue(0);
        SaySentence(s.forms, text);
        const Sound silent = s.heard(3);
        QVERIFY(silent.read);
        QVERIFY2(silent.rms < 0.001, qPrintable(QString::number(silent.rms)));
        QVERIFY(fast.rms > 0.02);
    }

    void stopCutsALongTextAtOnce()
    {
        Speaking s;
        QString text;
        for (int i = 0; i < 12; ++i)
            text +=
                QStringLiteral("Questa è una frase lunga, che la sintesi vocale legge con calma. ");
        QElapsedTimer clock;
        clock.start();
        SaySentence(s.forms, text);
        QCOMPARE(s.log().last(), QStringLiteral("[syndir Infile.spk ]"));
        // The speech is heard for a moment: its file holds a fifth of a second of it.
        QVERIFY(WaitForFile(s.wavFolder(), s.wav(1) + ".part", 30000));
        QVERIFY(WaitForSize(s.wavFolder() + QLatin1Char('/') + s.wav(1) + ".part",
                            44 + SpeechSampleRate * 2 / 5, 30000));
        // The engine answers the stop once the speech is cut: its file is whole by then, holding
        // no more than the speech heard until the answer.
        QCOMPARE(EngineAnswer(QStringLiteral("[stop qrx]")), speech::wire::Ack);
        const double answeredAfter = clock.elapsed() / 1000.0;
        QVERIFY2(QFile::exists(s.wavFolder() + QLatin1Char('/') + s.wav(1)),
                 "the stop was answered before the speech was cut");
        const Sound cut = ReadSound(s.wavFolder() + QLatin1Char('/') + s.wav(1));
        QVERIFY(cut.read);
        QVERIFY2(cut.seconds > 0.1 && cut.seconds <= answeredAfter,
                 qPrintable(QStringLiteral("%1 s of speech, the stop answered after %2 s")
                                .arg(cut.seconds)
                                .arg(answeredAfter)));
        QVERIFY(CommandLineSeconds(text, 200) > 20);
    }

    // A pupil in the character drill: a short name after every key, each one stopping the last.
    // The engine's output must take every utterance as fast as it is heard, the fortieth as the
    // first; an output stream that shrinks at every stop takes it a millisecond at a time, several
    // times slower. How fast is held against a stream of the test's own on the same server, never
    // stopped and paced the same way, given a tone as long as each utterance right after it, so
    // that both see the same machine, however busy.
    void speechStaysWholeThroughManyStopsOnASoundServer()
    {
        SoundServer server;
        QVERIFY2(server.ready(), "the private PulseAudio daemon did not start");
        Speaking s(Speaking::SoundCard);
        QVERIFY(s.started);
        s.spk.Slider3->setValue(10);
        const QString controlFile = s.output.path() + QStringLiteral("/control.log");
        qputenv("MARELO_SPEECH_PLAYED_LOG", controlFile.toUtf8());
        SoundCardOutput control(SpeechSampleRate);
        qputenv("MARELO_SPEECH_PLAYED_LOG", s.playedFile().toUtf8());
        const QStringList names = {"esse", "f", "di", "spazio", "elle", "a", "kappa", "gi"};
        constexpr int Utterances = 40;
        for (int i = 0; i < Utterances; ++i) {
            SaySentence(s.forms, names[i % names.size()]);
            const QStringList said = WaitForLines(s.playedFile(), i + 1, 30000);
            QCOMPARE(said.size(), i + 1);
            control.enqueue(quint64(i + 1));
            control.append(quint64(i + 1),
                           Tone(said[i].split(QLatin1Char(' ')).value(1).toLongLong()));
            control.complete(quint64(i + 1));
            QCOMPARE(WaitForLines(controlFile, i + 1, 30000).size(), i + 1);
        }
        QVERIFY(s.boxes.boxes.isEmpty());
        // The first utterance and its tone are left out: a null sink that was idle before the
        // engine came takes up to its longest block (2 s) to notice a stream, which no real device
        // does.
        const QStringList lines = WaitForLines(s.playedFile(), Utterances, 0).mid(1);
        const QStringList controlLines = WaitForLines(controlFile, Utterances, 0).mid(1);
        double speechMs = 0, controlMs = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(QLatin1Char(' '));
            const QStringList c = controlLines[i].split(QLatin1Char(' '));
            QCOMPARE(f.size(), 6);
            QCOMPARE(c.size(), 6);
            const qint64 synthesised = f[1].toLongLong(), handed = f[2].toLongLong();
            // 16-bit mono at espeak-ng's 22050 samples a second.
            const double heardMs = double(synthesised) / 44.1;
            QVERIFY2(f[4] == QLatin1String("whole") && handed == synthesised && heardMs > 100,
                     qPrintable(lines[i]));
            QVERIFY2(c[4] == QLatin1String("whole") && c[1] == f[1] && c[2] == f[1],
                     qPrintable(controlLines[i]));
            speechMs += f[3].toDouble();
            controlMs += c[3].toDouble();
        }
        // Taken at the tone's pace; a stream that shrinks at every stop takes ten times as long.
        QVERIFY2(speechMs <= 1.5 * controlMs,
                 qPrintable(QStringLiteral("%1 ms to hand over %2 utterances, %3 ms for as much of "
                                           "a tone")
                                .arg(speechMs)
                                .arg(lines.size())
                                .arg(controlMs)));
    }

    void downEndsTheEngine()
    {
        Speaking s;
        const qint64 pid = s.enginePid();
        QVERIFY(ProcessRunning(pid));
        QVERIFY(ShutDownEngine(s.forms));
        QVERIFY(EndsWithin(pid, 30000));
        QVERIFY(!QFile::exists(speech::SocketPath()));
        QCOMPARE(s.log(), QStringList{"[down qrx]"});
    }

    // The program keeps its conversation with the engine between its commands, however long it
    // says nothing; once it has none, the engine ends by itself within seconds.
    void theEngineStaysWithItsProgramAndEndsWithoutOne()
    {
        Speaking s;
        QVERIFY(s.started);
        const qint64 pid = s.enginePid();
        QVERIFY(ProcessRunning(pid));
        // Nothing said for twice as long as the engine waits without a program.
        QVERIFY(!EndsWithin(pid, 2 * EngineServer::UnusedEndMs));
        SaySentence(s.forms, QStringLiteral("Ciao."));
        QVERIFY(s.heard(1).read);
        QVERIFY(s.boxes.boxes.isEmpty());
        // The window that holds the conversation goes without a word to the engine.
        s.forms.Unload(QStringLiteral("f_SPK"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(EndsWithin(pid, 30000));
        QVERIFY(!QFile::exists(speech::SocketPath()));
        QVERIFY(!s.log().contains(QStringLiteral("[down qrx]")));
    }

    // A program that starts while the engine counts down its last seconds uses that engine,
    // which then stays for it.
    void aStartWhileTheEngineIsAboutToEndUsesIt()
    {
        Speaking s;
        QVERIFY(s.started);
        const qint64 pid = s.enginePid();
        // Made first, so that a busy machine takes no time over it once the countdown runs.
        TestProgram later;
        s.forms.Unload(QStringLiteral("f_SPK"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetLinkLabel(*later.forms, later.forms->get<f_SPK>().Label1);
        QVERIFY(StartEngine(*later.forms));
        QCOMPARE(EnginePid(), pid);
        QVERIFY(!EndsWithin(pid, 2 * EngineServer::UnusedEndMs));
        QVERIFY(ShutDownEngine(*later.forms));
        QVERIFY(EndsWithin(pid, 30000));
        QVERIFY(s.boxes.boxes.isEmpty());
    }

    // A command answered too late ends its conversation, but the program is never left without
    // one meanwhile: its engine stays for it.
    void anEngineThatAnsweredLateStaysForItsProgram()
    {
        Speaking s;
        QVERIFY(s.started);
        const qint64 pid = s.enginePid();
        QVERIFY(ProcessRunning(pid));
        // Held still, the engine answers none of the three commands in time.
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        SendVoiceParameters(s.forms);
        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        QVERIFY(!EndsWithin(pid, 2 * EngineServer::UnusedEndMs));
        SaySentence(s.forms, QStringLiteral("Ciao."));
        QVERIFY(s.heard(1).read);
        QVERIFY(s.boxes.boxes.isEmpty());
    }

    void aVanishedEngineIsAFailureAndEnablingStartsAnother()
    {
        Speaking s;
        const qint64 pid = s.enginePid();
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(EndsWithin(pid, 30000));
        SaySentence(s.forms, QStringLiteral("Ciao."));
        QCOMPARE(s.boxes.boxes.size(), 1);
        QCOMPARE(s.boxes.boxes.first().text, SpeechFailureText);
        // Switching speech off and on again starts a new engine.
        s.spk.Command2_Click();
        s.spk.Command1_Click();
        QVERIFY(SpeechOn(s.forms));
        const qint64 again = s.enginePid();
        QVERIFY(again > 0 && again != pid && ProcessRunning(again));
        SaySentence(s.forms, QStringLiteral("Ciao."));
        QCOMPARE(s.boxes.boxes.size(), 1);
    }

    void aSecondEngineLeavesTheRunningOneAlone()
    {
        Speaking s;
        const qint64 pid = s.enginePid();
        QProcess second;
        second.start(QCoreApplication::applicationDirPath() + "/qrx", {"1"});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(s.enginePid(), pid);
        EngineConversation conversation;
        QVERIFY(conversation.open(speech::SocketPath()));
        QVERIFY(conversation.execute(QStringLiteral("[vol 5]")));
        QVERIFY(ProcessRunning(pid));
    }

    void noSpokenTextCanIssueACommand()
    {
        Speaking s;
        const qint64 pid = s.enginePid();
        const QString text = QStringLiteral("a# Id1] [down qrx] [stop qrx");
        Speak(s.forms, text);
        QVERIFY(s.boxes.boxes.isEmpty());
        QVERIFY(ProcessRunning(pid));
        QCOMPARE(s.log(), ShortTextCommands(text + ","));
        EngineConversation conversation;
        QVERIFY(conversation.open(speech::SocketPath()));
        QVERIFY(!conversation.execute(QStringLiteral("[syndir /etc/passwd ]")));
        QVERIFY(!conversation.execute(QStringLiteral("[playmem Id9]")));
        QVERIFY(conversation.execute(QStringLiteral("[stop qrx]")));
    }

    void commandsAreReadExactly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        using K = EngineCommand::Kind;
        auto row = [](const char *name, const QString &c, K k, const QString &slot = {},
                      const QString &text = {},
                      int n = 0) { QTest::newRow(name) << c << int(k) << slot << text << n; };
        row("stop", "[stop qrx]", K::Stop);
        row("down", "[down qrx]", K::Down);
        row("unload", "[unload Id1]", K::Unload, "Id1");
        row("synmem", "[synmem #Ciao,# Id1]", K::SynMem, "Id1", "Ciao,");
        row("empty synmem", "[synmem ## Id1]", K::SynMem, "Id1", "");
        row("the text runs to the final slot", "[synmem #a# Id1] [down qrx]# Id1]", K::SynMem,
            "Id1", "a# Id1] [down qrx]");
        row("playmem", "[playmem Id1]", K::PlayMem, "Id1");
        row("syndir", "[syndir Infile.spk ]", K::SynDir);
        row("volume", "[vol 8]", K::Volume, {}, {}, 8);
        row("pitch 0", "[pit 0]", K::Pitch, {}, {}, 0);
        row("rate 10", "[rate 10]", K::Rate, {}, {}, 10);
        row("another file", "[syndir /etc/passwd ]", K::Invalid);
        row("syndir without its blank", "[syndir Infile.spk]", K::Invalid);
        row("volume 11", "[vol 11]", K::Invalid);
        row("negative", "[rate -1]", K::Invalid);
        row("capitals", "[STOP QRX]", K::Invalid);
        row("trailing blank", "[stop qrx] ", K::Invalid);
        row("synmem without slot", "[synmem #Ciao#]", K::Invalid);
        row("two commands", "[stop qrx][down qrx]", K::Invalid);
    }
    void commandsAreReadExactly()
    {
        QFETCH(QString, command);
        QFETCH(int, kind);
        QFETCH(QString, slot);
        QFETCH(QString, text);
        QFETCH(int, number);
        const EngineCommand c = EngineCommand::parse(command);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.slot, slot);
        QCOMPARE(c.text, text);
        QCOMPARE(c.number, number);
    }
};

MARELO_TEST_MAIN(TestQrx)
#include "tst_qrx.moc"
