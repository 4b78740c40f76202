// The speech engine ends with the program that started it, however the program ends: a real
// Marelo with speech on, ended by a logout's SIGTERM, a closed terminal's SIGHUP, Ctrl+C's SIGINT,
// SIGKILL or the loss of its X server, leaves no engine running. Where it can, the program tells
// its engine to end itself; otherwise the engine ends by itself, within seconds, once nobody holds
// a conversation with it. While another program still holds one, it stays and answers.
#include "SpeechTestSupport.h"
#include "speech/EngineConversation.h"
#include "speech/SpeechPaths.h"
#include "speech/engine/EngineServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <csignal>

namespace {

// A busy computer (six busy loops per core beside the test) may take this long over a start.
constexpr int Generous = 60000;

QString Program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/marelo");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QStringList Lines(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
               : QStringList();
}

// An X server of the test's own for one program, which the test can take away from it.
class PrivateX {
public:
    PrivateX()
    {
        // Xvfb picks a free display and writes its number to the given descriptor.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-noreset")});
        QDeadlineTimer deadline(Generous);
        QByteArray out;
        while (!out.contains('\n') && server_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            server_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            out += server_.readAllStandardOutput();
        }
        if (out.contains('\n'))
            display_ = QLatin1Char(':') + QString::fromLatin1(out.trimmed());
    }
    ~PrivateX() { takeAway(); }
    QString display() const { return display_; }
    void takeAway()
    {
        server_.kill();
        server_.waitForFinished(Generous);
    }

private:
    QProcess server_;
    QString display_;
};

// A real Marelo of its own home with speech on, the engine writing what it says to files; no
// engine of its runtime folder outlives it, whatever the test finds.
struct SpeakingMarelo {
    TestRuntimeFolder runtime;
    QTemporaryDir home;
    QTemporaryDir output;
    QProcess marelo;
    qint64 engine = 0;

    explicit SpeakingMarelo(const QString &xDisplay = QString())
    {
        Write(home.path() + QStringLiteral("/Marelo/Marelo.ini"),
              "[SFONDO8X6]\nlblSN1=BRUNO\n[f_SPK]\nCommand1=ON\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.dir.path());
        env.insert(QStringLiteral("MARELO_SPEECH_WAV_DIR"), output.path());
        env.insert(QStringLiteral("MARELO_SPEECH_LOG"), log());
        if (!xDisplay.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), xDisplay);
        }
        marelo.setProcessEnvironment(env);
        marelo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        marelo.start(Program(), QStringList());
    }
    ~SpeakingMarelo()
    {
        marelo.kill();
        marelo.waitForFinished(Generous);
        if (engine > 0 && ProcessRunning(engine))
            ::kill(pid_t(engine), SIGKILL);
    }
    QString log() const { return output.path() + QStringLiteral("/commands.log"); }

    // Waits until the engine has been given Marelo's first text to speak; false when that does
    // not come in time.
    bool hasSpoken()
    {
        QDeadlineTimer deadline(Generous);
        while (!deadline.hasExpired() && marelo.state() != QProcess::NotRunning) {
            engine = EnginePid();
            for (const QString &command : Lines(log()))
                if (command.startsWith(QStringLiteral("[playmem ")) ||
                    command.startsWith(QStringLiteral("[syndir ")))
                    return engine > 0 && ProcessRunning(engine);
            QTest::qWait(20);
        }
        return false;
    }
};

} // namespace

class TestEngineEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A signal ignored here would stay ignored in the programs the test starts.
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            struct sigaction now {};
            QCOMPARE(::sigaction(signal, nullptr, &now), 0);
            if (now.sa_handler == SIG_IGN)
                ::signal(signal, SIG_DFL);
        }
    }

    void theEngineEndsWithItsProgram_data()
    {
        QTest::addColumn<int>("signal");       // 0: the program's X server goes
        QTest::addColumn<bool>("toldToEnd");   // the program ends its engine itself
        QTest::addColumn<bool>("otherClient"); // another program still speaks through it
        QTest::newRow("SIGTERM, as a logout sends it") << int(SIGTERM) << true << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << true << false;
        QTest::newRow("SIGINT") << int(SIGINT) << true << false;
        QTest::newRow("SIGKILL") << int(SIGKILL) << false << false;
        QTest::newRow("its X server lost") << 0 << false << false;
        QTest::newRow("SIGKILL, another program still using the engine")
            << int(SIGKILL) << false << true;
    }
    void theEngineEndsWithItsProgram()
    {
        QFETCH(int, signal);
        QFETCH(bool, toldToEnd);
        QFETCH(bool, otherClient);
        std::unique_ptr<PrivateX> x;
        if (signal == 0) {
            x = std::make_unique<PrivateX>();
            QVERIFY2(!x->display().isEmpty(), "the test's own Xvfb did not start");
        }
        SpeakingMarelo m(x ? x->display() : QString());
        QVERIFY(m.marelo.waitForStarted(Generous));
        QVERIFY2(m.hasSpoken(), qPrintable(Lines(m.log()).join(QLatin1Char('\n'))));
        const qint64 engine = m.engine;

        EngineConversation other;
        if (otherClient)
            QVERIFY(other.open(speech::SocketPath()));

        if (signal == 0)
            x->takeAway();
        else
            ::kill(pid_t(m.marelo.processId()), signal);
        QVERIFY(m.marelo.waitForFinished(Generous));
        if (signal != 0) {
            // It ended as the signal ends a program, not some other way.
            QCOMPARE(m.marelo.exitStatus(), QProcess::CrashExit);
            QCOMPARE(m.marelo.exitCode(), signal);
        }

        if (otherClient) {
            // Silent at once, and still there for twice as long as an engine without any
            // program waits.
            QVERIFY(other.execute(QStringLiteral("[stop qrx]")));
            QVERIFY(!EndsWithin(engine, 2 * EngineServer::UnusedEndMs));
            QVERIFY(other.execute(QStringLiteral("[vol 5]")));
            other.close();
        }
        QVERIFY2(EndsWithin(engine, Generous),
                 qPrintable(QStringLiteral("the engine %1 still runs").arg(engine)));
        QVERIFY(!QFile::exists(speech::SocketPath()));
        QCOMPARE(Lines(m.log()).contains(QStringLiteral("[down qrx]")), toldToEnd);
    }
};

MARELO_TEST_MAIN(TestEngineEnd)
#include "tst_engineend.moc"
