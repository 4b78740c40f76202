#include "SettingsStore.h"

#include "SettingsBatch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QtDebug>
#include <algorithm>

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
    readWhatCanBeRead();
}

SettingsStore::~SettingsStore() = default;

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// What of a settings file reads as settings: the lines that are blank, a comment, a [section] or
// a key=value pair, as UTF-8; a line in another encoding (a name typed in an old editor) is taken
// as Latin-1. A line holding control characters is no setting.
struct Reading {
    QByteArray settings;
    int keys = 0;         // key=value lines kept
    int dropped = 0;      // lines that are no setting
    bool recoded = false; // lines that were not UTF-8
};

bool HoldsControlCharacters(const QString &line)
{
    return std::any_of(line.begin(), line.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
    });
}

Reading Read(const QByteArray &bytes)
{
    Reading r;
    QStringList kept;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Stateless: a sequence cut short at the end of the line is an error too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = utf8(raw);
        if (utf8.hasError()) {
            line = QString::fromLatin1(raw);
            r.recoded = true;
        }
        const QString t = line.trimmed();
        if (HoldsControlCharacters(line)) {
            ++r.dropped;
            continue;
        }
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) ||
            (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))) {
            kept << line;
        } else if (t.indexOf(QLatin1Char('=')) > 0) {
            kept << line;
            ++r.keys;
        } else {
            ++r.dropped;
        }
    }
    r.settings = kept.join(QLatin1Char('\n')).toUtf8();
    return r;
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

} // namespace

void SettingsStore::reopen()
{
    ini_.reset();
    ini_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

void SettingsStore::readWhatCanBeRead()
{
    QFile file(path_);
    if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly))
        return; // nothing there, or nothing that can be read: the first save tells
    QByteArray bytes = file.readAll();
    file.close();
    const bool marked = bytes.startsWith(Utf8Mark);
    if (marked)
        bytes.remove(0, Utf8Mark.size());
    const Reading reading = Read(bytes);
    // A byte-order mark with nothing after it is no settings file; an empty file is an empty store.
    const bool loneMark = marked && bytes.trimmed().isEmpty();
    if (!loneMark && reading.dropped == 0 && !reading.recoded) {
        // The INI reader flags a byte-order mark as an error although it reads what follows:
        // the settings are written again without it, so that its status tells only of writes.
        if (marked && WriteWhole(path_, bytes))
            reopen();
        return;
    }
    const QString aside = FreeNameBeside(path_);
    // More that reads as settings than not: a file edited by hand, or one damaged in part.
    if (reading.keys > 0 && reading.keys >= reading.dropped) {
        damage_ = Damage::PartlyRead;
        if (!QFile::copy(path_, aside)) {
            qWarning("Marelo: the settings file %s is damaged and no copy of it can be kept; "
                     "what can be read of it is used",
                     qPrintable(path_));
            return;
        }
        keptAside_ = aside;
        qWarning("Marelo: the settings file %s is damaged; what can be read of it is used, and "
                 "the file as it was is kept as %s",
                 qPrintable(path_), qPrintable(aside));
        if (WriteWhole(path_, reading.settings))
            reopen();
        return;
    }
    if (!QFile::rename(path_, aside)) {
        qWarning("Marelo: the settings file %s cannot be read and cannot be moved aside",
                 qPrintable(path_));
        return;
    }
    damage_ = Damage::Unreadable;
    keptAside_ = aside;
    qWarning("Marelo: the settings file %s could not be read; it is kept as %s", qPrintable(path_),
             qPrintable(aside));
    reopen();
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

bool SettingsStore::SaveBatch(const SettingsBatch &batch)
{
    // Nothing reaches the file before the one write that ends this: the store writes itself
    // only when told to, or from the event loop, which does not run in between.
    for (const SettingsBatch::Change &change : batch.changes()) {
        if (change.value)
            ini_->setValue(keyPath(change.section, change.key), *change.value);
        else
            ini_->remove(keyPath(change.section, change.key));
    }
    return flush();
}
