#pragma once
// Saves and deletions in any sections of the settings store, gathered to reach the file together:
// SettingsStore::SaveBatch makes them all in the store and writes the file once, so a program
// stopped at any moment leaves the file with all of them or with none.
#include <QList>
#include <QString>
#include <optional>

class SettingsBatch {
public:
    void SaveSetting(const QString &section, const QString &key, const QString &value)
    {
        changes_.append({section, key, value});
    }
    void DeleteSetting(const QString &section, const QString &key)
    {
        changes_.append({section, key, std::nullopt});
    }

    // In the order given; a later change of the same key wins.
    struct Change {
        QString section;
        QString key;
        std::optional<QString> value; // none: the key is deleted
    };
    const QList<Change> &changes() const { return changes_; }
    // The changes of another batch, after these.
    void append(const SettingsBatch &later) { changes_.append(later.changes_); }

private:
    QList<Change> changes_;
};
