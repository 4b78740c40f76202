#include "OneMarelo.h"

#include "common/Form.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "speech/SpeechPaths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A start that finds the lock being made, or another start looking at it, looks again after this.
constexpr int LookAgainMs = 50;

qint64 UnkeptMs()
{
    return qint64(OneMarelo::UnkeptIntervals) * OneMarelo::KeepFreshMs;
}

// The text of the lock there names this process on this computer: the file there is this start's.
bool Mine(const QString &lockPath)
{
    qint64 pid = 0;
    QString host, app;
    return QLockFile(lockPath).getLockInfo(&pid, &host, &app) &&
           pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName();
}

bool Running(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QDateTime ChangedAt(const struct stat &st)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::UTC);
}

// A file open for a look at it; closed (and so let go) at the end of the look.
struct LookedAt {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    LookedAt() = default;
    LookedAt(const LookedAt &) = delete;
    LookedAt &operator=(const LookedAt &) = delete;
    ~LookedAt()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Verdict {
    Gone,       // nothing there any more
    Held,       // an open Marelo's, or one being made by a start right now
    Young,      // empty or unreadable, held by nobody, but a start may still be making it
    LeftBehind, // its holder is gone
    Unusable,   // it cannot be read or removed, or it is no file
};

// What the lock this start could not take is. The file looked at stays open in `file`, locked by
// this start when nobody else holds it, so that nobody else makes it his meanwhile. `now` is the
// time by the clock that stamps the lock.
Verdict Judge(const QString &path, const QDateTime &now, LookedAt &file)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(native.constData(), &st) != 0)
        return errno == ENOENT ? Verdict::Gone : Verdict::Unusable;
    // A link is followed; one that leads nowhere cannot be used.
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0)
        return Verdict::Unusable;
    if (!S_ISREG(st.st_mode))
        return Verdict::Unusable;
    // Open for writing, as the toolkit opens it to lock it (a network file system locks only so).
    file.fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0)
        return errno == ENOENT ? Verdict::Gone : Verdict::Unusable;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Verdict::Unusable;
    file.device = st.st_dev;
    file.inode = st.st_ino;
    // A file system that cannot lock says nothing about a holder: taken as held.
    const bool held = ::flock(file.fd, LOCK_EX | LOCK_NB) != 0;
    const qint64 age = ChangedAt(st).msecsTo(now);
    const bool unkept = age > UnkeptMs();

    qint64 pid = 0;
    QString host, app;
    if (!QLockFile(path).getLockInfo(&pid, &host, &app)) {
        // Empty or unreadable: the toolkit makes the file, locks it and only then writes it. A
        // living Marelo's lock is written, and kept fresh.
        if (unkept)
            return Verdict::LeftBehind;
        if (held)
            return Verdict::Held;
        return age > OneMarelo::MakingMs ? Verdict::LeftBehind : Verdict::Young;
    }
    // Written on another computer: whether its holder lives cannot be asked from here, and the
    // locks of a network file system may outlive a computer that went off. Its freshness tells.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return unkept ? Verdict::LeftBehind : Verdict::Held;
    if (held)
        return Verdict::Held;
    // Written here and held by nobody: its holder is gone, unless the process it names runs and
    // keeps it fresh (a start that wrote its lock while another one was looking at it). A process
    // id of an earlier run of this computer may be this start's own.
    if (pid == QCoreApplication::applicationPid() || unkept || !Running(pid))
        return Verdict::LeftBehind;
    return Verdict::Held;
}

enum class Removal { Removed, Changed, Refused };

// Removes the file looked at, if it is still the one that lies there.
Removal RemoveLookedAt(const QString &path, const LookedAt &file)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat there = {};
    struct stat looked = {};
    if (file.fd < 0 || ::stat(native.constData(), &there) != 0 || ::fstat(file.fd, &looked) != 0 ||
        there.st_dev != looked.st_dev || there.st_ino != looked.st_ino)
        return Removal::Changed;
    if (::unlink(native.constData()) == 0)
        return Removal::Removed;
    return errno == ENOENT ? Removal::Changed : Removal::Refused;
}

