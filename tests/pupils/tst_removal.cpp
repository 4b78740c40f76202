// Removing a pupil slot, and freeing one by giving it an empty name: every key of that slot leaves
// the store, nothing else does, and a freed current pupil's slot is never written again.
#include "TestSupport.h"
#include "pupils/PupilKeys.h"
#include "pupils/SFONDO8X6.h"

#include <QApplication>

namespace {
const QMap<int, QString> Names{{2, "ANNA"}, {4, "LUCA"}, {5, "MIRO"}};
const QList<PupilKey> KeysOfNoSlot{{"CORVINALE", "tastiera"}, {"CORVINALE", "SegAcu"},
                                   {"f_SPK", "Command1"},     {"GUIDA", "contrasto"},
                                   {"AVVIO", "AggFS"},        {"STATISTICHE", "T11MSFG11"}};

QString valueOf(const PupilKey &k)
{
    return k.section + QLatin1Char(':') + k.key;
}

// A store in which slots 2, 4 and 5 hold all 53 keys; the current pupil is slot 4.
struct Stored {
    TestProgram p;
    SFONDO8X6 *a = nullptr;

    Stored()
    {
        SettingsStore &s = *p.settings;
        for (auto it = Names.begin(); it != Names.end(); ++it)
            for (const PupilKey &k : PupilKeys(it.key()))
                s.SaveSetting(k.section, k.key, valueOf(k));
        for (auto it = Names.begin(); it != Names.end(); ++it)
            s.SaveSetting("SFONDO8X6", PupilNameKey(it.key()), it.value());
        // Slot 5's stored hit-parade starts with an empty cell and has results further down.
        s.SaveSetting("STATISTICHE", "T5MSFG11", QString());
        for (const PupilKey &k : KeysOfNoSlot)
            s.SaveSetting(k.section, k.key, valueOf(k));
        s.SaveSetting("LOGO2", "txtNome", "LUCA");
        a = &p.forms->get<SFONDO8X6>();
        a->lblSN->setCaption("4");
        a->lblNome->setCaption("LUCA");
        a->Show();
        p.settle();
    }
    void edit(int slot)
    {
        QTest::mouseClick(&a->slotButton(slot), Qt::LeftButton);
        QCOMPARE(a->lblModNome->Caption(), QString::number(slot));
    }
    int slotKeysLeft(int slot) const
    {
        int left = 0;
        for (const PupilKey &k : PupilKeys(slot))
            left += p.stored(k.section, k.key, "absent") != QStringLiteral("absent");
        return left;
    }
    bool slotKeysIntact(int slot) const
    {
        const QList<PupilKey> keys = PupilKeys(slot);
        for (const PupilKey &k : keys.mid(1, 39) + keys.mid(41))
            if (p.stored(k.section, k.key) != valueOf(k))
                return false;
        return p.stored("SFONDO8X6", PupilNameKey(slot)) == Names.value(slot);
    }
    bool keysOfNoSlotIntact() const
    {
        for (const PupilKey &k : KeysOfNoSlot)
            if (p.stored(k.section, k.key) != valueOf(k))
                return false;
        return true;
    }
};
} // namespace

