// The settings store over a real INI file in a temporary configuration folder.
#include "AsAnotherUser.h"
#include "SpeechTestSupport.h"
#include "TestSupport.h"

#include "app/AVVIO.h"
#include "app/CORVINALE.h"
#include "app/LOGO.h"
#include "app/UnloadAllForms.h"
#include "common/MsgBox.h"
#include "common/SettingsNotice.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

// A file or folder that nobody may change, root included (root ignores the permission bits, not
// the immutable flag). Undone at the end so that the temporary folder can go.
struct ReadOnly {
    QString path;
    bool immutable = false;

    explicit ReadOnly(const QString &p) : path(p)
    {
        QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                            : QFile::ReadOwner);
        if (geteuid() == 0)
            immutable = setFlag(true);
    }
    ~ReadOnly()
    {
        if (immutable)
            setFlag(false);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool works() const { return geteuid() != 0 || immutable; }

private:
    bool setFlag(bool on)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
};

QStringList warnings;
// What the program itself reports on stderr.
void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && text.startsWith(QLatin1String("Marelo:")))
        warnings << text;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A value as the store gives it back: text the INI reader took for a list is the text it was.
QString AsText(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                       : v.toString();
}

QString WithoutControlCharacters(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
    });
    return text;
}

// The text in UTF-16 with its byte-order mark, the little or the big end of each unit first.
QByteArray Utf16(const QString &text, bool littleEnd)
{
    QByteArray bytes = littleEnd ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes.append(littleEnd ? low : high).append(littleEnd ? high : low);
    }
    return bytes;
}

// What the toolkit's own INI reader reads of these bytes: key path and value.
QMap<QString, QString> WhatTheIniReaderReads(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("same.ini");
    WriteFile(path, bytes);
    QSettings ini(path, QSettings::IniFormat);
    QMap<QString, QString> read;
    for (const QString &key : ini.allKeys())
        if (const QVariant v = ini.value(key); v.isValid())
            read.insert(key, AsText(v));
    return read;
}

// Runs what may wait for ever (on a pipe, on a lock) with a way out: should it still be waiting
// when the deadline comes, the way out is taken, so that the test can fail instead of hanging.
class WayOut {
public:
    WayOut(std::function<void()> out) : out_(std::move(out))
    {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_; })) {
                taken = true;
                out_();
            }
        });
    }
    ~WayOut() { finish(); }
    void finish()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    std::atomic<bool> taken{false};

private:
    std::function<void()> out_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Another program holding the INI writer's lock, until the test lets it go. As the toolkit holds
// it (its text, and the file's lock, here of a program on another computer), and lets it go: the
// file unlocked and removed. Or as flock(1) holds it: the file's lock alone, on the empty file it
// makes, which is left behind when it lets go.
class LockHolder {
public:
    enum LetGo { Removed, LeftBehind };
    explicit LockHolder(const QString &path, LetGo way = Removed) : path_(path), way_(way)
    {
        QFile text(path);
        if (way == Removed && text.open(QIODevice::WriteOnly))
            text.write("4242\nmarelo\naula-3-pc07\n");
        text.close();
        // Without a child of its own, which would keep the lock after flock(1) itself has gone.
        holder_.start("flock", {"--exclusive", "--no-fork", path, "sleep", "120"});
        holder_.waitForStarted();
        // Held once a try from here is refused.
        QElapsedTimer waited;
        waited.start();
        while (holder_.state() == QProcess::Running && !refused() && waited.elapsed() < 60000)
            QTest::qWait(20);
    }
    ~LockHolder() { letGo(); }
    bool holds() { return holder_.state() == QProcess::Running && refused(); }
    bool stillHolds() const { return holder_.state() == QProcess::Running; }
    void letGo()
    {
        if (holder_.state() == QProcess::NotRunning)
            return;
        holder_.kill();
        holder_.waitForFinished();
        if (way_ == Removed)
            QFile::remove(path_);
    }

private:
    bool refused() const
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        return locked;
    }
    QString path_;
    LetGo way_;
    QProcess holder_;
};

