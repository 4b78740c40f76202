#include "OneMarelo.h"

#include "app/AVVIO.h"
#include "app/LOGO.h"
#include "app/Switches.h"
#include "common/Form.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "common/SettingsStore.h"
#include "speech/Speech.h"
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
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A later start asks, the open Marelo answers, and the later start, having had the answer in
// time, hands the message over to it: whoever tells the pupil is settled by the later start alone,
// so that the message comes once, from the open Marelo or, when it did not answer in time, from
// the later start itself.
const QByteArray Request = QByteArrayLiteral("avanti\n");
const QByteArray Answer = QByteArrayLiteral("ok\n");
const QByteArray HandOver = QByteArrayLiteral("dillo tu\n");
// The open Marelo has no window up yet (it is starting, or ending): the later start tells.
const QByteArray NotNow = QByteArrayLiteral("non ora\n");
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

// Something other than a file stands there (a folder, a pipe, a device), itself or where the link
// there leads. Looked at without opening it: opening a pipe waits for a writer, for good.
bool NoFileStandsAt(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(native.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0)
        return false; // a link that leads nowhere
    return !S_ISREG(st.st_mode);
}

// What a lock says, as the toolkit writes it: the process, the program, the computer (and the ids
// of the computer and of its boot, which the toolkit's own look at a lock compares).
struct LockText {
    qint64 pid = 0;
    QString host;
};

std::optional<LockText> ReadLock(int fd)
{
    char bytes[4096];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    if (n <= 0)
        return std::nullopt;
    const QList<QByteArray> lines = QByteArray(bytes, n).split('\n');
    bool number = false;
    LockText text;
    text.pid = lines[0].toLongLong(&number);
    if (!number || text.pid <= 0)
        return std::nullopt;
    text.host = QString::fromUtf8(lines.value(2));
    return text;
}

// The lock there, read if it is a file.
std::optional<LockText> ReadLock(const QString &path)
{
    if (NoFileStandsAt(path))
        return std::nullopt;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st = {};
    std::optional<LockText> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        text = ReadLock(fd);
    ::close(fd);
    return text;
}

