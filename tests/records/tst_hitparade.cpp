// The hit-parade window: the live table of the current pupil, how it opens, leaves, speaks,
// empties and keeps its results in the store.
#include "app/CORVINALE.h"
#include "app/PupilIdentification.h"
#include "exercises/DrillTestSupport.h"
#include "help/AIUTO.h"
#include "pupils/PupilKeys.h"
#include "pupils/SFONDO8X6.h"
#include "common/SettingsNotice.h"
#include "records/HitParade.h"
#include "records/STATISTICHE.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
using Program = DrillProgram; // a program with a current pupil, speech and sounds to hand

// Writes the four cells of one row of a slot's table. A shorter list stores the missing cells as
// empty texts, because QStringList::value returns an empty string past the end.
void store(TestProgram &p, int slot, int row, const QStringList &cells)
{
    for (int c = 1; c <= 4; ++c)
        p.settings->SaveSetting("STATISTICHE", HitParadeKey(slot, row, c), cells.value(c - 1));
}

// Reads rows 1 to 10 only, so row 0, the header row, is never part of a compared column.
QStringList column(const MSFlexGrid *g, int c)
{
    QStringList out;
    for (int r = 1; r <= 10; ++r)
        out << g->TextMatrix(r, c);
    return out;
}

// The rank column of a table that has been loaded correctly, whether it is full or empty.
const QStringList Ranks{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList NoResults(10, QString());

// The table counts as empty when every result column holds ten empty cells and the rank column
// still reads 1 to 10. Emptying must clear the results without touching the ranks.
bool isEmptyTable(const STATISTICHE &w)
{
    for (int c = 1; c <= 4; ++c)
        if (column(w.MSFlexGrid1, c) != NoResults)
            return false;
    return column(w.MSFlexGrid1, 0) == Ranks;
}

// Run as a child process: a result enters the table of slot 4, then the program waits until it
// is killed.
int childRun()
{
    // A fresh store at its default path, which the parent has moved under a temporary folder
    // through the environment.
    SettingsStore settings;
    Forms forms(settings, QCoreApplication::applicationDirPath());
    // Setting the caption to "4" makes slot 4 the current pupil, so the result goes into slot 4's
    // table.
    forms.get<SFONDO8X6>().lblSN->setCaption("4");
    AddSentenceResult(forms, 140, "1", "12");
    // Qt::endl flushes the output, so the parent's waitForReadyRead sees the line before the kill.
    QTextStream(stdout) << "entered" << Qt::endl;
    // The event loop never ends by itself, so the only way out is the parent's kill.
    return QCoreApplication::exec();
}
} // namespace

