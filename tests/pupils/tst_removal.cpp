// Removing a pupil slot, by its button or by emptying its name, always after one Yes: every key
// of that slot leaves the store, nothing else does, and a freed current pupil's slot is never
// written again; the run goes on without a pupil, its hit-parade switched off and no one greeted
// by name.
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "exercises/PROSEGUIRE.h"
#include "pupils/PupilKeys.h"
#include "pupils/SFONDO8X6.h"
#include "records/STATISTICHE.h"

#include <QApplication>
#include <QMenu>

namespace {
const QMap<int, QString> Names{{2, "ANNA"}, {4, "LUCA"}, {5, "MIRO"}};
const QList<PupilKey> KeysOfNoSlot{{"CORVINALE", "tastiera"}, {"CORVINALE", "SegAcu"},
                                   {"f_SPK", "Command1"},     {"GUIDA", "contrasto"},
                                   {"AVVIO", "AggFS"},        {"STATISTICHE", "T11MSFG11"}};

QString valueOf(const PupilKey &k)
{
    return k.section + QLatin1Char(':') + k.key;
}

// Answers every message box that opens with the button given (or Enter), and records each.
struct Confirmations {
    struct Box {
        QString text, title, defaultButton;
        QMessageBox::Icon icon;
    };
    QList<Box> seen;
    QTimer poll;

