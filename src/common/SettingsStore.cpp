#include "SettingsStore.h"

#include "SettingsBatch.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtDebug>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString SettingsStore::ConfigFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

QString SettingsStore::DefaultPath()
{
    return ConfigFolder() + QStringLiteral("Marelo/Marelo.ini");
}

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

SettingsStore::SettingsStore(const QString &iniPath) : path_(iniPath)
{
    readWhatCanBeRead();
}

SettingsStore::~SettingsStore()
{
    // Settings not yet written are written as the INI object goes; with its lock blocked that
    // would wait for ever, so they are given up (the failed save has told).
    if (!scratch_ && LockIsNoFile(path_))
        (void)ini_.release();
}

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// Windows-1252 for the bytes 0x80-0x9F (0: a byte it leaves undefined); from 0xA0 on it is Latin-1.
constexpr char16_t Windows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The length of the well-formed UTF-8 sequence at p (n bytes left), 0 when there is none; the
// code point it stands for in *cp.
int Utf8Sequence(const uchar *p, qsizetype n, char32_t *cp)
{
    const uchar c = p[0];
    int length = 0;
    char32_t value = 0;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        value = c & 0x07;
    } else {
        return 0;
    }
    if (n < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[k] & 0x3F);
    }
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    *cp = value;
    return length;
}

// A settings file's bytes as UTF-8 text, in the layout they had: bytes that are not UTF-8 are read
// one by one as Windows-1252, keeping the UTF-8 around them; UTF-8 for the C1 controls (what a
// converter makes of Windows-1252 taken for Latin-1) is read as the Windows-1252 it was. A file
// in UTF-16 with its byte-order mark is read as such. None of this touches the ASCII bytes that
// give the file its lines, sections and keys.
struct Text {
    QByteArray utf8;
    bool marked = false;  // it began with a byte-order mark
    bool recoded = false; // some of it was not UTF-8, or not well-formed UTF-16
};

void AppendWindows1252(QByteArray &out, uchar byte)
{
    const char16_t u = byte >= 0xA0 ? char16_t(byte) : Windows1252[byte - 0x80];
    if (u != 0)
        out += QString(QChar(u)).toUtf8();
}

Text AsUtf8(const QByteArray &bytes)
{
    Text t;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        t.marked = true;
        QStringDecoder wide(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                         : QStringDecoder::Utf16BE,
                            QStringDecoder::Flag::Stateless);
        const QString text = wide(QByteArrayView(bytes).sliced(2));
        t.recoded = wide.hasError();
        t.utf8 = text.toUtf8();
        return t;
    }
    QByteArrayView in(bytes);
    if (in.startsWith(Utf8Mark)) {
        t.marked = true;
        in = in.sliced(Utf8Mark.size());
    }
    t.utf8.reserve(in.size());
    const auto *p = reinterpret_cast<const uchar *>(in.data());
    for (qsizetype i = 0; i < in.size();) {
        char32_t cp = 0;
        const int length = Utf8Sequence(p + i, in.size() - i, &cp);
        if (length == 2 && cp < 0xA0) {
            AppendWindows1252(t.utf8, uchar(cp));
            t.recoded = true;
        } else if (length > 0) {
            t.utf8.append(in.sliced(i, length));
        } else {
            AppendWindows1252(t.utf8, p[i]);
            t.recoded = true;
        }
        i += length > 0 ? length : 1;
    }
    return t;
}

// True when the text holds a note: from a ";" outside double quotes to the end of its line, the
// INI reader skips it, and the INI writer, which writes every value with a ";" in quotes, would
// drop it at the first save.
bool HoldsNotes(QByteArrayView text)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i; // the next character stands for itself
        else if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ';' && !quoted)
            return true;
    }
    return false;
}

bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
}

QString WithoutControls(QString text)
{
    text.removeIf(IsControl);
    return text;
}

// A value as read, with its control characters left out; text the INI reader took for a list is
// cleaned item by item.
QVariant WithoutControls(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString)
        return WithoutControls(value.toString());
    if (value.metaType().id() == QMetaType::QStringList) {
        QStringList items = value.toStringList();
        for (QString &item : items)
            item = WithoutControls(item);
        return items;
    }
    return value;
}

// A name of the kind the program gives its sections and keys: letters, digits, "_", "-", ".".
// Random bytes hardly ever give one, in a section of such a name.
bool ReadsAsName(QStringView name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'_' || u == u'-' || u == u'.';
    });
}

