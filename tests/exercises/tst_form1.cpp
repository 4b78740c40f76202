// The sentence window on real windows: the lesson start and the moves between sentences, typing a
// whole sentence with its judgement, result and hit-parade row, the spoken cues, the per-pupil
// settings, the views, the colour schemes, the keys on the buttons and a sentence table that
// cannot be read.
#include "SentenceTestSupport.h"
#include "app/PupilIdentification.h"
#include "common/MsgBox.h"
#include "keyboard/CharacterLampTable.h"
#include "keyboard/KeyboardPanel.h"
#include "records/HitParade.h"

namespace {

// Drives the sentence-exercise window FORM1 through a SentenceProgram harness. Each slot opens a
// lesson, types or presses keys through the harness, and checks captions, focus, the active
// window, stored per-pupil keys, spoken lines and the hit-parade grid. The helpers at the top hold
// the window's timer still so that seconds advance only through Tick, send key events straight to
// the typing box, read the lamp of one character, and recognise a spoken line in the exact form
// the engine records. Order matters throughout: settle() is called before the active window or a
// dialog is read, and a bare said() call discards earlier speech so that the next call sees only
// new lines.
const QString NoValue = QStringLiteral("<none>");

// Looks up the single character with the Enter-including character set and returns only its key
// lamp, so the result can be compared with the panel's lit lamps.
int LampOf(const QString &c)
{
    return CharacterLampTable::LookUpCharacterLamps(c, 1, CharacterSet::WithEnter)->keyLamp;
}

// A spoken line counts only if the whole text appears inside the exact wrapper the engine records.
// A partial match or extra punctuation does not count, which is why callers append the final
// period themselves.
bool Spoke(const QStringList &said, const QString &text)
{
    return said.contains(QStringLiteral("[synmem #") + text + QStringLiteral("# Id1]"));
}

// The timer counts only when the test ticks it.
void HoldTimer(FORM1 &w)
{
    // An interval of one hour keeps the timer from firing during a test, so the seconds on
    // lblTimer change only through Tick.
    w.tmrTempo1->setInterval(3600 * 1000);
}

// Each call to the timer's Tick adds one second to the count. Four calls after the first key take
// lblTimer from 1 to 5.
void Tick(FORM1 &w, int seconds)
{
    for (int i = 0; i < seconds; ++i)
        w.tmrTempo1->Tick();
}

// A key pressed and released in the typing box, whatever window is active.
void KeyInTypingBox(FORM1 &w, Qt::Key key)
{
    // The events go directly to txtO without moving the focus. This lets a test release a key
    // there while a dialog such as Avviso or PROSEGUIRE is the active window.
    QTest::sendKeyEvent(QTest::Press, w.txtO, key, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w.txtO, key, QString(), Qt::NoModifier);
}

// The position of the first character the zoom box shows at its left edge, as it is drawn now.
int FirstShownInZoomBox(FORM1 &w)
{
    // Returns the character index under a point 2 pixels inside the left edge, at the vertical
    // centre. A result of 0 means the box is scrolled fully to its start.
    TextBox *box = w.txtZoomFrase;
    box->grab(); // the box works out how far it scrolls when it paints
    const QRect inside = box->contentsRect();
    return box->cursorPositionAt(QPoint(inside.left() + 2, inside.center().y()));
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    // Lesson 1 opens on record 01 with "sa fa". The big box and the lamp show the first character,
    // and the speech label names it.
    void lessonStartAndMovesBetweenSentences()
    {
        SentenceProgram d;
        FORM1 &w = d.openLesson("1");
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(d.focused(), w.txtO);
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("01"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("sa fa"));
        QCOMPARE(w.txtM->Text(), QStringLiteral("s"));
        QCOMPARE(w.SentenceBoxText(), QStringLiteral("sa fa"));
        QCOMPARE(w.txtZoomFrase->Text(), QStringLiteral("sa fa"));
        QVERIFY(w.keyboard->LitLamps().contains(LampOf("s")));
        QCOMPARE(w.lblSpeech->Caption(), DrillProgram::NameOf("s"));

        // Half a sentence, then next: a new sentence, the seconds go on counting.
        d.type(QStringLiteral("sx"));
        // The wrong "x" is refused but still counted, so one error stands while only "s" is
        // accepted.
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("1"));
        // Moving on does not reset the error count or stop the timer. Only the typed text and the
        // accepted-character count return to zero.
        w.cmdAvanti->click();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("02"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("fa la"));
        QCOMPARE(w.txtO->Text(), QString());
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("1"));
        QVERIFY(w.tmrTempo1->Enabled());
        QCOMPARE(d.focused(), w.txtO);
        QVERIFY(!d.loaded("Avviso"));

