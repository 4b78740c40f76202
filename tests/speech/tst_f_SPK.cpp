// The speech settings window on a real window, with a real socket peer in the engine's place:
// the stored switches and how the readers see them, starting and ending the engine, switching
// speech on and off, the two switches and the sliders, and the window's navigation texts.
#include "EnginePeer.h"
#include "SpeechTestSupport.h"
#include "app/CORVINALE.h"
#include "app/Switches.h"
#include "app/f_SPK.h"
#include "pupils/SFONDO8X6.h"
#include "speech/Speech.h"

#include <QFile>
#include <QMouseEvent>
#include <memory>

namespace {

// Settings section under which the window's three switches are stored and read back; store() and
// stored() both go through it.
const QString Section = QStringLiteral("f_SPK");

// A program with a peer standing in for the engine (unless told otherwise). The program folder
// holds no engine program, so an engine can only be reached when the peer runs.
struct Program {
    TestRuntimeFolder runtime;
    QTemporaryDir programFolder;
    // Left null when the Program is built without a peer; said() then answers with an empty list,
    // and nothing can answer the engine's socket.
    std::unique_ptr<EnginePeer> peer;
    // Built from programFolder's path, so it must stay declared after programFolder: members are
    // constructed in declaration order, and moving it up would read a folder not yet made.
    TestProgram program{programFolder.path()};
    BoxWatcher boxes;
    // Bound to the object program owns, so it must stay declared after program.
    Forms &forms = *program.forms;

    explicit Program(bool withPeer = true)
    {
        // Without the peer, every start of the engine fails, which the failed-start tests rely on
        // to get their warning box.
        if (withPeer)
            peer = std::make_unique<EnginePeer>();
    }
    void store(const QString &key, const QString &value)
    {
        // Writes before the window is loaded, so the window's first load is what reads these
        // values.
        program.settings->SaveSetting(Section, key, value);
    }
    QString stored(const QString &key) const { return program.stored(Section, key, "<none>"); }
    f_SPK &spk() { return forms.get<f_SPK>(); }
    // Settles after Show so that what the activation does (focus, announcement, sounds) has
    // happened before the test looks.
    f_SPK &shown()
    {
        f_SPK &w = spk();
        w.Show();
        program.settle();
        return w;
    }
    // Tests call it once with the result thrown away, to drop what earlier steps said, so that the
    // next call holds only what the step under test sent.
    QStringList said() { return peer ? peer->take() : QStringList(); }
    // Looks at the orders given to the SFONDO8X6 window's MMControl1; for "Avvio.WAV" it looks for
    // "FileName=<program folder>/Avvio.WAV" exactly.
    bool played(const QString &file)
    {
        return forms.get<SFONDO8X6>().MMControl1->orders().contains(
            "FileName=" + programFolder.path() + "/" + file);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // With nothing focused, the key goes to the settings window itself, so window-level keys
        // such as Esc still arrive.
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : &spk();
        QTest::keyClick(to, key, modifiers);
    }
};

} // namespace

class TestSpeechSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    // Only the exact words "ON", "verde" and "grigio" change a switch; any other stored word
    // leaves the switch as designed, and unloading then writes back that design state.
    void storedSwitchesAreAppliedAndStoredBack_data()
    {
        QTest::addColumn<QStringList>("stored"); // Command1, cmdFinestra, cmdEtichette; "" absent
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QStringList>("storedBack");
        // With nothing stored: speech off, mixed navigation, control names spoken, written back as
        // OFF, grigio, verde.
        QTest::newRow("nothing stored") << QStringList{"", "", ""} << false << false << true
                                        << QStringList{"OFF", "grigio", "verde"};
        QTest::newRow("speech on, keyboard only, names silent")
            << QStringList{"ON", "verde", "grigio"} << true << true << false
            << QStringList{"ON", "verde", "grigio"};
        QTest::newRow("the defaults written out")
            << QStringList{"OFF", "grigio", "verde"} << false << false << true
            << QStringList{"OFF", "grigio", "verde"};
        QTest::newRow("wrong case keeps the design state")
            << QStringList{"on", "Verde", "GRIGIO"} << false << false << true
            << QStringList{"OFF", "grigio", "verde"};
        QTest::newRow("unknown words keep the design state")
            << QStringList{"1", "green", "no"} << false << false << true
            << QStringList{"OFF", "grigio", "verde"};
    }
    void storedSwitchesAreAppliedAndStoredBack()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, names);
        QFETCH(QStringList, storedBack);
        Program p;
        const QStringList keys{"Command1", "cmdFinestra", "cmdEtichette"};
        // An empty entry means the key is never written, which is different from storing the
        // design values (the third row).
        for (int i = 0; i < 3; ++i)
            if (!stored[i].isEmpty())
                p.store(keys[i], stored[i]);

        // The first reading loads the window, which applies what was stored.
        QVERIFY(!p.forms.isLoaded("f_SPK"));
        // With speech stored ON, this first reading also starts the engine and sends the slider
        // values, checked further down.
        QCOMPARE(SpeechOn(p.forms), speech);
        QVERIFY(p.forms.isLoaded("f_SPK"));
        QCOMPARE(KeyboardOnlyNavigation(p.forms), keyboardOnly);
        QCOMPARE(MixedNavigation(p.forms), !keyboardOnly);
        QCOMPARE(ControlNamesSpoken(p.forms), names);
        f_SPK &w = p.spk();
        QCOMPARE(w.cmdFinestra->Caption(), keyboardOnly ? QString("T") : QString("M"));
        QCOMPARE(w.Command2->isEnabled(), speech);
        QCOMPARE(w.lblSpegni->Caption(), speech ? QString("1") : QString());
        // The sliders always start at 8, 5 and 6, since nothing stored sets them; these are the
        // values VoiceCommands(8, 5, 6) carries.
        QCOMPARE(w.Slider1->value(), 8);
        QCOMPARE(w.Slider2->value(), 5);
        QCOMPARE(w.Slider3->value(), 6);
        QCOMPARE(p.said(), speech ? VoiceCommands(8, 5, 6) : QStringList());

        // Unloading writes each switch back as the window now holds it, which turns wrong-case or
        // unknown words into the design values.
        p.forms.Unload("f_SPK");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p.stored(keys[i]), storedBack[i]);
        // The engine is ended only when this window started it.
        QCOMPARE(p.said(), speech ? QStringList{"[down qrx]"} : QStringList());
        // No warning box, since the peer answered every command.
        QVERIFY(p.boxes.boxes.isEmpty());
    }

    // The navigation switch is read from its colour: a colour that is neither green nor grey makes
    // both readings false, and unloading then writes nothing over the stored word.
    void aColourOutsideTheTwoGivesNeitherReadingAndIsNotStored()
    {
        Program p;
        p.store("cmdFinestra", "verde");
        f_SPK &w = p.spk();
        // Set after loading, so it overrides the green that "verde" gave at load.
        w.cmdFinestra->setBackColor(vb::vbYellow);
        QVERIFY(!KeyboardOnlyNavigation(p.forms));
        QVERIFY(!MixedNavigation(p.forms));
        p.forms.Unload("f_SPK");
        QCOMPARE(p.stored("cmdFinestra"), QString("verde"));
    }

    void aFailedStartAtLoadStillAppliesTheNavigationSwitches()
    {
        // No peer, so starting the engine at load fails.
        Program p(false);
        p.store("Command1", "ON");
        p.store("cmdFinestra", "verde");
        p.store("cmdEtichette", "grigio");
        f_SPK &w = p.spk();
        // Exactly one box, with the program folder's qrx path in its text.
        QCOMPARE(p.boxes.boxes.size(), 1);
        QCOMPARE(p.boxes.boxes.first().title, QString("ATTENZIONE!"));
        QCOMPARE(p.boxes.boxes.first().text, StartFailureText(p.programFolder.path() + "/qrx"));
        QVERIFY(!SpeechOn(p.forms));
        QVERIFY(!w.Command2->isEnabled());
        QVERIFY(w.lblSpegni->Caption().isEmpty());
        // The failed start does not stop the navigation and names switches from being applied.
        QVERIFY(KeyboardOnlyNavigation(p.forms));
        QCOMPARE(w.cmdFinestra->Caption(), QString("T"));
        QVERIFY(!ControlNamesSpoken(p.forms));
        p.forms.Unload("f_SPK");
        // Speech is written back as OFF, because it ended up off even though ON was stored.
        QCOMPARE(p.stored("Command1"), QString("OFF"));
        QCOMPARE(p.stored("cmdFinestra"), QString("verde"));
        QCOMPARE(p.stored("cmdEtichette"), QString("grigio"));
    }

    void switchingSpeechOnOffAndOnAgainUsesOneEngine()
    {
        Program p;
        // The INI file is looked for in WindowsDirectory; it does not exist before the first
        // enabling.
        const QString ini = WindowsDirectory() + "QRX.INI";
        QVERIFY(!QFile::exists(ini));
        f_SPK &w = p.shown();
        w.Command1->setFocus();
        // Drops what loading and showing sent, so the space key's commands are checked alone.
        p.said();
        // Checked again after enabling, to show the enabling leaves the pointer at 99.
        p.forms.setMousePointer(99);

        // Space on the focused Command1 switches speech on.
        p.key(Qt::Key_Space);
        QVERIFY(SpeechOn(p.forms));
        // The first enabling creates the INI file.
        QVERIFY(QFile::exists(ini));
        QVERIFY(p.played("Avvio.WAV"));
        QCOMPARE(w.lblSpegni->Caption(), QString("1"));
        QVERIFY(w.lblOn->isVisible() && !w.lblOff->isVisible());
        QVERIFY(w.Command3->isEnabled());
        QCOMPARE(w.Command3->BackColor(), vb::vbGreen);
        QCOMPARE(p.forms.mousePointer(), 99);
        // The voice values, then the focus passes from the disabled button to Command2.
        QCOMPARE(p.said(),
                 VoiceCommands(8, 5, 6) + SaidShort("Pulsante Disattiva la sintesi vocale."));
        // Command1 is disabled while speech is on, so the focus passes to Command2, whose
        // description is spoken after the voice values.
        QCOMPARE(QApplication::focusWidget(), w.Command2);

        p.key(Qt::Key_Space);
        QVERIFY(!SpeechOn(p.forms));
        // Switching off sends a stop only, never a down, so the same engine is used again on the
        // next enabling.
        QCOMPARE(p.said(), QStringList{"[stop qrx]"});
        QVERIFY(!w.Command3->isEnabled());
        QCOMPARE(w.Command3->BackColor(), vb::vbGrey);
        QVERIFY(!w.lblOn->isVisible() && w.lblOff->isVisible());
        // lblSpegni keeps "1" after switching off, and the single down checked at the end comes
        // only at unload.
        QCOMPARE(w.lblSpegni->Caption(), QString("1"));

        // The INI file is there now, and is left as it is.
        QFile f(ini);
        // Overwritten with a marker, to prove that the second enabling does not write the INI file
        // again.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
        f.close();
        w.Command1->click();
        QVERIFY(SpeechOn(p.forms));
        // Enabling again sends the voice values once more, and no warning box appears, because the
        // engine is still running.
        QCOMPARE(p.said(), VoiceCommands(8, 5, 6));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kept"));
        QVERIFY(p.boxes.boxes.isEmpty());

        p.forms.Unload("f_SPK");
        // One down in everything the peer received: one engine was started and ended across off
        // and on.
        QCOMPARE(p.peer->commands().count("[down qrx]"), 1);
    }

    void aFailedStartOnEnablingLeavesSpeechOff()
    {
        // No peer, so the start on enabling fails.
        Program p(false);
        f_SPK &w = p.shown();
        w.Command1->click();
        QCOMPARE(p.boxes.boxes.size(), 1);
        QCOMPARE(p.boxes.boxes.first().title, QString("ATTENZIONE!"));
        QVERIFY(!SpeechOn(p.forms));
        QVERIFY(w.lblSpegni->Caption().isEmpty());
        QVERIFY(!p.played("Avvio.WAV"));
        // The pointer is 99 at the end even though this test never set it, so the failed path sets
        // the pointer too.
        QCOMPARE(p.forms.mousePointer(), 99);
    }

    // Shows that a slider's move is sent lazily, with the next spoken text, and not when the
    // slider moves.
    void movedSlidersAreCarriedByTheNextSpokenText()
    {
        Program p;
        p.store("Command1", "ON");
        p.store("cmdEtichette", "grigio");
        f_SPK &w = p.shown();
        w.Slider1->setFocus();
        p.said();
        // Right raises Slider1 from 8 to 9; the label shows 9, but nothing goes to the engine.
        p.key(Qt::Key_Right);
        QCOMPARE(w.lblVolu->Caption(), QString("9"));
        QVERIFY(p.said().isEmpty());
        // The test phrase goes out with the values last sent.
        w.Command3->click();
        QCOMPARE(p.said(), ShortTextCommands("Stai provando la regolazione del volume, dei toni e "
                                             "della velocità di pronuncia."));
        // Control repeats the active control's description; it goes out with volume 9 and the
        // other values unchanged (9, 5, 6), so the moved value travels with it.
        p.key(Qt::Key_Control);
        QCOMPARE(p.said(), SaidShort("Comando attivo:Regola il volume.", 9, 5, 6));
    }

    void theTwoSwitchesToggle()
    {
        Program p;
        p.store("Command1", "ON");
        p.store("cmdEtichette", "grigio");
        f_SPK &w = p.shown();
        p.said();
        // Checked unchanged at 99 after all four clicks.
        p.forms.setMousePointer(99);

        w.cmdFinestra->click();
        QCOMPARE(w.cmdFinestra->BackColor(), vb::vbGreen);
        QCOMPARE(w.cmdFinestra->Caption(), QString("T"));
        QCOMPARE(w.lblOpzioni->Caption(), QString("Navigazione solo con tastiera"));
        // Starting from mixed, since nothing was stored for cmdFinestra, one click makes
        // navigation keyboard-only and turns the switch green.
        QVERIFY(KeyboardOnlyNavigation(p.forms));
        // Spoken although control names are not.
        QCOMPARE(p.said(), SaidShort("Pulsante interruttore: navigazione solo con tastiera."));
        w.cmdFinestra->click();
        QCOMPARE(w.cmdFinestra->BackColor(), vb::vbGrey);
        QCOMPARE(w.cmdFinestra->Caption(), QString("M"));
        QCOMPARE(w.lblOpzioni->Caption(), QString("Navigazione Mista, mouse/tastiera"));
        QCOMPARE(p.said(), SaidShort("Pulsante interruttore: navigazione Mista, maus e tastiera."));

        // Names start silent here (stored grigio), so this click turns them on and its text is
        // spoken.
        w.cmdEtichette->click();
        QVERIFY(ControlNamesSpoken(p.forms));
        QCOMPARE(p.said(), SaidShort("Pronuncia le etichette."));
        w.cmdEtichette->click();
        QVERIFY(!ControlNamesSpoken(p.forms));
        QCOMPARE(w.lblOpzioni->Caption(), QString("Non pronuncia le etichette"));
        QCOMPARE(p.said(), SaidShort("Non pronuncia le etichette."));
        QCOMPARE(p.forms.mousePointer(), 99);

        // With speech off they toggle in silence.
        w.Command2->click();
        p.said();
        w.cmdFinestra->click();
        w.cmdEtichette->click();
        QVERIFY(KeyboardOnlyNavigation(p.forms));
        QVERIFY(ControlNamesSpoken(p.forms));
        // Even in silence, lblOpzioni takes the text of the switch toggled last.
        QCOMPARE(w.lblOpzioni->Caption(), QString("Pronuncia le etichette"));
        QVERIFY(p.said().isEmpty());
    }

    // keepsLine tells whether lblOpzioni keeps the control's line after the focus leaves; only
    // cmdFinestra, cmdEtichette and cmdGuida keep it.
    void focusShowsTheFrameDescribesAndSpeaks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<bool>("keepsLine");
        QTest::newRow("Command2") << "Command2"
                                  << "shpContorno3"
                                  << "Disattiva la sintesi vocale"
                                  << "Pulsante Disattiva la sintesi vocale." << false;
        QTest::newRow("Slider1") << "Slider1"
                                 << "shpContorno5"
                                 << "Regola il volume"
                                 << "Slàiderr:Regola il volume." << false;
        QTest::newRow("Slider2") << "Slider2"
                                 << "shpContorno6"
                                 << "Regola i toni"
                                 << "Slàiderr:Regola i toni." << false;
        QTest::newRow("Slider3") << "Slider3"
                                 << "shpContorno7"
                                 << "Regola la velocità"
                                 << "Slàiderr:Regola la velocità." << false;
        QTest::newRow("Command3") << "Command3"
                                  << "shpContorno1"
                                  << "Ascolta il testo di prova"
                                  << "Pulsante Ascolta il testo di prova." << false;
        QTest::newRow("cmdFinestra")
            << "cmdFinestra"
            << "shpContorno9"
            << "Navigazione Mista, mouse/tastiera"
            << "Pulsante interruttore: navigazione Mista, maus e tastiera." << true;
        QTest::newRow("cmdEtichette") << "cmdEtichette"
                                      << "shpContorno10"
                                      << "Pronuncia le etichette"
                                      << "Pulsante interruttore:Pronuncia le etichette." << true;
        QTest::newRow("cmdGuida") << "cmdGuida"
                                  << "shpContorno8"
                                  << "Aiuto!"
                                  << "Pulsante Aiuto!." << true;
        QTest::newRow("Command4") << "Command4"
                                  << "shpContorno4"
                                  << "Esci"
                                  << "Pulsante Esci." << false;
    }
    void focusShowsTheFrameDescribesAndSpeaks()
    {
        QFETCH(QString, control);
        QFETCH(QString, frame);
        QFETCH(QString, line);
        QFETCH(QString, spoken);
        QFETCH(bool, keepsLine);
        Program p;
        p.store("Command1", "ON");
        f_SPK &w = p.shown();
        auto *c = w.findChild<QWidget *>(control);
        auto *f = w.findChild<QWidget *>(frame);
        QVERIFY(c && f);
        // Cleared first, so that the line checked after the focus comes must have been written by
        // the focus.
        w.lblOpzioni->setCaption("");
        // The focus is taken away and the speech dropped, so that setFocus below is a real gain of
        // focus with its own speech.
        c->clearFocus();
        p.said();

        c->setFocus();
        QVERIFY(f->isVisible());
        QCOMPARE(w.lblOpzioni->Caption(), line);
        QCOMPARE(p.said(), SaidShort(spoken));
        c->clearFocus();
        QVERIFY(!f->isVisible());
        QCOMPARE(w.lblOpzioni->Caption(), keepsLine ? line : QString());

        // Control names off: the line is written, nothing is said.
        w.cmdEtichette->setBackColor(vb::vbGrey);
        c->setFocus();
        QVERIFY(f->isVisible());
        QVERIFY(p.said().isEmpty());
    }

    // Value labels speak only with control names on; each of the other labels speaks whatever the
    // names switch says.
    void labelClicksSpeak_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("spoken"); // empty: nothing
        QTest::newRow("Label2") << "Label2" << false
                                << "Etichetta: a destra trovi il potenzioometro del volume.";
        QTest::newRow("Label3") << "Label3" << false
                                << "Etichetta: a destra trovi il potenzioometro dei toni.";
        QTest::newRow("Label4") << "Label4" << false
                                << "Etichetta: a destra trovi il potenzioometro della velocità.";
        QTest::newRow("lblOn") << "lblOn" << false << "Etichetta: sintesi abilitata.";
        QTest::newRow("lblOpzioni")
            << "lblOpzioni" << false << "Etichetta di descrizione dei comandi.";
        QTest::newRow("lblPersonalizza")
            << "lblPersonalizza" << false << "Etichetta: personalizza e prova la sintesi vocale.";
        QTest::newRow("lblVolu silent without names") << "lblVolu" << false << "";
        // The label's text ends with the slider's value, here Slider1's starting 8.
        QTest::newRow("lblVolu") << "lblVolu" << true << "Etichetta dello slaaider volume:8.";
        QTest::newRow("lblTono") << "lblTono" << true << "Etichetta dello slaaider tono:5.";
        QTest::newRow("lblVelo") << "lblVelo" << true << "Etichetta dello slaaider velocità:6.";
    }
    void labelClicksSpeak()
    {
        QFETCH(QString, label);
        QFETCH(bool, names);
        QFETCH(QString, spoken);
        Program p;
        p.store("Command1", "ON");
        // verde turns control names on, grigio turns them off.
        p.store("cmdEtichette", names ? "verde" : "grigio");
        f_SPK &w = p.shown();
        p.said();
        auto *l = w.findChild<QWidget *>(label);
        QVERIFY(l && l->isVisible());
        // Only the label's own text is expected; a click that also reached the window would add
        // the window's announcement.
        QTest::mouseClick(l, Qt::LeftButton);
        // The label alone speaks: the click is not the window's too.
        QCOMPARE(p.said(), spoken.isEmpty() ? QStringList() : SaidShort(spoken));
    }

    void aClickOnTheWindowAnnouncesIt()
    {
        Program p;
        p.store("Command1", "ON");
        p.store("cmdEtichette", "grigio");
        f_SPK &w = p.shown();
        p.said();
        // Inside the window's painted border, away from every control.
        QTest::mouseClick(&w, Qt::LeftButton, {}, vb::TwipsRect(300, 3500, 1, 1).topLeft());
        QCOMPARE(p.said(), SaidShort("Marelo; finestra sintesi vocale."));
        // With speech off, the same click says nothing.
        w.Command2->click();
        p.said();
        QTest::mouseClick(&w, Qt::LeftButton, {}, vb::TwipsRect(300, 3500, 1, 1).topLeft());
        QVERIFY(p.said().isEmpty());
    }

    // The rows follow one rule: the window is announced only with speech on and keyboard-only
    // navigation; otherwise Avviso2.WAV is played, but only when the sound signals menu item is
    // checked.
    void activationAnnouncesOrPlaysThenShowsTheState_data()
    {
        QTest::addColumn<QString>("speech");
        QTest::addColumn<QString>("navigation");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("sound");
        QTest::newRow("keyboard only, speech on") << "ON"
                                                  << "verde" << true << true << false;
        QTest::newRow("mixed, speech on") << "ON"
                                          << "grigio" << true << false << true;
        QTest::newRow("keyboard only, speech off") << "OFF"
                                                   << "verde" << true << false << true;
        QTest::newRow("sound signals off") << "OFF"
                                           << "grigio" << false << false << false;
    }
    void activationAnnouncesOrPlaysThenShowsTheState()
    {
        QFETCH(QString, speech);
        QFETCH(QString, navigation);
        QFETCH(bool, soundSignals);
        QFETCH(bool, announced);
        QFETCH(bool, sound);
        Program p;
        p.store("Command1", speech);
        p.store("cmdFinestra", navigation);
        p.store("cmdEtichette", "grigio");
        // The CORVINALE menu item decides whether Avviso2.WAV may be played.
        p.forms.get<CORVINALE>().mnuAudioSegAcu->setChecked(soundSignals);
        // Loaded before the pointer is set and before showing, so the load's speech is dropped and
        // only the activation is checked.
        f_SPK &w = p.spk();
        p.said();
        // A pointer other than 99, so the check at the end shows that activation sets 99 and does
        // not just leave it.
        p.forms.setMousePointer(11);
        w.Show();
        p.program.settle();
        // The announcement carries whatever lblOpzioni reads once the window is active.
        QCOMPARE(p.said(), announced
                               ? SaidShort("Marelo; finestra sintesi vocale; comando attivo:" +
                                           w.lblOpzioni->Caption() + ".")
                               : QStringList());
        QCOMPARE(p.played("Avviso2.WAV"), sound);
        const bool on = speech == "ON";
        QCOMPARE(w.Command3->isEnabled(), on);
        QCOMPARE(w.Command3->BackColor(), on ? vb::vbGreen : vb::vbGrey);
        QCOMPARE(w.lblOn->isVisible(), on);
        QCOMPARE(w.lblOff->isVisible(), !on);
        // Activation fills the value labels with the sliders' 8, 5 and 6; a window loaded but
        // never shown leaves them empty, as the close-box test shows.
        QCOMPARE(w.lblVolu->Caption(), QString("8"));
        QCOMPARE(w.lblTono->Caption(), QString("5"));
        QCOMPARE(w.lblVelo->Caption(), QString("6"));
        QCOMPARE(p.forms.mousePointer(), 99);
    }

    // Esc, F4 and E (with or without Shift) hide the window but keep it loaded; F1 and H do
    // neither, and none of the six says anything.
    void keysHideRepeatAndLeaveHelpAlone_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("hides");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << true;
        QTest::newRow("E") << int(Qt::Key_E) << 0 << true;
        QTest::newRow("Shift+E") << int(Qt::Key_E) << int(Qt::ShiftModifier) << true;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << false;
        QTest::newRow("H") << int(Qt::Key_H) << 0 << false;
    }
    void keysHideRepeatAndLeaveHelpAlone()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, hides);
        Program p;
        p.store("Command1", "ON");
        p.store("cmdEtichette", "grigio");
        f_SPK &w = p.shown();
        w.Command4->setFocus();
        p.said();
        p.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.isVisible(), !hides);
        QVERIFY(p.forms.isLoaded("f_SPK"));
        QVERIFY(p.said().isEmpty());
        // After a key that does not hide, Control still repeats the focused Command4's
        // description.
        if (!hides) {
            p.key(Qt::Key_Control);
            QCOMPARE(p.said(), SaidShort("Comando attivo:Esci."));
        }
    }

    // Nothing stored, so navigation starts mixed, and moving the mouse over a control gives it the
    // focus.
    void theMouseMovesTheFocusOnlyInMixedNavigation()
    {
        Program p;
        f_SPK &w = p.shown();
        w.Command4->setFocus();
        MouseMoveOver(w.cmdGuida);
        QCOMPARE(QApplication::focusWidget(), w.cmdGuida);
        MouseMoveOver(w.Slider2);
        QCOMPARE(QApplication::focusWidget(), w.Slider2);
        // Switches to keyboard-only; from then on the focus stays where it was, whatever the mouse
        // passes over.
        w.cmdFinestra->click();
        MouseMoveOver(w.Command4);
        QCOMPARE(QApplication::focusWidget(), w.Slider2);
    }

    void theCloseBoxUnloadsAndTheNextReadingStartsAgain()
    {
        Program p;
        p.store("Command1", "ON");
        f_SPK &w = p.shown();
        // Moved to 2 so that the reload below can show that slider values are not kept.
        w.Slider1->setValue(2);
        p.said();
        // The close box unloads the window, not merely hides it.
        w.close();
        p.program.settle();
        QVERIFY(!p.forms.isLoaded("f_SPK"));
        // Speech is written back as ON, because it was on at unload.
        QCOMPARE(p.stored("Command1"), QString("ON"));
        // This window started the engine, so unloading ends it.
        QCOMPARE(p.said(), QStringList{"[down qrx]"});
        // The next reader loads it again: engine reached again, sliders back at their start.
        QVERIFY(SpeechOn(p.forms));
        QCOMPARE(p.said(), VoiceCommands(8, 5, 6));
        QCOMPARE(p.spk().Slider1->value(), 8);
        // Loaded but never shown, so the value label is still empty.
        QVERIFY(p.spk().lblVolu->Caption().isEmpty());
    }
};

MARELO_TEST_MAIN(TestSpeechSettingsWindow)
#include "tst_f_SPK.moc"
