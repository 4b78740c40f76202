// qrx, Marelo's speech engine: speaks Italian with libespeak-ng for the program of this user,
// commanded over a local socket in the user's runtime folder (see EngineCommand.h for the
// commands). One engine per user: a second one started while the first runs leaves at once. It
// ends on "[down qrx]", and by itself a few seconds after the last program using it has gone.
//
// Started by the program with the argument "1". Environment:
//   MARELO_SPEECH_LOG      a file: every command received is appended to it, one per line
//   MARELO_SPEECH_WAV_DIR  a folder: every utterance is written there as a numbered WAV file
//                          instead of being played
#include "Engine.h"
#include "EngineServer.h"
#include "SoundCardOutput.h"
#include "Synthesizer.h"
#include "WavFileOutput.h"
#include "speech/SpeechPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The engine's claim on this user's speech: a lock that the system drops the moment the process
// ends, however it ends. The lock file holds the engine's process id.
class EngineLock {
public:
    explicit EngineLock(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    ~EngineLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool tryLock(int timeoutMs)
    {
        for (int waited = 0;; waited += 10) {
            if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
                return ::ftruncate(fd_, 0) == 0 &&
                       ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0) == pid.size();
            }
            if (waited >= timeoutMs)
                return false;
            QThread::msleep(10);
        }
    }

private:
    int fd_;
};

bool SomeoneAnswers(const QString &socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    const bool answered = probe.waitForConnected(200);
    probe.abort();
    return answered;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = speech::RuntimeFolder();
    if (folder.isEmpty() || !QDir::setCurrent(folder))
        return 1;
    const QString socketPath = speech::SocketPath();

    EngineLock lock(speech::LockPath());
    if (!lock.tryLock(0)) {
        // Another engine of this user is running: it stays the one that speaks.
        if (SomeoneAnswers(socketPath))
            return 0;
        // Or it is on its way out after "[down qrx]".
        if (!lock.tryLock(3000))
            return 0;
    }
    if (SomeoneAnswers(socketPath))
        return 0;

    Synthesizer synthesizer;
    if (!synthesizer.start())
        return 2;
    std::unique_ptr<SpeechOutput> output;
    const QString wavFolder = qEnvironmentVariable("MARELO_SPEECH_WAV_DIR");
    if (!wavFolder.isEmpty())
        output = std::make_unique<WavFileOutput>(wavFolder, synthesizer.sampleRate());
    else
        output = std::make_unique<SoundCardOutput>(synthesizer.sampleRate());
    Engine engine(synthesizer, *output);
    EngineServer server(engine);
    QLocalServer::removeServer(socketPath);
    if (!server.listen(socketPath, [&output] { return output->busy(); }))
        return 3;
    QObject::connect(&server, &EngineServer::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    // When the runtime folder goes (the session ended, or it was removed), so does the engine.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [socketPath] {
        if (!QFileInfo::exists(socketPath))
            QCoreApplication::quit();
    });
    watch.start(2000);

    const int result = app.exec();
    output->stop();
    return result;
}