    explicit Confirmations(const QString &answer)
    {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen << Box{box->text(), box->windowTitle(),
                        box->defaultButton() ? box->defaultButton()->text() : QString(),
                        box->icon()};
            for (QAbstractButton *b : box->buttons())
                if (b->text() == answer) {
                    b->click();
                    return;
                }
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll.start();
    }
};

// The ways to remove the slot being edited: its removal button, or Enter on its emptied name.
void removeBy(SFONDO8X6 *a, bool byButton)
{
    if (byButton) {
        QTest::mouseClick(a->cmdReset, Qt::LeftButton);
        return;
    }
    QCOMPARE(QApplication::focusWidget(), a->txtModifica);
    QTest::keyClick(a->txtModifica, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(a->txtModifica, Qt::Key_Backspace);
    QCOMPARE(a->txtModifica->Text(), QString());
    QTest::keyClick(a->txtModifica, Qt::Key_Return);
}

// A store in which slots 2, 4 and 5 hold all 53 keys; the current pupil is slot 4.
struct Stored {
    TestProgram p;
    SFONDO8X6 *a = nullptr;

    // withMainWindow: the main window is open beneath, and the archive is opened from its menu.
    explicit Stored(bool withMainWindow = false)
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
        if (withMainWindow) {
            CORVINALE &main = p.forms->get<CORVINALE>();
            main.Show();
            p.settle();
            main.mnuFileArchivio->trigger();
        } else {
            a->Show();
        }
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
        {
            Confirmations boxes(QStringLiteral("Sì"));
            removeBy(s.a, byRemoval);
            s.p.settle();
            // One question, the removal's own, whichever way it began.
            QCOMPARE(boxes.seen.size(), 1);
            const Confirmations::Box &box = boxes.seen.first();
            QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
            QCOMPARE(box.text, QStringLiteral("Stai per cancellare\r\n%1\r\n\r\nVuoi veramente "
                                              "cancellare?\r\n\r\n(premi Invio per annullare)")
                                   .arg(Names.value(slot)));
            QCOMPARE(box.defaultButton, QStringLiteral("No"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(s.p.forms->beepCount(), 0);
            QCOMPARE(s.p.forms->mousePointer(), 99);
        }

        QCOMPARE(s.slotKeysLeft(slot), 0);
        for (int other : Names.keys())
            if (other != slot)
                QVERIFY2(s.slotKeysIntact(other), qPrintable(QString::number(other)));
        QVERIFY(s.keysOfNoSlotIntact());
        QCOMPARE(s.a->slotName(slot).Caption(), QString());
        QCOMPARE(s.a->txtModifica->Text(), QString());
        QCOMPARE(s.a->lblTabelle->Caption(), SFONDO8X6::StoredNotice);
        QVERIFY(DrawsWholeCaption(*s.a->lblTabelle));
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

    // No, or Enter on the question, keeps everything: the slot's name, every key of it, the
    // current pupil and his hit-parade; the box shows the slot's name again.
    void answeringNoChangesNothing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("answer");
        QTest::newRow("button, another pupil, Enter") << true << 5 << "<Enter>";
        QTest::newRow("button, the current pupil, No") << true << 4 << "No";
        QTest::newRow("empty name, another pupil, Enter") << false << 5 << "<Enter>";
        QTest::newRow("empty name, the current pupil, No") << false << 4 << "No";
    }
    void answeringNoChangesNothing()
    {
        QFETCH(bool, byButton);
        QFETCH(int, slot);
        QFETCH(QString, answer);
        Stored s;
        const QString name = Names.value(slot);
        STATISTICHE &hitParade = s.p.forms->get<STATISTICHE>();
        const QString firstResult = hitParade.MSFlexGrid1->TextMatrix(1, 1);
        QVERIFY(firstResult.startsWith(QStringLiteral("STATISTICHE:T4MSFG")));
        s.edit(slot);
        {
            Confirmations boxes(answer);
            removeBy(s.a, byButton);
            s.p.settle();
            QCOMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen.first().text.section("\r\n", 1, 1), name);
        }
        QCOMPARE(s.p.forms->beepCount(), 1);
        QCOMPARE(s.slotKeysLeft(slot), 53);
        QVERIFY(s.slotKeysIntact(slot));
        QVERIFY(s.slotKeysIntact(slot == 4 ? 5 : 4));
        QVERIFY(s.keysOfNoSlotIntact());
        QCOMPARE(s.a->slotName(slot).Caption(), name);
        QCOMPARE(s.a->txtModifica->Text(), name);
        QCOMPARE(s.a->lblTabelle->Caption().section("\r\n", 0, 0), name);
        QCOMPARE(s.a->lblSN->Caption(), QStringLiteral("4"));
        QCOMPARE(s.a->lblNome->Caption(), QStringLiteral("LUCA"));
        QCOMPARE(s.p.stored("LOGO2", "txtNome"), QStringLiteral("LUCA"));
        QCOMPARE(hitParade.MSFlexGrid1->TextMatrix(1, 1), firstResult);
        QCOMPARE(s.p.forms->mousePointer(), 99);
        // Edit mode goes on, the focus where it was.
        QWidget *const focusBefore =
            byButton ? static_cast<QWidget *>(s.a->cmdReset) : s.a->txtModifica;
        WaitForFocusOn(focusBefore);
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        // The slot's name at the exit too.
        s.p.forms->Unload("SFONDO8X6");
        QCOMPARE(s.p.stored("SFONDO8X6", PupilNameKey(slot)), name);
    }

    // Enter on the empty name of a free slot, one never used or one just freed, has no pupil to
    // remove: nothing is asked and nothing changes but the notice.
    void enterOnAFreeSlotAsksNothing_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("freedFirst");
        QTest::newRow("a slot never used") << 3 << false;
        QTest::newRow("a slot just freed") << 5 << true;
    }
    void enterOnAFreeSlotAsksNothing()
    {
        QFETCH(int, slot);
        QFETCH(bool, freedFirst);
        Stored s;
        s.edit(slot);
        if (freedFirst) {
            Confirmations boxes(QStringLiteral("Sì"));
            removeBy(s.a, true);
            s.p.settle();
            QCOMPARE(boxes.seen.size(), 1);
            s.a->txtModifica->setFocus();
            s.p.settle();
            WaitForFocusOn(s.a->txtModifica);
        }
        s.a->lblTabelle->setCaption(QString());
        Confirmations boxes(QStringLiteral("Sì"));
        removeBy(s.a, false);
        s.p.settle();
        QCOMPARE(boxes.seen.size(), 0);
        QCOMPARE(s.p.forms->beepCount(), 0);
        QCOMPARE(s.a->slotName(slot).Caption(), QString());
        QCOMPARE(s.a->lblTabelle->Caption(), SFONDO8X6::StoredNotice);
        QCOMPARE(QApplication::focusWidget(), s.a->txtModifica);
        for (int other : Names.keys())
            if (other != slot)
                QVERIFY2(s.slotKeysIntact(other), qPrintable(QString::number(other)));
        QCOMPARE(s.a->lblSN->Caption(), QStringLiteral("4"));
        QCOMPARE(s.p.stored("LOGO2", "txtNome"), QStringLiteral("LUCA"));
        QCOMPARE(s.p.forms->mousePointer(), 99);
    }

    // Once the current pupil is gone the run has no pupil: the hit-parade commands of the windows
    // open now are switched off as at a start without a name, F8 and Tab pass the main window's
    // button by, and a window opened later has its own off too. Another pupil's removal leaves
    // them all on.
    void removingTheCurrentPupilSwitchesTheHitParadeOff_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<int>("slot");
        QTest::newRow("button, the current pupil") << true << 4;
        QTest::newRow("empty name, the current pupil") << false << 4;
        QTest::newRow("button, another pupil") << true << 5;
    }
    void removingTheCurrentPupilSwitchesTheHitParadeOff()
    {
        QFETCH(bool, byButton);
        QFETCH(int, slot);
        Stored s(true);
        Forms &forms = *s.p.forms;
        CORVINALE &main = forms.get<CORVINALE>();
        FORM1 &sentences = forms.get<FORM1>();
        FORM1b &freeWriting = forms.get<FORM1b>();
        FORM2 &drill = forms.get<FORM2>();
        PROSEGUIRE &dialog = forms.get<PROSEGUIRE>();
        QVERIFY(s.a->isVisible());
        const QList<QObject *> commands{main.cmdRecord,
                                        main.mnuVisualizzaRecord,
                                        sentences.cmdClassifiche,
                                        sentences.mnuVisualizzaRecord,
                                        freeWriting.mnuVisualizzaRecord,
                                        drill.mnuVisualizzaRecord,
                                        dialog.imgBravo};
        auto enabled = [](QObject *command) {
            if (auto *w = qobject_cast<QWidget *>(command))
                return w->isEnabled();
            return qobject_cast<QAction *>(command)->isEnabled();
        };
        for (QObject *command : commands)
            QVERIFY2(enabled(command), qPrintable(command->objectName()));
        QCOMPARE(main.lblCiao->Caption(), QStringLiteral("Ciao LUCA!"));

        s.edit(slot);
        {
            Confirmations boxes(QStringLiteral("Sì"));
            removeBy(s.a, byButton);
            s.p.settle();
            QCOMPARE(boxes.seen.size(), 1);
        }
        const bool own = slot == 4;
        for (QObject *command : commands)
            QVERIFY2(enabled(command) == !own, qPrintable(command->objectName()));
        // The sentence-continue dialog of the next sentence, and a window loaded from now on.
        forms.Unload(&dialog);
        forms.Unload(&sentences);
        QCOMPARE(forms.get<PROSEGUIRE>().imgBravo->isEnabled(), !own);
        QCOMPARE(forms.get<FORM1>().cmdClassifiche->isEnabled(), !own);
        forms.Unload("PROSEGUIRE");
        forms.Unload("FORM1");

        // Back in the main window, from the archive once it has the keyboard back from the
        // question.
        WaitForFocusOn(s.a->focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        s.p.settle();
        QVERIFY(!s.a->isVisible());
        QCOMPARE(forms.activeForm(), &main);
        // The main window greets no one by name once its pupil is gone.
        QCOMPARE(main.lblCiao->Caption(),
                 own ? QStringLiteral("Ciao!") : QStringLiteral("Ciao LUCA!"));
        main.cmdImpara->setFocus();
        s.p.settle();
        // The desktop activates the main window again in its own time.
        WaitForFocusOn(main.cmdImpara);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(main.cmdImpara));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 own ? static_cast<QWidget *>(main.cmdGuida) : main.cmdRecord);
        main.cmdImpara->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        s.p.settle();
        STATISTICHE &hitParade = forms.get<STATISTICHE>();
        QCOMPARE(hitParade.isVisible(), !own);
        QCOMPARE(forms.activeForm(), own ? static_cast<Form *>(&main) : &hitParade);
        QCOMPARE(forms.mousePointer(), 99);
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
