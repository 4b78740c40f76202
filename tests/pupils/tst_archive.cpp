// The archive window on a real window and a real settings file: the pupil register, the records
// tables of the slot buttons, edit mode and renaming, its keys, help, activation and close box.
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "pupils/ArchiveHelp.h"
#include "pupils/PupilKeys.h"
#include "pupils/SFONDO8X6.h"

#include <QApplication>

namespace {
// The first line after the name and the empty line of every records table.
const QString Header = QStringLiteral("(Med. - Err. - Data - Lez.)");
// A record with all four fields empty, joined by " - " as in a filled row.
const QString EmptyRow = QStringLiteral(" -  -  - ");

// The expected caption of lblTabelle: the name, an empty line, the header, then the rows padded to
// ten with EmptyRow, joined by CRLF into thirteen lines. table("ANNA", {}) is "ANNA", "", Header
// and ten EmptyRows.
QString table(const QString &name, QStringList rows)
{
    while (rows.size() < 10)
        rows << EmptyRow;
    return (QStringList{name, QString(), Header} + rows).join(QStringLiteral("\r\n"));
}

// The archive shown over a store that holds `names` (slot -> name), as after start-up with the
// current pupil in `current` (0: none).
struct Archive {
    // Owns the settings and the forms; a points into p.forms and is valid only while p lives.
    TestProgram p;
    SFONDO8X6 *a = nullptr;

    explicit Archive(const QMap<int, QString> &names = {}, int current = 0,
                     const QMap<QString, QString> &hitParade = {})
    {
        // The store is filled before the form is got, because the form reads the names when it
        // loads.
        for (auto it = names.begin(); it != names.end(); ++it)
            p.settings->SaveSetting("SFONDO8X6", PupilNameKey(it.key()), it.value());
        for (auto it = hitParade.begin(); it != hitParade.end(); ++it)
            p.settings->SaveSetting("STATISTICHE", it.key(), it.value());
        // names.value(0) gives an empty name when there is no current pupil.
        p.settings->SaveSetting("LOGO2", "txtNome", names.value(current));
        a = &p.forms->get<SFONDO8X6>();
        // Puts the current pupil's number and name on the window by hand, as start-up would; they
        // are left blank when current is 0.
        if (current) {
            a->lblSN->setCaption(QString::number(current));
            a->lblNome->setCaption(names.value(current));
        }
    }
    void show()
    {
        // settle lets the events of showing run before the test looks at focus or captions.
        a->Show();
        p.settle();
    }
    void type(const QString &text) { QTest::keyClicks(a->txtModifica, text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to whichever widget has the focus, as a real keyboard would.
        QTest::keyClick(QApplication::focusWidget(), k, m);
        p.settle();
    }
    bool editMode() const
    {
        // isVisibleTo(a) judges each widget against the window alone, so edit mode can be read
        // even while the window is hidden.
        return !a->lblIstruzioni->isVisibleTo(a) && a->Label2->isVisibleTo(a) &&
               a->lblModNome->isVisibleTo(a) && a->cmdReset->isVisibleTo(a) &&
               a->txtModifica->isVisibleTo(a);
    }
};
} // namespace

// Counts the clicks that reach the window itself (its background and the backdrop shape).
struct ClickCountingArchive : SFONDO8X6 {
    using SFONDO8X6::SFONDO8X6;
    int windowClicks = 0;
    // Counts the click, then runs the window's own handler so that its behaviour is unchanged.
    void Form_Click() override
    {
        ++windowClicks;
        SFONDO8X6::Form_Click();
    }
};

class TestArchive : public QObject {
    Q_OBJECT
private slots:
    void theRegisterComesFromTheStoreAndAllTenNamesGoBackAtUnload()
    {
        // Slots 2 and 5 are named and the other eight are empty.
        Archive w({{2, "ANNA"}, {5, "LUCA"}});
        QCOMPARE(w.a->slotName(2).Caption(), QStringLiteral("ANNA"));
        QCOMPARE(w.a->slotName(5).Caption(), QStringLiteral("LUCA"));
        QCOMPARE(w.a->slotName(1).Caption(), QString());
        QVERIFY(!w.a->isVisible());
        // Slot 5 is emptied on the window before unload, so the store must follow the window, not
        // the value it held before.
        w.a->slotName(5).setCaption(QString());
        w.p.forms->Unload("SFONDO8X6");
        // Unload writes slot keys even when they are empty: slots 1, 3, 5 and 10 come back as
        // empty text, not as the "absent" default.
        QCOMPARE(w.p.stored("SFONDO8X6", "lblSN2"), QStringLiteral("ANNA"));
        for (int n : {1, 3, 5, 10})
            QCOMPARE(w.p.stored("SFONDO8X6", PupilNameKey(n), "absent"), QString());
    }