// The INI writer's lock held by a descriptor of the test's own (the system's file locks tell one
// open file from another, also within one program), let go, as the toolkit lets it go, the moment
// after the program has next looked at the file (opened it and closed it again), from a thread of
// its own. A program that waits for the lock while it looks sees it free within the same look.
class LockLetGoAfterALook {
public:
    explicit LockLetGoAfterALook(const QString &path) : name_(QFile::encodeName(path))
    {
        held_ = ::open(name_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        holds_ = held_ >= 0 && ::flock(held_, LOCK_EX | LOCK_NB) == 0;
    }
    ~LockLetGoAfterALook()
    {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            (void)::write(end_, &one, sizeof one);
            thread_.join();
        }
        letGo();
        for (const int fd : {watch_, end_})
            if (fd >= 0)
                ::close(fd);
    }
    bool holds() const { return holds_; }
    // From now on the next look lets it go.
    bool watch()
    {
        watch_ = ::inotify_init1(IN_CLOEXEC);
        end_ = ::eventfd(0, EFD_CLOEXEC);
        if (watch_ < 0 || end_ < 0 ||
            ::inotify_add_watch(watch_, name_.constData(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
            return false;
        thread_ = std::thread([this] {
            pollfd events[2] = {{watch_, POLLIN, 0}, {end_, POLLIN, 0}};
            if (::poll(events, 2, -1) > 0 && events[0].revents) {
                letGo();
                lookedAndLetGo_ = true;
            }
        });
        return true;
    }
    bool lookedAndLetGo() const { return lookedAndLetGo_; }

private:
    void letGo()
    {
        if (held_ < 0)
            return;
        ::unlink(name_.constData());
        ::close(std::exchange(held_, -1));
    }
    QByteArray name_;
    int held_ = -1;
    int watch_ = -1;
    int end_ = -1;
    bool holds_ = false;
    std::atomic<bool> lookedAndLetGo_{false};
    std::thread thread_;
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void theFileIsThePerUserConfigurationFile()
    {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QCOMPARE(SettingsStore::DefaultPath(), dir.path() + "/Marelo/Marelo.ini");
        QCOMPARE(SettingsStore::ConfigFolder(), dir.path() + "/");
        qputenv("XDG_CONFIG_HOME", "");
        QCOMPARE(SettingsStore::DefaultPath(), QDir::homePath() + "/.config/Marelo/Marelo.ini");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }

    void valuesRoundTripExactly_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("switch") << "f_SPK"
                                << "Command1"
                                << "ON";
        QTest::newRow("lower case stays lower") << "FORM2"
                                                << "T3proncar"
                                                << "on";
        QTest::newRow("name with accents and blanks") << "SFONDO8X6"
                                                      << "lblSN1"
                                                      << "NICCOLÒ DE' MEDICI";
        QTest::newRow("comma in a value") << "STATISTICHE"
                                          << "T1MSFG13"
                                          << "12/12/2026, sera";
        QTest::newRow("empty value") << "SFONDO8X6"
                                     << "lblSN10"
                                     << "";
        QTest::newRow("leading blank") << "LOGO2"
                                       << "txtNome"
                                       << " ANNA";
        QTest::newRow("equals and semicolon") << "AIUTO"
                                              << "font1"
                                              << "a=b;c";
    }
    void valuesRoundTripExactly()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        TestProgram p;
        QVERIFY(p.settings->SaveSetting(section, key, value));
        // Written through at once: a new reader of the same file sees it.
        QCOMPARE(p.stored(section, key, "<absent>"), value);
        QCOMPARE(p.settings->GetSetting(section, key, "<absent>"), value);
    }

    void keysAndSectionsAreCaseSensitive()
    {
        TestProgram p;
        p.settings->SaveSetting("f_SPK", "Command1", "ON");
        QCOMPARE(p.stored("f_SPK", "command1", "none"), QStringLiteral("none"));
        QCOMPARE(p.stored("F_SPK", "Command1", "none"), QStringLiteral("none"));
    }

    void anAbsentKeyGivesTheDefaultOrEmptyText()
    {
        TestProgram p;
        QCOMPARE(p.settings->GetSetting("CORVINALE", "tastiera", "1"), QStringLiteral("1"));
        QCOMPARE(p.settings->GetSetting("CORVINALE", "tastiera"), QString());
    }

    void deleteRemovesTheKeyFromTheFile()
    {
        TestProgram p;
        p.settings->SaveSetting("LEZIONI", "T2NumLez", "14");
        p.settings->SaveSetting("LEZIONI", "T3NumLez", "15");
        QVERIFY(p.settings->DeleteSetting("LEZIONI", "T2NumLez"));
        QCOMPARE(p.stored("LEZIONI", "T2NumLez", "gone"), QStringLiteral("gone"));
        QCOMPARE(p.stored("LEZIONI", "T3NumLez"), QStringLiteral("15"));
        QVERIFY(p.settings->DeleteSetting("LEZIONI", "never there"));
    }

    // Broken settings files found at the start, and settings that cannot be saved: what is read,
    // what is kept aside, what is written, what the pupil is told and what stderr says.
    void brokenSettingsFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("keptAside"); // the old file, as it was, beside the new one
        QTest::addColumn<bool>("read");      // what could be read of it is used
        QTest::addColumn<bool>("saved");     // the new value reaches the file
        QTest::addColumn<QString>("before"); // the name entry's value read at the start
        QTest::addColumn<QString>("pupil");  // the first pupil's name read at the start
        const QString niccolo = QStringLiteral("NICCOLÒ");
        QTest::newRow("a line without =")
            << "no equals" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("a name in Latin-1")
            << "latin-1" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("zeros after the settings")
            << "zeros" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("random bytes") << "random" << true << false << true << ""
                                      << "";
        QTest::newRow("a lone byte-order mark") << "bom" << true << false << true << ""
                                                << "";
        QTest::newRow("settings after a byte-order mark")
            << "bom+settings" << false << false << true << "ANNA" << niccolo;
        QTest::newRow("notes after a semicolon")
            << "semicolon notes" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("read-only file")
            << "read-only file" << false << false << false << "ANNA" << niccolo;
        QTest::newRow("read-only folder")
            << "read-only folder" << false << false << false << "ANNA" << niccolo;
    }
    void brokenSettingsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, keptAside);
        QFETCH(bool, read);
        QFETCH(bool, saved);
        QFETCH(QString, before);
        QFETCH(QString, pupil);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/Marelo";
        const QString path = folder + "/Marelo.ini";
        QVERIFY(QDir().mkpath(folder));
        const QByteArray settings = "[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6]\nlblSN1=NICCOL\xC3\x92\n";
        const QByteArray handLine = "una riga scritta a mano";
        QByteArray bytes;
        if (kind == "random") {
            bytes.resize(4096);
            QRandomGenerator gen(42);
            for (char &b : bytes)
                b = char(gen.bounded(256));
        } else if (kind == "bom") {
            bytes = "\xEF\xBB\xBF";
        } else if (kind == "bom+settings") {
            bytes = "\xEF\xBB\xBF" + settings;
        } else if (kind == "no equals") {
            bytes =
                "[LOGO2]\ntxtNome=ANNA\n" + handLine + "\r\n[SFONDO8X6]\nlblSN1=NICCOL\xC3\x92\n";
        } else if (kind == "semicolon notes") {
            bytes = "; " + handLine +
                    "\n[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6]\n;altra nota\n"
                    "lblSN1=NICCOL\xC3\x92\n";
        } else if (kind == "latin-1") {
            bytes = "[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6]\nlblSN1=NICCOL\xD2\n";
        } else if (kind == "zeros") {
            bytes = settings + QByteArray(512, '\0');
        } else {
            bytes = settings;
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        std::unique_ptr<ReadOnly> locked;
        if (kind.startsWith("read-only")) {
            locked = std::make_unique<ReadOnly>(kind == "read-only file" ? path : folder);
            if (!locked->works())
                QSKIP("no way to make a file read-only here");
        }

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        SettingsStore store(path);
        Forms forms(store, QCoreApplication::applicationDirPath());
        QCOMPARE(store.GetSetting("LOGO2", "txtNome"), before);
        QCOMPARE(store.GetSetting("SFONDO8X6", "lblSN1"), pupil);
        const QString aside = path + ".bad-" + QDate::currentDate().toString("yyyy-MM-dd");
        QCOMPARE(store.keptAside(), keptAside ? aside : QString());
        QCOMPARE(QFileInfo::exists(aside), keptAside);
        if (keptAside)
            QCOMPARE(ReadAll(aside), bytes); // kept as it was, byte for byte

        // A damaged file is told of once, with where its copy is.
        BoxWatcher told;
        ReportSettingsAtStart(forms);
        QCOMPARE(told.boxes.size(), keptAside ? 1 : 0);
        if (keptAside) {
            QCOMPARE(told.boxes[0].title, QStringLiteral("ATTENZIONE!"));
            QCOMPARE(told.boxes[0].text, SettingsDamagedMessage(path, aside, read));
            QVERIFY(told.boxes[0].text.contains(aside));
            QCOMPARE(int(told.boxes[0].icon), int(QMessageBox::Warning));
            QCOMPARE(told.boxes[0].buttons, QStringList{"OK"});
        }
        told.boxes.clear();

        const bool firstSaved = store.SaveSetting("AVVIO", "AggFS", "1");
        const bool secondSaved = store.SaveSetting("LOGO2", "txtNome", "BRUNO");
        qInstallMessageHandler(previous);

        QCOMPARE(firstSaved, saved);
        QCOMPARE(secondSaved, saved);
        // Told once, naming the file, when the handler that saved is over.
        QCOMPARE(told.boxes.size(), 0);
        if (!saved) {
            QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 5000);
            QVERIFY(!store.SaveSetting("AVVIO", "AggFS", "2"));
            QCoreApplication::processEvents();
        }
        QCOMPARE(told.boxes.size(), saved ? 0 : 1);
        if (!saved) {
            QCOMPARE(told.boxes[0].title, QStringLiteral("ATTENZIONE!"));
            QCOMPARE(told.boxes[0].text, SettingsNotSavedMessage(path));
            QVERIFY(told.boxes[0].text.contains(path));
            QCOMPARE(int(told.boxes[0].icon), int(QMessageBox::Warning));
            QCOMPARE(told.boxes[0].buttons, QStringList{"OK"});
        }
        QCOMPARE(ReadAll(aside), keptAside ? bytes : QByteArray()); // never written over
        locked.reset();
        if (saved) {
            const QByteArray now = ReadAll(path);
            QVERIFY(now.contains("txtNome=BRUNO"));
            QVERIFY(now.contains("AggFS=1"));
            QVERIFY(!now.contains('%')); // nothing of the junk carried over
            QVERIFY(!now.contains(handLine));
            QVERIFY(!now.contains('\0'));
            // What was read is stored again, as the next run reads it.
            SettingsStore again(path);
            QCOMPARE(again.GetSetting("SFONDO8X6", "lblSN1"), pupil);
            QCOMPARE(again.keptAside(), QString());
            QVERIFY2(warnings.size() == (keptAside ? 1 : 0), qPrintable(warnings.join('|')));
        } else {
            QCOMPARE(ReadAll(path), bytes);
            QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('|')));
        }
    }

    // A settings file edited by hand keeps every key the toolkit's own INI reader reads of it,
    // under the same section and key, with the same value or a better reading of it: bytes that
    // are not UTF-8 as Windows-1252, control characters left out.
    void handEditedFilesKeepAllTheIniReaderReads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");       // kept aside as it was, and written again
        QTest::addColumn<QStringList>("better"); // "section/key=value" read better than the reader
        const QByteArray keys = "[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6]\nlblSN1=ANNA\nlblSN2=BRUNO\n";
        QTest::newRow("notes above the keys")
            << "Impostazioni di Marelo della classe 3B\nNON CAMBIARE\nscritto dalla maestra\n"
               "il 12 dicembre\n" +
                   keys
            << true << QStringList();
        QTest::newRow("a header without its ]")
            << QByteArray("[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6\nlblSN1=BRUNO\nlblSN2=CARLA\n"
                          "[LEZIONI]\nT1NumLez=4\n")
            << true << QStringList();
        QTest::newRow("odd headers and lines")
            << QByteArray("[LOGO2]\r\ntxtNome=ANNA\r\n[SFONDO8X6 ; la classe\nlblSN1=BRUNO\n"
                          "[ LEZIONI ] 3B ]\nT1NumLez = 4 ; la quarta\n  T2NumLez=\"5;6\"\n"
                          "# nota=ignorata\nuna riga qualunque\n[general]\nAggFS=1\n"
                          "[AIUTO]\nfont1=a,b\ncont=a\\\nb\n=vuoto\n")
            << true << QStringList();
        QTest::newRow("notes after a semicolon")
            << QByteArray("; Impostazioni della classe 3B\n[LOGO2]\ntxtNome=ANNA ; la prima\n"
                          "[SFONDO8X6]\n  ;nota\nlblSN1=BRUNO\nlblSN2=\"CARLA;DARIO\"\n")
            << true << QStringList();
        QTest::newRow("a semicolon inside quotes")
            << QByteArray("[SFONDO8X6]\nlblSN1=\"BRUNO;CARLA\"\nlblSN2=\"A\\\"B;C\"\n") << false
            << QStringList();
        QTest::newRow("a name in Windows-1252")
            << QByteArray("[SFONDO8X6]\nlblSN1=NICCOL\xD2\nlblSN2=\x93ZETA\x94 D\x92"
                          "ANGELO\nlblSN3=\x80 5\n")
            << true
            << QStringList{"SFONDO8X6/lblSN1=NICCOLÒ", "SFONDO8X6/lblSN2=“ZETA” D’ANGELO",
                           "SFONDO8X6/lblSN3=€ 5"};
        QTest::newRow("UTF-8 and Latin-1 on one line")
            << QByteArray("[SFONDO8X6]\nlblSN1=MAT\xC3\xA8 \xE8\nlblSN2=NICCOL\xC3\x92 \xE0\n"
                          "lblSN3=ANNA\n")
            << true << QStringList{"SFONDO8X6/lblSN1=MATè è", "SFONDO8X6/lblSN2=NICCOLÒ à"};
        QTest::newRow("Windows-1252 made UTF-8 as Latin-1")
            << QByteArray("[SFONDO8X6]\nlblSN1=D\xC2\x92"
                          "ANGELO\nlblSN2=ANNA\n")
            << true << QStringList{"SFONDO8X6/lblSN1=D’ANGELO"};
        QTest::newRow("control characters in a name")
            << QByteArrayLiteral("[SFONDO8X6]\nlblSN1=ANNA\nlblSN2=BRU\x01NO\nlblSN3=CAR\x00LA\n"
                                 "lblSN4=DA\x7FRIO\n[LEZIONI]\nT2NumLez=7\x1B\n")
            << true << QStringList();
        const QString wide =
            QStringLiteral("[LOGO2]\r\ntxtNome=ANNA\r\n[SFONDO8X6]\r\nlblSN1=NICCOLÒ\r\n");
        const QStringList wideRead{"LOGO2/txtNome=ANNA", "SFONDO8X6/lblSN1=NICCOLÒ"};
        QTest::newRow("UTF-16 with its byte-order mark") << Utf16(wide, true) << false << wideRead;
        QTest::newRow("UTF-16, big end first") << Utf16(wide, false) << false << wideRead;
        QTest::newRow("CR-only line ends")
            << QByteArray("[LOGO2]\rtxtNome=ANNA\r[SFONDO8X6]\rlblSN1=NICCOL\xC3\x92\r") << false
            << QStringList();
    }
    void handEditedFilesKeepAllTheIniReaderReads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        QFETCH(QStringList, better);
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        QVERIFY(WriteFile(path, bytes));
        const QMap<QString, QString> read = WhatTheIniReaderReads(bytes);
        QMap<QString, QString> expected;
        // The toolkit's reader takes UTF-16 for bytes: what it makes of them is no measure.
        const bool wide = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        for (auto it = read.cbegin(); it != read.cend() && !wide; ++it)
            expected.insert(WithoutControlCharacters(it.key()),
                            WithoutControlCharacters(it.value()));
        for (const QString &b : better) {
            const QString key = b.section('=', 0, 0), value = b.section('=', 1);
            // The toolkit's reader alone garbles it or loses it.
            QVERIFY2(read.value(key, "<none>") != value, qPrintable(key));
            expected.insert(key, value);
        }
        QVERIFY(!expected.isEmpty());

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        auto store = std::make_unique<SettingsStore>(path);
        qInstallMessageHandler(previous);
        QCOMPARE(int(store->damage()),
                 int(damaged ? SettingsStore::Damage::PartlyRead : SettingsStore::Damage::None));
        QCOMPARE(warnings.size(), damaged ? 1 : 0);
        const auto check = [&](const SettingsStore &s) {
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const qsizetype slash = it.key().indexOf('/');
                const QString section = slash < 0 ? QString() : it.key().first(slash);
                const QString key = it.key().sliced(slash + 1);
                QCOMPARE(s.GetSetting(section, key, "<absent>"), it.value());
            }
        };
        check(*store);
        if (damaged) {
            QVERIFY(!store->keptAside().isEmpty());
            QCOMPARE(ReadAll(store->keptAside()), bytes);
        } else {
            QCOMPARE(store->keptAside(), QString());
        }
        QVERIFY(store->SaveSetting("AVVIO", "AggFS", "1"));
        QVERIFY(!store->hadWriteFailure());
        store.reset();

        // Written again as the toolkit's reader reads it, whole, and nothing is damaged any more.
        const QByteArray now = ReadAll(path);
        QVERIFY(!now.startsWith("\xFF\xFE"));
        QSettings ini(path, QSettings::IniFormat);
        QCOMPARE(ini.status(), QSettings::NoError);
        expected.insert("AVVIO/AggFS", "1");
        QCOMPARE(WhatTheIniReaderReads(now), expected);
        SettingsStore again(path);
        QCOMPARE(int(again.damage()), int(SettingsStore::Damage::None));
        check(again);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), damaged ? 2 : 1);
    }

    // A damaged file that can be neither copied nor moved aside is used as far as it can be read,
    // the start says that nothing of this run is saved, and the file stays as it was.
    void aDamagedFileThatCannotBeKeptAsideStaysAsItWas_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("read"); // partly read, or nothing of it
        // A name so long that the copy's name, longer still, cannot be made; the file itself can
        // be written. A folder where nothing can be made.
        QTest::newRow("partly read, no name for the copy") << "long name" << true;
        QTest::newRow("unreadable, no name for the copy") << "long name" << false;
        QTest::newRow("partly read, read-only folder") << "read-only folder" << true;
        QTest::newRow("unreadable, read-only folder") << "read-only folder" << false;
    }
    void aDamagedFileThatCannotBeKeptAsideStaysAsItWas()
    {
        QFETCH(QString, where);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString folder = dir.filePath("Marelo");
        QVERIFY(QDir().mkpath(folder));
        const QString name =
            where == "long name" ? QString(245, 'm') : QStringLiteral("Marelo.ini");
        const QString path = folder + '/' + name;
        const QByteArray bytes = read ? QByteArray("note della maestra\n[LOGO2]\ntxtNome=ANNA\n"
                                                   "[SFONDO8X6]\nlblSN1=NICCOL\xD2\n")
                                      : QByteArray("\xEF\xBB\xBF");
        QVERIFY(WriteFile(path, bytes));
        std::unique_ptr<ReadOnly> locked;
        if (where == "read-only folder") {
            locked = std::make_unique<ReadOnly>(folder);
            if (!locked->works())
                QSKIP("no way to make a folder read-only here");
        }

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        {
            SettingsStore store(path);
            Forms forms(store, QCoreApplication::applicationDirPath());
            QCOMPARE(int(store.damage()), int(read ? SettingsStore::Damage::PartlyRead
                                                   : SettingsStore::Damage::Unreadable));
            QCOMPARE(store.keptAside(), QString());
            QVERIFY(store.heldInMemory());
            QCOMPARE(store.GetSetting("LOGO2", "txtNome"), read ? "ANNA" : "");
            QCOMPARE(store.GetSetting("SFONDO8X6", "lblSN1"), read ? "NICCOLÒ" : "");

            BoxWatcher told;
            ReportSettingsAtStart(forms);
            QCOMPARE(told.boxes.size(), 1);
            QCOMPARE(told.boxes[0].text, SettingsDamagedMessage(path, QString(), read));
            QVERIFY(told.boxes[0].text.contains(QDir::toNativeSeparators(path)));
            QVERIFY(told.boxes[0].text.contains("non ci scrive niente"));

            // The run goes on with what it has; no save reaches the file, and the start has told.
            QVERIFY(!store.SaveSetting("LOGO2", "txtNome", "BRUNO"));
            QCOMPARE(store.GetSetting("LOGO2", "txtNome"), "BRUNO");
            QVERIFY(!store.DeleteSetting("SFONDO8X6", "lblSN1"));
            QVERIFY(store.hadWriteFailure());
            QCoreApplication::processEvents();
            QTest::qWait(0);
            QCOMPARE(told.boxes.size(), 1);
            QCOMPARE(ReadAll(path), bytes);
        }
        qInstallMessageHandler(previous);
        QCOMPARE(ReadAll(path), bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('|')));
    }

    // A damaged file copied aside that cannot be written again for now: what was read of it is
    // used, the first save that fails tells, and the first save that can writes all of it.
    void aDamagedFileIsWrittenAgainByTheFirstSaveThatCan()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        const QByteArray bytes = "note\n[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6]\nlblSN1=NICCOL\xD2\n";
        QVERIFY(WriteFile(path, bytes));
        auto locked = std::make_unique<ReadOnly>(path);
        if (!locked->works())
            QSKIP("no way to make a file read-only here");
        SettingsStore store(path);
        Forms forms(store, QCoreApplication::applicationDirPath());
        QCOMPARE(int(store.damage()), int(SettingsStore::Damage::PartlyRead));
        QCOMPARE(ReadAll(store.keptAside()), bytes);
        QCOMPARE(store.GetSetting("SFONDO8X6", "lblSN1"), "NICCOLÒ");
        BoxWatcher told;
        QVERIFY(!store.SaveSetting("AVVIO", "AggFS", "1"));
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 5000);
        QCOMPARE(told.boxes[0].text, SettingsNotSavedMessage(path));
        QCOMPARE(ReadAll(path), bytes);
        locked.reset();
        QVERIFY(store.SaveSetting("LOGO2", "txtNome", "BRUNO"));
        QCOMPARE(WhatTheIniReaderReads(ReadAll(path)),
                 (QMap<QString, QString>{{"LOGO2/txtNome", "BRUNO"},
                                         {"SFONDO8X6/lblSN1", "NICCOLÒ"},
                                         {"AVVIO/AggFS", "1"}}));
        QCoreApplication::processEvents();
        QCOMPARE(told.boxes.size(), 1);
    }

    // Odd things in the place of the settings file's lock once the program has started do not
    // stop the program: it goes on, tells once that it cannot save, and leaves them as they are.
    void oddThingsWhereTheFilesShouldBe_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in the lock's place") << "lock folder";
        QTest::newRow("a pipe in the lock's place") << "lock pipe";
    }
    void oddThingsWhereTheFilesShouldBe()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        const QString lock = path + ".lock";
        const QByteArray bytes = "[LOGO2]\ntxtNome=ANNA\n";
        const QByteArray pathName = QFile::encodeName(path), lockName = QFile::encodeName(lock);
        QVERIFY(WriteFile(path, bytes));
        const auto pipeOrFolder = [](const QByteArray &name) {
            struct stat st;
            return ::lstat(name.constData(), &st) == 0 &&
                   (S_ISFIFO(st.st_mode) || S_ISDIR(st.st_mode));
        };

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        // What is saved is saved while the way out is open; a pipe that held it is fed an end, a
        // lock folder taken away.
        const auto unstick = [&] {
            const QByteArray stuck = lockName;
            if (kind == "lock folder") {
                ::rmdir(stuck.constData());
            } else {
                const int fd = ::open(stuck.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                ::unlink(stuck.constData());
            }
        };
        WayOut start(unstick);
        auto store = std::make_unique<SettingsStore>(path);
        auto forms = std::make_unique<Forms>(*store, QCoreApplication::applicationDirPath());
        QCOMPARE(store->GetSetting("LOGO2", "txtNome"), "ANNA");
        if (kind == "lock folder")
            QVERIFY(QDir().mkdir(lock));
        if (kind == "lock pipe")
            QCOMPARE(::mkfifo(lockName.constData(), 0600), 0);
        BoxWatcher told;
        const bool first = store->SaveSetting("LOGO2", "txtNome", "BRUNO");
        const bool second = store->SaveSetting("AVVIO", "AggFS", "1");
        // Told once, when the handler that saved is over; nothing written meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 5000);
        const bool third = store->SaveSetting("AVVIO", "AggFS", "2");
        // What the INI object would do of its own accord with changes it holds, it does now.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        start.finish();
        QVERIFY2(!start.taken, "the program waited on what is in the settings' place");
        QVERIFY(!first);
        QVERIFY(!second);
        QVERIFY(!third);
        QVERIFY(store->hadWriteFailure());
        QCOMPARE(told.boxes.size(), 1);
        QCOMPARE(told.boxes[0].text, SettingsNotSavedMessage(path));
        // The run has what it saved.
        QCOMPARE(store->GetSetting("LOGO2", "txtNome"), "BRUNO");
        QCOMPARE(store->GetSetting("AVVIO", "AggFS"), "2");
        // Left as they were.
        QVERIFY(pipeOrFolder(lockName));
        QCOMPARE(ReadAll(path), bytes);

        // Once the way is clear, the next save writes everything of the run.
        if (kind == "lock folder")
            QVERIFY(QDir().rmdir(lock));
        else
            QCOMPARE(::unlink(lockName.constData()), 0);
        QVERIFY(store->SaveSetting("AVVIO", "AggFS", "3"));
        QCOMPARE(WhatTheIniReaderReads(ReadAll(path)),
                 (QMap<QString, QString>{{"LOGO2/txtNome", "BRUNO"}, {"AVVIO/AggFS", "3"}}));
        QVERIFY(!store->heldInMemory());
        WayOut end(unstick);
        forms.reset();
        store.reset();
        end.finish();
        QVERIFY2(!end.taken, "the program waited on the lock as it ended");
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('|')));
        ::unlink(lockName.constData());
        ::unlink(pathName.constData());
    }

    // A settings file that cannot be read, or something other than a file in its place, is told
    // once, at the start, as what it is; nothing of it waits or is told again at the saves, and it
    // is left as it is. What is no file is not read; the first save after it has gone writes the
    // settings of the run. A file that cannot be read gets nothing of the run, ever: whatever it
    // holds would be lost under it.
    void settingsThatCannotBeReadAreToldAtTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file that cannot be read") << "unreadable";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a device") << "device";
        QTest::newRow("a link to a device") << "device link";
        QTest::newRow("a folder") << "folder";
    }
    void settingsThatCannotBeReadAreToldAtTheStart()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        const QByteArray name = QFile::encodeName(path);
        const QByteArray bytes = "[LOGO2]\ntxtNome=ANNA\n";
        const bool refused = kind == "unreadable";
        if (refused) {
            QVERIFY(WriteFile(path, bytes));
            QVERIFY(QFile::setPermissions(path, {}));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "device") {
            if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("no device can be made here");
        } else if (kind == "device link") {
            QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        const auto asItWas = [&] {
            struct stat st;
            if (::lstat(name.constData(), &st) != 0)
                return false;
            if (refused)
                return S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0 && [&] {
                    QFile::setPermissions(path, QFile::ReadOwner);
                    const QByteArray now = ReadAll(path);
                    QFile::setPermissions(path, {});
                    return now == bytes;
                }();
            return kind == "pipe"          ? S_ISFIFO(st.st_mode)
                   : kind == "device"      ? S_ISCHR(st.st_mode)
                   : kind == "device link" ? S_ISLNK(st.st_mode)
                                           : S_ISDIR(st.st_mode);
        };

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        // A pipe that held the start is fed an end, so that the test fails instead of hanging.
        WayOut start([&] {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        std::unique_ptr<SettingsStore> store;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::WriteOther | QFile::ExeOther));
        {
            // The superuser reads any file: the start is another user's, who cannot.
            AsAnotherUser other;
            if (refused && !other.canBeRefused())
                QSKIP("this process reads every file and cannot become another user");
            store = std::make_unique<SettingsStore>(path);
        }
        start.finish();
        QVERIFY2(!start.taken, "the start waited on what is in the settings' place");
        auto forms = std::make_unique<Forms>(*store, QCoreApplication::applicationDirPath());
        QCOMPARE(int(store->unread()),
                 int(refused ? SettingsStore::Unread::Refused : SettingsStore::Unread::NoFile));
        QCOMPARE(int(store->damage()), int(SettingsStore::Damage::None));
        QCOMPARE(store->GetSetting("LOGO2", "txtNome"), "");

        BoxWatcher told;
        ReportSettingsAtStart(*forms);
        QCOMPARE(told.boxes.size(), 1);
        QCOMPARE(told.boxes[0].text, SettingsUnreadMessage(path, refused));
        QCOMPARE(told.boxes[0].title, "ATTENZIONE!");
        QVERIFY(told.boxes[0].text.contains(QDir::toNativeSeparators(path)));

        // The run goes on with what it saves; the saves are not told again.
        QVERIFY(!store->SaveSetting("LOGO2", "txtNome", "BRUNO"));
        QVERIFY(!store->SaveSetting("AVVIO", "AggFS", "1"));
        QCoreApplication::sendPostedEvents();
        QTest::qWait(200); // the time a failed save's box takes to come
        QCOMPARE(told.boxes.size(), 1);
        QVERIFY(store->hadWriteFailure());
        QCOMPARE(store->GetSetting("LOGO2", "txtNome"), "BRUNO");
        QVERIFY(asItWas());

        if (refused) {
            // Readable again, it is still not written over in this run.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QVERIFY(!store->SaveSetting("AVVIO", "AggFS", "2"));
            QCOMPARE(ReadAll(path), bytes);
        } else {
            // Once it has gone, the next save writes everything of the run.
            QVERIFY(kind == "folder" ? QDir().rmdir(path) : QFile::remove(path));
            QVERIFY(store->SaveSetting("AVVIO", "AggFS", "2"));
            QCOMPARE(WhatTheIniReaderReads(ReadAll(path)),
                     (QMap<QString, QString>{{"LOGO2/txtNome", "BRUNO"}, {"AVVIO/AggFS", "2"}}));
        }
        QCOMPARE(told.boxes.size(), 1);
        forms.reset();
        store.reset();
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('|')));
    }

    // Files beside the settings are the user's: copies a teacher made under any name, whatever
    // the start finds in the settings file, are all there after it, as they were.
    void filesBesideTheSettingsSurviveAStart_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("sound settings") << QByteArray("[LOGO2]\ntxtNome=ANNA\n");
        QTest::newRow("damaged settings") << QByteArray("nota\n[LOGO2]\ntxtNome=ANNA\n");
    }
    void filesBesideTheSettingsSurviveAStart()
    {
        QFETCH(QByteArray, settings);
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        QVERIFY(WriteFile(path, settings));
        const QStringList copies{
            "Marelo.ini.backUp",         "Marelo.ini.oldBak", "Marelo.ini.myCopy",
            "Marelo.ini.iCloud",         "Marelo.ini.ANNAbk", "Marelo.ini.QfNimR",
            "Marelo.ini.dvTerg",         "Marelo.ini.ZLRKzN", "Marelo.ini.backup",
            "Marelo.ini.COPIAA",         "Marelo.ini.Qf1imR", "Marelo.ini.QfNimRx",
            "Marelo.ini.bad-2026-12-13", "Altro.ini.QfNimR"};
        for (const QString &name : copies)
            QVERIFY(WriteFile(dir.filePath(name), "[LOGO2]\ntxtNome=" + name.toUtf8()));
        QVERIFY(QDir().mkdir(dir.filePath("Marelo.ini.AbCdEf")));
        for (int start = 0; start < 2; ++start) {
            SettingsStore store(path);
            QCOMPARE(store.GetSetting("LOGO2", "txtNome"), "ANNA");
            QVERIFY(store.SaveSetting("AVVIO", "AggFS", "1"));
        }
        for (const QString &name : copies)
            QCOMPARE(ReadAll(dir.filePath(name)), "[LOGO2]\ntxtNome=" + name.toUtf8());
        QVERIFY(QFileInfo(dir.filePath("Marelo.ini.AbCdEf")).isDir());
    }

    // A lock of the INI writer that no one holds, left beside the settings, is cleared at the
    // start: saving works from the first save, and nothing waits on it. A folder with something
    // in it is no leftover: it is left, with what is in it, and saving fails and says so once.
    void leftoverSaveLocksAreClearedAtTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("a link that leads nowhere") << "dangling link" << true;
        QTest::newRow("a link to a teacher's file") << "link" << true;
        QTest::newRow("a pipe") << "pipe" << true;
        QTest::newRow("an empty folder") << "folder" << true;
        QTest::newRow("an empty file") << "empty file" << true;
        QTest::newRow("a file that is no lock") << "junk file" << true;
        QTest::newRow("an old lock, a pipe as the lock of its removal") << "rmlock pipe" << true;
        QTest::newRow("a folder holding a file") << "full folder" << false;
    }
    void leftoverSaveLocksAreClearedAtTheStart()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cleared);
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        const QString lock = path + ".lock", rmlock = lock + ".rmlock";
        const QString teachers = dir.filePath("appunti.txt");
        const QByteArray bytes = "[LOGO2]\ntxtNome=ANNA\n";
        QVERIFY(WriteFile(path, bytes));
        QVERIFY(WriteFile(teachers, "appunti della maestra"));
        const QByteArray lockName = QFile::encodeName(lock), rmlockName = QFile::encodeName(rmlock);
        if (kind == "dangling link")
            QCOMPARE(::symlink("nowhere", lockName.constData()), 0);
        else if (kind == "link")
            QCOMPARE(::symlink("appunti.txt", lockName.constData()), 0);
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(lockName.constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(lock));
        else if (kind == "empty file")
            QVERIFY(WriteFile(lock, ""));
        else if (kind == "junk file")
            QVERIFY(WriteFile(lock, "\x01\x02 niente\n"));
        if (kind == "full folder") {
            QVERIFY(QDir().mkdir(lock));
            QVERIFY(WriteFile(lock + "/nota.txt", "nota"));
        }
        if (kind == "rmlock pipe") {
            QVERIFY(WriteFile(lock, ""));
            QFile old(lock);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
            old.close();
            QCOMPARE(::mkfifo(rmlockName.constData(), 0600), 0);
        }
        const auto present = [](const QByteArray &name) {
            struct stat st;
            return ::lstat(name.constData(), &st) == 0;
        };

        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        // Should the save wait on what is there, it is taken away: a pipe fed an end first.
        WayOut out([&] {
            for (const QByteArray &name : {rmlockName, lockName}) {
                struct stat st;
                if (::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode))
                    continue;
                if (S_ISFIFO(st.st_mode)) {
                    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
                ::unlink(name.constData());
            }
            ::rmdir(lockName.constData());
        });
        auto store = std::make_unique<SettingsStore>(path);
        auto forms = std::make_unique<Forms>(*store, QCoreApplication::applicationDirPath());
        BoxWatcher told;
        const bool saved = store->SaveSetting("LOGO2", "txtNome", "BRUNO");
        const bool savedAgain = store->SaveSetting("AVVIO", "AggFS", "1");
        if (!cleared)
            QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 5000);
        QCoreApplication::processEvents();
        forms.reset();
        store.reset();
        out.finish();
        qInstallMessageHandler(previous);
        QVERIFY2(!out.taken, "the save waited on what was left in the lock's place");
        QCOMPARE(saved, cleared);
        QCOMPARE(savedAgain, cleared);
        QVERIFY(!present(rmlockName));
        QCOMPARE(present(lockName), !cleared);
        QCOMPARE(ReadAll(teachers), "appunti della maestra");
        if (cleared) {
            QCOMPARE(told.boxes.size(), 0);
            QCOMPARE(WhatTheIniReaderReads(ReadAll(path)),
                     (QMap<QString, QString>{{"LOGO2/txtNome", "BRUNO"}, {"AVVIO/AggFS", "1"}}));
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('|')));
        } else {
            QCOMPARE(told.boxes.size(), 1);
            QCOMPARE(told.boxes[0].text, SettingsNotSavedMessage(path));
            QCOMPARE(ReadAll(path), bytes);
            QCOMPARE(ReadAll(lock + "/nota.txt"), "nota");
        }
    }

    // A lock of the INI writer left in the user's own settings folder with no permission at all
    // (mode 000), which the user cannot open as it is, is asked all the same: cleared at the start
    // when no one holds it, so that saving works from the first save. One that another program
    // holds stays as it was, mode and all, and the settings are written once it has been let go.
    void aLeftoverLockWithoutPermissionsIsAsked_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("no one holds it") << false;
        QTest::newRow("another program holds it") << true;
    }
    void aLeftoverLockWithoutPermissionsIsAsked()
    {
        QFETCH(bool, held);
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        const QByteArray lockName = QFile::encodeName(path + ".lock");
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::WriteOther | QFile::ExeOther));
        const auto mode = [&] {
            struct stat st;
            return ::lstat(lockName.constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        // The superuser opens any file: the run is another user's, who owns the lock and cannot
        // open it as it is.
        AsAnotherUser other;
        if (!other.canBeRefused())
            QSKIP("this process opens every file and cannot become another user");
        // Held as flock(1) holds it (here by a descriptor of the test's own), opened before its
        // permissions were taken away.
        const int holder = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(holder >= 0);
        QVERIFY(!held || ::flock(holder, LOCK_EX | LOCK_NB) == 0);
        QCOMPARE(::fchmod(holder, 0), 0);
        if (!held)
            ::close(holder);

        SettingsStore store(path);
        QCOMPARE(mode(), held ? 0 : -1);
        QCOMPARE(store.SaveSetting("LOGO2", "txtNome", "BRUNO"), !held);
        QCOMPARE(store.waitingForTheLock(), held);
        QCOMPARE(mode(), held ? 0 : -1);
        if (held) {
            QCOMPARE(WhatTheIniReaderReads(ReadAll(path)), (QMap<QString, QString>{}));
            ::close(holder);
            // Let go, its empty file left: cleared once it has stood unheld a moment (it could
            // have been one another program was just taking), and the settings written.
            (void)store.SaveSetting("AVVIO", "AggFS", "1");
            QTRY_COMPARE_WITH_TIMEOUT(mode(), -1, 10 * SettingsStore::RetryMs);
            QTRY_COMPARE_WITH_TIMEOUT(WhatTheIniReaderReads(ReadAll(path)).value("AVVIO/AggFS"),
                                      QStringLiteral("1"), 10 * SettingsStore::RetryMs);
        }
        QVERIFY(!store.hadWriteFailure());
        QCOMPARE(WhatTheIniReaderReads(ReadAll(path)).value("LOGO2/txtNome"), "BRUNO");
    }

    // The boxes about the settings file are said as they open when speech is on.
    void theSettingsNoticesAreSaid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a damaged file") << "damaged";
        QTest::newRow("a save that fails") << "read-only";
    }
    void theSettingsNoticesAreSaid()
    {
        QFETCH(QString, kind);
        TestRuntimeFolder runtime;
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const QString path = SettingsStore::DefaultPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[LOGO2]\ntxtNome=ANNA\n");
            if (kind == "damaged")
                f.write("una riga scritta a mano\n");
        }
        SettingsStore store(path);
        Forms forms(store, QCoreApplication::applicationDirPath());
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(forms, engine, true);
        QVERIFY(engine && engine->listens());
        std::unique_ptr<ReadOnly> locked;
        QString expected;
        SpokenBoxWatcher told(*engine);
        if (kind == "damaged") {
            expected = SettingsDamagedMessage(path, store.keptAside(), true);
            ReportSettingsAtStart(forms);
        } else {
            locked = std::make_unique<ReadOnly>(path);
            if (!locked->works())
                QSKIP("no way to make a file read-only here");
            expected = SettingsNotSavedMessage(path);
            QVERIFY(!store.SaveSetting("AVVIO", "AggFS", "1"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 10000);
        QCOMPARE(told.boxes[0].seen.text, expected);
        QCOMPARE(told.boxes[0].said, QStringList{vb::SpokenText(expected) + ".."});
        QVERIFY(told.boxes[0].said[0].contains(path));
        // Said through the program's one way of speaking: stop, the voice, then the text.
        const QStringList sent = engine->take();
        const QStringList tail =
            QStringList{"[stop qrx]"} + VoiceCommands(8, 5, 6) + LongTextCommands();
        QCOMPARE(sent.mid(sent.size() - tail.size()), tail);
    }

    // The name entry saves as it closes; the box comes when the main window has become the
    // active one, and the main window has the focus back after it.
    void theStartUpTellsAfterTheMainWindowHasOpened()
    {
        TestRuntimeFolder runtime;
        TestProgram p;
        p.settings->SaveSetting("LOGO2", "txtNome", "ANNA");
        ReadOnly locked(p.settings->filePath());
        if (!locked.works())
            QSKIP("no way to make a file read-only here");
        int boxes = 0;
        bool settledFirst = false;
        Form *activeBeneath = nullptr;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            ++boxes;
            settledFirst = p.forms->activationSettled();
            activeBeneath = p.forms->activeForm();
            QCOMPARE(box->text(), SettingsNotSavedMessage(p.settings->filePath()));
            box->buttons().first()->click();
        });
        watch.start(2);
        p.forms->get<AVVIO>().Show();
        p.settle();
        QTest::keyClick(&p.forms->get<LOGO>(), Qt::Key_Space);
        p.settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(boxes, 1, 5000);
        CORVINALE &main = p.forms->get<CORVINALE>();
        QVERIFY(settledFirst);
        QCOMPARE(activeBeneath, &main);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        WaitForFocusOn(main.cmdImpara);
        QCOMPARE(QApplication::focusWidget(), main.cmdImpara);
        QCOMPARE(boxes, 1);
    }

    // Another program (on another computer sharing the home folder, say) holds the INI writer's
    // lock for long: the name entry's Return, which saves, is answered while it still holds it,
    // without a word, and the name reaches the file once the lock is let go, also when the lock's
    // empty file is left behind.
    void aSaveDoesNotWaitForALockHeldElsewhere_data()
    {
        QTest::addColumn<LockHolder::LetGo>("letGo");
        QTest::newRow("the lock removed as it is let go") << LockHolder::Removed;
        QTest::newRow("the lock's file left behind") << LockHolder::LeftBehind;
    }
    void aSaveDoesNotWaitForALockHeldElsewhere()
    {
        QFETCH(LockHolder::LetGo, letGo);
        TestRuntimeFolder runtime;
        TestProgram p;
        QVERIFY(p.settings->SaveSetting("AVVIO", "AggFS", "1"));
        const QString path = p.settings->filePath();
        LockHolder holder(path + ".lock", letGo);
        QVERIFY(holder.holds());
        BoxWatcher told;

        p.forms->get<AVVIO>().Show();
        p.settle();
        QTest::keyClick(&p.forms->get<LOGO>(), Qt::Key_Space);
        p.settle();
        QTest::keyClicks(QApplication::focusWidget(), "BRUNO");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        CORVINALE &main = p.forms->get<CORVINALE>();
        QTRY_COMPARE_WITH_TIMEOUT(p.forms->activeForm(), &main, 10000);
        QVERIFY2(holder.stillHolds(), "the save waited until the lock was let go");
        p.settle();
        QCOMPARE(told.boxes.size(), 0);
        QCOMPARE(p.settings->GetSetting("LOGO2", "txtNome"), QStringLiteral("BRUNO"));
        // Read from the file as it is: a start of the program would clear a lock left behind.
        const auto written = [&] { return WhatTheIniReaderReads(ReadAll(path)); };
        QCOMPARE(written().value("LOGO2/txtNome"), QString());

        holder.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(written().value("LOGO2/txtNome"), QStringLiteral("BRUNO"),
                                  5 * SettingsStore::RetryMs);
        QCOMPARE(written().value("AVVIO/AggFS"), QStringLiteral("1"));
        QCOMPARE(told.boxes.size(), 0);
        QVERIFY(!p.settings->hadWriteFailure());
    }

    // While the settings wait for a lock held elsewhere, each retry asks once whether it is held,
    // and goes back to the event loop at once: let go right after that look, the lock is found
    // free at the next retry, not within the same one. The settings reach the file then.
    void aRetryDoesNotWaitForTheLock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        SettingsStore store(path);
        QVERIFY(store.SaveSetting("AVVIO", "AggFS", "1"));
        LockLetGoAfterALook lock(path + ".lock");
        QVERIFY(lock.holds());
        QVERIFY(!store.SaveSetting("LOGO2", "txtNome", "BRUNO"));
        QVERIFY(store.waitingForTheLock());

        // The first look from now on is the retry's, from the event loop.
        QVERIFY(lock.watch());
        QTRY_VERIFY_WITH_TIMEOUT(lock.lookedAndLetGo(), 5 * SettingsStore::RetryMs);
        QVERIFY2(store.waitingForTheLock(), "the retry waited for the lock to be let go");
        QCOMPARE(WhatTheIniReaderReads(ReadAll(path)).value("LOGO2/txtNome"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(WhatTheIniReaderReads(ReadAll(path)).value("LOGO2/txtNome"),
                                  QStringLiteral("BRUNO"), 5 * SettingsStore::RetryMs);
        QVERIFY(!store.waitingForTheLock());
        QVERIFY(!store.hadWriteFailure());
    }

    // Another program takes the INI writer's lock the toolkit's way: it makes the file, then
    // locks it (slowly over the network, or put aside by a busy machine in between). A save at
    // that moment neither removes the lock being taken nor writes past it: that program goes on
    // to write while it holds the lock. The settings reach the file once it has let it go.
    void aLockBeingTakenIsNotRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo.ini");
        SettingsStore store(path);
        QVERIFY(store.SaveSetting("AVVIO", "AggFS", "1"));
        const QByteArray lockName = QFile::encodeName(path + ".lock");
        const int taking = ::open(lockName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        QVERIFY(taking >= 0);

        (void)store.SaveSetting("LOGO2", "txtNome", "BRUNO");
        const bool locked = ::flock(taking, LOCK_EX | LOCK_NB) == 0;
        struct stat held, named;
        const bool same = ::fstat(taking, &held) == 0 &&
                          ::lstat(lockName.constData(), &named) == 0 &&
                          held.st_ino == named.st_ino;
        const QString writtenMeanwhile = WhatTheIniReaderReads(ReadAll(path)).value("LOGO2/txtNome");
        ::close(taking);
        ::unlink(lockName.constData());
        QVERIFY(locked);
        QVERIFY2(same, "the lock another program was taking was removed");
        QCOMPARE(writtenMeanwhile, QString());

        QTRY_COMPARE_WITH_TIMEOUT(WhatTheIniReaderReads(ReadAll(path)).value("LOGO2/txtNome"),
                                  QStringLiteral("BRUNO"), 10 * SettingsStore::RetryMs);
        QVERIFY(!store.hadWriteFailure());
    }

    // Settings kept from the file by a lock held elsewhere until the end of the run: written at
    // the exit if it has been let go by then, else the pupil is told, aloud, that they are not
    // saved.
    void theExitTellsOfSettingsALockKeptFromTheFile_data()
    {
        QTest::addColumn<bool>("heldToTheEnd");
        QTest::addColumn<LockHolder::LetGo>("letGo");
        QTest::newRow("let go before the exit") << false << LockHolder::Removed;
        QTest::newRow("let go before the exit, its file left behind")
            << false << LockHolder::LeftBehind;
        QTest::newRow("held to the end") << true << LockHolder::Removed;
    }
    void theExitTellsOfSettingsALockKeptFromTheFile()
    {
        QFETCH(bool, heldToTheEnd);
        QFETCH(LockHolder::LetGo, letGo);
        TestRuntimeFolder runtime;
        TestProgram p;
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        QVERIFY(p.settings->SaveSetting("AVVIO", "AggFS", "1"));
        LockHolder holder(p.settings->filePath() + ".lock", letGo);
        QVERIFY(holder.holds());
        QVERIFY(!p.settings->SaveSetting("LOGO2", "txtNome", "BRUNO"));
        QVERIFY(p.settings->waitingForTheLock());
        if (!heldToTheEnd)
            holder.letGo();
        SpokenBoxWatcher told(*engine);
        UnloadAllForms(*p.forms);
        QCOMPARE(p.ended, 1);
        if (heldToTheEnd) {
            QCOMPARE(told.boxes.size(), 1);
            const QString path = p.settings->filePath();
            QCOMPARE(told.boxes[0].seen.text, SettingsNotSavedMessage(path, true));
            QCOMPARE(told.boxes[0].said,
                     QStringList{vb::SpokenText(SettingsNotSavedMessage(path, true)) + ".."});
            QCOMPARE(p.stored("LOGO2", "txtNome"), QString());
        } else {
            QCOMPARE(told.boxes.size(), 0);
            QCOMPARE(p.stored("LOGO2", "txtNome"), QStringLiteral("BRUNO"));
            // The speech settings reach the file with the rest.
            QCOMPARE(p.stored("f_SPK", "Command1"), QStringLiteral("ON"));
        }
    }

    void aStoreThatCannotBeWrittenDoesNotPassForSaved()
    {
        if (geteuid() == 0)
            QSKIP("root writes through any permission bits");
        TestProgram p;
        QVERIFY(p.settings->SaveSetting("AVVIO", "AggFS", "1"));
        QFile::setPermissions(p.settings->filePath(), QFile::ReadOwner);
        MessageBoxAnswer told;
        told.arm("OK");
        QVERIFY(!p.settings->SaveSetting("AVVIO", "AggFS", "2"));
        QTRY_VERIFY(told.seen);
        QVERIFY(p.settings->hadWriteFailure());
        QCOMPARE(p.stored("AVVIO", "AggFS"), QStringLiteral("1"));
    }

    void aFolderThatCannotBeCreatedDoesNotPassForSaved()
    {
        QTemporaryDir dir;
        QFile blocker(dir.path() + "/Marelo");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        SettingsStore store(dir.path() + "/Marelo/Marelo.ini");
        QVERIFY(!store.SaveSetting("AVVIO", "AggFS", "1"));
        QVERIFY(store.hadWriteFailure());
    }
};

MARELO_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