class TestHitParade : public QObject {
    Q_OBJECT
private slots:
    // The current pupil here is slot 3. Rows stored at positions 1, 2, 4 and 7 come out ranked by
    // speed as 120, 96, 96, 80. The two 96 rows appear with errors 5 then 2, which also pins the
    // order of ties. Slot 5's 300 never shows.
    void loadShowsTheStoredTableRanked()
    {
        Program d;
        store(d.p, 3, 1, {"96", "2", "01/12/26", "4"});
        store(d.p, 3, 2, {"96", "5", "02/12/26", "4"});
        store(d.p, 3, 4, {"120", "0", "03/12/26", "7"});
        // A stored text with a tab and a line break stays in its own cell.
        store(d.p, 3, 7, {"80", "1\t2", "x\ry", "9"});
        store(d.p, 5, 1, {"300", "0", "04/12/26", "1"}); // another pupil's
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        QVERIFY(!w.isVisible());
        const MSFlexGrid *g = w.MSFlexGrid1;
        // Eleven rows, one header plus ten ranks, and five columns: the rank and the four cells.
        QCOMPARE(g->Rows(), 11);
        QCOMPARE(g->Cols(), 5);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(g->TextMatrix(0, c), STATISTICHE::Headers[c]);
        QCOMPARE(STATISTICHE::Headers, (QStringList{"Num.", "Media", "Errori", "Data", "Lezione"}));
        QCOMPARE(column(g, 0), Ranks);
        QCOMPARE(column(g, 1).mid(0, 5), (QStringList{"120", "96", "96", "80", ""}));
        QCOMPARE(column(g, 2).mid(0, 4), (QStringList{"0", "5", "2", "1\t2"}));
        QCOMPARE(column(g, 3).at(3), QStringLiteral("x\ry"));
        QCOMPARE(column(g, 4).at(3), QStringLiteral("9"));
        // The layout values as shown here; a change to the grid's design shows up in these checks.
        QCOMPARE(g->ColWidth(3), 2505);
        QCOMPARE(g->ColAlignment(0), 3);
        QCOMPARE(g->BorderStyle(), 0);
        // Loading writes nothing.
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(3, 3, 1), "absent"),
                 QStringLiteral("absent"));
    }

    // In a run without a pupil the window is switched off: it never opens, it shows and stores
    // nothing of any pupil, and the results typed stay in memory only.
    void withoutAPupil()
    {
        // Built with two empty texts, so the run has no current pupil.
        Program d{QString(), QString()};
        store(d.p, 1, 1, {"96", "2", "01/12/26", "4"});
        DisableHitParade(d.forms);
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        QVERIFY(!w.isEnabled());
        QVERIFY(isEmptyTable(w));
        // The pointer is set to 11 before the failed showing, to prove that ShowHitParade puts it
        // back to 99 even when the window stays shut.
        d.forms.setMousePointer(11);
        ShowHitParade(d.forms);
        d.settle();
        QVERIFY(!w.isVisible());
        QCOMPARE(d.forms.mousePointer(), 99);
        // The result still enters the table in memory, at rank 1.
        AddSentenceResult(d.forms, 150, "3", "8");
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 1), QStringLiteral("150"));
        d.forms.Unload("STATISTICHE");
        // After unloading, slot 1's row 1 still holds the stored 96, and no slot has a row 2 key.
        // Nothing was written for any pupil.
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(1, 1, 1)), QStringLiteral("96"));
        for (int slot = 1; slot <= 10; ++slot)
            QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(slot, 2, 1), "absent"),
                     QStringLiteral("absent"));
    }

    // Results enter the live table one after the other exactly as the table class orders them,
    // the window hidden, and each is in the store at once.
    void resultsEnterInOrderAndAreStoredAtOnce()
    {
        Program d;
        // There are fourteen results, more than ten. They include four 96s and low speeds such as
        // 30 and 20 that fall off the bottom. Each result's error count is its index k, so every
        // entry can be told apart.
        const QList<int> speeds{96, 120, 95, 96, 30, 200, 110, 96, 97, 99, 101, 96, 20, 250};
        // This table is built on its own from the same inputs and is the reference for the
        // window's order at every step.
        HitParadeTable model;
        for (int k = 0; k < speeds.size(); ++k) {
            const QString errori = QString::number(k);
            AddSentenceResult(d.forms, speeds[k], errori, "5");
            model.Insert(
                {QString::number(speeds[k]), errori, ResultDateText(QDate::currentDate()), "5"});
            STATISTICHE &w = d.forms.get<STATISTICHE>();
            QVERIFY(!w.isVisible());
            QCOMPARE(w.MSFlexGrid1->Rows(), 11);
            QCOMPARE(column(w.MSFlexGrid1, 0), Ranks);
            QCOMPARE(w.Table(), model);
            QCOMPARE(CurrentHitParade(d.forms), model);
            // A second store reads the file anew, so the check proves the result reached the file
            // and is not only held in memory.
            SettingsStore next(d.p.settings->filePath());
            QCOMPARE(HitParadeTable::Load(next, 3).entry(1), model.entry(1));
        }
        // Sorted, the fourteen results are 250, 200, 120, 110, 101, 99, 97, 96, 96, 96, 96, 95,
        // 30, 20. The top ten keep three of the four 96s.
        QCOMPARE(column(d.forms.get<STATISTICHE>().MSFlexGrid1, 1),
                 (QStringList{"250", "200", "120", "110", "101", "99", "97", "96", "96", "96"}));
        // The last cell, row 10, column 4, holds lesson "5" from the tenth-ranked entry.
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(3, 10, 4)), QStringLiteral("5"));
    }

    // A result that entered is in the store even when the program is killed right after.
    void aResultSurvivesAKill()
    {
        // XDG_CONFIG_HOME moves the child's default settings under this temporary folder. The same
        // file is read back later as Marelo/Marelo.ini there.
        QTemporaryDir config;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config.path());
        // This variable makes main run childRun instead of the test class.
        env.insert("MARELO_HITPARADE_CHILD", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // The child prints "entered" only after AddSentenceResult has returned. Up to 20 seconds
        // are allowed for its start.
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("entered"));
        // Killing the child gives it no orderly exit, as CrashExit confirms. Anything saved only
        // at exit would be lost.
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The next start.
        SettingsStore settings(config.path() + "/Marelo/Marelo.ini");
        Forms forms(settings, QCoreApplication::applicationDirPath());
        // Slot 4 is the current pupil again, so CurrentHitParade reads the table the child wrote
        // to. Rank 1 must hold the child's 140, 1, 12, and rank 2 must be empty.
        forms.get<SFONDO8X6>().lblSN->setCaption("4");
        const HitParadeTable t = CurrentHitParade(forms);
        QCOMPARE(t.entry(1).Media, QStringLiteral("140"));
        QCOMPARE(t.entry(1).Errori, QStringLiteral("1"));
        QCOMPARE(t.entry(1).Lezione, QStringLiteral("12"));
        QVERIFY(t.entry(2).isEmpty());
    }

    // A store that cannot be written is reported, once, and the table goes on all the same.
    void aFailedSaveIsReportedOnce()
    {
        Program d;
        // The settings folder is replaced by a plain file of the same name, so every later save to
        // the file under it fails.
        const QString folder = QFileInfo(d.p.settings->filePath()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder); // a file where the settings folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        BoxWatcher boxes;
        AddSentenceResult(d.forms, 100, "1", "2");
        // QTRY_COMPARE waits, because the warning box may open after AddSentenceResult has
        // returned.
        QTRY_COMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(boxes.boxes[0].text, SettingsNotSavedMessage(d.p.settings->filePath()));
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Warning);
        // A second failed save opens no second box, yet the table still ranks both results: 110
        // above 100.
        AddSentenceResult(d.forms, 110, "1", "2");
        d.p.settle();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(column(d.forms.get<STATISTICHE>().MSFlexGrid1, 1).mid(0, 3),
                 (QStringList{"110", "100", ""}));
        // Removing the plain file afterwards leaves no blocker in place for the tests that follow.
        QVERIFY(QFile::remove(folder));
    }

    void routesFromTheMainWindow_data()
    {
        // Despite its name, byMenu set to true opens the window with the F8 key.
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("button") << false;
        QTest::newRow("F8") << true;
    }
    void routesFromTheMainWindow()
    {
        QFETCH(bool, byMenu);
        Program d;
        CORVINALE &main = d.forms.get<CORVINALE>();
        main.Show();
        d.settle();
        if (byMenu)
            d.key(Qt::Key_F8);
        else
            QTest::mouseClick(main.cmdRecord, Qt::LeftButton);
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        // The window opens on top with the grid focused, while the main window stays visible
        // beneath it.
        QVERIFY(w.isVisible());
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("STATISTICHE"));
        QCOMPARE(d.forms.mousePointer(), 99);
        QCOMPARE(w.focusWidget(), w.MSFlexGrid1);
        QVERIFY(main.isVisible());
    }

    // Esc, F4, E (whatever the modifiers) and the exit button only hide the window: its rows
    // stay, nothing is read or written.
    void leavingOnlyHides_data()
    {
        // A key of 0 stands for the exit button, which is clicked with the mouse instead of
        // sending a key.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0;
        QTest::newRow("F4") << int(Qt::Key_F4) << 0;
        QTest::newRow("E") << int(Qt::Key_E) << 0;
        QTest::newRow("Shift+E") << int(Qt::Key_E) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier);
        QTest::newRow("exit button") << 0 << 0;
    }
    void leavingOnlyHides()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Program d;
        AddSentenceResult(d.forms, 90, "2", "3");
        ShowHitParade(d.forms);
        d.settle();
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        QVERIFY(w.isVisible());
        // The stored row 1 is changed while the window is open. If hiding or showing reread the
        // store, "500" would appear at the top.
        store(d.p, 3, 1, {"500", "0", "", ""}); // changed behind the window's back
        if (key)
            d.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(w.cmdEsci, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Leaving only hides the window: it stays loaded, so the table stays in memory.
        QVERIFY(d.loaded("STATISTICHE"));
        AddSentenceResult(d.forms, 95, "0", "3"); // entered while hidden
        ShowHitParade(d.forms);
        d.settle();
        // The result entered while the window was hidden ranks above 90, and the 500 written to
        // the store behind the window never appears.
        QCOMPARE(column(w.MSFlexGrid1, 1).mid(0, 3), (QStringList{"95", "90", ""}));
    }

    // The close box unloads the window and stores the table; the next showing reads it back.
    void closeBoxStoresAndTheNextShowingReadsBack()
    {
        Program d;
        ShowHitParade(d.forms);
        d.settle();
        STATISTICHE *w = &d.forms.get<STATISTICHE>();
        w->MSFlexGrid1->setTextMatrix(1, 1, "77");
        // Closing with the close box unloads the window, and the whole table is written: row 1
        // holds 77, and row 10, column 4 exists as an empty key.
        w->close();
        QVERIFY(!d.loaded("STATISTICHE"));
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(3, 1, 1)), QStringLiteral("77"));
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(3, 10, 4), "absent"), QString());
        // A row written to the store after the unload must be read back at the next showing, so 78
        // ranks above 77.
        store(d.p, 3, 2, {"78", "1", "", ""});
        ShowHitParade(d.forms);
        d.settle();
        w = &d.forms.get<STATISTICHE>();
        QCOMPARE(column(w->MSFlexGrid1, 1).mid(0, 3), (QStringList{"78", "77", ""}));
    }

    void emptying_data()
    {
        // In the "<Enter>" row the question is answered with Enter, and the test checks that No is
        // the box's default button.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("speech");
        QTest::newRow("Yes, speech off") << "Sì" << false;
        QTest::newRow("Yes, speech on") << "Sì" << true;
        QTest::newRow("Enter answers No") << "<Enter>" << false;
    }
    void emptying()
    {
        QFETCH(QString, answer);
        QFETCH(bool, speech);
        Program d;
        d.speech(speech);
        d.controlNamesSpoken(false);
        // Stored row 96 plus the new 130 leaves 130 at rank 1 and the 96 row at rank 2, with
        // errors "2". Those are the two cells checked after the answer.
        store(d.p, 3, 1, {"96", "2", "01/12/26", "4"});
        ShowHitParade(d.forms);
        d.settle();
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        AddSentenceResult(d.forms, 130, "1", "6");
        // This call takes what was said before, so the later comparison sees only the question's
        // speech.
        d.said();
        MessageBoxAnswer box;
        box.arm(answer);
        QTest::mouseClick(w.cmdReset, Qt::LeftButton);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(box.text, QStringLiteral("Stai per cancellare la\nHit-parade!\n\nVuoi cancellare "
                                          "tutto?\n\n(premi Invio per annullare)"));
        QCOMPARE(box.defaultButton, QStringLiteral("No"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(d.said(), speech ? SaidShort("Stai per cancellare la itpareidd; premi Invio per "
                                              "annullare l'operazione.")
                                  : QStringList());
        QCOMPARE(d.forms.mousePointer(), 99);
        const bool yes = answer == QStringLiteral("Sì");
        // Only the No answer beeps.
        QCOMPARE(d.forms.beepCount(), yes ? 0 : 1);
        QCOMPARE(isEmptyTable(w), yes);
        for (int c = 0; c < 5; ++c)
            QCOMPARE(w.MSFlexGrid1->TextMatrix(0, c), STATISTICHE::Headers[c]);
        // The store follows the table: every key there, empty after Yes.
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(3, 1, 1)),
                 yes ? QString() : QStringLiteral("130"));
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(3, 2, 2), "absent"),
                 yes ? QString() : QStringLiteral("2"));
        // The next result enters the emptied table at the top.
        AddSentenceResult(d.forms, 40, "9", "2");
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 1),
                 yes ? QStringLiteral("40") : QStringLiteral("130"));
    }

    void activation_data()
    {
        // The spoken announcement comes only with speech on and keyboard-only navigation. In the
        // other rows the start sound plays, but only when sound signals are on.
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("sound");
        QTest::newRow("speech off, signals on") << false << true << true << false << "\\Avvio.WAV";
        QTest::newRow("speech off, signals off") << false << true << false << false << "";
        QTest::newRow("speech on, keyboard only") << true << true << true << true << "";
        QTest::newRow("speech on, mixed") << true << false << true << false << "\\Avvio.WAV";
    }
    void activation()
    {
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, soundOn);
        QFETCH(bool, announced);
        QFETCH(QString, sound);
        Program d;
        d.speech(speech, keyboardOnly);
        d.controlNamesSpoken(false);
        d.soundSignals(soundOn);
        d.said();
        // The previous orders are cleared, so the sound compared below comes from this showing
        // alone.
        d.forms.get<SFONDO8X6>().MMControl1->forgetOrders();
        d.forms.setMousePointer(11);
        ShowHitParade(d.forms);
        d.settle();
        // The pointer was set to 11 before showing, so the check shows the window sets it back to
        // 99.
        QCOMPARE(d.said(), announced ? SaidShort("Marelo; Finestra Itpareidd; comando attivo: "
                                                 "casella contenente la tabella Itpareidd.")
                                     : QStringList());
        QCOMPARE(d.lastSound(), sound);
        QCOMPARE(d.forms.mousePointer(), 99);
    }

    // Tab goes grid, help, exit, emptying and round; frames show on the buttons only; with
    // control names spoken each says its name. Clicks and Ctrl speak whatever the names switch.
    void focusClicksAndCtrl()
    {
        Program d;
        d.speech(true);
        d.controlNamesSpoken(true);
        ShowHitParade(d.forms);
        d.settle();
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        QCOMPARE(w.focusWidget(), w.MSFlexGrid1);
        d.said();
        // Each entry holds the control Tab reaches next, its frame (nullptr for the grid, which
        // has none) and the name spoken when it gains focus.
        const QList<std::tuple<QWidget *, Shape *, QString>> order{
            {w.cmdGuida, w.shpContorno0, "Pulsante vai alla finestra di aiuto."},
            {w.cmdEsci, w.shpContorno1, "pulsante esci."},
            {w.cmdReset, w.shpContorno2, "Pulsante cancella Itpareidd."},
            {w.MSFlexGrid1, nullptr, "Casella contenente la tabella Itpareidd."}};
        for (const auto &[control, frame, name] : order) {
            d.key(Qt::Key_Tab);
            QCOMPARE(w.focusWidget(), control);
            // Only the focused button's frame shows. With the grid focused, all three frames are
            // hidden.
            for (Shape *s : {w.shpContorno0, w.shpContorno1, w.shpContorno2})
                QCOMPARE(s->isVisible(), s == frame);
            QCOMPARE(d.said(), SaidShort(name));
        }
        // With control names silenced, Tab still moves focus and shows the frame but says nothing.
        d.controlNamesSpoken(false);
        d.key(Qt::Key_Tab);
        QVERIFY(w.shpContorno0->isVisible());
        QCOMPARE(d.said(), QStringList());
        // Clicks on the title and on the grid speak their names even though names are silenced.
        QTest::mouseClick(w.lblTitolo, Qt::LeftButton);
        QCOMPARE(d.said(), SaidShort("Etichetta: Itpareidd."));
        QTest::mouseClick(w.MSFlexGrid1->viewport(), Qt::LeftButton);
        QCOMPARE(d.said(), SaidShort("Casella contenente la tabella Itpareidd."));
        // A click on an empty part of the window names the window, and Ctrl repeats that name.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 300));
        QCOMPARE(d.said(), SaidShort("Marelo; finestra itpareidd."));
        d.key(Qt::Key_Control);
        QCOMPARE(d.said(), SaidShort("Marelo; finestra itpareidd."));
        // In mixed navigation the mouse moves the focus to help and exit only.
        d.speech(false);
        MouseMoveOver(w.cmdEsci);
        QCOMPARE(w.focusWidget(), w.cmdEsci);
        MouseMoveOver(w.cmdReset);
        QCOMPARE(w.focusWidget(), w.cmdEsci);
    }

    void helpOpensItsTopic_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("H") << int(Qt::Key_H);
        QTest::newRow("button") << 0;
    }
    void helpOpensItsTopic()
    {
        QFETCH(int, key);
        Program d;
        ShowHitParade(d.forms);
        d.settle();
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        // Focus is placed on the exit button beforehand. A help key leaves it there, while a click
        // on the help button takes focus to that button.
        w.cmdEsci->setFocus();
        if (key)
            d.key(Qt::Key(key));
        else
            QTest::mouseClick(w.cmdGuida, Qt::LeftButton);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("AIUTO"));
        AIUTO &help = d.forms.get<AIUTO>();
        QCOMPARE(help.lbl2->Caption(), QStringLiteral("HIT-PARADE"));
        // The help text has eleven lines separated by CRLF; its first and last lines are pinned.
        const QStringList lines = help.txtAiuto->Text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.first(), QStringLiteral("Una finestra solo da guardare!..."));
        QCOMPARE(lines.last(), QStringLiteral("- entra in \"Hit-parade\", (fra i migliori 10)."));
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), key ? static_cast<QWidget *>(w.cmdEsci) : w.cmdGuida);
    }

    // Removing the current pupil empties the table, loading the window first; removing another
    // pupil leaves it alone.
    void removalOfAPupil_data()
    {
        QTest::addColumn<int>("slot");
        // Slot 3 is the current pupil, as in the other tests.
        QTest::newRow("the current pupil") << 3;
        QTest::newRow("another pupil") << 5;
    }
    void removalOfAPupil()
    {
        QFETCH(int, slot);
        Program d;
        // Both slots get a name and two stored rows, so a wrong removal would show in either slot.
        for (int s : {3, 5}) {
            d.p.settings->SaveSetting("SFONDO8X6", PupilNameKey(s), s == 3 ? "ANNA" : "LUCA");
            store(d.p, s, 1, {"96", "2", "01/12/26", "4"});
            store(d.p, s, 2, {"80", "0", "02/12/26", "5"});
        }
        SFONDO8X6 &a = d.forms.get<SFONDO8X6>();
        // The names are loaded from the store, so the clicked slot has a pupil to remove.
        a.LoadPupilRegister();
        a.Show();
        d.settle();
        QTest::mouseClick(&a.slotButton(slot), Qt::LeftButton);
        // The hit-parade window is not loaded before the removal. Loading it is part of what
        // removal does for the current pupil only.
        QVERIFY(!d.loaded("STATISTICHE"));
        MessageBoxAnswer box;
        box.arm(QStringLiteral("Sì"));
        QTest::mouseClick(a.cmdReset, Qt::LeftButton);
        QVERIFY(box.seen);
        d.settle();
        const bool own = slot == 3;
        // For the current pupil the window is loaded, hidden and emptied. For another pupil it is
        // not loaded, and get<> loads it here with slot 3's rows.
        QCOMPARE(d.loaded("STATISTICHE"), own);
        if (own) {
            STATISTICHE &w = d.forms.get<STATISTICHE>();
            QVERIFY(!w.isVisible());
            QVERIFY(isEmptyTable(w));
            d.forms.Unload("STATISTICHE");
        } else {
            QCOMPARE(column(d.forms.get<STATISTICHE>().MSFlexGrid1, 1).mid(0, 3),
                     (QStringList{"96", "80", ""}));
        }
        // The removed pupil's keys stay gone, the other pupil's stay.
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(slot, 1, 1), "absent"),
                 QStringLiteral("absent"));
        // The keys of the pupil that was not removed keep their stored first cell, 96.
        QCOMPARE(d.p.stored("STATISTICHE", HitParadeKey(own ? 5 : 3, 1, 1)), QStringLiteral("96"));
    }

    void theWindowAsDesigned()
    {
        Program d;
        STATISTICHE &w = d.forms.get<STATISTICHE>();
        QCOMPARE(w.windowTitle(), QStringLiteral("HIT-PARADE"));
        QCOMPARE(w.lblTitolo->Caption(), QStringLiteral("Hit-parade"));
        QCOMPARE(w.cmdGuida->toolTip(), QStringLiteral("AIUTO! - H / F1"));
        QCOMPARE(w.cmdEsci->toolTip(), QStringLiteral("ESCI - E / F4 / ESC"));
        QCOMPARE(w.cmdReset->toolTip(), QStringLiteral("CANCELLA HIT-PARADE"));
        QVERIFY(!w.cmdGuida->icon().isNull());
        QVERIFY(!w.cmdReset->icon().isNull());
        // The grid and frame positions are given as twip rectangles, so the designed layout is
        // pinned exactly.
        QCOMPARE(w.MSFlexGrid1->geometry(), vb::TwipsRect(210, 1365, 9150, 5265));
        QCOMPARE(w.shpContorno2->geometry(), vb::TwipsRect(105, 0, 1065, 1275));
    }
};

int main(int argc, char **argv)
{
    // Runs offscreen unless a platform is already set, so the tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folder object is kept in a local for the whole of main.
    const auto runtime = PrivateRuntimeFolder();
    MareloApp app(argc, argv);
    // aResultSurvivesAKill starts this same executable with the variable set, and in that case it
    // runs childRun instead of the tests.
    if (qEnvironmentVariableIsSet("MARELO_HITPARADE_CHILD"))
        return childRun();
    TestHitParade tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_hitparade.moc"
