/*
 * Records each state of one watched settings file by standing in front of the C library's rename
 * and renameat. After each successful rename onto the watched path, the instance in `watching`
 * reads the file whole and appends its bytes. Keys reads saved bytes back through a temporary INI
 * file, as QSettings reads them.
 */
#include "SettingsWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>

namespace {
SettingsWrites *watching = nullptr;
} // namespace

SettingsWrites::SettingsWrites(const QString &path) : path_(QFileInfo(path).absoluteFilePath())
{
    // A newer instance replaces an older one; only the newest hears renames.
    watching = this;
}

SettingsWrites::~SettingsWrites()
{
    // An older instance going away leaves a newer one watching.
    if (watching == this)
        watching = nullptr;
}

void SettingsWrites::renamed(const char *target)
{
    if (QFileInfo(QFile::decodeName(target)).absoluteFilePath() != path_)
        return;
    QFile file(path_);
    // An unreadable file still adds a state, an empty one, so each rename onto the path is
    // counted.
    states_.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

QMap<QString, QString> SettingsWrites::Keys(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.ini"));
    QFile file(path);
    // A failed or short write gives no keys.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    return KeysOfFile(path);
}

QMap<QString, QString> SettingsWrites::KeysOfFile(const QString &path)
{
    QMap<QString, QString> keys;
    QSettings ini(path, QSettings::IniFormat);
    for (const QString &key : ini.allKeys())
        keys.insert(key, ini.value(key).toString());
    return keys;
}

// The renames of this program pass here first; the watched file is copied once one is done.
extern "C" int rename(const char *from, const char *to) noexcept
{
    using Rename = int (*)(const char *, const char *);
    // Looked up once, on the first call, as the next definition after this one.
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = next(from, to);
    if (result == 0 && watching)
        watching->renamed(to);
    return result;
}

extern "C" int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept
{
    using RenameAt = int (*)(int, const char *, int, const char *);
    static const auto next = reinterpret_cast<RenameAt>(dlsym(RTLD_NEXT, "renameat"));
    const int result = next(fromDir, from, toDir, to);
    // Only paths of the working folder or whole paths are compared.
    if (result == 0 && watching && (toDir == AT_FDCWD || to[0] == '/'))
        watching->renamed(to);
    return result;
}