// The lock there opened to be kept: a descriptor of this start's own, besides the toolkit's,
// through which the lock is read while it is held. No other descriptor of the held lock is ever
// opened and closed. -1 when it is no file.
int OpenToKeep(const QString &path)
{
    if (NoFileStandsAt(path))
        return -1;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st = {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The descriptor and the path lead to the same file.
bool SameFile(int fd, const QString &path)
{
    struct stat mine = {};
    struct stat there = {};
    return fd >= 0 && ::fstat(fd, &mine) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &there) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

// This process holds a lock of the file (the toolkit's flock, or the one taken on the descriptor
// kept). Told by the system's list of the locks taken through each descriptor of this process
// (/proc/self/fdinfo), for each descriptor of this very file: never by the system's table of all
// locks, which names a file by a device number that differs from the one stat() gives on some file
// systems (a btrfs subvolume), nor by trying the lock on a descriptor opened anew, which fails the
// same whether this process or another holds it, and whose closing would let go of the locks a
// network file system keeps for flock. The descriptors are matched with the kept one through
// stat() alone, none of them opened. True when nothing can be read there (nothing to be done then).
bool HoldsFlock(int fd)
{
    struct stat kept = {};
    DIR *fds = ::opendir("/proc/self/fd");
    if (::fstat(fd, &kept) != 0 || !fds) {
        if (fds)
            ::closedir(fds);
        return true;
    }
    bool read = false;
    bool holds = false;
    while (const dirent *entry = ::readdir(fds)) {
        struct stat st = {};
        if (entry->d_name[0] == '.' || ::fstatat(::dirfd(fds), entry->d_name, &st, 0) != 0 ||
            st.st_dev != kept.st_dev || st.st_ino != kept.st_ino)
            continue;
        // "lock:\t1: FLOCK  ADVISORY  WRITE 1234 00:2d:5678 0 EOF", one line for each lock held
        // through that descriptor (of any kind: a network file system may list flock's as a
        // record lock; this program takes no other lock of this file).
        QFile info(QStringLiteral("/proc/self/fdinfo/") + QString::fromLatin1(entry->d_name));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        read = true;
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("lock:"))
                holds = true;
    }
    ::closedir(fds);
    return holds || !read;
}

bool NamesThisProcess(const LockText &text)
{
    return text.pid == QCoreApplication::applicationPid() &&
           text.host == QSysInfo::machineHostName();
}

// The process has this very file open, as the Marelo that made a lock keeps it open while it runs.
bool HasOpen(qint64 pid, dev_t device, ino_t inode)
{
    DIR *fds = ::opendir(QByteArray("/proc/" + QByteArray::number(pid) + "/fd").constData());
    if (!fds) // gone, or another user's
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(fds)) {
        struct stat st = {};
        if (entry->d_name[0] != '.' && ::fstatat(::dirfd(fds), entry->d_name, &st, 0) == 0 &&
            st.st_dev == device && st.st_ino == inode) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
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
    // Open for writing, as the toolkit opens it to lock it (a network file system locks only so);
    // without waiting, should a pipe have been put there meanwhile.
    file.fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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

    const std::optional<LockText> text = ReadLock(file.fd);
    if (!text) {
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
    if (!text->host.isEmpty() && text->host != QSysInfo::machineHostName())
        return unkept ? Verdict::LeftBehind : Verdict::Held;
    if (held)
        return Verdict::Held;
    // Written here and held by nobody: its holder is gone, unless the process it names has this
    // very file open (a start that wrote its lock while another one was looking at it, and so
    // could not lock it) and keeps it fresh. The number of a process that is gone may be any
    // program's now (a Marelo's on other settings, another user's), this start's own included.
    if (text->pid == QCoreApplication::applicationPid() || unkept ||
        !HasOpen(text->pid, file.device, file.inode))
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

// The turn to judge and remove a lock, so that one start at a time does (the toolkit's own
// removal of a lock whose process is gone takes the same turn). It is the lock of a file beside
// the lock: whoever locks that file has the turn, whatever the file holds, so a file left there by
// a start killed during its turn stops nobody. The file is removed at the end of the turn.
class Turn {
public:
    enum State { Mine, Another, NoneToHave };

    explicit Turn(const QString &path) : native_(QFile::encodeName(path))
    {
        fd_ =
            ::open(native_.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        struct stat looked = {};
        if (fd_ < 0 || ::fstat(fd_, &looked) != 0 || !S_ISREG(looked.st_mode)) {
            state_ = NoneToHave;
            return;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            state_ = errno == EWOULDBLOCK ? Another : NoneToHave;
            return;
        }
        // Removed, by the start whose turn just ended, before it was locked here: that start's
        // turn is over, but a third one may have its turn on a file made since.
        struct stat there = {};
        if (::stat(native_.constData(), &there) != 0 || there.st_dev != looked.st_dev ||
            there.st_ino != looked.st_ino) {
            state_ = Another;
            return;
        }
        state_ = Mine;
    }
    ~Turn()
    {
        if (state_ == Mine)
            ::unlink(native_.constData());
        if (fd_ >= 0)
            ::close(fd_);
    }
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;

    State state() const { return state_; }

    // The time of the file system the turn's file lies on (over a network, the server's clock,
    // which also stamps the open Marelo's lock), by which computers whose clocks disagree still
    // judge a lock's age alike; this computer's when the turn is not this start's.
    QDateTime now() const
    {
        struct stat st = {};
        if (state_ == Mine && ::futimens(fd_, nullptr) == 0 && ::fstat(fd_, &st) == 0)
            return ChangedAt(st);
        return QDateTime::currentDateTimeUtc();
    }

private:
    QByteArray native_;
    int fd_ = -1;
    State state_ = NoneToHave;
};

// The note beside the lock: where the open Marelo listens, and the screen it shows its windows on.
struct MeetingNote {
    QString socketPath;
    QString screen;
};

MeetingNote ReadMeetingNote(const QString &notePath)
{
    QFile note(notePath);
    if (notePath.isEmpty() || NoFileStandsAt(notePath) || !note.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(note.read(4096)).split(QLatin1Char('\n'));
    if (lines.size() < 2 || !QDir::isAbsolutePath(lines[0]))
        return {};
    return {lines[0], lines[1]};
}

// How far the main thread of a process of this computer has got: the processor time it has had,
// or that it is running or waiting to run. Empty when it cannot be read (gone, or another
// computer's).
QByteArray HeadwayOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) state ... utime stime ...": the name may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return {};
    return fields[0] == "R" ? QByteArray("R") : fields[11] + ' ' + fields[12];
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
        unusableLock_ = LockPathFor(settingsPath);
        return;
    }
    lockPath_ = LockPathFor(settingsPath);
    notePath_ = MeetingNoteFor(settingsPath);
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock is stale only when its program is gone, however long the open one has been running.
    lock_->setStaleLockTime(0);
    switch (takeLock()) {
    case Taking::Taken: {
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
        if (unusableLock_.isEmpty())
            unusableLock_ = lockPath_;
        qWarning("Marelo: cannot use the lock %s; a second Marelo would not be noticed",
                 qPrintable(unusableLock_));
        return;
    case Taking::Failed:
        unusableLock_ = lockPath_;
        qWarning("Marelo: cannot make the lock %s; a second Marelo would not be noticed",
                 qPrintable(lockPath_));
        return;
    }
}

OneMarelo::~OneMarelo()
{
    if (first_ && lock_ && lock_->isLocked()) {
        // In this order: no later start finds a note of a meeting point that is gone.
        QFile::remove(notePath_);
        if (server_)
            server_->close();
        lock_->unlock();
    }
    if (held_ >= 0)
        ::close(held_);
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
    const QString turnPath = lockPath_ + QStringLiteral(".rmlock");
    for (;;) {
        // The toolkit opens the lock to read it, and the turn's file when it finds the lock's
        // process gone: what is no file there is looked at before anything opens it.
        for (const QString &path : {lockPath_, turnPath}) {
            if (NoFileStandsAt(path)) {
                unusableLock_ = path;
                return Taking::Unusable;
            }
        }
        if (lock_->tryLock(0)) {
            held_ = OpenToKeep(lockPath_);
            const std::optional<LockText> there =
                held_ >= 0 ? ReadLock(held_) : std::optional<LockText>();
            if (there && NamesThisProcess(*there)) {
                keepLocked();
                return Taking::Taken;
            }
            if (held_ >= 0) // another start's lock, not this one's
                ::close(std::exchange(held_, -1));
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
            // One start at a time judges and removes a lock; where no turn can be had at all (a
            // folder that cannot be written), each judges alone.
            const Turn turn(turnPath);
            if (turn.state() != Turn::Another) {
                LookedAt file;
                verdict = Judge(lockPath_, turn.now(), file);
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

void OneMarelo::keepLocked()
{
    // The toolkit's lock of the file is refused while a later start is looking at it (a look locks
    // the file for a moment), and the toolkit goes on without it: then it is taken here, on the
    // descriptor kept, as soon as that start lets go.
    const QDeadlineTimer giveUp(MakingMs);
    while (!HoldsFlock(held_)) {
        if (::flock(held_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (giveUp.hasExpired()) {
            qWarning("Marelo: cannot lock %s; another start may take it", qPrintable(lockPath_));
            return;
        }
        QThread::msleep(5);
    }
}

void OneMarelo::setKeepFreshInterval(int ms)
{
    if (freshness_)
        freshness_->setInterval(ms);
}

void OneMarelo::keepFresh()
{
    // Only the lock this Marelo made: never one another start has made since. Its own is read
    // through the descriptor kept, never opened and closed again: closing any descriptor of a file
    // lets go of every record lock the process has on it.
    const std::optional<LockText> there =
        SameFile(held_, lockPath_) ? ReadLock(held_) : ReadLock(lockPath_);
    if (!there) {
        // Over a network a read may fail for a moment: the lock is still this Marelo's until
        // another start's lock is read there.
        qWarning("Marelo: cannot read the lock %s; tried again at the next refresh",
                 qPrintable(lockPath_));
        return;
    }
    if (!NamesThisProcess(*there)) {
        qWarning("Marelo: the lock %s is another start's now", qPrintable(lockPath_));
        freshness_->stop();
        // Kept, without letting it go: that would remove the other start's lock, as leaving
        // would remove its note.
        (void)lock_.release();
        emit lockTaken();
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
                while (peer->canReadLine()) {
                    const QByteArray line = peer->readLine(64);
                    const bool answered = peer->property("answered").toBool();
                    if (!answered && line == Request) {
                        const bool canTell = !canTell_ || canTell_();
                        peer->setProperty("answered", canTell);
                        peer->write(canTell ? Answer : NotNow);
                        peer->flush();
                        if (canTell)
                            continue;
                    }
                    // A later start that gave up before the answer came has told the pupil
                    // itself, and says nothing more.
                    peer->disconnectFromServer();
                    if (answered && line == HandOver)
                        QTimer::singleShot(0, this, &OneMarelo::comeForwardAsked);
                    return;
                }
            });
        }
    });
    // Beside the lock, where a later start finds it whatever runtime folder it has.
    QSaveFile note(notePath_);
    if (!note.open(QIODevice::WriteOnly) ||
        note.write((socketPath_ + QLatin1Char('\n') + ThisScreen() + QLatin1Char('\n')).toUtf8()) <
            0 ||
        !note.commit()) {
        qWarning("Marelo: cannot write %s; a second Marelo will not find this one",
                 qPrintable(notePath_));
        unwritableNote_ = notePath_;
    }
}

qint64 OneMarelo::openOnesProcess() const
{
    const std::optional<LockText> there = ReadLock(lockPath_);
    return there && there->host == QSysInfo::machineHostName() ? there->pid : 0;
}

bool OneMarelo::askTheOpenOneToComeForward(int timeoutMs, int busyMs) const
{
    // The open Marelo may still be starting, or busy, on a computer made slow by other work: its
    // note and its meeting point come a moment after its lock, and it answers once it gets to the
    // question. It is waited for while it gets on (it has processor time, or waits for it), within
    // busyMs; one that stands still (stopped, or waiting for something that never comes) is
    // given timeoutMs.
    const qint64 pid = openOnesProcess();
    QByteArray headway = HeadwayOf(pid);
    QDeadlineTimer still(timeoutMs);
    const QDeadlineTimer longest(busyMs);
    const auto givenUp = [&] {
        const QByteArray now = HeadwayOf(pid);
        if (!now.isEmpty() && (now == "R" || now != headway))
            still.setRemainingTime(timeoutMs);
        headway = now;
        return still.hasExpired() || longest.hasExpired();
    };
    for (;;) {
        const MeetingNote note = ReadMeetingNote(notePath_);
        if (!note.socketPath.isEmpty()) {
            if (note.screen != ThisScreen())
                return false;
            QLocalSocket socket;
            socket.connectToServer(note.socketPath);
            if (socket.waitForConnected(LookAgainMs)) {
                socket.write(Request);
                socket.flush();
                QByteArray reply;
                while (!reply.contains('\n')) {
                    if (socket.waitForReadyRead(LookAgainMs))
                        reply += socket.readAll();
                    else if (socket.state() != QLocalSocket::ConnectedState || givenUp())
                        break;
                }
                // Without the answer in time the open Marelo never tells: this start does.
                if (reply != Answer)
                    return false;
                return socket.write(HandOver) == HandOver.size() && socket.flush();
            }
        }
        if (notePath_.isEmpty() || givenUp())
            return false;
        QThread::msleep(LookAgainMs);
    }
}

void OneMarelo::watchTheOpenOne(std::function<void()> tookOver)
{
    if (watch_ || notePath_.isEmpty())
        return;
    tookOver_ = std::move(tookOver);
    watch_ = new QTimer(this);
    watch_->setInterval(5 * LookAgainMs);
    connect(watch_, &QTimer::timeout, this, &OneMarelo::askAgain);
    watch_->start();
}

void OneMarelo::askAgain()
{
    // Asked afresh each time, through the note as it is then: the open Marelo may start listening
    // only now, or answer only once it gets on. An answer that it can tell is not followed by the
    // hand-over, so it says nothing of it.
    if (asking_)
        return; // the last question is not answered yet
    const MeetingNote note = ReadMeetingNote(notePath_);
    if (note.socketPath.isEmpty() || note.screen != ThisScreen())
        return;
    QLocalSocket *socket = new QLocalSocket(this);
    asking_ = socket;
    connect(socket, &QLocalSocket::connected, socket, [socket] {
        socket->write(Request);
        socket->flush();
    });
    connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine())
            return;
        const bool canTell = socket->readLine(64) == Answer;
        socket->disconnectFromServer();
        if (!canTell || !watch_->isActive())
            return;
        watch_->stop();
        if (tookOver_)
            tookOver_();
    });
    socket->connectToServer(note.socketPath);
}

QString AlreadyOpenMessage()
{
    return QStringLiteral("Marelo è già aperto!\r\n\r\nContinua nella finestra di Marelo che è già "
                          "sullo schermo.");
}

namespace {

// The open Marelo tells the pupil over its own windows once its start is over: not while it
// starts (nothing shown yet, or only the backdrop and the title card, which a message would
// interrupt), nor while it ends. Two starts at the same moment: the one that ends tells.
bool CanTell(const Forms &forms)
{
    if (forms.exiting())
        return false;
    if (QApplication::activeModalWidget())
        return true;
    const Form *top = forms.activeForm();
    return top && top->isVisible() && top->formName() != QLatin1String(AVVIO::FormName) &&
           top->formName() != QLatin1String(LOGO::FormName);
}

// A box of the program said again: its text, and the button that has the focus (else the one
// Return presses).
QString SaidAgain(const QMessageBox &box)
{
    QString said = vb::SpokenText(box.text());
    auto *button = qobject_cast<QAbstractButton *>(box.focusWidget());
    if (!button || !box.buttons().contains(button))
        button = box.defaultButton();
    if (button)
        said += QStringLiteral(" Pulsante attivo: ") + button->text() + QLatin1Char('.');
    return said;
}

} // namespace

void ComeForward(Forms &forms)
{
    if (!CanTell(forms))
        return;
    // The window in front with the keyboard: the active one, or a message box of the program,
    // which stays in front and keeps the focus (and then nothing more is told). The user asked
    // for it, from wherever the keyboard was.
    forms.keyboardAsked();
    forms.restorePlatformFocus();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            SaySentence(forms, SaidAgain(*box));
        return;
    }
    vb::SpokenMsgBox(forms, AlreadyOpenMessage(), vb::vbOKOnly + vb::vbInformation, Title);
}

namespace {

// A copy of the settings file, if it is a file: what this start reads of them, where nothing it
// does can change them.
void CopySettings(const QString &settingsPath, const QString &copyPath)
{
    if (NoFileStandsAt(settingsPath))
        return;
    const int in = ::open(QFile::encodeName(settingsPath).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return;
    struct stat st = {};
    QFile source;
    QFile copy(copyPath);
    if (::fstat(in, &st) == 0 && S_ISREG(st.st_mode) &&
        source.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) &&
        copy.open(QIODevice::WriteOnly)) {
        copy.write(source.readAll());
        return;
    }
    if (!source.isOpen())
        ::close(in);
}

bool EngineRuns()
{
    const QString path = speech::SocketPath();
    if (path.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(LookAgainMs * 10);
}

} // namespace

void ShowAlreadyOpenMessage(const QString &settingsPath, OneMarelo &later)
{
    // The box stays until the pupil answers it, or until the open Marelo, its start over, shows
    // its windows in front of it and takes the keys: the box then tells of what is in front, and
    // is closed rather than left behind it, where nobody sees it.
    bool tookOver = false;
    later.watchTheOpenOne([&tookOver] {
        tookOver = true;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
    });
    // Said too when the settings say speech is on, as every other message is. This start leaves
    // the settings as they are: the speech settings are read from a copy of them.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        QMessageBox box(QMessageBox::Information, Title, AlreadyOpenMessage());
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return;
    }
    const QString copy = scratch.filePath(QFileInfo(settingsPath).fileName());
    CopySettings(settingsPath, copy);
    SettingsStore settings(copy);
    Forms forms(settings, QCoreApplication::applicationDirPath());
    // The speech engine of this user is used as it is; one started for this message alone ends
    // with it.
    const bool engineRan = EngineRuns();
    vb::SpokenMsgBox(forms, AlreadyOpenMessage(), vb::vbOKOnly + vb::vbInformation, Title);
    // The open Marelo, on the same settings, speaks through the engine once its start is over.
    if (!engineRan && !tookOver && forms.isLoaded(QStringLiteral("f_SPK")) && SpeechOn(forms))
        ShutDownEngine(forms);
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

QString UnwritableNoteMessage(const QString &notePath)
{
    return QStringLiteral(
               "Marelo non riesce a scrivere il file che dice dove trovarlo quando viene "
               "aperto di nuovo:\r\n") +
           QDir::toNativeSeparators(notePath) +
           QStringLiteral("\r\n\r\nMarelo continua, ma questa volta, se viene aperto di nuovo, "
                          "la sua finestra non torna davanti da sola: cercala sullo schermo.");
}

void ReportUnwritableNote(Forms &forms, const OneMarelo &one)
{
    if (one.unwritableNote().isEmpty())
        return;
    vb::SpokenMsgBox(forms, UnwritableNoteMessage(one.unwritableNote()),
                     vb::vbOKOnly + vb::vbExclamation, QStringLiteral("ATTENZIONE!"));
}

QString LockTakenMessage(const QString &lockPath)
{
    return QStringLiteral("Un altro Marelo, aperto sulle stesse impostazioni, ha preso il file "
                          "che impedisce di aprirlo due volte:\r\n") +
           QDir::toNativeSeparators(lockPath) +
           QStringLiteral("\r\n\r\nDa ora questo Marelo non salva più niente: chiudilo e "
                          "continua nell'altro.");
}

void TieToForms(OneMarelo &one, Forms &forms)
{
    one.setCanTell([&forms] { return CanTell(forms); });
    QObject::connect(&one, &OneMarelo::comeForwardAsked, &forms, [&forms] { ComeForward(forms); });
    QObject::connect(&one, &OneMarelo::lockTaken, &forms, [&forms, &one] {
        // Before the message: a save made while it is open would already write over the other's.
        forms.settings().writeNothingMore();
        vb::SpokenMsgBox(forms, LockTakenMessage(one.lockPath()), vb::vbOKOnly + vb::vbExclamation,
                         QStringLiteral("ATTENZIONE!"));
    });
    ReportUnusableLock(forms, one);
    ReportUnwritableNote(forms, one);
}
