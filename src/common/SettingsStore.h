#pragma once
// The per-user settings store: named text values grouped by section, kept in one INI file.
// Every save is written through to the file at once, unless a Deferral gathers it for a later
// write; a save that did not reach the file says so.
// A damaged file found at the start (a line that is no setting, text that is not UTF-8, control
// characters) is copied aside as it was, beside it, under "<name>.bad-<date>", before anything is
// written over it; every key the INI reader finds in it is kept, under the section where the INI
// reader puts it, with bytes that are not UTF-8 read as Windows-1252 and control characters left
// out. Only a file in which no key of a section can be read (random bytes, a lone byte-order
// mark) is moved aside whole, and the store starts empty. When the damaged file can be neither
// copied nor moved aside, the store keeps what it read in memory and this run writes nothing to
// the file, so that it stays as it was.
// Something that is no file where the settings file should be (a pipe, a device, a folder) is
// neither read nor written over, and a lock of the INI writer that is no file (a folder in its
// place) is not waited on: saves fail, the run keeps its settings in memory, and the first save
// after the way is clear writes them all. A settings file that cannot be read (its permissions)
// is left as it is: the run starts without its settings and writes nothing to it. Either is found
// at the start, and the start tells it. A file in UTF-16 with its byte-order mark is read and
// written again as UTF-8. A lock of the INI writer that no one holds, left at the start (a file,
// also one of the user's own left without permissions, a link, a pipe, an empty folder), is
// removed then; no other file beside the settings is ever removed. Notes in the file (after a ";"),
// which the INI writer would drop, make it a damaged file. A save never waits for the INI writer's
// lock held by another program (another computer sharing the home folder, say): whether anyone
// holds it is asked of the system's file locks, and while someone does the settings are held in
// memory, and written all at once as soon as the lock is free, tried again at a steady interval and
// at every save. A lock file no one holds, whatever its age, is cleared then as at the start.
// Nothing is told meanwhile; only when they still cannot be written at the end of the run
// (lastChance) is the failure told, as any other.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <utility>

class QSettings;
class SettingsBatch;
class QTemporaryDir;
class QTimer;

class SettingsStore {
public:
    // The store in $XDG_CONFIG_HOME/Marelo/Marelo.ini, else ~/.config/Marelo/Marelo.ini.
    SettingsStore();
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // How often the settings held while another program holds the INI writer's lock are tried
    // again.
    static constexpr int RetryMs = 2000;

    static QString DefaultPath();
    // The user's configuration folder, ending in the separator.
    static QString ConfigFolder();

    QString GetSetting(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    bool SaveSetting(const QString &section, const QString &key, const QString &value);
    bool DeleteSetting(const QString &section, const QString &key);
    // Several keys of one section, written to the file together: after a failed write the file
    // still holds all the old values, never some old and some new.
    bool SaveSettings(const QString &section, const QList<std::pair<QString, QString>> &values);
    // Saves and deletions in several sections, written to the file together in one write: after
    // a failed write, or a program stopped at any moment, the file holds all of them or none.
    bool SaveBatch(const SettingsBatch &batch);

    // While one lives, saves and deletions are kept in the store, read back as made, and reach
    // the file together in one write when it ends; commit() writes them sooner, and tells whether
    // they reached the file. A failed write is told as any other.
    class Deferral {
    public:
        explicit Deferral(SettingsStore &store);
        ~Deferral() { commit(); }
        Deferral(const Deferral &) = delete;
        Deferral &operator=(const Deferral &) = delete;
        bool commit();

    private:
        SettingsStore *store_;
    };

    QString filePath() const { return path_; }
    // True when any write of this run failed to reach the file.
    bool hadWriteFailure() const { return writeFailed_; }
    // What was found at the start.
    enum class Damage { None, PartlyRead, Unreadable };
    Damage damage() const { return damage_; }
    // Where a damaged file found at the start was kept as it was; empty when there was none, or
    // when it could not be kept: then (damage() is not None) the file is left untouched and no
    // save of this run reaches it.
    QString keptAside() const { return keptAside_; }
    // Why the settings file could not be read at the start: it cannot be opened (then no save of
    // this run reaches it), or something other than a file stands in its place.
    enum class Unread { None, Refused, NoFile };
    Unread unread() const { return unread_; }
    // True while the settings are held in memory only: no save reaches the file meanwhile.
    bool heldInMemory() const { return scratch_ != nullptr; }
    // Settings are held in memory while another program holds the INI writer's lock.
    bool waitingForTheLock() const { return waitingForLock_; }
    // The end of the run: settings held while another program holds the lock are written now if
    // they can be, else that failure is told (once, as any failed write). True when nothing is
    // left unwritten on that account.
    bool lastChance();
    // From now on no save of this run reaches the file (another program writes it now): the
    // settings are held in memory, and saves fail without a word (the caller tells why).
    void writeNothingMore()
    {
        holdInMemory(everything(), false);
        writeFailed_ = true;
    }
    // Told once per run, at the first write that fails, with the file's path; not when the start
    // found a damaged file that could not be kept aside, or a file it could not read (the start
    // tells of those).
    void setWriteFailureReport(std::function<void(const QString &path)> report)
    {
        report_ = std::move(report);
    }

private:
    bool flush();
    bool failed();
    void readWhatCanBeRead();
    void reopen();
    // From now on the settings are held in memory; retry: each save tries to write them all to
    // the file, else none reaches it in this run.
    void holdInMemory(const QList<std::pair<QString, QVariant>> &values, bool retry);
    QList<std::pair<QString, QVariant>> everything() const;
    // Called before any change: with the INI writer's lock blocked, changes go to memory.
    void beforeWriting();
    enum class Written { Yes, LockInUse, No };
    Written writeHeld();
    // Someone holds the INI writer's lock, or is taking it, (or it cannot be asked): a lock file
    // no one holds is cleared.
    bool lockInUse() const;
    // An empty lock file that no one holds yet may be one that another program has just made and
    // is about to lock (the INI writer makes the file first): it is taken for one being taken until
    // it has stood so this long, from when the store first saw it.
    static constexpr int LockTakingMs = 1000;
    bool lockBeingTaken() const;
    void waitForTheLock();
    void tryAgain();
    static bool LockIsNoFile(const QString &path);
    static bool CanBeWritten(const QString &path);

    QString path_;
    // Where the settings are held when they are not written to the file; outlives ini_.
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<QSettings> ini_;
    bool writeFailed_ = false;
    QString keptAside_;
    Damage damage_ = Damage::None;
    Unread unread_ = Unread::None;
    std::function<void(const QString &)> report_;
    bool retry_ = false;
    // The changes kept by a Deferral, in the order made; none while no Deferral lives.
    std::unique_ptr<SettingsBatch> deferred_;
    bool waitingForLock_ = false;
    std::unique_ptr<QTimer> retryTimer_;
    // The empty lock file seen last (by its inode), and since when.
    mutable std::optional<std::pair<ino_t, QElapsedTimer>> emptyLock_;
};
