#pragma once
// A sound server of one's own: a PulseAudio daemon with a single null sink, living in a temporary
// folder and reached through PULSE_SERVER by this process and every program it starts from now
// on. It is stopped, and the environment put back, when the object goes. Its sink's monitor
// source is "<sink>.monitor".
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class SoundServer {
public:
    static QString sinkName() { return QStringLiteral("marelo_null"); }

    SoundServer()
    {
        const QString root = dir_.path();
        for (const char *sub : {"run", "state", "home"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), root + QStringLiteral("/run/pulse"));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), root + QStringLiteral("/state"));
        env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
        // No display and no session bus: nothing may be started beside the daemon.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.setStandardOutputFile(QProcess::nullDevice());
        daemon_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                       QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
                       QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=") + sinkName(),
                       QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
                           socketPath()});
        if (!daemon_.waitForStarted(30000))
            return;
        // Ready when its socket takes a connection.
        QDeadlineTimer deadline(30000);
        while (!ready_ && !deadline.hasExpired() && daemon_.state() == QProcess::Running) {
            QLocalSocket probe;
            probe.connectToServer(socketPath());
            ready_ = probe.waitForConnected(100);
            probe.abort();
            if (!ready_)
                daemon_.waitForFinished(20); // gone already, or not listening yet
        }
        if (!ready_)
            return;
        previous_ = qgetenv("PULSE_SERVER");
        hadPrevious_ = qEnvironmentVariableIsSet("PULSE_SERVER");
        qputenv("PULSE_SERVER", address().toUtf8());
    }
    ~SoundServer()
    {
        if (ready_) {
            if (hadPrevious_)
                qputenv("PULSE_SERVER", previous_);
            else
                qunsetenv("PULSE_SERVER");
        }
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000)) {
                daemon_.kill();
                daemon_.waitForFinished(2000);
            }
        }
    }
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    bool ready() const { return ready_; }
    QString address() const { return QStringLiteral("unix:") + socketPath(); }
    QString socketPath() const { return dir_.path() + QStringLiteral("/native"); }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    bool ready_ = false;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