    void recordsTableOfTheFocusedSlot_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("expected");
        // Hit-parade keys are "T", the slot, "MSFG", the record and the field. T3MSFG11 is the
        // first field of slot 3's first record; fields run in the header's order.
        QTest::newRow("slot with results")
            << 3 << table("LUCA", {"250 - 2 - 12/03/2024 - 7", "180 - 5 - 11/03/2024 - 3"});
        QTest::newRow("slot without results") << 2 << table("ANNA", {});
        QTest::newRow("free slot: two empty lines first") << 4 << table("", {});
        // For slot 10, T10MSFG11 fills the first field of record 1 and T10MSFG104 the fourth field
        // of record 10, so only the first and last rows carry text.
        QTest::newRow("slot 10 reads its own keys")
            << 10
            << table("ZOE", {"300 -  -  - ", EmptyRow, EmptyRow, EmptyRow, EmptyRow, EmptyRow,
                             EmptyRow, EmptyRow, EmptyRow, " -  -  - 61"});
    }
    void recordsTableOfTheFocusedSlot()
    {
        QFETCH(int, slot);
        QFETCH(QString, expected);
        // Slot 1's cells are where a key built without the slot's full number would land.
        Archive w({{1, "PIA"}, {2, "ANNA"}, {3, "LUCA"}, {10, "ZOE"}}, 1,
                  {{"T3MSFG11", "250"},
                   {"T3MSFG12", "2"},
                   {"T3MSFG13", "12/03/2024"},
                   {"T3MSFG14", "7"},
                   {"T3MSFG21", "180"},
                   {"T3MSFG22", "5"},
                   {"T3MSFG23", "11/03/2024"},
                   {"T3MSFG24", "3"},
                   {"T10MSFG11", "300"},
                   {"T10MSFG104", "61"},
                   {"T1MSFG11", "wrong"},
                   {"T1MSFG104", "wrong"},
                   {"T1MSFG01", "wrong"},
                   {"T1MSFG14", "wrong"}});
        // Showing puts the focus on slot 1, which is then marked. Moving the focus to the slot
        // under test brings that slot's table, its name, the green marker and the frame.
        w.show();
        w.a->slotButton(slot).setFocus();
        QCOMPARE(w.a->lblTabelle->Caption(), expected);
        QCOMPARE(w.a->txtModifica->Text(), w.a->slotName(slot).Caption());
        QCOMPARE(w.a->slotButton(slot).BackColor(), vb::vbGreen);
        QVERIFY(w.a->slotFrame(slot).isVisible());
        // The slot left behind gives up its marker and frame.
        QCOMPARE(w.a->slotButton(1).BackColor(), vb::vbButtonFace);
        QVERIFY(!w.a->slotFrame(1).isVisible());
    }

