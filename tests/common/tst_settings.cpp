// The settings store over a real INI file in a temporary configuration folder.
#include "SpeechTestSupport.h"
#include "TestSupport.h"

#include "app/AVVIO.h"
#include "app/CORVINALE.h"
#include "app/LOGO.h"
#include "common/MsgBox.h"
#include "common/SettingsNotice.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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
        QTest::newRow("switch") << "f_SPK" << "Command1" << "ON";
        QTest::newRow("lower case stays lower") << "FORM2" << "T3proncar" << "on";
        QTest::newRow("name with accents and blanks") << "SFONDO8X6" << "lblSN1" << "NICCOLÒ DE' MEDICI";
        QTest::newRow("comma in a value") << "STATISTICHE" << "T1MSFG13" << "12/12/2026, sera";
        QTest::newRow("empty value") << "SFONDO8X6" << "lblSN10" << "";
        QTest::newRow("leading blank") << "LOGO2" << "txtNome" << " ANNA";
        QTest::newRow("equals and semicolon") << "AIUTO" << "font1" << "a=b;c";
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
        QTest::newRow("a line without =") << "no equals" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("a name in Latin-1") << "latin-1" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("zeros after the settings") << "zeros" << true << true << true << "ANNA" << niccolo;
        QTest::newRow("random bytes") << "random" << true << false << true << "" << "";
        QTest::newRow("a lone byte-order mark") << "bom" << true << false << true << "" << "";
        QTest::newRow("settings after a byte-order mark") << "bom+settings" << false << false << true << "ANNA" << niccolo;
        QTest::newRow("read-only file") << "read-only file" << false << false << false << "ANNA" << niccolo;
        QTest::newRow("read-only folder") << "read-only folder" << false << false << false << "ANNA" << niccolo;
        QTest::newRow("a folder in the file's place") << "folder" << false << false << false << "" << "";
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
        } else if (kind == "latin-1") {
            bytes = "[LOGO2]\ntxtNome=ANNA\n[SFONDO8X6]\nlblSN1=NICCOL\xD2\n";
        } else if (kind == "zeros") {
            bytes = settings + QByteArray(512, '\0');
        } else if (kind != "folder") {
            bytes = settings;
        }
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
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
        ReportSettingsDamaged(forms);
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
            if (kind != "folder")
                QCOMPARE(ReadAll(path), bytes);
            QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('|')));
        }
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
            ReportSettingsDamaged(forms);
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
        QCOMPARE(QApplication::focusWidget(), main.cmdImpara);
        QCOMPARE(boxes, 1);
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
