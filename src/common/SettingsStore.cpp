#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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
}

SettingsStore::~SettingsStore() = default;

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
    if (ini_->status() != QSettings::NoError || !QFileInfo(path_).isWritable()) {
        writeFailed_ = true;
        qWarning("Marelo: the settings could not be written to %s", qPrintable(path_));
        return false;
    }
    return true;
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