    // All thirteen lines of a full records table show inside the label, each on one line even
    // with the widest results: the same text drawn in a copy twice as tall ends above the label's
    // bottom border.
    void theWholeRecordsTableShows()
    {
        // The longest text each field gets in this test: three, three, ten and two characters.
        const QStringList widest{"999", "999", "28/12/2026", "61"};
        QMap<QString, QString> results;
        // Fills all ten records of slot 1, forty keys in all.
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 4; ++c)
                results.insert(QStringLiteral("T1MSFG%1%2").arg(r).arg(c), widest[c - 1]);
        Archive w({{1, "MASSIMILIANO DE"}}, 1, results);
        w.show();
        w.a->slotButton(1).setFocus();
        const Label &shown = *w.a->lblTabelle;
        // Twelve line breaks: the name, the empty line, the header and ten rows make thirteen
        // lines.
        QCOMPARE(shown.Caption().count(QStringLiteral("\r\n")), 12);
        QVERIFY(DrawsWholeCaption(shown));
        // A copy with the same font, colours, frame, alignment and indent at the same width wraps
        // the text the same way. Being twice as tall, it shows whatever would run past the real
        // label's bottom.
        Label tall(nullptr);
        tall.setFont(shown.font());
        tall.setPalette(shown.palette());
        tall.setAutoFillBackground(true);
        tall.setFrameShape(shown.frameShape());
        tall.setAlignment(shown.alignment());
        tall.setIndent(shown.indent());
        tall.resize(shown.width(), 2 * shown.height());
        tall.setCaption(shown.Caption());
        const QImage drawn = tall.grab().toImage();
        // The background is sampled near the bottom of the copy, in the half the table must not
        // reach.
        const QColor ground = drawn.pixelColor(drawn.width() / 2, drawn.height() - 6);
        int lowest = -1;
        // A three-pixel margin keeps the frame out; lowest ends as the last row that holds any
        // drawn pixel.
        for (int y = 3; y < drawn.height() - 3; ++y)
            for (int x = 3; x < drawn.width() - 3; ++x)
                if (drawn.pixelColor(x, y) != ground)
                    lowest = y;
        // Reaching below half the label's height shows that the table was drawn at all; staying
        // above its bottom row shows that it fits.
        QVERIFY2(lowest > shown.height() / 2, "the table was not drawn");
        QVERIFY2(lowest < shown.height() - 1, qPrintable(QString::number(lowest)));
    }

    void showingTheWindowFocusesSlot1AndPlaysTheSignalWhenItIsOn_data()
    {
        QTest::addColumn<bool>("soundSignals");
        QTest::newRow("sound signals on") << true;
        QTest::newRow("sound signals off: silent") << false;
    }
    void showingTheWindowFocusesSlot1AndPlaysTheSignalWhenItIsOn()
    {
        QFETCH(bool, soundSignals);
        // Pupil 4 is current, yet the focus still goes to slot 1 and slot 1's table is shown.
        Archive w({{1, "PIA"}, {4, "ANNA"}}, 4);
        w.p.forms->get<CORVINALE>().mnuAudioSegAcu->setChecked(soundSignals);
        // Set to 11 beforehand, so the 99 checked below comes from showing the window.
        w.p.forms->setMousePointer(11);
        w.show();
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(1));
        QCOMPARE(w.a->lblTabelle->Caption(), table("PIA", {}));
        QCOMPARE(w.a->txtModifica->Text(), QStringLiteral("PIA"));
        // The confirmation sound is opened only when the sound-signal menu item is checked, and no
        // beep is used in either case.
        QCOMPARE(w.a->MMControl1->openedFile(),
                 soundSignals ? w.p.forms->programFile("\\Conferma.WAV") : QString());
        QCOMPARE(w.p.forms->mousePointer(), 99);
        QCOMPARE(w.p.forms->beepCount(), 0);
    }

    // Shown again after being left from slot 3: slot 1's table, slot 3's name in the rename box.
    void activationShowsSlot1TableAndTakesTheNameOfTheMarkedSlot()
    {
        // Escape hides the window while slot 3 has the focus; the green marker stays on slot 3.
        Archive w({{1, "PIA"}, {3, "LUCA"}, {4, "ANNA"}}, 4);
        w.show();
        w.a->slotButton(3).setFocus();
        w.key(Qt::Key_Escape);
        QVERIFY(!w.a->isVisible());
        QCOMPARE(w.a->slotButton(3).BackColor(), vb::vbGreen);
        // The rename box is changed while the window is hidden. Showing again puts the marked
        // slot's name over it, while the table is slot 1's.
        w.a->txtModifica->setText("altro");
        w.show();
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(3));
        QCOMPARE(w.a->lblTabelle->Caption(), table("PIA", {}));
        QCOMPARE(w.a->txtModifica->Text(), QStringLiteral("LUCA"));
    }

    void aHiddenWindowKeepsEditModeAndTheUnconfirmedText()
    {
        Archive w({{3, "LUCA"}});
        w.show();
        // A click on slot 3 enters edit mode; the typed letters appear upper-case in the box,
        // giving LUCAXY.
        QTest::mouseClick(&w.a->slotButton(3), Qt::LeftButton);
        w.type("xy");
        // F4 hides without confirming, so neither the slot caption nor the store gets the new
        // text, yet edit mode and the text both survive the next show.
        w.key(Qt::Key_F4);
        QVERIFY(!w.a->isVisible());
        w.show();
        QVERIFY(w.editMode());
        QCOMPARE(w.a->txtModifica->Text(), QStringLiteral("LUCAXY"));
        QCOMPARE(w.a->slotName(3).Caption(), QStringLiteral("LUCA"));
        QCOMPARE(w.p.stored("SFONDO8X6", "lblSN3"), QStringLiteral("LUCA"));
    }

    void aSlotButtonClickOpensEditModeAndOtherButtonsLeaveIt()
    {
        Archive w({{2, "ANNA"}, {4, "LUCA"}});
        w.show();
        // Slot 2 is focused first, so both the slot that is left and the slot that is clicked must
        // lose their marker and frame.
        w.a->slotButton(2).setFocus();
        QTest::mouseClick(&w.a->slotButton(4), Qt::LeftButton);
        QVERIFY(w.editMode());
        QCOMPARE(w.a->lblModNome->Caption(), QStringLiteral("4"));
        QCOMPARE(QApplication::focusWidget(), w.a->txtModifica);
        QCOMPARE(w.a->txtModifica->Text(), QStringLiteral("LUCA"));
        QVERIFY(w.a->shpContorno4->isVisible());
        for (int n : {2, 4}) {
            QCOMPARE(w.a->slotButton(n).BackColor(), vb::vbButtonFace);
            QVERIFY(!w.a->slotFrame(n).isVisible());
        }
        // Tab to cmdReset keeps edit mode and swaps shpContorno4 for shpContorno1. The next Tab,
        // to cmdAiuto, leaves edit mode, shows the instructions and keeps lblModNome at 4.
        w.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.a->cmdReset);
        QVERIFY(w.a->shpContorno1->isVisible());
        QVERIFY(!w.a->shpContorno4->isVisible());
        QVERIFY(w.editMode());
        w.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.a->cmdAiuto);
        QVERIFY(w.a->shpContorno3->isVisible());
        QVERIFY(!w.editMode());
        QVERIFY(w.a->lblIstruzioni->isVisible());
        QCOMPARE(w.a->lblModNome->Caption(), QStringLiteral("4"));
        // Into edit mode again from the keyboard, then out through a slot button.
        w.a->slotButton(2).setFocus();
        // Space on the focused slot button enters edit mode for slot 2, as a click would.
        w.key(Qt::Key_Space);
        QVERIFY(w.editMode());
        QCOMPARE(w.a->lblModNome->Caption(), QStringLiteral("2"));
        // Shift+Tab from the rename box reaches slot 10, and landing on a slot button leaves edit
        // mode.
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(10));
        QVERIFY(!w.editMode());
    }

    void arrowKeysMoveAlongTheButtons()
    {
        // With an empty store the arrow keys move the same way as with names.
        Archive w;
        w.show();
        // Down and Right move forward, Up and Left move back: from slot 3, Up then Left returns to
        // slot 1.
        w.key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(2));
        w.key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(3));
        w.key(Qt::Key_Up);
        w.key(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(1));
        w.a->slotButton(10).setFocus();
        // Past slot 10 the arrows go on to cmdAiuto and then to cmdTorna.
        w.key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.a->cmdAiuto);
        w.key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.a->cmdTorna);
    }

    void keys_data()
    {
        QTest::addColumn<bool>("inRenameBox");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("hides");
        QTest::addColumn<bool>("opensHelp");
        // Modifiers are kept as int to match the column type.
        const int none = Qt::NoModifier;
        // Outside the rename box, Esc, F4 and E (plain, with Shift or with Ctrl) hide the window;
        // F1 and H open help; any other letter does nothing.
        QTest::newRow("Esc") << false << int(Qt::Key_Escape) << none << true << false;
        QTest::newRow("F4") << false << int(Qt::Key_F4) << none << true << false;
        QTest::newRow("E") << false << int(Qt::Key_E) << none << true << false;
        QTest::newRow("Shift+E") << false << int(Qt::Key_E) << int(Qt::ShiftModifier) << true
                                 << false;
        QTest::newRow("Ctrl+E") << false << int(Qt::Key_E) << int(Qt::ControlModifier) << true
                                << false;
        QTest::newRow("F1") << false << int(Qt::Key_F1) << none << false << true;
        QTest::newRow("H") << false << int(Qt::Key_H) << none << false << true;
        QTest::newRow("another letter") << false << int(Qt::Key_X) << none << false << false;
        // In the rename box Esc, F4 and F1 still act, while E and H are typed into the name.
        QTest::newRow("Esc in the rename box")
            << true << int(Qt::Key_Escape) << none << true << false;
        QTest::newRow("F4 in the rename box") << true << int(Qt::Key_F4) << none << true << false;
        QTest::newRow("F1 in the rename box") << true << int(Qt::Key_F1) << none << false << true;
        QTest::newRow("E in the rename box is a letter")
            << true << int(Qt::Key_E) << none << false << false;
        QTest::newRow("H in the rename box is a letter")
            << true << int(Qt::Key_H) << none << false << false;
    }
    void keys()
    {
        QFETCH(bool, inRenameBox);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, hides);
        QFETCH(bool, opensHelp);
        Archive w({{2, "ANNA"}});
        w.show();
        if (inRenameBox)
            QTest::mouseClick(&w.a->slotButton(2), Qt::LeftButton);
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.a->isVisible(), !hides);
        // Hiding never unloads the form.
        QVERIFY(w.p.forms->isLoaded("SFONDO8X6"));
        const bool helpShown =
            w.p.forms->isLoaded("AIUTO") && w.p.forms->find("AIUTO")->isVisible();
        QCOMPARE(helpShown, opensHelp);
        // A letter's key code equals its upper-case character, so E typed after ANNA reads
        // "ANNAE".
        if (inRenameBox && !hides && !opensHelp)
            QCOMPARE(w.a->txtModifica->Text(), QStringLiteral("ANNA") + QChar(key));
    }

    void theBackButtonHidesWithTheHourglass()
    {
        Archive w;
        w.show();
        // The back button hides the window without unloading it and sets the pointer to 11.
        QTest::mouseClick(w.a->cmdTorna, Qt::LeftButton);
        QVERIFY(!w.a->isVisible());
        QVERIFY(w.p.forms->isLoaded("SFONDO8X6"));
        QCOMPARE(w.p.forms->mousePointer(), 11);
    }

    // Back from help, the archive is active again with slot 1's table.
    void theHelpButtonOpensTheHelpWindowOverTheArchive()
    {
        Archive w({{1, "PIA"}, {3, "LUCA"}});
        w.show();
        w.a->slotButton(3).setFocus();
        // F1 on slot 3 opens help, which takes activation while the archive stays visible.
        w.key(Qt::Key_F1);
        w.p.settle();
        QVERIFY(w.p.forms->isLoaded("AIUTO"));
        QCOMPARE(w.p.forms->activeForm(), w.p.forms->find("AIUTO"));
        QVERIFY(w.a->isVisible());
        // Hiding help, rather than unloading it, gives activation back to the archive.
        w.p.forms->find("AIUTO")->setVisible(false);
        w.p.settle();
        QCOMPARE(w.p.forms->activeForm(), w.a);
        // The focus is back on slot 3, still marked; the activation showed slot 1's table.
        WaitForFocusOn(&w.a->slotButton(3));
        QCOMPARE(QApplication::focusWidget(), &w.a->slotButton(3));
        QCOMPARE(w.a->slotButton(3).BackColor(), vb::vbGreen);
        QVERIFY(w.a->slotFrame(3).isVisible());
        QCOMPARE(w.a->lblTabelle->Caption(), table("PIA", {}));
    }

    void theHelpTopic()
    {
        // Title and text must match exactly, CRLF line ends included.
        QCOMPARE(ArchiveHelpTitle, QStringLiteral("GESTIONE ARCHIVIO"));
        QCOMPARE(ArchiveHelpText,
                 QStringLiteral(
                     "Questa finestra permette di monitorare e gestire gli alunni di Marelo.\r\n"
                     "Il programma può gestire 10 diversi nominativi.\r\n"
                     "Agendo sui pulsanti numerati è possibile: accedere alla tabella dei record "
                     "dell'alunno selezionato, modificarne il nome e cancellarlo dall'archivio.\r\n"
                     "La tabella relativa all'alunno corrente è sempre aggiornata: i risultati e "
                     "gli azzeramenti vengono registrati subito!\r\n"
                     "Detta tabella è perciò uguale a quella visualizzata attraverso la finestra "
                     "\"Hit-parade\".\r\n"
                     "Per ridurre il rischio di errori, i pulsanti di questa finestra non sono "
                     "sensibili al mouse; per spostarsi tra i comandi, utilizzare i tasti freccia, "
                     "Alt/Shift+Alt o fare click sul pulsante direttamente col mouse."));
    }

    // The close box hides the window like its back button: the current pupil stays for the run.
    void theCloseBoxKeepsTheCurrentPupil()
    {
        Archive w({{4, "ANNA"}}, 4);
        w.show();
        // The close box is tried while in edit mode on the current pupil's slot.
        QTest::mouseClick(&w.a->slotButton(4), Qt::LeftButton);
        // close() returns false: the close is refused and the window is only hidden.
        QVERIFY(!w.a->close());
        w.p.settle();
        QVERIFY(!w.a->isVisible());
        QVERIFY(w.p.forms->isLoaded("SFONDO8X6"));
        // get gives back the same window, still holding the current pupil's number and name, and
        // edit mode survives the next show.
        SFONDO8X6 &again = w.p.forms->get<SFONDO8X6>();
        QCOMPARE(&again, w.a);
        QCOMPARE(again.lblSN->Caption(), QStringLiteral("4"));
        QCOMPARE(again.lblNome->Caption(), QStringLiteral("ANNA"));
        QCOMPARE(w.p.stored("SFONDO8X6", "lblSN4"), QStringLiteral("ANNA"));
        w.show();
        QVERIFY(w.editMode());
    }

    // A label's click is the label's: the window's own sentence must not follow and cut it off.
    void aClickOnALabelIsNoClickOnTheWindow()
    {
        TestProgram p;
        // Loaded through the forms, so the counting override is the window's click handler.
        auto &a = p.forms->get<ClickCountingArchive>();
        a.Show();
        p.settle();
        // Four labels, one of them a slot's name label; none of these clicks may reach Form_Click.
        for (QWidget *label :
             {static_cast<QWidget *>(a.Label1), static_cast<QWidget *>(a.lblTabelle),
              static_cast<QWidget *>(a.lblIstruzioni), static_cast<QWidget *>(&a.slotName(7))})
            QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(a.windowClicks, 0);
        // Clicks on the backdrop shape and on a bare corner of the window both count, two in all.
        QTest::mouseClick(a.Shape1, Qt::LeftButton, {}, QPoint(5, 300));
        QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(a.windowClicks, 2);
    }

    void renaming_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("slot");
        // The rows rename another pupil's slot, the current pupil's slot, and a slot when there is
        // no current pupil.
        QTest::newRow("another pupil's slot") << 4 << 2;
        QTest::newRow("the current pupil's slot") << 4 << 4;
        QTest::newRow("no current pupil") << 0 << 4;
    }
    void renaming()
    {
        QFETCH(int, current);
        QFETCH(int, slot);
        Archive w({{2, "ANNA"}, {4, "LUCA"}}, current);
        // Taken before renaming, to show that they stay unchanged unless the renamed slot is the
        // current pupil's.
        const QString nameBefore = w.a->lblNome->Caption();
        const QString storedBefore = w.p.stored("LOGO2", "txtNome");
        w.show();
        QTest::mouseClick(&w.a->slotButton(slot), Qt::LeftButton);
        // Selects everything so the typed text replaces the name.
        w.a->txtModifica->selectAll();
        w.type("heh. ");
        // è and È are sent as text with their key. The expected name keeps è lower-case, while h,
        // e and z come out upper-case.
        QTest::sendKeyEvent(QTest::Click, w.a->txtModifica, Qt::Key_Egrave, QStringLiteral("è"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w.a->txtModifica, Qt::Key_Egrave, QStringLiteral("È"),
                            Qt::ShiftModifier);
        w.type("z9");
        // E and H were letters of the name: the window is still there and no help opened.
        QVERIFY(w.a->isVisible());
        QVERIFY(!w.p.forms->isLoaded("AIUTO"));
        const QString name = QStringLiteral("HEH. èÈZ9");
        QCOMPARE(w.a->txtModifica->Text(), name);
        // Until Return is pressed, the slot caption keeps the old name.
        QCOMPARE(w.a->slotName(slot).Caption(), slot == 2 ? "ANNA" : "LUCA");
        // Return confirms: the caption and the store take the new name, and the table shows the
        // stored notice.
        w.key(Qt::Key_Return);
        QCOMPARE(w.a->slotName(slot).Caption(), name);
        QCOMPARE(w.p.stored("SFONDO8X6", PupilNameKey(slot)), name);
        QCOMPARE(w.a->lblTabelle->Caption(), SFONDO8X6::StoredNotice);
        // The notice is longer than the label is wide: it shows whole, on more lines.
        QVERIFY(DrawsWholeCaption(*w.a->lblTabelle));
        // lblSN never changes. lblNome and the stored current name follow the rename only when the
        // renamed slot is the current pupil's.
        QCOMPARE(w.a->lblSN->Caption(), current ? QString::number(current) : QString());
        const bool own = slot == current;
        QCOMPARE(w.a->lblNome->Caption(), own ? name : nameBefore);
        QCOMPARE(w.p.stored("LOGO2", "txtNome"), own ? name : storedBefore);
        // Edit mode stays on with the focus in the box; the next focus on the slot shows the name.
        QVERIFY(w.editMode());
        QCOMPARE(QApplication::focusWidget(), w.a->txtModifica);
        // Focusing the slot again brings its table back, headed by the new name.
        w.a->slotButton(slot).setFocus();
        QVERIFY(w.a->lblTabelle->Caption().startsWith(name + "\r\n"));
    }
};

MARELO_TEST_MAIN(TestArchive)
#include "tst_archive.moc"
