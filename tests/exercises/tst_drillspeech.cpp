// What the drill and its dialogs say, as the speech engine receives it: the error sentence and the
// next target's name, the repeat of the last error, the audio options, the window sentence on Ctrl
// and on a click, the labels, the buttons' names and the announcements of the three windows.
#include "DrillTestSupport.h"
#include "exercises/SCELTA1o2.h"
#include "lessons/LEZIONI.h"

namespace {

// Expected speech record when a step only stops the speech and says nothing: the stop order
// followed by VoiceCommands(8, 5, 6). The data rows with an empty sentence and every silent repeat
// of F12 compare against it.
const QStringList StopOnly = QStringList{QStringLiteral("[stop qrx]")} + VoiceCommands(8, 5, 6);

// A drill open on lesson 1 with speech on (mixed navigation) and the pronunciation option.
FORM2 &SpeakingDrill(DrillProgram &d, bool keyboardOnly = false)
{
    d.speech(true, keyboardOnly);
    FORM2 &w = d.open(QStringLiteral("1"));
    // The pronunciation option is checked after the drill is open. With it on, each right key is
    // answered with the next target's name, which wrongAndRightKeysAreSpoken checks.
    w.mnuAudioPronCar->setChecked(true);
    // Drains what the opening announced. The first said() of a test then returns only what that
    // test's own step produced.
    d.said();
    return w;
}

void ClickOn(QWidget *w, QPoint at = QPoint(4, 4))
{
    // The default point (4, 4) falls inside even small labels. Callers pass another point when the
    // spot to hit lies elsewhere, such as a picture or the window's edge.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class TestDrillSpeech : public QObject {
    Q_OBJECT
private slots:
    void wrongAndRightKeysAreSpoken_data()
    {
        // Each row gives the target shown, the character typed against it and the full error
        // sentence expected. Only the first character of "typed" is used.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence"); // empty: the speech only stops
        // The wrong "s" is spoken by its name "esse", and the target "a" as "aa".
        QTest::newRow("s for a") << "a"
                                 << "s"
                                 << "Errore; Hai scritto:esse; devi scrivere:aa.";
        // The typed character ® is taken as the Enter key, and the sentence names it Invio.
        QTest::newRow("Enter for a")
            << "a" << QStringLiteral("®") << "Errore; Hai scritto:Invio; devi scrivere:aa.";
        // "~" has no spoken name, so the expected output is StopOnly and not an error sentence.
        QTest::newRow("a character without a name") << "a"
                                                    << "~"
                                                    << "";
    }
    void wrongAndRightKeysAreSpoken()
    {
        QFETCH(QString, target);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        DrillProgram d;
        FORM2 &w = SpeakingDrill(d);
        // The target is set directly so the typed key is known to differ from it.
        w.txtE->setText(target);
        // Snapshot of the orders sent so far. It lets the test check that the wrong key added no
        // error sound while speech is on.
        const QStringList before = d.orders();
        d.type(typed.at(0));
        QCOMPARE(d.said(), sentence.isEmpty() ? StopOnly : SaidShort(sentence));
        QCOMPARE(d.orders(), before); // no error sound
        // A right key: the next target's name.
        d.typeTarget();
        // typeTarget types the current target, so txtE already holds the next one. Its name plus a
        // full stop is what gets said, and lblSpeech shows the same name without the stop.
        QCOMPARE(d.said(), SaidShort(DrillProgram::NameOf(w.txtE->Text()) + QStringLiteral(".")));
        QCOMPARE(w.lblSpeech->Caption(), DrillProgram::NameOf(w.txtE->Text()));
    }

    void theLastErrorIsRepeatedWithTheTargetOfNow()
    {
        DrillProgram d;
        FORM2 &w = SpeakingDrill(d);
        // F12 before any wrong key has nothing to repeat and only stops the speech.
        d.key(Qt::Key_F12); // no wrong key yet
        QCOMPARE(d.said(), StopOnly);
        w.txtE->setText(QStringLiteral("s"));
        // With target "s", the "d" is wrong and the "s" is right, so the target moves on. The
        // repeat below names "di" together with the target of now, not the "s" it was typed
        // against.
        d.type(QStringLiteral("ds"));
        d.said();
        d.key(Qt::Key_F12);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Errore; Hai scritto:di; devi scrivere:") +
                                     DrillProgram::NameOf(w.txtE->Text()) + QStringLiteral(".")));
        // After the series the error is still named; another series forgets it.
        for (int i = 0; i < 19; ++i)
            d.typeTarget();
        // The "s" above plus 19 more right keys make 20, which ends the series. settle lets the
        // summary come up, and Show brings the drill back over it so F12 reaches the drill, which
        // still remembers the error.
        d.settle();
        w.Show();
        d.settle();
        d.said();
        d.key(Qt::Key_F12);
        // Only "contains" is checked here, because the target named after the error depends on
        // what the series left in txtE.
        QVERIFY(d.said().join(QLatin1Char(' ')).contains(QStringLiteral("Hai scritto:di;")));
        // NewSeries on the summary starts a fresh series, and the remembered error is dropped. F12
        // afterwards only stops the speech.
        d.summary().NewSeries();
        d.settle();
        d.said();
        d.key(Qt::Key_F12);
        QCOMPARE(d.said(), StopOnly);
    }

    void theAudioOptionsSayWhatTheyBecome()
    {
        DrillProgram d;
        FORM2 &w = SpeakingDrill(d);
        // F9 toggles pronunciation. Since SpeakingDrill left it on, the first press turns it off
        // and the second turns it back on.
        d.key(Qt::Key_F9);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Non pronuncia i caràtteri da digitare.")));
        d.key(Qt::Key_F9);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pronuncia i caràtteri da digitare.")));
        // Each trigger of mnuAudioSegAcu toggles the beeps, starting from off. Every change is
        // spoken as the state it becomes.
        w.mnuAudioSegAcu->trigger();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Segnali acùstici sui caràtteri abilitati.")));
        w.mnuAudioSegAcu->trigger();
        QCOMPARE(d.said(),
                 SaidShort(QStringLiteral("Segnali acùstici sui caràtteri disabilitati.")));
        // With the beep option a right key says nothing.
        w.mnuAudioSegAcu->trigger();
        // The third trigger has turned beeps on again. After draining, a right key is answered by
        // the beep alone, so said() is empty, without even StopOnly.
        d.said();
        d.typeTarget();
        QCOMPARE(d.said(), QStringList());
    }

    void ctrlAndAClickOnTheWindowSayTheWindowSentence()
    {
        DrillProgram d;
        FORM2 &w = SpeakingDrill(d);
        // Lesson 1's first target is "f". The window sentence ends with its spoken name, just as
        // the target-box row of labelsSayTheirValues expects.
        const QString sentence =
            QStringLiteral("Marelo; Finestra esercizi sui caràtteri; scrivi:") +
            DrillProgram::NameOf(QStringLiteral("f")) + QStringLiteral(".");
        // Ctrl alone, pressed and released, says the window sentence.
        d.key(Qt::Key_Control);
        QCOMPARE(d.said(), SaidShort(sentence));
        // The click lands on the client at a point given in twips, so it hits the window itself
        // and not one of its controls.
        ClickOn(w.client(), vb::TwipsRect(6600, 1000, 1, 1).topLeft());
        QCOMPARE(d.said(), SaidShort(sentence));
        // A label without a spoken text is not the window.
        ClickOn(w.lblSu);
        // lblSu has no spoken text. A click on it says nothing and does not fall back to the
        // window sentence.
        QCOMPARE(d.said(), QStringList());
    }

    void labelsSayTheirValues_data()
    {
        // Each row gives a label's object name and what a click on it says after one wrong "&". In
        // the target-box row, "effe" is replaced by NameOf("f") before comparing.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("target box") << "txtE"
                                    << "Casella; scrivi:effe.";
        QTest::newRow("lesson caption") << "lblLezCor"
                                        << "Etichetta; Lezione corrente:1.";
        QTest::newRow("lesson number") << "lblLezione"
                                       << "Etichetta; lezione corrente:1.";
        QTest::newRow("correct keys") << "lblNGiuste"
                                      << "Etichetta; battute corrette:0.";
        // One key was typed and it was wrong, so the total is 1 while the correct count above is
        // 0.
        QTest::newRow("all keys") << "lblNBattute"
                                  << "Etichetta; Battute totali:1.";
        QTest::newRow("panel title") << "lblPannBattute"
                                     << "Etichetta: risultato delle battute.";
        // lblRipetitore holds the last wrong key exactly as typed, here "&".
        QTest::newRow("last wrong key, as typed") << "lblRipetitore"
                                                  << "Etichetta; ettore, hai scritto:&.";
    }
    void labelsSayTheirValues()
    {
        QFETCH(QString, label);
        QFETCH(QString, sentence);
        DrillProgram d;
        FORM2 &w = SpeakingDrill(d);
        // With pronunciation off, the wrong "&" adds nothing about the target. The drained record
        // is then only the error.
        w.mnuAudioPronCar->setChecked(false);
        d.type(QChar(u'&'));
        d.said();
        ClickOn(w.findChild<QWidget *>(label));
        // replace changes the fetched sentence in place, and the result is what SaidShort wraps.
        QCOMPARE(d.said(), SaidShort(sentence.replace(QStringLiteral("effe"),
                                                      DrillProgram::NameOf(QStringLiteral("f")))));
        // With speech off nothing is said, and nothing beeps.
        d.speech(false);
        d.said();
        const int beeps = d.forms.beepCount();
        ClickOn(w.findChild<QWidget *>(label));
        QCOMPARE(d.said(), QStringList());
        QCOMPARE(d.forms.beepCount(), beeps);
    }

    void buttonsSayTheirNamesOnFocus()
    {
        DrillProgram d;
        FORM2 &w = SpeakingDrill(d);
        // Moving the focus onto a button speaks its name. Each setFocus is followed by exactly one
        // sentence.
        w.cmdGuidaTasti->setFocus();
        QCOMPARE(d.said(),
                 SaidShort(QStringLiteral("Pulsante: Vai alla finestra tasto uguale dito.")));
        w.cmdGuida->setFocus();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante: vai alla finestra di aiuto.")));
        w.cmdEsci->setFocus();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante esci.")));
        // With control names off, focus moves are silent, but the outline shape still appears. The
        // outline does not depend on speech.
        d.controlNamesSpoken(false);
        w.cmdGuida->setFocus();
        QCOMPARE(d.said(), QStringList());
        QVERIFY(w.shpContorno3->isVisible());
    }

    void theDrillAnnouncesItselfInKeyboardOnlyNavigation()
    {
        DrillProgram d;
        // Keyboard-only navigation with sound signals on. Opening lesson 2 announces the window
        // with its first target "g", and the orders stay equal to the snapshot.
        d.speech(true, true);
        d.soundSignals(true);
        d.said();
        const QStringList before = d.orders();
        d.open(QStringLiteral("2"));
        QCOMPARE(d.said(),
                 SaidShort(QStringLiteral("Marelo; finestra esercizi sui caràtteri; scrivi:") +
                           DrillProgram::NameOf(QStringLiteral("g")) + QStringLiteral(".")));
        QCOMPARE(d.orders(), before);
    }

    void theSeriesDialogAnnouncesTheResultAndTheChoice()
    {
        DrillProgram d;
        // Keyboard-only navigation with pronunciation off, so the 20 right keys say nothing
        // themselves. What settle brings is only the summary's announcement, greeting included.
        FORM2 &w = SpeakingDrill(d, true);
        w.mnuAudioPronCar->setChecked(false);
        d.controlNamesSpoken(true);
        for (int i = 0; i < 20; ++i)
            d.typeTarget();
        d.settle();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Ok ANNA; 20 battute esatte su 20; ecco il "
                                                    "dettaglio:; premi Invio per continuare.")));
        d.key(Qt::Key_Control);
        // In the result stage the active-button sentence has nothing after its colon.
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante attivo:.")));
        d.key(Qt::Key_Return);
        // Enter moves the summary to its choice stage, and said() may hold more than the
        // announcement. Only its last eight entries are compared, which is the length SaidShort
        // gives for this sentence.
        const QStringList said = d.said();
        QCOMPARE(
            said.mid(said.size() - 8),
            SaidShort(QStringLiteral("Cosa vuoi fare; pulsante attivo: scrivi altri caràtteri.")));
        d.key(Qt::Key_Control);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante attivo: Scrivi altri caràtteri.")));
        // Tab moves the focus to the sentences button. Ctrl then repeats that button as the active
        // one.
        d.key(Qt::Key_Tab);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante:Vai agli esercizi sulle frasi.")));
        d.key(Qt::Key_Control);
        QCOMPARE(d.said(),
                 SaidShort(QStringLiteral("Pulsante attivo:Vai agli esercizi sulle frasi.")));
        // A click on a summary label speaks its caption, colon first.
        ClickOn(d.summary().lblMessaggio);
        QCOMPARE(d.said(), SaidShort(QStringLiteral(
                               "Etichetta:20 battute esatte su 20; ecco il dettaglio:.")));
        ClickOn(d.summary().lblProseguire);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Etichetta:Cosa vuoi fare ora?.")));
    }

    void theChoiceDialogSpeaks()
    {
        DrillProgram d;
        d.speech(true, true);
        LEZIONI &choice = d.forms.get<LEZIONI>();
        choice.Show();
        d.settle();
        // The lesson button is focused and the record drained before the click. The expected
        // output then starts with the clicked button's name and goes on to the choice dialog's
        // announcement.
        choice.lessonButton(1).setFocus();
        d.said();
        choice.lessonButton(1).click();
        d.settle();
        SCELTA1o2 &s = d.forms.get<SCELTA1o2>();
        // The focused button's name, then the window's announcement over it.
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante: esercizi sui caràtteri.")) +
                               SaidShort(QStringLiteral("Finestra di diàlogo esercizi su caràtteri "
                                                        "o frasi; pulsante attivo: esercizi sui "
                                                        "caràtteri.")));
        d.key(Qt::Key_Control);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante attivo: esercizi sui caràtteri.")));
        d.key(Qt::Key_Tab);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante:Esercizi sulle frasi.")));
        d.key(Qt::Key_Control);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pulsante attivo:Esercizi sulle frasi.")));
        // With control names off, clicks on labels and pictures still speak.
        d.controlNamesSpoken(false);
        ClickOn(s.lbl1);
        QCOMPARE(d.said(), SaidShort(QStringLiteral(
                               "Etichetta:Hai scelto la lezione 1: a s d f l spazio; Cosa vuoi "
                               "fare:.")));
        // (20, 20) is a point on the left hand's picture, which is spoken as an image.
        ClickOn(s.Image1, QPoint(20, 20));
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Immàgine: mano sinistra.")));
        ClickOn(s.lbl2);
        QCOMPARE(d.said(),
                 SaidShort(QStringLiteral("Etichetta: vuoi scrìvere sìngoli caràtteri, o brevi "
                                          "frasi?.")));
        ClickOn(&s, QPoint(5, 5)); // the window's edge, outside every panel
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Marelo; finestra caratteri o frasi?.")));
    }
};

MARELO_TEST_MAIN(TestDrillSpeech)
#include "tst_drillspeech.moc"
