// The dialogs over the sentence window: the sentence-continue dialog with its result and choice
// stages, its praise and its ways out, and the end-of-lesson dialog with its next lesson, restart
// and ways out, each typed or clicked as the pupil would.
#include "SentenceTestSupport.h"
#include "app/UnloadAllForms.h"
#include "exercises/Avviso.h"
#include "exercises/PROSEGUIRE.h"
#include "help/AIUTO.h"
#include "lessons/LEZIONI.h"
#include "records/HitParadeTable.h"
#include "speech/SpeechPaths.h"

#include <QFile>

namespace {

// Compared with d.lastSound() once Enter has moved the sentence dialog to its choice stage with
// sound signals on.
const QString Conferma = QStringLiteral("\\Conferma.WAV");
// Compared with d.lastSound() when either dialog becomes active with sound signals on, and again
// when it is reactivated after help closes.
const QString Avviso2 = QStringLiteral("\\Avviso2.WAV");

// Sets a one-hour interval so the timer does not fire on its own during a test. Seconds then pass
// only through Tick, which keeps the computed speeds exact.
void HoldTimer(FORM1 &w)
{
    w.tmrTempo1->setInterval(3600 * 1000);
}

// Fires the timer's handler once per second asked for. With zero or a negative count the loop does
// nothing.
void Tick(FORM1 &w, int seconds)
{
    for (int i = 0; i < seconds; ++i)
        w.tmrTempo1->Tick();
}

// The texts the engine was given to speak since the last call, short and long alike.
QStringList Spoken(DrillProgram &d)
{
    // Tests call d.said() alone to throw away earlier speech before they read what a single action
    // produced.
    QStringList texts;
    for (const QString &c : d.said()) {
        // The text sits between the nine-character "[synmem #" prefix and the last '#'. For
        // "[synmem #ciao#", lastIndexOf gives 13, so mid(9, 4) yields "ciao".
        if (c.startsWith(QLatin1String("[synmem #")))
            texts << c.mid(9, c.lastIndexOf(QLatin1Char('#')) - 9);
        // Long texts are not carried in the record itself. They are read back from the file the
        // speech code writes, with the final four characters chopped off. A file that cannot be
        // opened adds nothing.
        if (c.startsWith(QLatin1String("[syndir"))) {
            QFile f(speech::LongTextFile());
            if (f.open(QIODevice::ReadOnly))
                texts << QString::fromUtf8(f.readAll()).chopped(4);
        }
    }
    return texts;
}

// Lesson `lesson` typed whole, the first sentence taking `seconds` seconds: the dialog is open,
// in its result stage.
PROSEGUIRE &FinishSentence(SentenceProgram &d, const QString &lesson, const QString &wrong = {},
                           int seconds = 1)
{
    // The window's timer is held before anything is typed. The first character is typed alone and
    // the rest later, so that Tick(seconds - 1) falls between them. With the default of 1 no tick
    // happens at all.
    FORM1 &w = d.openLesson(lesson);
    HoldTimer(w);
    const QString e = w.lblE->Caption();
    d.type(e.left(1));
    // Any characters of `wrong` are typed after the first correct one, so each counts as an error.
    // An empty string types nothing.
    d.type(wrong);
    Tick(w, seconds - 1);
    d.type(e.mid(1));
    // Lets the dialog load and activate before it is returned, so callers see it already in its
    // result stage.
    d.settle();
    return d.forms.get<PROSEGUIRE>();
}

// The end-of-lesson dialog reached with the sentence window's own next button.
Avviso &EndOfLesson(SentenceProgram &d, const QString &lesson)
{
    FORM1 &w = d.openLesson(lesson);
    // Clicks through the lesson's sentences until the dialog loads. A lesson that never raises it
    // would keep this loop running.
    while (!d.loaded("Avviso"))
        w.cmdAvanti->click();
    d.settle();
    return d.forms.get<Avviso>();
}

// A way out: a button of the dialog clicked, or a key ("Shift+A", "Enter" on the focused button).
void Take(DrillProgram &d, Form &dialog, const QString &way)
{
    // Button names are looked up by object name among the dialog's children. A name with no such
    // button gives a null pointer.
    if (way.startsWith(QLatin1String("cmd")))
        dialog.findChild<CommandButton *>(way)->click();
    else if (way == QLatin1String("Esc"))
        d.key(Qt::Key_Escape);
    else if (way == QLatin1String("F4"))
        d.key(Qt::Key_F4);
    else if (way == QLatin1String("F1"))
        d.key(Qt::Key_F1);
    else if (way == QLatin1String("Enter"))
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    else if (way == QLatin1String("Tab Enter")) {
        // One Tab moves focus from the first button to the second, which is the characters button
        // in the sentence dialog's choice stage, and then Return presses it.
        d.key(Qt::Key_Tab);
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    } else if (way.startsWith(QLatin1String("Shift+")))
        d.key(Qt::Key(way.back().unicode()), Qt::ShiftModifier, way.right(1));
    else
        d.key(Qt::Key(way.at(0).unicode()), Qt::NoModifier, way.toLower());
}

} // namespace

