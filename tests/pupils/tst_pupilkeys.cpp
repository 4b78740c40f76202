// The table of every key stored for one pupil slot, walked for all ten slots.
#include "TestSupport.h"
#include "pupils/PupilKeys.h"

#include <QSet>

class TestPupilKeys : public QObject {
    Q_OBJECT
private slots:
    // Only the exact texts "1" to "10" name a slot. Every other text gives 0: the empty text, a
    // leading zero as in "01", a leading blank as in " 1", and the out-of-range "0" and "11".
    void slotNumbersAreExactTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("empty: no pupil") << "" << 0;
        QTest::newRow("leading zero") << "01" << 0;
        QTest::newRow("blank") << " 1" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("11") << "11" << 0;
    }
    // Each row from the table above passes through SlotNumber once, so a text that is near a slot
    // number but not exact must come back as 0.
    void slotNumbersAreExactTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        QCOMPARE(SlotNumber(text), slot);
    }

    // The first and the last slot are enough here, because slot 10 checks that a two-digit number
    // is written whole, as in T10MSFG11, and never shortened to T1.
    void aSlotHas53KeysHitParadeFirstRowByRow_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("hitParadeEnds");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("slot 1") << 1 << QStringList{"T1MSFG11", "T1MSFG12", "T1MSFG104"}
                                << QStringList{"SFONDO8X6/lblSN1", "CORVINALE/T1SegAcu",
                                               "LEZIONI/T1NumLez", "FORM1/T1lblInterruttore",
                                               "FORM1/T1proncar",  "FORM1/T1segacu",
                                               "FORM1/T1colori",   "FORM2/T1lblInterruttore",
                                               "FORM2/T1proncar",  "FORM2/T1segacu",
                                               "FORM2/T1colori",   "AIUTO/contrasto1",
                                               "AIUTO/font1"};
        QTest::newRow("slot 10") << 10 << QStringList{"T10MSFG11", "T10MSFG12", "T10MSFG104"}
                                 << QStringList{"SFONDO8X6/lblSN10", "CORVINALE/T10SegAcu",
                                                "LEZIONI/T10NumLez", "FORM1/T10lblInterruttore",
                                                "FORM1/T10proncar",  "FORM1/T10segacu",
                                                "FORM1/T10colori",   "FORM2/T10lblInterruttore",
                                                "FORM2/T10proncar",  "FORM2/T10segacu",
                                                "FORM2/T10colori",   "AIUTO/contrasto10",
                                                "AIUTO/font10"};
    }
    // The order is pinned as well as the set: forty hit-parade cells first, then thirteen other
    // keys, fifty-three in all.
    void aSlotHas53KeysHitParadeFirstRowByRow()
    {
        QFETCH(int, slot);
        QFETCH(QStringList, hitParadeEnds);
        QFETCH(QStringList, others);
        const QList<PupilKey> keys = PupilKeys(slot);
        QCOMPARE(keys.size(), 53);
        QStringList suffixes;
        // Each of the first forty keys is the prefix T<slot>MSFG followed by the row and then the
        // column. Row 10, column 4 therefore ends in "104", and the last cell is index 39.
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(keys[i].section, QStringLiteral("STATISTICHE"));
            const QString prefix = QStringLiteral("T%1MSFG").arg(slot);
            QVERIFY(keys[i].key.startsWith(prefix));
            suffixes << keys[i].key.mid(prefix.size());
        }
        // The joined suffixes show the order is row by row, with all four columns of a row before
        // the next row begins.
        QCOMPARE(suffixes.join(' '),
                 QStringLiteral("11 12 13 14 21 22 23 24 31 32 33 34 41 42 43 44 51 52 53 54 61 "
                                "62 63 64 71 72 73 74 81 82 83 84 91 92 93 94 101 102 103 104"));
        QCOMPARE(keys[0].key, hitParadeEnds[0]);
        QCOMPARE(keys[1].key, hitParadeEnds[1]);
        QCOMPARE(keys[39].key, hitParadeEnds[2]);
        QStringList rest;
        // Indices 40 to 52 are the thirteen remaining keys, written as section/key so that a key
        // in the wrong section also fails.
        for (int i = 40; i < 53; ++i)
            rest << keys[i].section + '/' + keys[i].key;
        QCOMPARE(rest, others);
        // The two helpers must agree with the table: the last hit-parade cell is index 39, and the
        // pupil's name key is the first non-hit-parade key, index 40.
        QCOMPARE(HitParadeKey(slot, 10, 4), keys[39].key);
        QCOMPARE(PupilNameKey(slot), keys[40].key);
    }

    // No key belongs to two slots, and no program-wide setting is among any slot's keys.
    void theTenSlotsShareNoKeyAndLeaveProgramSettingsAlone()
    {
        // A repeated section/key fails at once, naming the id, so a clash between slots shows
        // which key is shared.
        QSet<QString> seen;
        for (int slot = 1; slot <= 10; ++slot)
            for (const PupilKey &k : PupilKeys(slot)) {
                const QString id = k.section + '/' + k.key;
                QVERIFY2(!seen.contains(id), qPrintable(id));
                seen.insert(id);
            }
        // Ten slots of 53 keys each give 530 distinct ids when nothing overlaps.
        QCOMPARE(seen.size(), 530);
        // These program-wide keys must not appear among any slot's keys; otherwise removing a
        // pupil would also delete them.
        for (const char *shared :
             {"CORVINALE/tastiera", "CORVINALE/SegAcu", "LOGO2/txtNome", "GUIDA/contrasto",
              "AVVIO/AggFS", "f_SPK/Command1", "f_SPK/cmdFinestra", "f_SPK/cmdEtichette"})
            QVERIFY2(!seen.contains(QString::fromLatin1(shared)), shared);
    }
};

MARELO_TEST_MAIN(TestPupilKeys)
#include "tst_pupilkeys.moc"
