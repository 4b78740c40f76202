// The settings store over a real INI file in a temporary configuration folder.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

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

    void aStoreThatCannotBeWrittenDoesNotPassForSaved()
    {
        if (geteuid() == 0)
            QSKIP("root writes through any permission bits");
        TestProgram p;
        QVERIFY(p.settings->SaveSetting("AVVIO", "AggFS", "1"));
        QFile::setPermissions(p.settings->filePath(), QFile::ReadOwner);
        QVERIFY(!p.settings->SaveSetting("AVVIO", "AggFS", "2"));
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
