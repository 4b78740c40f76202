/*
 * Finds and secures the per-user runtime folder and builds the engine's file paths inside it.
 * RuntimeFolderPath only picks the location; RuntimeFolder makes it safe through
 * MakePrivateFolder, and every path getter goes through Inside, so each call checks the folder
 * again and yields an empty path when it cannot be used.
 */
#include "SpeechPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace speech {

namespace {

// Makes the folder if needed; accepts it only as a real folder owned by this user, open to
// nobody else.
bool MakePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // An existing folder (EEXIST) is not an error here; it goes through the same checks below as a
    // new one.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // lstat, not stat, so a symbolic link at the path is seen as a link and fails the S_ISDIR test
    // instead of being followed.
    if (::lstat(native.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Only the permission bits are compared: a folder at 0755 is narrowed to 0700.
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return ::access(native.constData(), W_OK | X_OK) == 0;
}

QString Inside(const QString &name)
{
    const QString folder = RuntimeFolder();
    // An unusable folder gives an empty path, never a bare relative name such as "qrx.socket".
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

} // namespace

QString RuntimeFolderPath()
{
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative XDG_RUNTIME_DIR is ignored; cleanPath drops a trailing separator, so
    // "/run/user/1000/" gives "/run/user/1000/marelo".
    if (!base.isEmpty() && QDir::isAbsolutePath(base))
        return QDir::cleanPath(base) + QStringLiteral("/marelo");
    return QStringLiteral("/tmp/marelo-%1").arg(::getuid());
}

QString RuntimeFolder()
{
    const QString folder = RuntimeFolderPath();
    return MakePrivateFolder(folder) ? folder : QString();
}

QString SocketPath()
{
    return Inside(QStringLiteral("qrx.socket"));
}

QString LockPath()
{
    return Inside(QStringLiteral("qrx.lock"));
}

QString LongTextFile()
{
    return Inside(QStringLiteral("Infile.spk"));
}

QString OldOutputFile()
{
    return Inside(QStringLiteral("qrxOutfile.waw"));
}

} // namespace speech
