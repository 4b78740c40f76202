#pragma once
// The per-user settings store: named text values grouped by section, kept in one INI file.
// Every save is written through to the file at once; a save that did not reach the file says so.
// A damaged file found at the start (a line that is no setting, text that is not UTF-8) is copied
// aside as it was, beside it, under "<name>.bad-<date>", before anything is written over it;
// whatever of it reads as settings is kept and used. Only a file of which nothing reads as
// settings (random bytes, a lone byte-order mark) is moved aside whole, and the store starts empty.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QSettings;
class SettingsBatch;

class SettingsStore {
public:
    // The store in $XDG_CONFIG_HOME/Marelo/Marelo.ini, else ~/.config/Marelo/Marelo.ini.
    SettingsStore();
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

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

    QString filePath() const { return path_; }
    // True when any write of this run failed to reach the file.
    bool hadWriteFailure() const { return writeFailed_; }
    // What was found at the start.
    enum class Damage { None, PartlyRead, Unreadable };
    Damage damage() const { return damage_; }
    // Where a damaged file found at the start was kept as it was; empty when there was none.
    QString keptAside() const { return keptAside_; }
    // Told once per run, at the first write that fails, with the file's path.
    void setWriteFailureReport(std::function<void(const QString &path)> report)
    {
        report_ = std::move(report);
    }

private:
    bool flush();
    void readWhatCanBeRead();
    void reopen();

    QString path_;
    std::unique_ptr<QSettings> ini_;
    bool writeFailed_ = false;
    QString keptAside_;
    Damage damage_ = Damage::None;
    std::function<void(const QString &)> report_;
};
