#include "SettingsStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QtDebug>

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

SettingsStore::SettingsStore(const QString &iniPath)
    : path_(iniPath), ini_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
    keepAsideIfUnreadable();
}

SettingsStore::~SettingsStore() = default;

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// Whether the bytes (after a byte-order mark, if any) read as settings: UTF-8 text without NULs
// whose every line is blank, a comment, a [section] or a key=value pair. An empty file is an empty
// store; a byte-order mark with nothing after it is not.
bool ReadsAsSettings(const QByteArray &bytes, bool marked)
{
    if (bytes.trimmed().isEmpty())
        return !marked;
    if (bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) ||
            (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) ||
            t.indexOf(QLatin1Char('=')) > 0)
            continue;
        return false;
    }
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

} // namespace

void SettingsStore::keepAsideIfUnreadable()
{
    QFile file(path_);
    if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly))
        return; // nothing there, or nothing that can be read: the first save tells
    QByteArray bytes = file.readAll();
    file.close();
    const bool marked = bytes.startsWith(Utf8Mark);
    if (marked)
        bytes.remove(0, Utf8Mark.size());
    if (ReadsAsSettings(bytes, marked)) {
        // The INI reader flags a byte-order mark as an error although it reads what follows:
        // the settings are written again without it, so that its status tells only of writes.
        QSaveFile again(path_);
        if (marked && again.open(QIODevice::WriteOnly) && again.write(bytes) == bytes.size() &&
            again.commit()) {
            ini_.reset();
            ini_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
        }
        return;
    }
    const QString aside = FreeNameBeside(path_);
    if (!QFile::rename(path_, aside)) {
        qWarning("Marelo: the settings file %s cannot be read and cannot be moved aside",
                 qPrintable(path_));
        return;
    }
    keptAside_ = aside;
    qWarning("Marelo: the settings file %s could not be read; it is kept as %s", qPrintable(path_),
             qPrintable(aside));
    ini_.reset();
    ini_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

static QString keyPath(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

QString SettingsStore::GetSetting(const QString &section, const QString &key,
                                  const QString &defaultValue) const
{
    const QVariant v = ini_->value(keyPath(section, key));
    if (!v.isValid())
        return defaultValue;
    // A value the INI reader took for a list (a comma outside quotes, written by hand) is read
    // back as the text it was.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool SettingsStore::flush()
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    ini_->sync();
    if (ini_->status() != QSettings::AccessError && QFileInfo(path_).isFile())
        return true;
    if (!writeFailed_) {
        writeFailed_ = true;
        qWarning("Marelo: the settings could not be written to %s", qPrintable(path_));
        if (report_)
            report_(path_);
    }
    return false;
}

bool SettingsStore::SaveSetting(const QString &section, const QString &key, const QString &value)
{
    ini_->setValue(keyPath(section, key), value);
    return flush();
}

bool SettingsStore::SaveSettings(const QString &section,
                                 const QList<std::pair<QString, QString>> &values)
{
    for (const auto &[key, value] : values)
        ini_->setValue(keyPath(section, key), value);
    return flush();
}

bool SettingsStore::DeleteSetting(const QString &section, const QString &key)
{
    ini_->remove(keyPath(section, key));
    return flush();
}