class TestRemoval : public QObject {
    Q_OBJECT
private slots:
    void freeingASlot_data()
    {
        QTest::addColumn<bool>("byRemoval");
        QTest::addColumn<int>("slot");
        QTest::newRow("removal of another pupil") << true << 5;
        QTest::newRow("removal of the current pupil") << true << 4;
        QTest::newRow("empty name for another pupil") << false << 5;
        QTest::newRow("empty name for the current pupil") << false << 4;
    }
    void freeingASlot()
    {
        QFETCH(bool, byRemoval);
        QFETCH(int, slot);
        Stored s;
        s.edit(slot);
        if (byRemoval) {
            MessageBoxAnswer box;
            box.arm(QStringLiteral("Sì"));
            QTest::mouseClick(s.a->cmdReset, Qt::LeftButton);
            QVERIFY(box.seen);
            QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
            QCOMPARE(box.text, QStringLiteral("Stai per cancellare\r\n%1\r\n\r\nVuoi veramente "
                                              "cancellare?\r\n\r\n(premi Invio per annullare)")
                                   .arg(Names.value(slot)));
            QCOMPARE(box.defaultButton, QStringLiteral("No"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(s.p.forms->beepCount(), 0);
            QCOMPARE(s.p.forms->mousePointer(), 99);
        } else {
            s.a->txtModifica->clear();
            QTest::keyClick(s.a->txtModifica, Qt::Key_Return);
        }
        s.p.settle();

        QCOMPARE(s.slotKeysLeft(slot), 0);
        for (int other : Names.keys())
            if (other != slot)
                QVERIFY2(s.slotKeysIntact(other), qPrintable(QString::number(other)));
        QVERIFY(s.keysOfNoSlotIntact());
        QCOMPARE(s.a->slotName(slot).Caption(), QString());
        QCOMPARE(s.a->txtModifica->Text(), QString());
        QCOMPARE(s.a->lblTabelle->Caption(), SFONDO8X6::StoredNotice);
        // Edit mode stays on the freed slot.
        QCOMPARE(s.a->lblModNome->Caption(), QString::number(slot));
        QVERIFY(s.a->cmdReset->isVisible());

        const bool own = slot == 4;
        QCOMPARE(s.a->lblSN->Caption(), own ? QString() : QStringLiteral("4"));
        QCOMPARE(s.a->lblNome->Caption(), own ? QString() : QStringLiteral("LUCA"));
        QCOMPARE(s.p.stored("LOGO2", "txtNome"), own ? QString() : QStringLiteral("LUCA"));

        // The exit stores the ten names; the freed slot goes back only as an empty name.
        s.p.forms->Unload("SFONDO8X6");
        QCOMPARE(s.p.stored("SFONDO8X6", PupilNameKey(slot), "absent"), QString());
        QCOMPARE(s.slotKeysLeft(slot), 1);
        for (int other : Names.keys())
            if (other != slot)
                QVERIFY(s.slotKeysIntact(other));
        // The next run finds the slot free and no current pupil yet.
        SFONDO8X6 &next = s.p.forms->get<SFONDO8X6>();
        QCOMPARE(next.slotName(slot).Caption(), QString());
        QCOMPARE(next.lblSN->Caption(), QString());
    }

    void answeringNoChangesNothing()
    {
        Stored s;
        s.edit(5);
        MessageBoxAnswer box;
        box.arm(QStringLiteral("<Enter>"));
        QTest::mouseClick(s.a->cmdReset, Qt::LeftButton);
        QVERIFY(box.seen);
        s.p.settle();
        QCOMPARE(s.p.forms->beepCount(), 1);
        QCOMPARE(s.slotKeysLeft(5), 53);
        QVERIFY(s.slotKeysIntact(5));
        QCOMPARE(s.a->slotName(5).Caption(), QStringLiteral("MIRO"));
        QCOMPARE(s.a->txtModifica->Text(), QStringLiteral("MIRO"));
        QCOMPARE(s.a->lblTabelle->Caption().section("\r\n", 0, 0), QStringLiteral("MIRO"));
        QCOMPARE(s.p.forms->mousePointer(), 99);
    }

    // Another slot chosen while the removal waits for its answer: the confirmed slot is the one
    // that goes, and the slot now being edited keeps its name, its box and its keys.
    void theConfirmedSlotIsTheOneRemoved()
    {
        Stored s;
        s.edit(5);
        QTimer::singleShot(0, s.a, [&s] {
            s.a->cmdN_GotFocus(2);
            s.a->cmdN_Click(2);
        });
        MessageBoxAnswer box;
        box.arm(QStringLiteral("Sì"));
        QTest::mouseClick(s.a->cmdReset, Qt::LeftButton);
        QVERIFY(box.seen);
        s.p.settle();
        QCOMPARE(s.slotKeysLeft(5), 0);
        QCOMPARE(s.a->slotName(5).Caption(), QString());
        QVERIFY(s.slotKeysIntact(2));
        QCOMPARE(s.a->slotName(2).Caption(), QStringLiteral("ANNA"));
        QCOMPARE(s.a->lblModNome->Caption(), QStringLiteral("2"));
        QCOMPARE(s.a->txtModifica->Text(), QStringLiteral("ANNA"));
    }
};

MARELO_TEST_MAIN(TestRemoval)
#include "tst_removal.moc"