        // Next onto the empty cell: no sentence, no lamp, the end-of-lesson dialog, no beep.
        const int beeps = d.forms.beepCount();
        w.cmdAvanti->click();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("03"));
        QCOMPARE(w.lblE->Caption(), QString());
        QCOMPARE(w.txtM->Text(), QString());
        QVERIFY(w.keyboard->LitLamps().isEmpty());
        QVERIFY(d.loaded("Avviso"));
        QVERIFY(d.forms.find("Avviso")->isVisible());
        QCOMPARE(d.forms.mousePointer(), 99);
        QCOMPARE(d.forms.beepCount(), beeps);
        // An empty sentence is never finished: the empty box equals it, but gives no result.
        KeyInTypingBox(w, Qt::Key_Shift);
        QVERIFY(!d.loaded("PROSEGUIRE"));
        // Further on nothing moves, and the window stays usable.
        d.forms.Unload(QStringLiteral("Avviso"));
        // Moving again from the empty record leaves the position at 03 and brings Avviso back each
        // time.
        w.cmdAvanti->click();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("03"));
        QVERIFY(d.loaded("Avviso"));
        d.forms.Unload(QStringLiteral("Avviso"));

        w.cmdIndietro->click();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("02"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("fa la"));
        w.cmdPrimo->click();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("01"));
        // On the first record previous and first only beep; the typed text stays.
        d.settle();
        d.type(QStringLiteral("s"));
        w.cmdIndietro->click();
        w.cmdPrimo->click();
        // Each of the two buttons beeps once on the first record. This gives two beeps in all, and
        // the typed "s" is kept.
        QCOMPARE(d.forms.beepCount(), beeps + 2);
        QCOMPARE(w.txtO->Text(), QStringLiteral("s"));
        QCOMPARE(d.forms.mousePointer(), 99);

        // A text that is no lesson keeps the column and goes back to the first record.
        w.cmdAvanti->click();
        // None of these texts is taken as a lesson. After each one the record is 01 again and the
        // sentence is still the first one of lesson 1.
        for (const char *other : {"05", "0", "62", ""}) {
            w.lblLezione->setCaption(QString::fromLatin1(other));
            QCOMPARE(w.lblRecord->Caption(), QStringLiteral("01"));
            QCOMPARE(w.lblE->Caption(), QStringLiteral("sa fa"));
        }
        // A lesson with a sentence in every record: past the last one there is none, and
        // previous comes back to the last.
        w.lblLezione->setCaption(QStringLiteral("61"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("x1"));
        for (int i = 0; i < 3; ++i)
            w.cmdAvanti->click();
        QCOMPARE(w.lblE->Caption(), QString());
        QVERIFY(d.loaded("Avviso"));
        w.cmdIndietro->click();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("03"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("x3"));
    }

    // Walks one sentence through acceptance, refusal, colouring, timing and scoring. It then
    // checks that a second, slower sentence reaches the hit-parade without replacing the best
    // result.
    void aSentenceTypedWholeGivesOneResult()
    {
        SentenceProgram d;
        FORM1 &w = d.openLesson("1");
        HoldTimer(w);
        d.type(QStringLiteral("s"));
        // The first accepted character starts the timer.
        QVERIFY(w.tmrTempo1->Enabled());
        d.type(QStringLiteral("x"));
        // A wrong key plays the error sound, leaves the typed text unchanged and adds one error.
        QCOMPARE(d.lastSound(), QStringLiteral("\\Errore.WAV"));
        QCOMPARE(w.txtO->Text(), QStringLiteral("s"));
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("1"));
        d.type(QStringLiteral("a f"));
        // lblStopGo counts the accepted characters: s, a, space and f make 4. The big box and the
        // zoom box then show the next one, "a".
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("4"));
        QCOMPARE(w.txtM->Text(), QStringLiteral("a"));
        QCOMPARE(w.txtZoomFrase->Text(), QStringLiteral("a"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.SentenceCharColour(i), vb::vbRed);
        QCOMPARE(w.SentenceCharColour(4), vb::vbBlack);
        QVERIFY(!d.loaded("PROSEGUIRE"));
        Tick(w, 4);
        // The timer shows 1 from the first key, so four ticks make 5 seconds.
        QCOMPARE(w.lblTimer->Caption(), QStringLiteral("5"));
        d.type(QStringLiteral("a"));
        d.settle();

        // (5 characters + 1 error) / 5 seconds * 60.
        QVERIFY(!w.tmrTempo1->Enabled());
        QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE"));
        QCOMPARE(d.dialog("lblMedia")->Caption(), QStringLiteral("72"));
        QCOMPARE(d.dialog("lblErrori")->Caption(), QStringLiteral("1"));
        QVERIFY(d.dialog("lblComplimenti")->isVisibleTo(d.forms.find("PROSEGUIRE")));
        QCOMPARE(d.dialog("lblComplimenti")->Caption(),
                 QStringLiteral("Miglior risultato assoluto"));
        QVERIFY(d.dialog("imgBravo")->isVisibleTo(d.forms.find("PROSEGUIRE")));
        QCOMPARE(w.lblOggiMedia->Caption(), QStringLiteral("72"));
        // The first hit-parade row expects position 1, average 72, 1 error, today's date and 1 in
        // the fifth column. Row 2 is still empty, while row 10 still carries its position number.
        const QStringList row{d.grid(1, 0), d.grid(1, 1), d.grid(1, 2), d.grid(1, 3), d.grid(1, 4)};
        QCOMPARE(row, (QStringList{"1", "72", "1", ResultDateText(QDate::currentDate()), "1"}));
        QCOMPARE(d.grid(2, 1), QString());
        QCOMPARE(d.grid(10, 0), QStringLiteral("10"));

        // Later releases in the typing box give no second result.
        KeyInTypingBox(w, Qt::Key_Shift);
        // Neither a Shift nor a Right release after completion adds a second row.
        KeyInTypingBox(w, Qt::Key_Right);
        QCOMPARE(d.grid(2, 1), QString());

        // The next sentence, slower: it enters the hit-parade but beats neither best. The window's
        // own next button leaves the seconds and the errors as they were: (5 + 1) / 14 * 60.
        d.forms.Unload(QStringLiteral("PROSEGUIRE"));
        d.settle();
        // The window's own next button keeps the 5 seconds and the 1 error. Nine more ticks make
        // 14 seconds: (5 + 1) / 14 * 60 is about 25.7, and the expected 25 shows the fraction is
        // dropped.
        w.cmdAvanti->click();
        d.type(QStringLiteral("fa l"));
        Tick(w, 9);
        d.type(QStringLiteral("a"));
        d.settle();
        QCOMPARE(d.dialog("lblMedia")->Caption(), QStringLiteral("25"));
        QCOMPARE(d.dialog("lblComplimenti")->Caption(), QStringLiteral("Entri in Hit-parade!"));
        // The day's best stays 72, and the slower result takes row 2 below it.
        QCOMPARE(w.lblOggiMedia->Caption(), QStringLiteral("72"));
        QCOMPARE(d.grid(1, 1), QStringLiteral("72"));
        QCOMPARE(d.grid(2, 1), QStringLiteral("25"));
    }

    void withoutAPupilTheResultGoesUnpraised()
    {
        // With an empty pupil slot and name, the result is still scored, but the rankings button
        // and the record view are disabled.
        SentenceProgram d{QString(), QString()};
        FORM1 &w = d.openLesson("2");
        QVERIFY(!w.cmdClassifiche->isEnabled());
        QVERIFY(!w.mnuVisualizzaRecord->isEnabled());
        d.type(QStringLiteral("ciao"));
        d.settle();
        QVERIFY(d.loaded("PROSEGUIRE"));
        QVERIFY(!d.dialog("lblComplimenti") ||
                !d.dialog("lblComplimenti")->isVisibleTo(d.forms.find("PROSEGUIRE")));
        // The result still fills the first grid row with the dialog's average, but there is no
        // praise and no day's best.
        QCOMPARE(d.grid(1, 1), d.dialog("lblMedia")->Caption());
        QCOMPARE(w.lblOggiMedia->Caption(), QString());
    }

    // Lesson 28 is completed by typing "ok" and pressing Enter. The typing box shows the Enter as
    // the character ® after "ok".
    void enterAndTheTenthPosition()
    {
        SentenceProgram d;
        d.speech(true);
        FORM1 &w = d.openLesson("28");
        d.type(QStringLiteral("ok"));
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        d.settle();
        QCOMPARE(w.txtO->Text(), QStringLiteral("ok®"));
        QVERIFY(d.loaded("PROSEGUIRE"));

        // A wrong 10th character: refused, and nothing more in that release, not even speech.
        FORM1 &again = d.window();
        d.forms.Unload(QStringLiteral("PROSEGUIRE"));
        // The test sets a longer sentence directly on the window, so that errors at the 10th and
        // 11th positions can be tried.
        again.lblE->setCaption(QStringLiteral("abcdefghijkl"));
        d.settle();
        d.type(QStringLiteral("abcdefghi"));
        // Discards the speech said so far, so the next said() holds only what the wrong key
        // produced.
        d.said();
        d.type(QStringLiteral("X"));
        // The wrong 10th character is refused, and nothing at all is said for that release.
        QCOMPARE(again.txtO->Text(), QStringLiteral("abcdefghi"));
        QVERIFY(d.said().isEmpty());
        // A wrong 11th is followed by the spoken next character.
        d.type(QStringLiteral("j"));
        d.said();
        d.type(QStringLiteral("X"));
        // At the 11th position a wrong key is followed by the name of the next expected character,
        // here "k".
        QVERIFY(Spoke(d.said(), DrillProgram::NameOf("k") + QStringLiteral(".")));
    }

    void spokenCuesAndTheAudioMenus()
    {
        SentenceProgram d;
        // Speech is on from the start, so opening the window announces the window and the sentence
        // to type.
        d.speech(true, true);
        FORM1 &w = d.openLesson("2");
        QVERIFY(
            Spoke(d.said(), QStringLiteral("Marelo; finestra esercizi sulle frasi; scrivi:ciao.")));
        QVERIFY(w.mnuAudioPronCar->isChecked());
        for (QAction *a : {w.mnuAudioPronCar, w.mnuAudioFrase, w.mnuAudioScritto})
            QVERIFY(a->isEnabled());
        d.type(QStringLiteral("c"));
        // After an accepted "c" the next character, "i", is spoken by name.
        QVERIFY(Spoke(d.said(), DrillProgram::NameOf("i") + QStringLiteral(".")));
        // Control reads the sentence to type, and F12 reads what has been typed so far.
        d.key(Qt::Key_Control);
        QVERIFY(Spoke(d.said(), QStringLiteral("Frase da scrivere:ciao.")));
        d.key(Qt::Key_F12);
        QVERIFY(Spoke(d.said(), QStringLiteral("Hai scritto:c.")));
        // The beep option clears the pronunciation: nothing is said for the next character.
        d.key(Qt::Key_F9);
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        w.mnuAudioSegAcu_Click();
        QVERIFY(w.mnuAudioSegAcu->isChecked());
        d.said();
        const int beeps = d.forms.beepCount();
        d.type(QStringLiteral("i"));
        // With the beep option on, one accepted character gives exactly one beep, and the next
        // character is not spoken.
        QCOMPARE(d.forms.beepCount(), beeps + 1);
        QVERIFY(!Spoke(d.said(), DrillProgram::NameOf("a") + QStringLiteral(".")));

        // Clicks on the labels and the sentence box.
        QTest::mouseClick(w.lblLezione, Qt::LeftButton);
        QVERIFY(Spoke(d.said(), QStringLiteral("Etichetta; Lezione corrente:2.")));
        QTest::mouseClick(w.lblRecord, Qt::LeftButton);
        QVERIFY(Spoke(d.said(), QStringLiteral("Etichetta; frase corrente:01.")));
        QCOMPARE(d.focused(), w.txtO);

        // Speech off: the three speech items are disabled at the next activation.
        d.speech(false);
        w.cmdGuida->click();
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("AIUTO"));
        d.forms.Unload(QStringLiteral("AIUTO"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        for (QAction *a : {w.mnuAudioPronCar, w.mnuAudioFrase, w.mnuAudioScritto})
            QVERIFY(!a->isEnabled());
        // The beep item does not depend on speech, so it stays enabled.
        QVERIFY(w.mnuAudioSegAcu->isEnabled());
        QCOMPARE(d.focused(), w.txtO);
    }

    // Each row gives the pupil slot and the four stored values in key order: view, pronunciation,
    // beep and colours. It also gives what the window should show, and what the close should leave
    // stored.
    void perPupilSettingsRoundTrip_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("stored"); // view, proncar, segacu, colori; "" for none
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("pron");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<QString>("colourItem");
        QTest::addColumn<QStringList>("after"); // what the close stores

        QTest::newRow("nothing stored")
            << "3" << QStringList{"", "", "", ""} << "N" << true << false << "mnuColoriPredefiniti"
            << QStringList{"N", "on", "off", "predefiniti"};
        QTest::newRow("all stored")
            << "3" << QStringList{"ZF", "off", "on", "pesca"} << "ZF" << false << true
            << "mnuColoriPesca" << QStringList{"ZF", "off", "on", "pesca"};
        QTest::newRow("both audio options on")
            << "10" << QStringList{"ZC", "on", "on", "nero"} << "ZC" << true << true
            << "mnuColoriNero" << QStringList{"ZC", "on", "on", "nero"};
        // Values are matched case-sensitively, and an unknown view falls back to N. An unknown
        // pronunciation word gives off, not the on that an absent key gives. The close then stores
        // the values actually in use.
        QTest::newRow("words outside the set are ignored")
            << "3" << QStringList{"Z", "ON", "Off", "Predefiniti"} << "N" << false << false
            << "mnuColoriPredefiniti" << QStringList{"N", "off", "off", "predefiniti"};
        // Without a pupil nothing stored is read: the window shows N, no audio option and the
        // default colours. The stored values for slot 3 are left as they were after the close.
        QTest::newRow("no pupil: nothing applied, nothing stored")
            << "" << QStringList{"ZF", "on", "on", "rosa"} << "N" << false << false
            << "mnuColoriPredefiniti" << QStringList{"ZF", "on", "on", "rosa"};
    }
    void perPupilSettingsRoundTrip()
    {
        QFETCH(QString, slot);
        QFETCH(QStringList, stored);
        QFETCH(QString, flag);
        QFETCH(bool, pron);
        QFETCH(bool, beep);
        QFETCH(QString, colourItem);
        QFETCH(QStringList, after);
        SentenceProgram d(slot, slot.isEmpty() ? QString() : QStringLiteral("ANNA"));
        // With no slot the keys still name slot 3, so the last row can check that slot 3's values
        // survive.
        const QString s = slot.isEmpty() ? QStringLiteral("3") : slot;
        const QStringList keys{"T" + s + "lblInterruttore", "T" + s + "proncar", "T" + s + "segacu",
                               "T" + s + "colori"};
        for (int i = 0; i < 4; ++i)
            if (!stored[i].isEmpty())
                d.storeFORM1(keys[i], stored[i]);
        FORM1 &w = d.openLesson("1");
        QCOMPARE(w.lblInterruttore->Caption(), flag);
        QCOMPARE(w.mnuAudioPronCar->isChecked(), pron);
        QCOMPARE(w.mnuAudioSegAcu->isChecked(), beep);
        QVERIFY(w.colourItem(colourItem)->isChecked());
        int checked = 0;
        for (QAction *a : w.colourItems)
            checked += a->isChecked();
        // Exactly one colour item is checked, whichever value was stored.
        QCOMPARE(checked, 1);
        // The stored view is applied with its layout.
        QCOMPARE(w.txtZoomFrase->isVisibleTo(&w), flag == QLatin1String("ZF"));
        QCOMPARE(w.keyboard->KeyboardVisible(), flag == QLatin1String("N"));
        // Escape closes the window, and the close is when the four keys are written.
        d.key(Qt::Key_Escape);
        QVERIFY(!d.loaded("FORM1"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(d.storedFORM1(keys[i]), after[i].isEmpty() ? NoValue : after[i]);
    }

    void views_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QRect>("sentenceBox");
        QTest::addColumn<QRect>("exit");
        QTest::addColumn<double>("points");
        QTest::newRow("F5 normal") << int(Qt::Key_F5) << "N" << vb::TwipsRect(2940, 105, 6525, 960)
                                   << vb::TwipsRect(8505, 1260, 855, 1065) << 18.0;
        QTest::newRow("F6 zoom on the character")
            << int(Qt::Key_F6) << "ZC" << vb::TwipsRect(5700, 100, 3750, 2550)
            << vb::TwipsRect(8300, 3900, 855, 1065) << 18.0;
        QTest::newRow("F7 zoom on the sentence")
            << int(Qt::Key_F7) << "ZF" << vb::TwipsRect(105, 100, 9300, 1600)
            << vb::TwipsRect(4400, 5250, 855, 1065) << 30.0;
    }
    // Each view key restarts the sentence: the typed text goes, the count returns to 0 and the
    // timer stops, showing 1. The error count is kept, and the window takes that view's geometry,
    // fonts and visible parts.
    void views()
    {
        QFETCH(int, key);
        QFETCH(QString, flag);
        QFETCH(QRect, sentenceBox);
        QFETCH(QRect, exit);
        QFETCH(double, points);
        SentenceProgram d;
        FORM1 &w = d.openLesson("1");
        d.type(QStringLiteral("sx"));
        QVERIFY(w.tmrTempo1->Enabled());
        d.key(Qt::Key(key));
        // The sentence starts again; the errors stay.
        QCOMPARE(w.txtO->Text(), QString());
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));
        QCOMPARE(w.txtM->Text(), QStringLiteral("s"));
        QCOMPARE(w.lblTimer->Caption(), QStringLiteral("1"));
        QVERIFY(!w.tmrTempo1->Enabled());
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("1"));
        QCOMPARE(w.lblInterruttore->Caption(), flag);
        QCOMPARE(w.mnuVisualizzaNormale->isChecked(), flag == QLatin1String("N"));
        QCOMPARE(w.mnuVisualizzaZoomCar->isChecked(), flag == QLatin1String("ZC"));
        QCOMPARE(w.mnuVisualizzaZoomFrasi->isChecked(), flag == QLatin1String("ZF"));
        QCOMPARE(w.RichTextBox1->geometry(), sentenceBox);
        QCOMPARE(w.cmdEsci->geometry(), exit);
        const int pixels = vb::Font("Arial", points, true).pixelSize();
        QCOMPARE(w.SentenceCharFont(0).pixelSize(), pixels);
        QVERIFY(w.SentenceCharFont(0).bold());
        QCOMPARE(w.txtM->isVisible(), flag != QLatin1String("ZF"));
        // The big box is drawn at 130 points in the normal view and at 280 points in both zoom
        // views.
        QCOMPARE(w.txtM->font().pixelSize(),
                 vb::Font("Arial", flag == QLatin1String("N") ? 130 : 280, true).pixelSize());
        QCOMPARE(w.txtZoomFrase->isVisible(), flag == QLatin1String("ZF"));
        QCOMPARE(w.keyboard->KeyboardVisible(), flag == QLatin1String("N"));
        QVERIFY(w.cmdGuidaTasti->isVisible());
        // Lamps are lit only in the normal view, where the keyboard is shown.
        if (flag != QLatin1String("N"))
            QVERIFY(w.keyboard->LitLamps().isEmpty());
        // The typing box still takes the keys.
        QCOMPARE(d.focused(), w.txtO);
        d.type(QStringLiteral("s"));
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("1"));
    }

    // The zoom on the sentence shows what is still to type from its first character, after every
    // write of the box: the sentence start, each accepted character, a move to another sentence,
    // whichever way the view was chosen and whatever the colours.
    void theZoomBoxShowsTheRestFromItsStart_data()
    {
        QTest::addColumn<QString>("stored"); // the pupil's stored view
        QTest::addColumn<int>("key");        // then pressed, or 0
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F7") << "N" << int(Qt::Key_F7) << int(Qt::NoModifier);
        QTest::newRow("stored zoom on the sentence") << "ZF" << 0 << int(Qt::NoModifier);
        QTest::newRow("black scheme") << "ZF" << int(Qt::Key_F3) << int(Qt::ShiftModifier);
        QTest::newRow("white scheme") << "ZF" << int(Qt::Key_F4) << int(Qt::ShiftModifier);
    }
    void theZoomBoxShowsTheRestFromItsStart()
    {
        QFETCH(QString, stored);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Lesson 2 here is the test's own table, column F2. Its sentences are chosen long enough
        // not to fit in the zoom box.
        SentenceProgram d(QStringLiteral("3"), QStringLiteral("ANNA"), false);
        QVERIFY(WriteSentenceTable(
            d.file(), {"F2"},
            {{"01", {{"F2", "gas alla gala"}}}, {"02", {{"F2", "lasagna salata"}}}}));
        d.storeFORM1(QStringLiteral("T3lblInterruttore"), stored);
        FORM1 &w = d.openLesson("2");
        // A key of 0 means the stored view alone must give the zoom on the sentence. Otherwise the
        // key, with its modifiers, sets the view or the colour scheme after opening.
        if (key)
            d.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(w.txtZoomFrase->isVisible());
        QCOMPARE(d.focused(), w.txtO);
        // The whole sentence does not fit: the box must not show its end.
        QVERIFY(w.txtZoomFrase->fontMetrics().horizontalAdvance(w.lblE->Caption()) >
                w.txtZoomFrase->width());
        QCOMPARE(FirstShownInZoomBox(w), 0);
        const QString typed = QStringLiteral("gas alla");
        for (qsizetype i = 0; i < typed.size(); ++i) {
            d.type(typed[i]);
            QCOMPARE(w.lblStopGo->Caption(), QString::number(i + 1));
            // After i + 1 accepted characters the zoom box holds the rest of the sentence from
            // that point, still shown from its first character.
            QCOMPARE(w.txtZoomFrase->Text(), w.lblE->Caption().mid(i + 1));
            QCOMPARE(FirstShownInZoomBox(w), 0);
        }
        w.cmdAvanti->click();
        d.settle();
        QCOMPARE(w.txtZoomFrase->Text(), QStringLiteral("lasagna salata"));
        QCOMPARE(FirstShownInZoomBox(w), 0);
        // Tab from the typing box around to the zoom box leaves it at its start too.
        w.txtZoomFrase->setFocus(Qt::TabFocusReason);
        QCOMPARE(FirstShownInZoomBox(w), 0);
    }

    void colourSchemesPaintTheirTargets()
    {
        SentenceProgram d;
        FORM1 &w = d.openLesson("1");
        // The geometry is saved before the colour change so the test can check that a scheme
        // changes colours only.
        const QRect before = w.txtM->geometry();
        d.key(Qt::Key_F9, Qt::ShiftModifier); // "Pesca"
        QVERIFY(w.colourItem("mnuColoriPesca")->isChecked());
        QVERIFY(!w.colourItem("mnuColoriPredefiniti")->isChecked());
        QCOMPARE(w.BackColor(), 0x00C0E0FFu);
        QCOMPARE(w.txtM->BackColor(), 0x0000FFFFu);
        QCOMPARE(w.txtM->ForeColor(), 0x00000000u);
        QCOMPARE(w.lblLezione->BackColor(), 0x00FFFFFFu);
        QCOMPARE(w.shpPannello->fillColor, 0x00C0E0FFu);
        QCOMPARE(w.keyboard->shpTastiera->fillColor, 0x00C0E0FFu);
        // The hidden zoom box takes the colours too.
        QCOMPARE(w.txtZoomFrase->BackColor(), 0x00C0E0FFu);
        QCOMPARE(w.txtM->geometry(), before);
        d.key(Qt::Key_F2, Qt::ShiftModifier); // "Grigio": the big box follows the desktop
        QCOMPARE(w.txtM->BackColor(), 0x8000000Fu);
        d.key(Qt::Key_Escape);
        // The close stores "standard" for the grey scheme chosen last, under the default slot 3.
        QCOMPARE(d.storedFORM1("T3colori"), QStringLiteral("standard"));
    }

    void keysOnTheButtonsGoBackToTheTypingBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("a letter on help") << "cmdGuida" << int(Qt::Key_A) << "a";
        QTest::newRow("Esc on exit") << "cmdEsci" << int(Qt::Key_Escape) << "\x1b";
        QTest::newRow("Space on next") << "cmdAvanti" << int(Qt::Key_Space) << " ";
    }
    // A key typed while a button has the focus sends the focus back to the typing box, without
    // acting on that button. So a letter does not open help, Esc does not close the window and
    // Space does not move on.
    void keysOnTheButtonsGoBackToTheTypingBox()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, text);
        SentenceProgram d;
        d.speech(true);
        d.controlNamesSpoken(true);
        FORM1 &w = d.openLesson("1");
        auto *b = w.findChild<CommandButton *>(button);
        b->setFocus();
        d.settle();
        // A focused button shows its own outline shape: cmdGuida shows shpContorno3, cmdEsci shows
        // shpContorno4 and cmdAvanti shows shpContorno7.
        QVERIFY(w.findChild<Shape *>(button == "cmdGuida"  ? "shpContorno3"
                                     : button == "cmdEsci" ? "shpContorno4"
                                                           : "shpContorno7")
                    ->isVisible());
        d.key(Qt::Key(key), Qt::NoModifier, text);
        QVERIFY(d.loaded("FORM1"));
        QCOMPARE(d.focused(), w.txtO);
        QCOMPARE(w.txtO->Text(), QString());
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("01"));
        QVERIFY(!w.tmrTempo1->Enabled());
        // Enter presses the button.
        w.cmdAvanti->setFocus();
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("02"));
    }

    void commandsOpenTheirWindowsAbove_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F1 help") << int(Qt::Key_F1) << "AIUTO";
        QTest::newRow("F2 manual") << int(Qt::Key_F2) << "GUIDA";
        QTest::newRow("F3 key-finger") << int(Qt::Key_F3) << "TASTIERA";
        QTest::newRow("F8 hit-parade") << int(Qt::Key_F8) << "STATISTICHE";
    }
    // Each function key opens its window above FORM1 while FORM1 stays visible, and the text
    // already typed is kept.
    void commandsOpenTheirWindowsAbove()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        SentenceProgram d;
        FORM1 &w = d.openLesson("1");
        d.type(QStringLiteral("s"));
        d.key(Qt::Key(key));
        QCOMPARE(d.forms.mousePointer(), 11);
        QVERIFY(d.forms.find(window) && d.forms.find(window)->isVisible());
        // The window itself, not a stand-in.
        QVERIFY(!qobject_cast<BareForm *>(d.forms.find(window)));
        d.settle();
        QCOMPARE(d.active(), window);
        QVERIFY(w.isVisible());
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("1"));
        if (window == QLatin1String("AIUTO")) {
            // The help text has eight paragraphs separated by CR LF, the last one naming the
            // key-finger window, and the help window's lbl2 names this exercise.
            const QStringList paragraphs = FORM1::HelpTopicText().split(QStringLiteral("\r\n"));
            QCOMPARE(paragraphs.size(), 8);
            QVERIFY(paragraphs.last().endsWith(QStringLiteral("\"Finestra Tasto = dito\".")));
            QVERIFY(d.forms.find(window)->findChild<Label *>("lbl2"));
            QCOMPARE(d.forms.find(window)->findChild<Label *>("lbl2")->Caption(),
                     QStringLiteral("ESERCIZI SULLE FRASI"));
        }
        // Coming back puts the focus into the typing box, the sentence as it was.
        d.forms.find(window)->setVisible(false);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(d.focused(), w.txtO);
        QCOMPARE(w.txtO->Text(), QStringLiteral("s"));
    }

    void theMouseBringsTheFocusBackToTheTypingBox()
    {
        SentenceProgram d;
        // Even with mixed navigation, no control keeps the focus through the mouse.
        d.speech(false, false); // mixed navigation: still no control takes the focus by the mouse
        FORM1 &w = d.openLesson("1");
        w.cmdEsci->setFocus();
        // Moving over the big box or a button brings the focus back to the typing box, even from a
        // focused button.
        MouseMoveOver(w.txtM, QPoint(10, 10));
        QCOMPARE(d.focused(), w.txtO);
        MouseMoveOver(w.cmdGuida, QPoint(5, 5));
        QCOMPARE(d.focused(), w.txtO);
        w.cmdGuida->setFocus();
        // Pressing in the sentence box's viewport returns the focus at once, before the release.
        QTest::mousePress(w.RichTextBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(d.focused(), w.txtO);
        QTest::mouseRelease(w.RichTextBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        w.cmdGuida->setFocus();
        // Moving over the window's client area does the same.
        MouseMoveOver(w.client());
        QCOMPARE(d.focused(), w.txtO);
    }

    // Switching from the character window to sentences unloads FORM2 and opens FORM1 on the same
    // lesson. The pupil's stored ZF view is applied there.
    void fromCharactersToSentencesTheViewStaysThePupils()
    {
        SentenceProgram d;
        d.storeFORM1("T3lblInterruttore", "ZF");
        d.open("1");
        d.summary().SwitchToSentences();
        d.settle();
        QVERIFY(!d.loaded("FORM2"));
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        FORM1 &w = d.window();
        QCOMPARE(w.lblLezione->Caption(), QStringLiteral("1"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("sa fa"));
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("ZF"));
        QVERIFY(w.txtZoomFrase->isVisible());
        QVERIFY(!w.keyboard->KeyboardVisible());
        QCOMPARE(d.focused(), w.txtO);
    }

    void aTableThatCannotBeReadLeavesTheProgramGoing_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("no file") << false;
        QTest::newRow("no column for the lesson") << true;
    }
    // A missing file, or a table without the lesson's column, makes the window show a warning
    // naming the file. After OK, FORM1 is unloaded and CORVINALE is the active window again.
    void aTableThatCannotBeReadLeavesTheProgramGoing()
    {
        QFETCH(bool, file);
        SentenceProgram d(QStringLiteral("3"), QStringLiteral("ANNA"), false);
        if (file)
            QVERIFY(WriteSentenceTable(d.file(), {"F1"}, {{"01", {{"F1", "sa"}}}}));
        d.forms.get<CORVINALE>().Show();
        d.settle();
        MessageBoxAnswer box;
        // The answer is armed before Show because the box appears while the window is being shown.
        box.arm(QStringLiteral("OK"));
        FORM1 &w = d.window();
        w.lblLezione->setCaption(QStringLiteral("7"));
        // Setting the lesson already leaves the sentence empty before the window is shown.
        QCOMPARE(w.lblE->Caption(), QString());
        w.Show();
        d.settle();
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
        QVERIFY(box.text.contains(d.file()));
        d.settle();
        QVERIFY(!d.loaded("FORM1"));
        QCOMPARE(d.active(), QStringLiteral("CORVINALE"));
        QCOMPARE(d.forms.mousePointer(), 99);
    }

    // With speech on, the box is said as it opens, through the program's one way of speaking.
    void aTableThatCannotBeReadIsSaid()
    {
        // No table is written here, so showing the window for lesson 7 raises the warning.
        SentenceProgram d(QStringLiteral("3"), QStringLiteral("ANNA"), false);
        d.speech(true);
        d.forms.get<CORVINALE>().Show();
        d.settle();
        SpokenBoxWatcher told(*d.engine);
        FORM1 &w = d.window();
        w.lblLezione->setCaption(QStringLiteral("7"));
        // Discards earlier speech, so the check below sees only what was sent for the box.
        d.said();
        w.Show();
        // The box is watched until one is seen, for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 10000);
        const QString text = FORM1::UnavailableMessage(d.file());
        QCOMPARE(told.boxes[0].seen.text, text);
        // The box text is spoken once, in its spoken form followed by two periods.
        QCOMPARE(told.boxes[0].said, QStringList{vb::SpokenText(text) + ".."});
        const QStringList sent = d.said();
        const QStringList said =
            QStringList{"[stop qrx]"} + VoiceCommands(8, 5, 6) + LongTextCommands();
        QVERIFY(sent.size() >= said.size());
        QCOMPARE(sent.mid(0, said.size()), said);
        d.settle();
        QVERIFY(!d.loaded("FORM1"));
    }

    void withoutAPupilTheWindowLoadsHiddenAtStart()
    {
        // Without a pupil, FORM1 loads at start without being shown. It raises no message box, and
        // its sentence is empty.
        SentenceProgram d(QString(), QString(), false);
        BoxWatcher boxes;
        // The hit-parade is disabled before settle(), so FORM1 can be examined on its own at
        // start.
        DisableHitParade(d.forms);
        d.settle();
        QVERIFY(d.loaded("FORM1"));
        FORM1 &w = d.window();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.cmdClassifiche->isEnabled());
        QVERIFY(!w.mnuVisualizzaRecord->isEnabled());
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(w.lblE->Caption(), QString());
    }
};

MARELO_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
