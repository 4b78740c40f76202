#include "OneMarelo.h"

#include "common/Form.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "speech/SpeechPaths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QSaveFile>
#include <QSysInfo>
#include <QTimer>

namespace {

const QByteArray Request = QByteArrayLiteral("avanti\n");
const QByteArray Answer = QByteArrayLiteral("ok\n");
const QString Title = QStringLiteral("Marelo");

// A short name for the settings file, the same for every start that uses it.
QString KeyOf(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString file =
        (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
    return QString::fromLatin1(
        QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// The screen this Marelo shows its windows on: two logins of one user have different ones.
QString ThisScreen()
{
    return QGuiApplication::platformName() + QLatin1Char(' ') + qEnvironmentVariable("DISPLAY") +
           QLatin1Char(' ') + qEnvironmentVariable("WAYLAND_DISPLAY");
}

// A lock written on another computer (a home shared over the network): whether its holder lives
// cannot be told from here.
bool WrittenElsewhere(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host, app;
    return lock.getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
           host != QSysInfo::machineHostName();
}

} // namespace

QString OneMarelo::LockPathFor(const QString &settingsPath)
{
    // Not "<settings>.lock": that is the settings store's own lock, taken at every save.
    return settingsPath + QStringLiteral(".open.lock");
}

QString OneMarelo::MeetingNoteFor(const QString &settingsPath)
{
    return settingsPath + QStringLiteral(".open.where");
}

OneMarelo::OneMarelo(const QString &settingsPath, QObject *parent) : QObject(parent)
{
    const QString folder = QFileInfo(settingsPath).absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        qWarning("Marelo: cannot make the folder %s; a second Marelo would not be noticed",
                 qPrintable(folder));
        return;
    }
    lockPath_ = LockPathFor(settingsPath);
    notePath_ = MeetingNoteFor(settingsPath);
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock is stale only when its program is gone, however long the open one has been running.
    lock_->setStaleLockTime(0);
    if (takeLock()) {
        // No other Marelo can be using these settings now: a lock of the settings store left
        // there by a Marelo that was killed during a save would hold up every save of this run.
        const QString settingsLock = settingsPath + QStringLiteral(".lock");
        if (QFileInfo::exists(settingsLock) && !QFile::remove(settingsLock))
            qWarning("Marelo: cannot remove the stale lock %s", qPrintable(settingsLock));
        const QString runtime = speech::RuntimeFolder();
        if (!runtime.isEmpty())
            socketPath_ = runtime + QStringLiteral("/marelo-") + KeyOf(settingsPath) +
                          QStringLiteral(".socket");
        listen();
        return;
    }
    if (lock_->error() == QLockFile::LockFailedError) {
        first_ = false;
        readMeetingNote();
        return;
    }
    qWarning("Marelo: cannot take the lock %s; a second Marelo would not be noticed",
             qPrintable(lockPath_));
}

OneMarelo::~OneMarelo()
{
    if (!first_ || !lock_ || !lock_->isLocked())
        return;
    // In this order: no later start finds a note of a meeting point that is gone.
    QFile::remove(notePath_);
    if (server_)
        server_->close();
    lock_->unlock();
}

bool OneMarelo::takeLock()
{
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() != QLockFile::LockFailedError || WrittenElsewhere(*lock_))
        return false;
    // The toolkit takes a lock over only when it names a process that is gone; one left empty or
    // unreadable (a Marelo killed while writing it) it would keep for ever. Removal goes through
    // only when no running process holds the lock, whatever the file says.
    return lock_->removeStaleLockFile() && lock_->tryLock(0);
}

void OneMarelo::listen()
{
    // A note of a Marelo that is gone would send later starts to a meeting point nobody keeps.
    QFile::remove(notePath_);
    if (socketPath_.isEmpty())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket left there belongs to a Marelo that is gone.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        qWarning("Marelo: cannot listen on %s", qPrintable(socketPath_));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (peer->readLine(64) != Request) {
                    peer->disconnectFromServer();
                    return;
                }
                peer->write(Answer);
                peer->flush();
                // After the answer has gone: the later start need not wait for the message.
                QTimer::singleShot(0, this, &OneMarelo::comeForwardAsked);
            });
        }
    });
    // Beside the lock, where a later start finds it whatever runtime folder it has.
    QSaveFile note(notePath_);
    if (!note.open(QIODevice::WriteOnly) ||
        note.write((socketPath_ + QLatin1Char('\n') + ThisScreen() + QLatin1Char('\n')).toUtf8()) <
            0 ||
        !note.commit())
        qWarning("Marelo: cannot write %s; a second Marelo will not find this one",
                 qPrintable(notePath_));
}

void OneMarelo::readMeetingNote()
{
    QFile note(notePath_);
    if (!note.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(note.read(4096)).split(QLatin1Char('\n'));
    if (lines.size() < 2 || !QDir::isAbsolutePath(lines[0]))
        return;
    socketPath_ = lines[0];
    openScreen_ = lines[1];
}

bool OneMarelo::askTheOpenOneToComeForward(int timeoutMs) const
{
    if (socketPath_.isEmpty() || openScreen_ != ThisScreen())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Request);
    socket.flush();
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply == Answer;
}

QString AlreadyOpenMessage()
{
    return QStringLiteral("Marelo è già aperto!\r\n\r\nContinua nella finestra di Marelo che è già "
                          "sullo schermo.");
}

void ComeForward(Forms &forms)
{
    if (forms.exiting())
        return;
    // A message box of the program stays in front and keeps the focus.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    Form *top = forms.activeForm();
    if (!top || !top->isVisible())
        return;
    top->raise();
    top->activateWindow();
    vb::SpokenMsgBox(forms, AlreadyOpenMessage(), vb::vbOKOnly + vb::vbInformation, Title);
}

void ShowAlreadyOpenMessage()
{
    QMessageBox box(QMessageBox::Information, Title, AlreadyOpenMessage());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}