// What the INI reader found: every key with a value it gives, as key path and value, names and
// values without control characters (a name that then clashes with a clean one gives way).
struct Found {
    QList<std::pair<QString, QVariant>> values;
    int sectionKeys = 0; // keys of a section, both named as the program names them
    bool cleaned = false;
};

Found KeysOf(QSettings &ini)
{
    Found found;
    QMap<QString, QVariant> clean;
    QList<std::pair<QString, QVariant>> cleaned;
    for (const QString &key : ini.allKeys()) {
        const QVariant value = ini.value(key);
        if (!value.isValid())
            continue; // a key the INI reader lists but cannot give: nothing to keep
        const QString name = WithoutControls(key);
        const QVariant kept = WithoutControls(value);
        if (name != key || kept != value) {
            found.cleaned = true;
            cleaned.append({name, kept});
        } else {
            clean.insert(name, kept);
        }
    }
    for (const auto &[name, value] : std::as_const(cleaned))
        if (!name.isEmpty() && !name.endsWith(QLatin1Char('/')) && !clean.contains(name))
            clean.insert(name, value);
    for (auto it = clean.cbegin(); it != clean.cend(); ++it) {
        found.values.append({it.key(), it.value()});
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash > 0 && ReadsAsName(QStringView(it.key()).first(slash)) &&
            ReadsAsName(QStringView(it.key()).sliced(slash + 1)))
            ++found.sectionKeys;
    }
    return found;
}