// A file just written by this start is stamped with the time of the file system it lies on (over
// a network, the server's clock, which also stamps the open Marelo's lock): computers whose clocks
// disagree still judge a lock's age alike.
QDateTime FileSystemNow(const QString &justWritten)
{
    const QDateTime stamped = QFileInfo(justWritten).lastModified();
    return stamped.isValid() ? stamped : QDateTime::currentDateTimeUtc();
}

// The note beside the lock: where the open Marelo listens, and the screen it shows its windows on.
struct MeetingNote {
    QString socketPath;
    QString screen;
};

MeetingNote ReadMeetingNote(const QString &notePath)
{
    QFile note(notePath);
    if (notePath.isEmpty() || !note.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(note.read(4096)).split(QLatin1Char('\n'));
    if (lines.size() < 2 || !QDir::isAbsolutePath(lines[0]))
        return {};
    return {lines[0], lines[1]};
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
    switch (takeLock()) {
    case Taking::Taken: {
        // No other Marelo can be using these settings now: a lock of the settings store left
        // there by a Marelo that was killed during a save would hold up every save of this run.
        const QString settingsLock = settingsPath + QStringLiteral(".lock");
        if (QFileInfo::exists(settingsLock) && !QFile::remove(settingsLock))
            qWarning("Marelo: cannot remove the stale lock %s", qPrintable(settingsLock));
        freshness_ = new QTimer(this);
        freshness_->setInterval(KeepFreshMs);
        connect(freshness_, &QTimer::timeout, this, &OneMarelo::keepFresh);
        freshness_->start();
        const QString runtime = speech::RuntimeFolder();
        if (!runtime.isEmpty())
            socketPath_ = runtime + QStringLiteral("/marelo-") + KeyOf(settingsPath) +
                          QStringLiteral(".socket");
        listen();
        return;
    }
    case Taking::HeldElsewhere: {
        first_ = false;
        const MeetingNote note = ReadMeetingNote(notePath_);
        socketPath_ = note.socketPath;
        openScreen_ = note.screen;
        return;
    }
    case Taking::Unusable:
        unusableLock_ = lockPath_;
        qWarning("Marelo: cannot use the lock %s; a second Marelo would not be noticed",
                 qPrintable(lockPath_));
        return;
    case Taking::Failed:
        qWarning("Marelo: cannot take the lock %s; a second Marelo would not be noticed",
                 qPrintable(lockPath_));
        return;
    }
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

OneMarelo::Taking OneMarelo::takeLock()
{
    // However the lock is judged, the start goes on within this time.
    const QDeadlineTimer giveUp(4 * MakingMs);
    // Running from the first look that finds a lock a start may still be making.
    QDeadlineTimer watched;
    bool watching = false;
    dev_t watchedDevice = 0;
    ino_t watchedInode = 0;
    for (;;) {
        if (lock_->tryLock(0)) {
            if (Mine(lockPath_))
                return Taking::Taken;
            // Made so slowly that a later start took it for left behind and removed it before it
            // was locked here: the lock there is that start's, and letting go of this one would
            // remove it. Kept (the file it locks is gone) until this start ends.
            qWarning("Marelo: another start took the lock %s meanwhile", qPrintable(lockPath_));
            (void)lock_.release();
            return Taking::HeldElsewhere;
        }
        if (lock_->error() != QLockFile::LockFailedError)
            return Taking::Failed;

        Verdict verdict = Verdict::Young;
        {
            // One start at a time judges and removes a lock (the toolkit's own removal of a lock
            // whose process is gone takes the same turn).
            QLockFile turn(lockPath_ + QStringLiteral(".rmlock"));
            const bool myTurn = turn.tryLock(0);
            if (myTurn || turn.error() != QLockFile::LockFailedError) {
                LookedAt file;
                verdict =
                    Judge(lockPath_,
                          myTurn ? FileSystemNow(turn.fileName()) : QDateTime::currentDateTimeUtc(),
                          file);
                if (verdict == Verdict::Young) {
                    // The same file looked at again and again for as long as a start can take to
                    // make it.
                    if (!watching || file.device != watchedDevice || file.inode != watchedInode) {
                        watching = true;
                        watchedDevice = file.device;
                        watchedInode = file.inode;
                        watched.setRemainingTime(MakingMs);
                    } else if (watched.hasExpired()) {
                        verdict = Verdict::LeftBehind;
                    }
                }
                if (verdict == Verdict::LeftBehind) {
                    switch (RemoveLookedAt(lockPath_, file)) {
                    case Removal::Removed:
                        break;
                    case Removal::Changed: // another lock lies there now: looked at afresh
                        verdict = Verdict::Young;
                        break;
                    case Removal::Refused: // a lock left behind that can never be had
                        verdict = Verdict::Unusable;
                        break;
                    }
                }
            }
        }
        switch (verdict) {
        case Verdict::Gone:
        case Verdict::LeftBehind:
            break; // taken at the next try, unless another start is quicker
        case Verdict::Held:
            return Taking::HeldElsewhere;
        case Verdict::Unusable:
            return Taking::Unusable;
        case Verdict::Young:
            QThread::msleep(LookAgainMs);
            break;
        }
        if (giveUp.hasExpired())
            return Taking::HeldElsewhere;
    }
}

void OneMarelo::setKeepFreshInterval(int ms)
{
    if (freshness_)
        freshness_->setInterval(ms);
}

void OneMarelo::keepFresh()
{
    // Only the lock this Marelo made: never one another start has made since.
    if (!Mine(lockPath_)) {
        qWarning("Marelo: the lock %s is no longer this one's", qPrintable(lockPath_));
        freshness_->stop();
        return;
    }
    // Stamped by the file system's own clock, by which later starts judge it.
    if (::utimensat(AT_FDCWD, QFile::encodeName(lockPath_).constData(), nullptr, 0) != 0)
        qWarning("Marelo: cannot keep the lock %s fresh", qPrintable(lockPath_));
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

bool OneMarelo::askTheOpenOneToComeForward(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The open Marelo may still be starting: its note and its meeting point come a moment
        // after its lock.
        const MeetingNote note = ReadMeetingNote(notePath_);
        if (!note.socketPath.isEmpty()) {
            if (note.screen != ThisScreen())
                return false;
            QLocalSocket socket;
            socket.connectToServer(note.socketPath);
            if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), LookAgainMs)))) {
                socket.write(Request);
                socket.flush();
                QByteArray reply;
                while (!reply.contains('\n') && socket.waitForReadyRead(int(qMax<qint64>(
                                                    deadline.remainingTime(), LookAgainMs))))
                    reply += socket.readAll();
                return reply == Answer;
            }
        }
        if (deadline.hasExpired() || notePath_.isEmpty())
            return false;
        QThread::msleep(LookAgainMs);
    }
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

QString UnusableLockMessage(const QString &lockPath)
{
    return QStringLiteral(
               "Marelo non riesce a usare il file che impedisce di aprirlo due volte:\r\n") +
           QDir::toNativeSeparators(lockPath) +
           QStringLiteral("\r\n\r\nMarelo continua, ma questa volta non si accorge se viene "
                          "aperto di nuovo: tieni aperto un solo Marelo.");
}

void ReportUnusableLock(Forms &forms, const OneMarelo &one)
{
    if (one.unusableLock().isEmpty())
        return;
    vb::SpokenMsgBox(forms, UnusableLockMessage(one.unusableLock()),
                     vb::vbOKOnly + vb::vbExclamation, QStringLiteral("ATTENZIONE!"));
}
