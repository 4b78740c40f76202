// What a removal and a rename in the archive leave in the settings file if Marelo is stopped at
// any moment (a power cut, a kill): the file after each of their writes is the file as it was
// before or as it is at the end, so a removed pupil is whole or gone, and the name the next start
// offers is always the name of the current pupil's slot.
#include "SettingsWrites.h"
#include "TestSupport.h"
#include "common/SettingsBatch.h"
#include "pupils/PupilKeys.h"
#include "pupils/SFONDO8X6.h"

#include <QApplication>

namespace {

const QMap<int, QString> Names{{2, "ANNA"}, {4, "LUCA"}, {5, "MIRO"}};
constexpr int CurrentSlot = 4;

// The archive over a store in which slots 2, 4 and 5 hold all their keys; the current pupil is
// slot 4, whose name the name entry offers.
struct Archive {
    TestProgram p;
    SFONDO8X6 *a = nullptr;

    Archive()
    {
        SettingsBatch pupils;
        for (auto it = Names.begin(); it != Names.end(); ++it)
            for (const PupilKey &k : PupilKeys(it.key()))
                pupils.SaveSetting(k.section, k.key, k.section + QLatin1Char(':') + k.key);
        for (auto it = Names.begin(); it != Names.end(); ++it)
            pupils.SaveSetting("SFONDO8X6", PupilNameKey(it.key()), it.value());
        pupils.SaveSetting("LOGO2", "txtNome", Names.value(CurrentSlot));
        pupils.SaveSetting("CORVINALE", "tastiera", "1");
        p.settings->SaveBatch(pupils);
        a = &p.forms->get<SFONDO8X6>();
        a->lblSN->setCaption(QString::number(CurrentSlot));
        a->lblNome->setCaption(Names.value(CurrentSlot));
        a->Show();
        p.settle();
    }
    void edit(int slot)
    {
        QTest::mouseClick(&a->slotButton(slot), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), a->txtModifica);
    }
    // The name box emptied or given a new name, then Enter.
    void enterName(const QString &name)
    {
        a->txtModifica->selectAll();
        QTest::keyClick(a->txtModifica, Qt::Key_Backspace);
        QTest::keyClicks(a->txtModifica, name);
        QCOMPARE(a->txtModifica->Text(), name);
        QTest::keyClick(a->txtModifica, Qt::Key_Return);
    }
};

QString Describe(const QMap<QString, QString> &keys, const QStringList &shown)
{
    QStringList lines;
    for (const QString &key : shown)
        lines << key + QLatin1Char('=') + keys.value(key, QStringLiteral("(none)"));
    return lines.join(QStringLiteral(", "));
}

} // namespace

class TestPupilWrites : public QObject {
    Q_OBJECT
private slots:
    void stoppedAtAnyWrite_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("slot");
        QTest::newRow("removal of the current pupil by its button") << "remove" << 4;
        QTest::newRow("removal of another pupil by its button") << "remove" << 5;
        QTest::newRow("removal of the current pupil by an empty name") << "" << 4;
        QTest::newRow("removal of another pupil by an empty name") << "" << 2;
        QTest::newRow("new name of the current pupil") << "NUOVA" << 4;
        QTest::newRow("new name of another pupil") << "NUOVA" << 5;
    }
    void stoppedAtAnyWrite()
    {
        QFETCH(QString, action);
        QFETCH(int, slot);
        Archive w;
        const QString path = w.p.settings->filePath();
        const QMap<QString, QString> before = SettingsWrites::KeysOfFile(path);
        const bool removal = action == QLatin1String("remove") || action.isEmpty();
        {
            SettingsWrites writes(path);
            w.edit(slot);
            MessageBoxAnswer question;
            if (removal)
                question.arm(QStringLiteral("Sì"));
            if (action == QLatin1String("remove"))
                QTest::mouseClick(w.a->cmdReset, Qt::LeftButton);
            else
                w.enterName(action);
            w.p.settle();
            QCOMPARE(question.seen, removal);
            const QMap<QString, QString> after = SettingsWrites::KeysOfFile(path);
            QVERIFY(writes.count() > 0);
            QCOMPARE(SettingsWrites::Keys(writes.states().last()), after);

            // At the end: the pupil gone, or renamed, and the name the next start offers.
            const QString nameKey = QStringLiteral("SFONDO8X6/") + PupilNameKey(slot);
            const bool own = slot == CurrentSlot;
            if (removal) {
                for (const PupilKey &k : PupilKeys(slot))
                    QVERIFY2(!after.contains(k.section + QLatin1Char('/') + k.key),
                             qPrintable(k.key));
            } else {
                QCOMPARE(after.value(nameKey), action);
            }
            QCOMPARE(after.value("LOGO2/txtNome"),
                     own ? (removal ? QString() : action) : Names.value(CurrentSlot));

            // Stopped right after any write: the file as before or as at the end.
            const QStringList shown{nameKey, QStringLiteral("LOGO2/txtNome"),
                                    QStringLiteral("STATISTICHE/") + HitParadeKey(slot, 1, 1),
                                    QStringLiteral("LEZIONI/T%1NumLez").arg(slot)};
            for (int n = 0; n < writes.count(); ++n) {
                const QMap<QString, QString> state = SettingsWrites::Keys(writes.states()[n]);
                QVERIFY2(state == before || state == after,
                         qPrintable(QStringLiteral("write %1 of %2 leaves %3")
                                        .arg(n + 1)
                                        .arg(writes.count())
                                        .arg(Describe(state, shown))));
            }
        }
        QCOMPARE(w.p.forms->mousePointer(), 99);
    }
};

MARELO_TEST_MAIN(TestPupilWrites)
#include "tst_pupilwrites.moc"