// The settings as the INI writer writes them, into *bytes; false when that fails.
bool IniBytes(const QString &scratchPath, const QList<std::pair<QString, QVariant>> &values,
              QByteArray *bytes)
{
    {
        QSettings out(scratchPath, QSettings::IniFormat);
        out.clear();
        for (const auto &[key, value] : values)
            out.setValue(key, value);
        out.sync();
        if (out.status() != QSettings::NoError)
            return false;
    }
    QFile file(scratchPath);
    if (!file.exists()) {
        bytes->clear(); // nothing to write
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

QString FreeNameBeside(const QString &path)
{
    const QString base = path + QStringLiteral(".bad-") +
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

bool WriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Asks the system's file locks, as the INI writer takes them, whether anyone holds the lock file
// under this name (st: what lstat gave of it, a file), and removes it when no one does; a lock in
// use is never removed. Both kinds of lock are asked, as over the network one kind stands in for
// the other. A file its owner may not open as it is (no permissions, left so by hand) is the
// owner's own, in the owner's settings folder: read and write are given to the owner for the
// question, and its mode is put back when it stays. True when the file is gone.
bool ClearLockFileNoOneHolds(const QByteArray &name, const struct stat &st)
{
    const auto open = [&name] {
        return ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    };
    int fd = open();
    const bool modeChanged =
        fd < 0 && errno == EACCES && st.st_uid == ::geteuid() &&
        ::fchmodat(AT_FDCWD, name.constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR,
                   AT_SYMLINK_NOFOLLOW) == 0;
    if (modeChanged)
        fd = open();
    bool cleared = false;
    if (fd >= 0) {
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        cleared = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &whole) == 0 &&
                  ::unlink(name.constData()) == 0;
        ::close(fd);
    }
    if (modeChanged && !cleared)
        (void)::fchmodat(AT_FDCWD, name.constData(), st.st_mode & 07777, AT_SYMLINK_NOFOLLOW);
    return cleared;
}

// The INI writer takes its lock "<name>.lock" before each write, and "<name>.lock.rmlock" while it
// clears a stale one: files it makes afresh, and holds with the system's file locks as long as it
// uses them. Whatever stands under those names at the start that no one holds was left by a run
// cut short, or put there by hand: the writer would wait for ever on a link that leads nowhere, a
// pipe or a folder, and on a file it cannot read as a lock until that file is old. Each is
// removed, a file only when no one holds it, a folder only when there is nothing in it.
void ClearLocksNoOneHolds(const QString &path)
{
    for (const QString &name :
         {path + QStringLiteral(".lock"), path + QStringLiteral(".lock.rmlock")}) {
        const QByteArray native = QFile::encodeName(name);
        struct stat st;
        if (::lstat(native.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ::rmdir(native.constData());
        else if (!S_ISREG(st.st_mode))
            ::unlink(native.constData());
        else
            (void)ClearLockFileNoOneHolds(native, st);
    }
}

} // namespace

// Nothing in the way of a write: the file is a file or not there yet, and its lock can be taken.
bool SettingsStore::CanBeWritten(const QString &path)
{
    const QFileInfo info(path);
    return (info.isFile() || !info.exists()) && !LockIsNoFile(path);
}

bool SettingsStore::LockIsNoFile(const QString &path)
{
    // The INI writer takes "<name>.lock" before each write and waits until it can: something
    // there that is no file (a folder) it can neither take nor clear.
    struct stat st;
    return ::lstat(QFile::encodeName(path + QStringLiteral(".lock")).constData(), &st) == 0 &&
           !S_ISREG(st.st_mode);
}

void SettingsStore::reopen()
{
    ini_.reset();
    ini_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

QList<std::pair<QString, QVariant>> SettingsStore::everything() const
{
    QList<std::pair<QString, QVariant>> values;
    for (const QString &key : ini_->allKeys())
        if (const QVariant value = ini_->value(key); value.isValid())
            values.append({key, value});
    return values;
}

void SettingsStore::holdInMemory(const QList<std::pair<QString, QVariant>> &values, bool retry)
{
    retry_ = retry;
    ini_.reset();
    scratch_ = std::make_unique<QTemporaryDir>();
    ini_ = std::make_unique<QSettings>(scratch_->filePath(QStringLiteral("held.ini")),
                                       QSettings::IniFormat);
    for (const auto &[key, value] : values)
        ini_->setValue(key, value);
}

void SettingsStore::readWhatCanBeRead()
{
    ClearLocksNoOneHolds(path_);
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile()) {
        // Opening a pipe waits for a writer, writing over a device is no save, and a folder holds
        // no settings.
        qWarning("Marelo: %s is not a file; the settings are neither read from it nor saved to it",
                 qPrintable(path_));
        unread_ = Unread::NoFile;
        holdInMemory({}, true);
        return;
    }
    QFile file(path_);
    if (info.isFile() && !file.open(QIODevice::ReadOnly)) {
        // Whatever it holds would be lost under the settings of this run.
        qWarning("Marelo: the settings file %s cannot be read; it is left as it is and nothing is "
                 "saved to it",
                 qPrintable(path_));
        unread_ = Unread::Refused;
        holdInMemory({}, false);
        return;
    }
    reopen();
    if (!file.isOpen())
        return; // nothing there yet
    const QByteArray bytes = file.readAll();
    file.close();

    const Text text = AsUtf8(bytes);
    // Read by the INI reader itself, so that every key is where it finds it; text that had to be
    // made UTF-8 first is read from a copy of its own.
    std::unique_ptr<QTemporaryDir> scratch;
    const auto scratchFile = [&scratch](const QString &name) {
        if (!scratch)
            scratch = std::make_unique<QTemporaryDir>();
        return scratch->filePath(name);
    };
    std::unique_ptr<QSettings> copy;
    QSettings *reader = ini_.get();
    if (text.utf8 != bytes) {
        const QString copyPath = scratchFile(QStringLiteral("read.ini"));
        QFile f(copyPath);
        if (f.open(QIODevice::WriteOnly) && f.write(text.utf8) == text.utf8.size() && f.flush()) {
            f.close();
            copy = std::make_unique<QSettings>(copyPath, QSettings::IniFormat);
            reader = copy.get();
        }
    }
    const Found found = KeysOf(*reader);
    const bool formatError = reader->status() == QSettings::FormatError;
    copy.reset();
    // A byte-order mark with nothing after it is no settings file; an empty file is an empty store.
    const bool loneMark = text.marked && text.utf8.trimmed().isEmpty();

    const bool notes = HoldsNotes(text.utf8);

    if (!loneMark && !formatError && !found.cleaned && !text.recoded && !notes) {
        if (text.utf8 == bytes)
            return;
        // A byte-order mark, or UTF-16: the INI reader reads neither as such, so the settings are
        // written again as plain UTF-8, the same settings.
        if (WriteWhole(path_, text.utf8))
            reopen();
        else
            holdInMemory(found.values, true); // not as the INI writer would, misread
        return;
    }

    const QString aside = FreeNameBeside(path_);
    if (loneMark || found.sectionKeys == 0) {
        damage_ = Damage::Unreadable;
        if (!QFile::rename(path_, aside)) {
            qWarning("Marelo: the settings file %s cannot be read and cannot be moved aside; "
                     "it is left as it is and nothing is saved to it",
                     qPrintable(path_));
            holdInMemory({}, false);
            return;
        }
        keptAside_ = aside;
        qWarning("Marelo: the settings file %s could not be read; it is kept as %s",
                 qPrintable(path_), qPrintable(aside));
        reopen();
        return;
    }

    damage_ = Damage::PartlyRead;
    if (!QFile::copy(path_, aside)) {
        QFile::remove(aside); // whatever of the copy was made
        qWarning("Marelo: the settings file %s is damaged and no copy of it can be kept; what "
                 "can be read of it is used, and it is left as it is and nothing is saved to it",
                 qPrintable(path_));
        holdInMemory(found.values, false);
        return;
    }
    keptAside_ = aside;
    qWarning("Marelo: the settings file %s is damaged; what can be read of it is used, and "
             "the file as it was is kept as %s",
             qPrintable(path_), qPrintable(aside));
    QByteArray settings;
    if (IniBytes(scratchFile(QStringLiteral("kept.ini")), found.values, &settings) &&
        WriteWhole(path_, settings)) {
        reopen();
        return;
    }
    // Not written now: what was read waits in the store, and the next save writes it all.
    holdInMemory(found.values, true);
}

static QString keyPath(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

QString SettingsStore::GetSetting(const QString &section, const QString &key,
                                  const QString &defaultValue) const
{
    if (deferred_) {
        const QList<SettingsBatch::Change> &changes = deferred_->changes();
        for (auto it = changes.crbegin(); it != changes.crend(); ++it)
            if (it->section == section && it->key == key)
                return it->value.value_or(defaultValue);
    }
    const QVariant v = ini_->value(keyPath(section, key));
    if (!v.isValid())
        return defaultValue;
    // A value the INI reader took for a list (a comma outside quotes, written by hand) is read
    // back as the text it was.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool SettingsStore::failed()
{
    if (!writeFailed_) {
        writeFailed_ = true;
        // A damaged file that could not be kept aside is left as it was, and a file that could
        // not be read is not saved to, as the start told.
        if ((damage_ != Damage::None && keptAside_.isEmpty()) || unread_ != Unread::None)
            return false;
        qWarning("Marelo: the settings could not be written to %s", qPrintable(path_));
        if (report_)
            report_(path_);
    }
    return false;
}

bool SettingsStore::lockInUse() const
{
    // Whether anyone holds it is asked as it is, at once, never waited for: a lock no one holds is
    // cleared, whatever its age (the INI writer would wait on a file it cannot read as a lock
    // until that file is old). Not made at all when there is none (the usual case: the INI writer
    // makes it for each write and removes it). Only a file is asked: something else there is
    // told as a failed write.
    const QByteArray lock = QFile::encodeName(path_ + QStringLiteral(".lock"));
    struct stat st;
    if (::lstat(lock.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        emptyLock_.reset();
        return false;
    }
    if (st.st_size == 0) {
        if (!emptyLock_ || emptyLock_->first != st.st_ino) {
            emptyLock_.emplace(st.st_ino, QElapsedTimer());
            emptyLock_->second.start();
        }
        if (lockBeingTaken())
            return true;
    } else {
        emptyLock_.reset();
    }
    return !ClearLockFileNoOneHolds(lock, st);
}

bool SettingsStore::lockBeingTaken() const
{
    return emptyLock_ && !emptyLock_->second.hasExpired(LockTakingMs);
}

void SettingsStore::beforeWriting()
{
    // The INI writer would wait on its lock for as long as another program holds it: the changes
    // go to memory before they are made, while the INI object holds none to write.
    if (!scratch_ && (LockIsNoFile(path_) || lockInUse()))
        holdInMemory(everything(), true);
}

SettingsStore::Written SettingsStore::writeHeld()
{
    // Written whole, not through an INI object on the file: one that read a damaged file keeps
    // telling of that and not of its writes. The INI writer's lock is held meanwhile, as it holds
    // it, and not waited for.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (lockInUse())
        return Written::LockInUse;
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError ? Written::LockInUse : Written::No;
    QByteArray bytes;
    if (!IniBytes(scratch_->filePath(QStringLiteral("written.ini")), everything(), &bytes) ||
        !WriteWhole(path_, bytes))
        return Written::No;
    lock.unlock();
    reopen();
    scratch_.reset();
    retry_ = false;
    waitingForLock_ = false;
    if (retryTimer_)
        retryTimer_->stop();
    return Written::Yes;
}

void SettingsStore::waitForTheLock()
{
    waitingForLock_ = true;
    if (!QCoreApplication::instance())
        return; // tried again at the next save, and at the end
    if (!retryTimer_) {
        retryTimer_ = std::make_unique<QTimer>();
        retryTimer_->setInterval(RetryMs);
        QObject::connect(retryTimer_.get(), &QTimer::timeout, [this] { tryAgain(); });
    }
    retryTimer_->start();
}

void SettingsStore::tryAgain()
{
    // Changes a Deferral keeps are not in the store yet: written when it ends.
    if (scratch_ && retry_ && !deferred_ && CanBeWritten(path_) && writeHeld() == Written::No)
        (void)failed();
}

bool SettingsStore::lastChance()
{
    if (!waitingForLock_)
        return true;
    // A lock that may be one being taken is waited for, a moment at most, until it is taken or
    // known to be left behind.
    for (QDeadlineTimer settle(LockTakingMs);;) {
        const Written written =
            scratch_ && retry_ && CanBeWritten(path_) ? writeHeld() : Written::No;
        if (written == Written::Yes)
            return true;
        if (written != Written::LockInUse || !lockBeingTaken() || settle.hasExpired())
            break;
        QThread::msleep(50);
    }
    if (retryTimer_)
        retryTimer_->stop();
    waitingForLock_ = false;
    return failed();
}

bool SettingsStore::flush()
{
    if (scratch_) {
        // Held in memory: written all at once as soon as the file can take it, if ever; while
        // another program holds the lock, tried again later without a word.
        if (retry_ && CanBeWritten(path_)) {
            switch (writeHeld()) {
            case Written::Yes:
                return true;
            case Written::LockInUse:
                waitForTheLock();
                return false;
            case Written::No:
                break;
            }
        }
        return failed();
    }
    if (LockIsNoFile(path_)) {
        // Changes made straight to the INI object: it would write them when it next can, waiting
        // on the lock for ever; they move to memory, and the object is given up unwritten.
        const QList<std::pair<QString, QVariant>> values = everything();
        QCoreApplication::removePostedEvents(ini_.get(), QEvent::UpdateRequest);
        (void)ini_.release();
        holdInMemory(values, true);
        return failed();
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    ini_->sync();
    if (ini_->status() != QSettings::AccessError && QFileInfo(path_).isFile())
        return true;
    return failed();
}

bool SettingsStore::SaveSetting(const QString &section, const QString &key, const QString &value)
{
    SettingsBatch batch;
    batch.SaveSetting(section, key, value);
    return SaveBatch(batch);
}

bool SettingsStore::SaveSettings(const QString &section,
                                 const QList<std::pair<QString, QString>> &values)
{
    SettingsBatch batch;
    for (const auto &[key, value] : values)
        batch.SaveSetting(section, key, value);
    return SaveBatch(batch);
}

bool SettingsStore::DeleteSetting(const QString &section, const QString &key)
{
    SettingsBatch batch;
    batch.DeleteSetting(section, key);
    return SaveBatch(batch);
}

bool SettingsStore::SaveBatch(const SettingsBatch &batch)
{
    if (deferred_) {
        deferred_->append(batch);
        return true;
    }
    // Nothing reaches the file before the one write that ends this: the store writes itself
    // only when told to, or from the event loop, which does not run in between.
    beforeWriting();
    for (const SettingsBatch::Change &change : batch.changes()) {
        if (change.value)
            ini_->setValue(keyPath(change.section, change.key), *change.value);
        else
            ini_->remove(keyPath(change.section, change.key));
    }
    return flush();
}

SettingsStore::Deferral::Deferral(SettingsStore &store) : store_(&store)
{
    if (store.deferred_)
        store_ = nullptr; // within another: that one writes
    else
        store.deferred_ = std::make_unique<SettingsBatch>();
}

bool SettingsStore::Deferral::commit()
{
    if (!store_)
        return true;
    const std::unique_ptr<SettingsBatch> batch = std::move(store_->deferred_);
    SettingsStore *store = std::exchange(store_, nullptr);
    return batch->changes().isEmpty() || store->SaveBatch(*batch);
}