// Every slot that drives the program builds its own SentenceProgram, so no dialog, form or stored
// value carries over between slots. Slots ending in _data feed the rows of the slot with the same
// name.
class TestSentenceDialogs : public QObject {
    Q_OBJECT
private slots:
    void theResultStageWaitsForEnter()
    {
        // Runs once with sound signals on and once with them off. With them off a beep takes the
        // place of each sound.
        for (const bool signalsOn : {true, false}) {
            SentenceProgram d;
            d.soundSignals(signalsOn);
            // The beep count is read before the sentence is typed, so the difference below counts
            // only what finishing the sentence and opening the dialog produced.
            const int beeps = d.forms.beepCount();
            PROSEGUIRE &s = FinishSentence(d, QStringLiteral("1"));
            QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE"));
            if (signalsOn)
                QCOMPARE(d.lastSound(), Avviso2);
            // With signals on the sound replaces the beep, so no beep is expected. With them off
            // exactly one beep is expected.
            QCOMPARE(d.forms.beepCount() - beeps, signalsOn ? 0 : 1);
            QCOMPARE(d.forms.mousePointer(), 99);
            // The dialog covers the sentence window, menu bar and all.
            QVERIFY(s.frameGeometry().contains(d.window().frameGeometry()));
            // The greeting carries the pupil's name, which the default SentenceProgram supplies.
            QCOMPARE(s.lbl1->Caption(), QStringLiteral("Ok ANNA"));
            QVERIFY(s.lblAttesa->isVisible());
            QVERIFY(!s.choiceStage());
            QVERIFY(!s.cmdNFrase->isVisible());
            // F, C and L wait for the choice stage.
            for (Qt::Key k : {Qt::Key_F, Qt::Key_C, Qt::Key_L})
                d.key(k);
            QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE"));
            // The record label still reads 01, so none of the three letters advanced the sentence
            // window.
            QCOMPARE(d.window().lblRecord->Caption(), QStringLiteral("01"));
            QVERIFY(!d.loaded("FORM2"));
            QVERIFY(!d.loaded("LEZIONI"));

            const int before = d.forms.beepCount();
            // Enter is the only key shown here that leaves the result stage. It hides the waiting
            // label and shows the buttons and their frames.
            d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QVERIFY(s.choiceStage());
            QVERIFY(!s.lblAttesa->isVisible());
            for (QWidget *w : std::initializer_list<QWidget *>{
                     s.Shape1, s.lblProseguire, s.Shape2, s.lblOpzioni, s.cmdNFrase, s.cmdTasti,
                     s.cmdNLezione, s.cmdGuida, s.cmdEsci})
                QVERIFY(w->isVisible());
            if (signalsOn)
                QCOMPARE(d.lastSound(), Conferma);
            // Moving to the choice stage makes a second signal of its own: the Conferma sound, or
            // one beep with signals off.
            QCOMPARE(d.forms.beepCount() - before, signalsOn ? 0 : 1);
            QCOMPARE(d.focused(), s.cmdNFrase);
            QVERIFY(s.shpContorno[0]->isVisible());
            const QStringList descriptions{
                "Scrivi una nuova frase", "Passa agli esercizi sui tasti",
                "Scegli una nuova lezione", "Aiuto!", "Torna alla finestra principale"};
            // Each Tab hides the current button's frame and moves the description to the next
            // button. The five descriptions are listed in tab order, starting from the focused
            // first button.
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(s.lblOpzioni->Caption(), descriptions[i]);
                QVERIFY(s.shpContorno[size_t(i)]->isVisible());
                d.key(Qt::Key_Tab);
                QVERIFY(!s.shpContorno[size_t(i)]->isVisible());
            }
            // The sentence window is still on the finished sentence beneath.
            QCOMPARE(d.window().lblRecord->Caption(), QStringLiteral("01"));
        }
    }

    void theDialogSpeaksItsStagesAndButtons()
    {
        SentenceProgram d;
        // Both speech switches are turned on so the dialog speaks when it becomes active. Control
        // names are turned on so Tab and Ctrl speak the button descriptions.
        d.speech(true, true);
        d.controlNamesSpoken(true);
        // Lesson 2 is finished with one wrong "x" and two seconds. This gives the 150 and the
        // single error checked below.
        PROSEGUIRE &s = FinishSentence(d, QStringLiteral("2"), QStringLiteral("x"), 2);
        Q_UNUSED(s);
        // (4 characters + 1 error) / 2 seconds * 60; the first result of an empty table.
        const QStringList atActivation = Spoken(d);
        QVERIFY(!atActivation.isEmpty());
        QCOMPARE(atActivation.last(),
                 QStringLiteral("Ok ANNA; media:150, errori:1; Miglior risultato assoluto; premi "
                                "Invio per continuare."));
        // Ctrl in the result stage: the description line is still empty.
        d.key(Qt::Key_Control);
        // Ctrl reads the description line with a "Pulsante:" prefix. In the result stage that line
        // is empty, so only the prefix and the full stop are said.
        QCOMPARE(Spoken(d), QStringList{QStringLiteral("Pulsante:.")});
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Entering the choice stage speaks the question and names the focused first button.
        QCOMPARE(Spoken(d).last(),
                 QStringLiteral("Cosa vuoi fare; pulsante attivo: scrivi una nuova frase."));
        d.key(Qt::Key_Tab);
        QCOMPARE(Spoken(d), QStringList{QStringLiteral("Pulsante:Passa agli esercizi sui tasti.")});
        d.key(Qt::Key_Control);
        // Ctrl repeats the description of the button that Tab reached, word for word.
        QCOMPARE(Spoken(d), QStringList{QStringLiteral("Pulsante:Passa agli esercizi sui tasti.")});
        // The greeting's click says the results with the praise.
        QTest::mouseClick(s.lbl1, Qt::LeftButton);
        QCOMPARE(Spoken(d),
                 QStringList{QStringLiteral(
                     "Etichetta:Ok ANNA; media:150, errori:1; Miglior risultato assoluto.")});
        // The speed label's click says only its own value, without the greeting or the praise.
        QTest::mouseClick(s.lblMedia, Qt::LeftButton);
        QCOMPARE(Spoken(d), QStringList{QStringLiteral("Etichetta; media:150.")});
    }

    // The praise of a named pupil's sentence, against the table and the day's best as they were
    // before the result entered.
    void thePraiseFollowsTheHitParade_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("table"); // the stored speeds, best first
        QTest::addColumn<QString>("todaysBest");
        // Four characters at 60 per minute: 4 / 1 * 60 = 240, and 4 / 2 * 60 = 120.
        QTest::addColumn<int>("seconds");    // "ciao" in 1 s: 240, in 2 s: 120
        QTest::addColumn<QString>("praise"); // empty: none
        QTest::newRow("empty table")
            << "ANNA" << QList<int>{} << "" << 1 << "Miglior risultato assoluto";
        QTest::newRow("below the first: today's best")
            << "ANNA" << QList<int>(10, 300) << "" << 1 << "Miglior risultato di oggi";
        // 240 ties the first stored 240, so it is not the absolute best, but it still beats an
        // empty day's best.
        QTest::newRow("equal to the first is not the best")
            << "ANNA" << QList<int>{240, 100} << "" << 1 << "Miglior risultato di oggi";
        // 120 beats only the third stored speed, 50, and stays below the day's 500, so only the
        // hit-parade praise applies.
        QTest::newRow("above the tenth only")
            << "ANNA" << QList<int>{300, 200, 50} << "500" << 2 << "Entri in Hit-parade!";
        // 120 ties all ten stored speeds, so it does not enter the table. Below the day's 500 it
        // gets no praise.
        QTest::newRow("equal to the tenth is out")
            << "ANNA" << QList<int>(10, 120) << "500" << 2 << "";
        // 240 equals the day's best and stays below every stored 300, so no praise is given.
        QTest::newRow("equal to today's best is no praise")
            << "ANNA" << QList<int>(10, 300) << "240" << 1 << "";
        // Without a pupil no praise is given, even over an empty table.
        QTest::newRow("no pupil") << "" << QList<int>{} << "" << 1 << "";
    }
    void thePraiseFollowsTheHitParade()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, table);
        QFETCH(QString, todaysBest);
        QFETCH(int, seconds);
        QFETCH(QString, praise);
        // A named pupil is started with "3", the same 3 under which the table is saved below.
        // Without a name both values are empty.
        SentenceProgram d(name.isEmpty() ? QString() : QStringLiteral("3"), name);
        HitParadeTable stored;
        // Table positions start at 1. Only the speed column varies between rows; the other three
        // fields are the same for every entry.
        for (int r = 0; r < table.size(); ++r)
            stored.setEntry(r + 1, {QString::number(table[r]), QStringLiteral("0"),
                                    QStringLiteral("01/01/26"), QStringLiteral("2")});
        // The table is written into the program's settings before any lesson opens, so the dialog
        // compares against it.
        QVERIFY(stored.Save(*d.p.settings, 3));
        d.speech(true, true);
        FORM1 &w = d.openLesson(QStringLiteral("2"));
        w.lblOggiMedia->setCaption(todaysBest);
        // Drops the speech from opening the lesson, so the last spoken text below comes from the
        // dialog.
        d.said();
        PROSEGUIRE &s = FinishSentence(d, QStringLiteral("2"), QString(), seconds);
        // The same 240-per-second figure as the seconds column: 240 for 1 s, 120 for 2 s.
        const QString media = QString::number(240 / seconds);
        QCOMPARE(s.lblMedia->Caption(), media);
        QCOMPARE(s.praised(), !praise.isEmpty());
        QCOMPARE(s.imgBravo->isVisible(), !praise.isEmpty());
        QCOMPARE(s.lblComplimenti->isVisible(), !praise.isEmpty());
        const QString greeting =
            name.isEmpty() ? QStringLiteral("Ok") : QStringLiteral("Ok ") + name;
        QCOMPARE(s.lbl1->Caption(), greeting);
        // The spoken line is built as greeting, speed, errors, the praise only when one is given,
        // and then the Enter prompt.
        const QString said = greeting + QStringLiteral("; media:") + media +
                             QStringLiteral(", errori:0") +
                             (praise.isEmpty() ? QString() : QStringLiteral("; ") + praise) +
                             QStringLiteral("; premi Invio per continuare.");
        QCOMPARE(Spoken(d).last(), said);
        if (!praise.isEmpty())
            QCOMPARE(s.lblComplimenti->Caption(), praise);
    }

    void theCupAndF8OpenTheHitParadeOnlyForAPupil_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("way");
        QTest::newRow("F8") << "ANNA"
                            << "F8";
        QTest::newRow("the cup") << "ANNA"
                                 << "cup";
        QTest::newRow("F8 without a pupil") << ""
                                            << "F8";
    }
    void theCupAndF8OpenTheHitParadeOnlyForAPupil()
    {
        QFETCH(QString, name);
        QFETCH(QString, way);
        SentenceProgram d(name.isEmpty() ? QString() : QStringLiteral("3"), name);
        PROSEGUIRE &s = FinishSentence(d, QStringLiteral("2"));
        // The cup is shown only for a named pupil.
        QCOMPARE(s.imgBravo->isVisible(), !name.isEmpty());
        // Without a pupil the cup is switched off, and F8 does what a disabled command's key
        // does: nothing.
        QCOMPARE(s.imgBravo->isEnabled(), !name.isEmpty());
        if (way == QLatin1String("cup"))
            QTest::mouseClick(s.imgBravo, Qt::LeftButton);
        else
            d.key(Qt::Key_F8);
        d.settle();
        const bool opens = !name.isEmpty();
        // Only with a pupil does the statistics form open and take activation. Otherwise the
        // dialog stays active.
        QCOMPARE(d.active(), opens ? QStringLiteral("STATISTICHE") : QStringLiteral("PROSEGUIRE"));
        QCOMPARE(d.forms.mousePointer(), 99);
        // Opening the statistics unloads neither the dialog nor the sentence window beneath it.
        QVERIFY(d.loaded("PROSEGUIRE"));
        QVERIFY(d.loaded("FORM1"));
        if (opens) {
            // Closing the statistics hands activation back to the dialog.
            d.forms.Unload(QStringLiteral("STATISTICHE"));
            d.settle();
            QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE"));
        }
    }

    void theWaysOutOfTheSentenceDialog_data()
    {
        QTest::addColumn<QString>("way");
        // When true, Enter is pressed first so the choice-stage buttons and letters are available.
        QTest::addColumn<bool>("choices"); // Enter first
        QTest::addColumn<QString>("active");
        QTest::newRow("F") << "F" << true << "FORM1";
        QTest::newRow("new sentence button") << "cmdNFrase" << true << "FORM1";
        QTest::newRow("Enter on the new sentence button") << "Enter" << true << "FORM1";
        QTest::newRow("C") << "C" << true << "FORM2";
        QTest::newRow("Shift+C") << "Shift+C" << true << "FORM2";
        QTest::newRow("characters button") << "cmdTasti" << true << "FORM2";
        QTest::newRow("Enter on the characters button") << "Tab Enter" << true << "FORM2";
        QTest::newRow("L") << "L" << true << "LEZIONI";
        QTest::newRow("lessons button") << "cmdNLezione" << true << "LEZIONI";
        QTest::newRow("exit button") << "cmdEsci" << true << "CORVINALE";
        QTest::newRow("E") << "E" << true << "CORVINALE";
        // Esc and F4 close the dialog straight from the result stage, with no Enter first.
        QTest::newRow("Esc in the result stage") << "Esc" << false << "CORVINALE";
        QTest::newRow("F4 in the result stage") << "F4" << false << "CORVINALE";
    }
    void theWaysOutOfTheSentenceDialog()
    {
        QFETCH(QString, way);
        QFETCH(bool, choices);
        QFETCH(QString, active);
        SentenceProgram d;
        // A stored view value is set before the window loads. The zoom click below then changes
        // the window's view, so the "ZF" checked later shows that the window saved its view when
        // it closed.
        d.store(QStringLiteral("T3lblInterruttore"), QStringLiteral("Z"));
        d.forms.get<CORVINALE>().Show();
        d.settle();
        FORM1 &w = d.openLesson(QStringLiteral("1"));
        w.mnuVisualizzaZoomFrasi_Click(); // a view to store on the way out
        PROSEGUIRE &s = FinishSentence(d, QStringLiteral("1"), QStringLiteral("x"));
        // The wrong "x" counted as one error. The staying rows check that the next sentence starts
        // again from 0.
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("1"));
        if (choices)
            d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // A known pointer value is set just before the action. The check after Take shows that
        // only the exit button changes it, to 11.
        d.forms.setMousePointer(99);
        Take(d, s, way);
        // The dialog is gone as soon as Take returns, before any settle.
        QVERIFY(!d.loaded("PROSEGUIRE"));
        if (active == QLatin1String("CORVINALE"))
            QCOMPARE(d.forms.mousePointer(), way == QLatin1String("cmdEsci") ? 11 : 99);
        d.settle();
        QCOMPARE(d.active(), active);
        QVERIFY(!d.loaded("Avviso"));
        QVERIFY(!d.loaded("PROSEGUIRE"));
        const bool stays = active == QLatin1String("FORM1");
        // Only the new-sentence ways keep the sentence window. Every other way unloads it along
        // with the dialog.
        QCOMPARE(d.loaded("FORM1"), stays);
        QCOMPARE(d.loaded("FORM2"), active == QLatin1String("FORM2"));
        QCOMPARE(d.loaded("LEZIONI"), active == QLatin1String("LEZIONI"));
        if (!stays)
            QCOMPARE(d.storedFORM1(QStringLiteral("T3lblInterruttore")), QStringLiteral("ZF"));
        if (stays) {
            // The window advanced to record 02 and its sentence, with an empty box, the timer
            // label back at 1, errors reset to 0 and the timer stopped until typing starts.
            QCOMPARE(w.lblRecord->Caption(), QStringLiteral("02"));
            QCOMPARE(w.lblE->Caption(), QStringLiteral("fa la"));
            QCOMPARE(w.txtO->Text(), QString());
            QCOMPARE(w.lblTimer->Caption(), QStringLiteral("1"));
            QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
            QVERIFY(!w.tmrTempo1->Enabled());
            QCOMPARE(d.focused(), w.txtO);
            QCOMPARE(d.forms.mousePointer(), 99);
            // The key that closed the dialog did nothing more beneath it; the next one is typed.
            QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));
            // "f" is the first character of "fa la", so typing it adds no error.
            d.type(QStringLiteral("f"));
            QCOMPARE(w.txtO->Text(), QStringLiteral("f"));
            QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
        }
        if (active == QLatin1String("FORM2")) {
            FORM2 &drill = d.drill();
            // The drill opens on the lesson the sentence window had, lesson 1.
            QCOMPARE(drill.lblLezione->Caption(), QStringLiteral("1"));
            QVERIFY(!drill.txtE->Text().isEmpty());
            // The drill keeps the view its load gave it for the pupil.
            QCOMPARE(drill.lblInterruttore->Caption(), QStringLiteral("Z"));
            QCOMPARE(drill.lblNBattute->Caption(), QStringLiteral("0"));
            QCOMPARE(drill.lblNErrori->Caption(), QStringLiteral("0"));
            QCOMPARE(d.focused(), drill.txtO);
        }
        if (active == QLatin1String("LEZIONI")) {
            // The lesson list focuses the button of the lesson that was being typed.
            QCOMPARE(d.focused(), &d.forms.get<LEZIONI>().lessonButton(1));
            QCOMPARE(d.forms.mousePointer(), 99);
        }
    }

    void helpFromEitherDialogLeavesItOpenBeneath_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("title");
        // Counted as the pieces of the help text split at CR-LF.
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("sentence dialog, F1") << "PROSEGUIRE"
                                             << "F1"
                                             << "VUOI PROSEGUIRE - FRASI" << 5;
        QTest::newRow("sentence dialog, H") << "PROSEGUIRE"
                                            << "H"
                                            << "VUOI PROSEGUIRE - FRASI" << 5;
        QTest::newRow("sentence dialog, button") << "PROSEGUIRE"
                                                 << "cmdGuida"
                                                 << "VUOI PROSEGUIRE - FRASI" << 5;
        QTest::newRow("end of lesson, F1") << "Avviso"
                                           << "F1"
                                           << "FINE LEZIONE" << 3;
        QTest::newRow("end of lesson, H") << "Avviso"
                                          << "H"
                                          << "FINE LEZIONE" << 3;
        QTest::newRow("end of lesson, button") << "Avviso"
                                               << "cmdGuida"
                                               << "FINE LEZIONE" << 3;
    }
    void helpFromEitherDialogLeavesItOpenBeneath()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, way);
        QFETCH(QString, title);
        QFETCH(int, paragraphs);
        SentenceProgram d;
        d.soundSignals(true);
        Form *f = dialog == QLatin1String("Avviso")
                      ? static_cast<Form *>(&EndOfLesson(d, QStringLiteral("2")))
                      : static_cast<Form *>(&FinishSentence(d, QStringLiteral("2")));
        // The help button shows only in the sentence dialog's choice stage, so Enter comes first
        // there. F1 and H work without it.
        if (way == QLatin1String("cmdGuida") && dialog == QLatin1String("PROSEGUIRE"))
            d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        Take(d, *f, way);
        // The pointer is 11 right after help is asked for, before the help form has settled.
        QCOMPARE(d.forms.mousePointer(), 11);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("AIUTO"));
        AIUTO &help = d.forms.get<AIUTO>();
        QCOMPARE(help.lbl2->Caption(), title);
        QCOMPARE(help.txtAiuto->Text().split(QStringLiteral("\r\n")).size(), paragraphs);
        // A snapshot of the orders given so far. A different list after help closes shows that the
        // dialog's activation ran again.
        const QStringList before = d.orders();
        d.forms.Unload(QStringLiteral("AIUTO"));
        d.settle();
        QCOMPARE(d.active(), dialog);
        // Its activation ran again.
        QVERIFY(d.orders() != before);
        // The reactivation replays the activation sound.
        QCOMPARE(d.lastSound(), Avviso2);
        QVERIFY(d.loaded("FORM1"));
    }

    void theEndOfTheLessonAfterItsLastSentence()
    {
        SentenceProgram d;
        d.speech(true, true);
        // Lesson 1 is typed from its first sentence. Enter and F then move on to "fa la".
        FinishSentence(d, QStringLiteral("1"));
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        d.key(Qt::Key_F);
        d.settle();
        FORM1 &w = d.window();
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("fa la"));
        d.type(QStringLiteral("fa la"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE"));
        PROSEGUIRE &s = d.forms.get<PROSEGUIRE>();
        // A fresh dialog: result stage again.
        QVERIFY(!s.choiceStage());
        QVERIFY(s.lblAttesa->isVisible());
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        const int beeps = d.forms.beepCount();
        d.said();
        // In the choice stage after the lesson's last sentence, F beeps once and gives way to the
        // end-of-lesson dialog instead of a new sentence.
        d.key(Qt::Key_F);
        QCOMPARE(d.forms.beepCount() - beeps, 1);
        QVERIFY(!d.loaded("PROSEGUIRE"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("Avviso"));
        Avviso &a = d.forms.get<Avviso>();
        // The sentence window stays on the empty sentence beneath.
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("03"));
        QCOMPARE(w.lblE->Caption(), QString());
        QCOMPARE(a.lblAttenzione->Caption(), QStringLiteral("Attenzione ANNA!"));
        // The same description NextLessonDescription gives for lesson 1.
        QCOMPARE(a.lblDescrizione->Caption(), QStringLiteral(" 2:  lettera g"));
        // The next-lesson button takes focus first, with its frame and description shown.
        QCOMPARE(d.focused(), a.cmdLezSucc);
        QVERIFY(a.shpContorno[0]->isVisible());
        QCOMPARE(a.lblOpzioni->Caption(), QStringLiteral("Vai alla lezione successiva"));
        QCOMPARE(Spoken(d).last(),
                 QStringLiteral("Finestra di diàlogo era l'ùltima frase della lezione; pulsante "
                                "attivo:Vai alla lezione successiva."));
        d.controlNamesSpoken(true);
        d.key(Qt::Key_Tab);
        // With control names on, Tab speaks the button reached. Shift+Tab back to the first button
        // also adds the next lesson's description.
        QCOMPARE(Spoken(d), QStringList{QStringLiteral("Pulsante Torna alla prima frase.")});
        d.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Spoken(d), QStringList{QStringLiteral(
                                "Pulsante Vai alla lezione successiva; 2:  lettera g.")});
        d.key(Qt::Key_Control);
        QCOMPARE(Spoken(d),
                 QStringList{QStringLiteral("Pulsante attivo:Vai alla lezione successiva.")});
        QTest::mouseClick(a.lblDescrizione, Qt::LeftButton);
        QCOMPARE(Spoken(d),
                 QStringList{QStringLiteral(
                     "Etichetta di descrizione della lezione successiva: 2:  lettera g.")});
    }

    // In mixed navigation the dialogs sound instead of speaking when they become active, and
    // clicks on the window and the labels speak with speech on alone.
    void inMixedNavigationTheDialogsSoundAndClicksSpeak_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("labelSays");
        QTest::addColumn<QString>("windowSays");
        QTest::newRow("sentence dialog")
            << "PROSEGUIRE"
            << "lblAttesa"
            << "Etichetta: premi invio per continuare."
            << "Marelo; finestra vuoi proseguire con gli esercizi sulle frasi?.";
        QTest::newRow("end of lesson") << "Avviso"
                                       << "lblMessaggio"
                                       << "Etichetta: Era l'ultima frase; Cosa vuoi fare ora?."
                                       << "Marelo; finestra ultima frase della lezione.";
    }
    void inMixedNavigationTheDialogsSoundAndClicksSpeak()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, label);
        QFETCH(QString, labelSays);
        QFETCH(QString, windowSays);
        SentenceProgram d;
        d.soundSignals(true);
        // Speech on with the second switch off is the mixed navigation this test names. The
        // dialog's activation gives the Avviso2 sound instead of speech.
        d.speech(true, false);
        d.controlNamesSpoken(false);
        Form *f = dialog == QLatin1String("Avviso")
                      ? static_cast<Form *>(&EndOfLesson(d, QStringLiteral("2")))
                      : static_cast<Form *>(&FinishSentence(d, QStringLiteral("2")));
        QCOMPARE(d.active(), dialog);
        QCOMPARE(d.lastSound(), Avviso2);
        d.said();
        QTest::mouseClick(f->findChild<Label *>(label), Qt::LeftButton);
        QCOMPARE(Spoken(d), QStringList{labelSays});
        // Clicks the form itself near its corner, away from the labels, which speaks the program
        // and window names.
        QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(Spoken(d), QStringList{windowSays});
        // With control names off, moving between buttons writes the description and says nothing.
        d.key(Qt::Key_Tab);
        QVERIFY(Spoken(d).isEmpty());
        // With speech off, neither a click on the window nor Ctrl speaks.
        d.speech(false);
        QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        d.key(Qt::Key_Control);
        QVERIFY(Spoken(d).isEmpty());
    }

    // The program's exit with a dialog open over the sentence window closes everything and ends.
    void theExitWithADialogOpenEndsTheProgram()
    {
        // Run once with the sentence dialog and once with the end-of-lesson dialog over the
        // window.
        for (const bool endOfLesson : {false, true}) {
            SentenceProgram d;
            d.forms.get<CORVINALE>().Show();
            d.settle();
            if (endOfLesson)
                EndOfLesson(d, QStringLiteral("2"));
            else
                FinishSentence(d, QStringLiteral("2"));
            // Changes the window's view so the stored value checked at the end shows the view was
            // saved during the unload.
            d.window().mnuVisualizzaZoomFrasi_Click();
            UnloadAllForms(d.forms);
            QVERIFY(d.forms.loadedNames().isEmpty());
            // The end may be flagged after UnloadAllForms returns, so the flag is polled for up to
            // 30 seconds.
            QVERIFY(d.p.ended == 1 || QTest::qWaitFor([&] { return d.p.ended == 1; }, 30000));
            QCOMPARE(d.storedFORM1(QStringLiteral("T3lblInterruttore")), QStringLiteral("ZF"));
        }
    }

    void theEndOfLessonDialogActions_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("lessonAfter");
        QTest::addColumn<QString>("sentenceAfter");
        QTest::newRow("A") << "1"
                           << "A"
                           << "FORM1"
                           << "2"
                           << "ciao";
        QTest::newRow("Shift+A") << "1"
                                 << "Shift+A"
                                 << "FORM1"
                                 << "2"
                                 << "ciao";
        QTest::newRow("next lesson button") << "1"
                                            << "cmdLezSucc"
                                            << "FORM1"
                                            << "2"
                                            << "ciao";
        QTest::newRow("Enter on the next lesson button") << "1"
                                                         << "Enter"
                                                         << "FORM1"
                                                         << "2"
                                                         << "ciao";
        // Lesson 61 has no next lesson. A goes back to lesson 61's first sentence, matching the "
        // FINE!!!" description below.
        QTest::newRow("A after lesson 61") << "61"
                                           << "A"
                                           << "FORM1"
                                           << "61"
                                           << "x1";
        QTest::newRow("I") << "1"
                           << "I"
                           << "FORM1"
                           << "1"
                           << "sa fa";
        QTest::newRow("restart button") << "61"
                                        << "cmdTorna"
                                        << "FORM1"
                                        << "61"
                                        << "x1";
        QTest::newRow("L") << "2"
                           << "L"
                           << "LEZIONI"
                           << ""
                           << "";
        QTest::newRow("lessons button") << "61"
                                        << "cmdLezioni"
                                        << "LEZIONI"
                                        << ""
                                        << "";
        QTest::newRow("E") << "1"
                           << "E"
                           << "CORVINALE"
                           << ""
                           << "";
        QTest::newRow("Esc") << "1"
                             << "Esc"
                             << "CORVINALE"
                             << ""
                             << "";
        QTest::newRow("F4") << "1"
                            << "F4"
                            << "CORVINALE"
                            << ""
                            << "";
        QTest::newRow("exit button") << "1"
                                     << "cmdEsci"
                                     << "CORVINALE"
                                     << ""
                                     << "";
    }
    void theEndOfLessonDialogActions()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, way);
        QFETCH(QString, active);
        QFETCH(QString, lessonAfter);
        QFETCH(QString, sentenceAfter);
        SentenceProgram d;
        d.forms.get<CORVINALE>().Show();
        d.settle();
        Avviso &a = EndOfLesson(d, lesson);
        QCOMPARE(d.active(), QStringLiteral("Avviso"));
        QCOMPARE(a.lblDescrizione->Caption(), NextLessonDescription(lesson));
        FORM1 &w = d.window();
        // The view change, the error count of 3 and the pointer value are set so the checks after
        // the action show what it left alone.
        w.mnuVisualizzaZoomCar_Click();
        w.lblErrori->setCaption(QStringLiteral("3"));
        d.forms.setMousePointer(99);
        Take(d, a, way);
        QVERIFY(!d.loaded("Avviso"));
        if (active == QLatin1String("CORVINALE"))
            QCOMPARE(d.forms.mousePointer(), way == QLatin1String("cmdEsci") ? 11 : 99);
        d.settle();
        QCOMPARE(d.active(), active);
        QCOMPARE(d.loaded("FORM1"), active == QLatin1String("FORM1"));
        QCOMPARE(d.loaded("LEZIONI"), active == QLatin1String("LEZIONI"));
        QVERIFY(!d.loaded("Avviso"));
        if (active == QLatin1String("FORM1")) {
            QCOMPARE(w.lblLezione->Caption(), lessonAfter);
            QCOMPARE(w.lblRecord->Caption(), QStringLiteral("01"));
            QCOMPARE(w.lblE->Caption(), sentenceAfter);
            QCOMPARE(d.focused(), w.txtO);
            QCOMPARE(d.forms.mousePointer(), 99);
            // Nothing else changes, and the key's release was not typed into the box.
            QCOMPARE(w.lblErrori->Caption(), QStringLiteral("3"));
            // The zoom-by-characters view chosen above is kept on the window, or stored when the
            // window closes.
            QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("ZC"));
            QCOMPARE(w.txtO->Text(), QString());
            QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));
        } else {
            QCOMPARE(d.storedFORM1(QStringLiteral("T3lblInterruttore")), QStringLiteral("ZC"));
        }
        if (active == QLatin1String("LEZIONI"))
            QCOMPARE(d.focused(), &d.forms.get<LEZIONI>().lessonButton(lesson.toInt()));
    }

    void theNextLessonDescription_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("description");
        // The description is the next lesson's number and name, each preceded by a space and
        // separated by a colon and two spaces.
        QTest::newRow("1") << "1"
                           << " 2:  lettera g";
        QTest::newRow("17") << "17"
                            << " 18:  o accentata";
        QTest::newRow("25") << "25"
                            << " 26:  Shift destro";
        QTest::newRow("43") << "43"
                            << " 44:  segno più";
        QTest::newRow("56") << "56"
                            << " 57:  Dollaro";
        QTest::newRow("60") << "60"
                            << " 61:  parentesi quadre";
        QTest::newRow("61") << "61"
                            << " FINE!!!";
        // Empty, 0, anything past 61 and a number with a leading zero give an empty description.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("62") << "62"
                            << "";
        QTest::newRow("leading zero") << "07"
                                      << "";
    }
    void theNextLessonDescription()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, description);
        QCOMPARE(NextLessonDescription(lesson), description);
    }

    // A lesson label that names no lesson: no description, and the next lesson only goes back to
    // the first record.
    void aLessonLabelThatIsNoLesson()
    {
        // Empty first and second arguments start the program without a pupil, so the warning below
        // has no name.
        SentenceProgram d{QString(), QString()};
        FORM1 &w = d.openLesson(QStringLiteral("1"));
        w.cmdAvanti->click();
        // "07" is a label that NextLessonDescription turns into an empty description.
        w.lblLezione->setCaption(QStringLiteral("07"));
        while (!d.loaded("Avviso"))
            w.cmdAvanti->click();
        d.settle();
        Avviso &a = d.forms.get<Avviso>();
        QCOMPARE(a.lblAttenzione->Caption(), QStringLiteral("Attenzione!"));
        QCOMPARE(a.lblDescrizione->Caption(), QString());
        // A keeps the label unchanged and goes back to record 01, showing "sa fa", lesson 1's
        // first sentence.
        d.key(Qt::Key_A);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(w.lblLezione->Caption(), QStringLiteral("07"));
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("01"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("sa fa"));
    }

    // With the sentence window closed beneath a dialog, every action closes only the dialog.
    void aDialogOverAClosedSentenceWindowClosesAlone_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("way");
        // addRow formats each row name with the way. The end-of-lesson list adds the restart and
        // lessons buttons.
        for (const char *way : {"F", "C", "L", "E", "Esc", "cmdEsci"})
            QTest::addRow("sentence dialog, %s", way) << "PROSEGUIRE" << way;
        for (const char *way : {"A", "I", "L", "E", "cmdLezSucc", "cmdTorna", "cmdLezioni"})
            QTest::addRow("end of lesson, %s", way) << "Avviso" << way;
    }
    void aDialogOverAClosedSentenceWindowClosesAlone()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, way);
        SentenceProgram d;
        d.forms.get<CORVINALE>().Show();
        d.settle();
        Form *f = dialog == QLatin1String("Avviso")
                      ? static_cast<Form *>(&EndOfLesson(d, QStringLiteral("1")))
                      : static_cast<Form *>(&FinishSentence(d, QStringLiteral("1")));
        // The sentence dialog is moved to its choice stage first, so its letters and buttons are
        // available.
        if (dialog == QLatin1String("PROSEGUIRE"))
            d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // The sentence window is unloaded while the dialog stays loaded, as the check below
        // confirms.
        d.forms.Unload(QStringLiteral("FORM1"));
        d.settle();
        QVERIFY(d.loaded(dialog.toLatin1().constData()));
        // Showing the dialog again makes it active after the window beneath it closed.
        f->Show();
        d.settle();
        Take(d, *f, way);
        d.settle();
        QVERIFY(!d.loaded(dialog.toLatin1().constData()));
        // QVERIFY2 names the form that is still loaded if the check fails.
        for (const char *other : {"FORM1", "FORM2", "LEZIONI", "Avviso", "PROSEGUIRE"})
            QVERIFY2(!d.loaded(other), other);
        // Only the main form is left active once the dialog has closed.
        QCOMPARE(d.active(), QStringLiteral("CORVINALE"));
    }
};

MARELO_TEST_MAIN(TestSentenceDialogs)
#include "tst_sentencedialogs.moc"
