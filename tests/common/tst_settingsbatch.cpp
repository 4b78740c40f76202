// Saves and deletions in several sections of the settings store, made together: they reach the
// file in one write, in the order given, and leave every other key as it was.
#include "SettingsWrites.h"
#include "TestSupport.h"
#include "common/SettingsBatch.h"

class TestSettingsBatch : public QObject {
    Q_OBJECT
private slots:
    void aBatchReachesTheFileInOneWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo/Marelo.ini");
        SettingsStore store(path);
        QVERIFY(store.SaveSettings("STATISTICHE", {{"T1MSFG11", "12"}, {"T1MSFG12", "3"}}));
        QVERIFY(store.SaveSetting("LOGO2", "txtNome", "ANNA"));
        QVERIFY(store.SaveSetting("AIUTO", "font1", "2"));
        QVERIFY(store.SaveSetting("AIUTO", "contrasto1", "1"));

        SettingsBatch batch;
        batch.DeleteSetting("STATISTICHE", "T1MSFG11");
        batch.DeleteSetting("LEZIONI", "T1NumLez"); // not there
        batch.SaveSetting("LOGO2", "txtNome", "");
        batch.SaveSetting("SFONDO8X6", "lblSN2", "BRUNO");
        batch.SaveSetting("AIUTO", "font1", "3");
        batch.DeleteSetting("AIUTO", "font1"); // the later change of a key wins
        batch.DeleteSetting("AIUTO", "contrasto1");
        batch.SaveSetting("AIUTO", "contrasto1", "0");
        SettingsWrites writes(path);
        QVERIFY(store.SaveBatch(batch));
        QCOMPARE(writes.count(), 1);

        const QMap<QString, QString> expected{{"STATISTICHE/T1MSFG12", "3"},
                                              {"LOGO2/txtNome", ""},
                                              {"SFONDO8X6/lblSN2", "BRUNO"},
                                              {"AIUTO/contrasto1", "0"}};
        QCOMPARE(SettingsWrites::KeysOfFile(path), expected);
        QCOMPARE(store.GetSetting("AIUTO", "font1", "absent"), QStringLiteral("absent"));
        QCOMPARE(store.GetSetting("SFONDO8X6", "lblSN2"), QStringLiteral("BRUNO"));
        QVERIFY(!store.hadWriteFailure());
    }

    // While a deferral lives, saves and deletions are read back as made and nothing is written;
    // at its end they reach the file in one write, a deferral begun inside it writing nothing of
    // its own.
    void aDeferralWritesOnceAtItsEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Marelo/Marelo.ini");
        SettingsStore store(path);
        QVERIFY(store.SaveSettings("AIUTO", {{"font1", "2"}, {"contrasto1", "1"}}));
        SettingsWrites writes(path);
        {
            SettingsStore::Deferral outer(store);
            QVERIFY(store.SaveSetting("LOGO2", "txtNome", "ANNA"));
            QVERIFY(store.DeleteSetting("AIUTO", "font1"));
            {
                SettingsStore::Deferral inner(store);
                QVERIFY(store.SaveSetting("AIUTO", "contrasto1", "0"));
            }
            QVERIFY(store.SaveSetting("LOGO2", "txtNome", "BRUNO"));
            QCoreApplication::processEvents();
            QCOMPARE(writes.count(), 0);
            QCOMPARE(store.GetSetting("LOGO2", "txtNome"), QStringLiteral("BRUNO"));
            QCOMPARE(store.GetSetting("AIUTO", "font1", "absent"), QStringLiteral("absent"));
            QCOMPARE(store.GetSetting("AIUTO", "contrasto1"), QStringLiteral("0"));
        }
        QCOMPARE(writes.count(), 1);
        const QMap<QString, QString> expected{{"LOGO2/txtNome", "BRUNO"},
                                              {"AIUTO/contrasto1", "0"}};
        QCOMPARE(SettingsWrites::KeysOfFile(path), expected);
        QCOMPARE(store.GetSetting("LOGO2", "txtNome"), QStringLiteral("BRUNO"));
        QVERIFY(!store.hadWriteFailure());
    }
};

MARELO_TEST_MAIN(TestSettingsBatch)
#include "tst_settingsbatch.moc"
