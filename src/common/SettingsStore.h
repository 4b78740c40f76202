#pragma once
// The per-user settings store: named text values grouped by section, kept in one INI file.
// Every save is written through to the file at once; a save that did not reach the file says so.
// A file found at the start that cannot be read as settings is kept aside, beside it, under
// "<name>.bad-<date>", and the store starts empty; it is never overwritten.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QSettings;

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

    QString filePath() const { return path_; }
    // True when any write of this run failed to reach the file.
    bool hadWriteFailure() const { return writeFailed_; }
    // Where an unreadable file found at the start was kept; empty when there was none.
    QString keptAside() const { return keptAside_; }
    // Told once per run, at the first write that fails, with the file's path.
    void setWriteFailureReport(std::function<void(const QString &path)> report)
    {
        report_ = std::move(report);
    }

private:
    bool flush();
    void keepAsideIfUnreadable();

    QString path_;
    std::unique_ptr<QSettings> ini_;
    bool writeFailed_ = false;
    QString keptAside_;
    std::function<void(const QString &)> report_;
};
