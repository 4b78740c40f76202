#pragma once
// Every state a settings file goes through while it is watched. The settings are written whole to
// a temporary file that is then renamed over the old one, so a program stopped at any moment
// leaves the file in one of the states seen right after each rename: the state before the first
// write, or one of these. The test program's own rename() stands in front of the C library's and
// keeps a copy of the watched file after each rename onto it.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class SettingsWrites {
public:
    explicit SettingsWrites(const QString &path);
    ~SettingsWrites();
    SettingsWrites(const SettingsWrites &) = delete;
    SettingsWrites &operator=(const SettingsWrites &) = delete;

    // The file's bytes after each write, in order.
    const QList<QByteArray> &states() const { return states_; }
    int count() const { return int(states_.size()); }

    // Every key of a file as "section/key" and its value, as the toolkit reads it.
    static QMap<QString, QString> Keys(const QByteArray &file);
    static QMap<QString, QString> KeysOfFile(const QString &path);

    void renamed(const char *target);

private:
    QString path_;
    QList<QByteArray> states_;
};
