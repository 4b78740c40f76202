// Free writing on the real window: opened as lesson 0, typed characters lit and named (both
// layouts, AltGr), the modifier and special-key lamps, the audio options and what they say, the
// views and the colour schemes, the commands and the spoken labels, and the hit-parade item
// without a pupil.
#include "TypingTestSupport.h"
#include "app/CORVINALE.h"
#include "app/PupilIdentification.h"
#include "exercises/FORM1b.h"
#include "exercises/FreeWritingLook.h"
#include "help/AIUTO.h"
#include "help/MultiLineTextBox.h"
#include "keyboard/KeyboardPanel.h"
#include "lessons/LEZIONI.h"

#include "records/STATISTICHE.h"

namespace {

// Free writing opened as the lesson choice opens it, with speech on (mixed navigation) or off.
FORM1b &OpenFreeWriting(DrillProgram &d, bool speech = true)
{
    d.speech(speech);
    LEZIONI &choice = d.forms.get<LEZIONI>();
    choice.Show();
    d.settle();
    choice.lessonButton(0).click();
    d.settle();
    d.said();
    return d.forms.get<FORM1b>();
}

QList<int> Lit(const FORM1b &w)
{
    return w.keyboard->LitLamps();
}

QRect Twips(int l, int t, int w, int h)
{
    return vb::TwipsRect(l, t, w, h);
}

QString Name(const QString &c)
{
    return DrillProgram::NameOf(c);
}

} // namespace

class TestFreeWriting : public QObject {
    Q_OBJECT
private slots:
    void lessonZeroOpensFreeWritingInItsDesignState()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d);
        QVERIFY(!d.loaded("LEZIONI"));
        QCOMPARE(d.active(), QStringLiteral("FORM1b"));
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        QCOMPARE(w.txtM->Text(), QString());
        QVERIFY(Lit(w).isEmpty());
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("N"));
        QVERIFY(w.mnuVisualizzaNormale->isChecked());
        QVERIFY(w.mnuAudioPronCar->isChecked() && w.mnuAudioPronCar->isEnabled());
        QVERIFY(!w.mnuAudioSegAcu->isChecked());
        QVERIFY(w.mnuColoriPredefiniti->isChecked());
        QVERIFY(w.mnuVisualizzaRecord->isEnabled());
        QCOMPARE(w.txtM->geometry(), Twips(105, 105, 2745, 3060));
        QCOMPARE(d.forms.mousePointer(), 99);
    }

    // A typed character lights its key (and its Shift or AltGr key) and is named at its release.
    void typedCharactersAreLitAndNamed_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lit");
        QTest::addColumn<QString>("name"); // empty: the previous name stays
        auto row = [](const char *tag, int layout, Held held, Qt::Key key, const QString &text,
                      QList<int> lit, const QString &name) {
            QTest::newRow(tag) << layout << int(held) << int(key) << text << lit << name;
        };
        row("a", 1, Held::None, Qt::Key_A, "a", {29}, Name("a"));
        row("A with Shift", 1, Held::Shift, Qt::Key_A, "A", {29, 53}, Name("A"));
        row("è", 1, Held::None, Qt::Key_Egrave, "è", {25}, Name("è"));
        row("é with Shift", 1, Held::Shift, Qt::Key_Eacute, "é", {25, 41}, Name("é"));
        row("& with Shift", 1, Held::Shift, Qt::Key_Ampersand, "&", {6, 41}, Name("&"));
        row("space", 1, Held::None, Qt::Key_Space, " ", {57}, Name(" "));
        row("@ AltGr layout 1", 1, Held::AltGr, Qt::Key_At, "@", {38, 58}, Name("@"));
        row("@ AltGr layout 2", 2, Held::AltGr, Qt::Key_At, "@", {15, 58}, Name("@"));
        row("# AltGr layout 2", 2, Held::AltGr, Qt::Key_NumberSign, "#", {3, 58}, Name("#"));
        row("] AltGr layout 1", 1, Held::AltGr, Qt::Key_BracketRight, "]", {26, 58}, Name("]"));
        row("@ with neither layout", 0, Held::None, Qt::Key_At, "@", {}, Name("@"));
        row("a character without a name", 1, Held::None, Qt::Key_AsciiTilde, "~", {}, {});
    }
    void typedCharactersAreLitAndNamed()
    {
        QFETCH(int, layout);
        QFETCH(int, held);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QList<int>, lit);
        QFETCH(QString, name);
        DrillProgram d;
        CORVINALE &main = d.forms.get<CORVINALE>();
        main.mnuFileT1->setChecked(layout == 1);
        main.mnuFileT2->setChecked(layout == 2);
        FORM1b &w = OpenFreeWriting(d);
        TypeWith(d, Held::None, u'z');
        QCOMPARE(d.said(), SaidShort(Name("z") + QStringLiteral(".")));
        PressWith(d, Held(held), Qt::Key(key), text);
        QCOMPARE(w.txtO->Text(), QStringLiteral("z") + text);
        QCOMPARE(w.txtM->Text(), text);
        QCOMPARE(Lit(w), lit);
        if (!lit.isEmpty() && lit.first() != 57)
            QCOMPARE(w.keyboard->LampCaption(lit.first()),
                     text.at(0).unicode() < 128 ? text.toUpper() : text);
        const QString expected = name.isEmpty() ? Name("z") : name;
        QVERIFY(!expected.isEmpty());
        QCOMPARE(w.lblSpeech->Caption(), expected);
        // Said once, at the release of the character's key; the modifier's release says nothing.
        QCOMPARE(d.said(), SaidShort(expected + QStringLiteral(".")));
    }

    // Shift, Ctrl and Alt light while held; Back, Tab, Enter and Caps Lock when released; only in
    // the normal view.
    void modifierAndSpecialKeyLamps_data()
    {
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("lit");
        auto row = [](const char *tag, bool zoom, Qt::Key key, Qt::KeyboardModifiers m,
                      QList<int> lit) { QTest::newRow(tag) << zoom << int(key) << int(m) << lit; };
        // The last character of the text, "s", stays lit beside them.
        row("Shift", false, Qt::Key_Shift, Qt::NoModifier, {30, 41, 53});
        row("Ctrl", false, Qt::Key_Control, Qt::NoModifier, {30, 54, 61});
        row("Alt", false, Qt::Key_Alt, Qt::NoModifier, {30, 56});
        row("AltGr", false, Qt::Key_AltGr, Qt::GroupSwitchModifier, {30, 54, 56, 61});
        row("Backspace", false, Qt::Key_Backspace, Qt::NoModifier, {13, 30});
        row("Enter", false, Qt::Key_Return, Qt::NoModifier, {27, 30});
        row("Caps Lock", false, Qt::Key_CapsLock, Qt::NoModifier, {28, 30});
        row("Shift in the zoom view", true, Qt::Key_Shift, Qt::NoModifier, {});
        row("Backspace in the zoom view", true, Qt::Key_Backspace, Qt::NoModifier, {});
        row("Enter in the zoom view", true, Qt::Key_Return, Qt::NoModifier, {});
    }
    void modifierAndSpecialKeyLamps()
    {
        QFETCH(bool, zoom);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, lit);
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d, false);
        if (zoom)
            d.key(Qt::Key_F6);
        d.type(QStringLiteral("as"));
        d.key(Qt::Key_Left); // the caret inside the text: the box still shows the last character
        d.type(QStringLiteral("a"));
        QCOMPARE(w.txtM->Text(), QStringLiteral("s"));
        const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
        d.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(Lit(w), lit);
        QCOMPARE(w.txtM->Text(), QStringLiteral("s"));
        if (key == Qt::Key_Backspace)
            QCOMPARE(w.txtO->Text(), QStringLiteral("as"));
        QCOMPARE(w.lblSpeech->Caption(), Name("s"));
    }

    void audioOptionsSwitchAndSpeak()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d);
        // The confirmation is all that is said: the release of the menu's key does nothing more.
        d.key(Qt::Key_F9);
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Non pronuncia i caràtteri digitati.")));
        d.type(QStringLiteral("a"));
        QCOMPARE(d.said(), QStringList());
        QVERIFY(!w.mnuAudioSegAcu->isChecked()); // clearing one does not set the other
        d.key(Qt::Key_F9);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pronuncia i caràtteri digitati.")));
        d.key(Qt::Key_F12);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Hai scritto:a.")));
        // The beep option clears pronunciation; every release beeps, Shift's too.
        w.mnuAudioSegAcu->trigger();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Segnali acùstici sui caràtteri abilitati.")));
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        const int beeps = d.forms.beepCount();
        TypeWith(d, Held::Shift, u'B');
        QCOMPARE(d.forms.beepCount(), beeps + 2);
        d.key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCOMPARE(d.forms.beepCount(), beeps + 3);
        // Enter leaves a line feed last: no character lamp, the Enter lamp at the release.
        QCOMPARE(w.txtM->Text(), QStringLiteral("\n"));
        QCOMPARE(Lit(w), QList<int>{27});
        QCOMPARE(d.said(), QStringList());
        // The text is read back with its line break.
        d.type(QStringLiteral("c"));
        d.key(Qt::Key_F12);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Hai scritto:aB\r\nc.")));
        w.mnuAudioSegAcu->trigger();
        QCOMPARE(d.said(),
                 SaidShort(QStringLiteral("Segnali acùstici sui caràtteri disabilitati.")));
        QVERIFY(!w.mnuAudioPronCar->isChecked() && !w.mnuAudioSegAcu->isChecked());
    }

    void withSpeechOffTheSpeakingItemsAreGreyedOut()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d, false);
        QVERIFY(!w.mnuAudioPronCar->isEnabled());
        QVERIFY(!w.mnuAudioScritto->isEnabled());
        QVERIFY(w.mnuAudioPronCar->isChecked());
        d.key(Qt::Key_F9);
        QVERIFY(w.mnuAudioPronCar->isChecked());
        // The beep item still switches, and clears the greyed pronunciation.
        w.mnuAudioSegAcu->trigger();
        QVERIFY(w.mnuAudioSegAcu->isChecked());
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        // Speech on, and back to the window: both items available, pronunciation still off.
        d.speech(true);
        d.key(Qt::Key_F1);
        d.settle();
        d.forms.Unload(QStringLiteral("AIUTO"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1b"));
        QVERIFY(w.mnuAudioPronCar->isEnabled() && w.mnuAudioScritto->isEnabled());
        QVERIFY(!w.mnuAudioPronCar->isChecked());
    }

    void viewsMoveTheWindowAndKeepTheFlag()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d, false);
        d.key(Qt::Key_F5);
        QCOMPARE(w.txtM->geometry(), Twips(105, 105, 2700, 3060));
        QCOMPARE(w.txtM->font().pixelSize(),
                 vb::Font(QStringLiteral("Arial"), 130, true).pixelSize());
        d.type(QStringLiteral("a"));
        d.key(Qt::Key_F6);
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("Z"));
        QVERIFY(w.mnuVisualizzaZoom->isChecked() && !w.mnuVisualizzaNormale->isChecked());
        QCOMPARE(w.txtM->geometry(), Twips(105, 105, 5500, 6350));
        QCOMPARE(w.txtO->geometry(), Twips(5800, 105, 3600, 3700));
        QCOMPARE(w.cmdEsci->geometry(), Twips(8000, 5105, 855, 1065));
        QCOMPARE(w.shpContorno0->geometry(), Twips(6045, 3895, 1380, 1065));
        QVERIFY(!w.keyboard->KeyboardVisible());
        QVERIFY(Lit(w).isEmpty());
        d.type(QStringLiteral("s"));
        QVERIFY(Lit(w).isEmpty());
        QCOMPARE(w.lblSpeech->Caption(), Name("s"));
        // Back from the help window in the zoom view: the flag still says zoom, no lamp lights.
        d.key(Qt::Key_F1);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("AIUTO"));
        d.forms.Unload(QStringLiteral("AIUTO"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1b"));
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("Z"));
        d.type(QStringLiteral("d"));
        QVERIFY(Lit(w).isEmpty());
        // The normal view: the keyboard back, dark, until the next key.
        d.key(Qt::Key_F5);
        QVERIFY(w.keyboard->KeyboardVisible());
        QVERIFY(Lit(w).isEmpty());
        QCOMPARE(w.txtO->geometry(), Twips(3045, 105, 3270, 3060));
        d.type(QStringLiteral("f"));
        QCOMPARE(Lit(w), QList<int>{32});
        // Closed in the zoom view and opened again: the design layout.
        d.key(Qt::Key_F6);
        d.key(Qt::Key_F4);
        d.settle();
        QVERIFY(!d.loaded("FORM1b"));
        FORM1b &again = OpenFreeWriting(d, false);
        QCOMPARE(again.txtM->geometry(), Twips(105, 105, 2745, 3060));
        QVERIFY(again.mnuVisualizzaNormale->isChecked());
        QVERIFY(again.keyboard->KeyboardVisible());
    }

    void colourSchemes_data()
    {
        QTest::addColumn<int>("fkey");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<uint>>("colours"); // window, big box, its text, typing box, its
                                                  // text, backdrop, its border
        auto row = [](int f, const char *item, QList<uint> c) {
            QTest::newRow(item) << f << QString::fromLatin1(item) << c;
        };
        row(3, "mnuColoriNero",
            {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF});
        row(2, "mnuColoriStandard", {0xC0C0C0, 0xC0C0C0, 0, 0xFFFFFF, 0, 0xC0C0C0, 0});
        row(4, "mnuColoriBianco", {0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0});
        row(5, "mnuColoriGiallino", {0xC0FFFF, 0x00FFFF, 0, 0xFFFFFF, 0, 0xC0FFFF, 0});
        row(6, "mnuColoriVerdino", {0xC0FFC0, 0x00FF00, 0, 0xFFFFFF, 0, 0xC0FFC0, 0});
        row(7, "mnuColoriAzzurrino", {0xFFFFC0, 0xFFFF00, 0, 0xFFFFFF, 0, 0xFFFFC0, 0});
        row(8, "mnuColoriRosa", {0xC0C0FF, 0x0000FF, 0, 0xFFFFFF, 0, 0xC0C0FF, 0});
        row(9, "mnuColoriPesca", {0xC0E0FF, 0x00FFFF, 0, 0xFFFFFF, 0, 0xC0E0FF, 0});
        row(11, "mnuColoriFucsia", {0xFFC0FF, 0xFF00FF, 0, 0xFFFFFF, 0, 0xFFC0FF, 0});
        row(12, "mnuColoriVioletto", {0xFFC0C0, 0xFF0000, 0, 0xFFFFFF, 0, 0xFFC0C0, 0});
        row(1, "mnuColoriPredefiniti",
            {0x000000, 0x008000, 0x00FFFF, 0x800000, 0xFFFFFF, 0x404040, 0xFFFFFF});
    }
    void colourSchemes()
    {
        QFETCH(int, fkey);
        QFETCH(QString, item);
        QFETCH(QList<uint>, colours);
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d, false);
        // From a scheme unlike every other, chosen in the zoom view.
        d.key(Qt::Key_F6);
        d.key(Qt::Key_F3, Qt::ShiftModifier);
        d.key(Qt::Key(Qt::Key_F1 + fkey - 1), Qt::ShiftModifier);
        d.key(Qt::Key_F5);
        auto shape = w.keyboard->shpTastiera;
        const QList<uint> got{w.BackColor(),       w.txtM->BackColor(), w.txtM->ForeColor(),
                              w.txtO->BackColor(), w.txtO->ForeColor(), shape->fillColor,
                              shape->borderColor};
        QCOMPARE(got, colours);
        for (const char *name :
             {"mnuColoriPredefiniti", "mnuColoriNero", "mnuColoriStandard", "mnuColoriBianco",
              "mnuColoriGiallino", "mnuColoriVerdino", "mnuColoriAzzurrino", "mnuColoriRosa",
              "mnuColoriPesca", "mnuColoriFucsia", "mnuColoriVioletto"})
            QCOMPARE(w.colourItem(QString::fromLatin1(name))->isChecked(),
                     item == QLatin1String(name));
        // The key shapes keep their own colours; no view or focus changed.
        QCOMPARE(w.keyboard->shp[29]->fillColor, 0x0000C0C0u);
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("N"));
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
    }

    void commandsAndKeysOnButtons()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d, false);
        d.type(QStringLiteral("ab"));
        // A key on a button brings the focus back without typing; Esc there does not leave.
        w.cmdGuida->setFocus();
        d.key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        w.cmdEsci->setFocus();
        d.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        QCOMPARE(w.txtO->Text(), QStringLiteral("ab"));
        QVERIFY(d.loaded("FORM1b"));
        // F1: the help topic above the window, the focus left where it was.
        d.key(Qt::Key_F1);
        d.settle();
        AIUTO &help = d.forms.get<AIUTO>();
        QCOMPARE(help.lbl2->Caption(), QStringLiteral("ESPLORAZIONE LIBERA..."));
        const QStringList paragraphs = help.txtAiuto->Text().split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 5);
        QVERIFY(paragraphs[1].contains(QStringLiteral("finestre \"Zoom\"")));
        QVERIFY(paragraphs[4].endsWith(QStringLiteral("paragrafo \"Finestra Tasto = dito\".")));
        d.forms.Unload(QStringLiteral("AIUTO"));
        d.settle();
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        QCOMPARE(w.txtO->Text(), QStringLiteral("ab"));
        // The lessons: the lesson choice opens and free writing goes.
        w.cmdLezioni->click();
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("LEZIONI"));
        QVERIFY(!d.loaded("FORM1b"));
        // Esc in the typing box leaves.
        FORM1b &again = OpenFreeWriting(d, false);
        QCOMPARE(again.txtO->Text(), QString());
        d.key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        d.settle();
        QVERIFY(!d.loaded("FORM1b"));
    }

    void ctrlClicksAndButtonsSpeak()
    {
        DrillProgram d;
        d.controlNamesSpoken(true);
        FORM1b &w = OpenFreeWriting(d);
        d.key(Qt::Key_Control, Qt::NoModifier);
        QCOMPARE(d.said(), SaidShort(QStringLiteral(
                               "Marelo; Finestra scrivi liberamente; hai già scritto:.")));
        QTest::mouseClick(w.txtO->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(d.said(), QStringList());
        w.mnuAudioPronCar->setChecked(false);
        d.type(QStringLiteral("ciao"));
        d.key(Qt::Key_Control, Qt::NoModifier);
        QCOMPARE(d.said(), SaidShort(QStringLiteral(
                               "Marelo; Finestra scrivi liberamente; hai già scritto:ciao.")));
        QTest::mouseClick(w.txtO->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Casella contenente il testo digitato:ciao.")));
        QTest::mouseClick(w.txtM, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Casella: caràttere digitato.")));
        QTest::mouseClick(w.client(), Qt::LeftButton, Qt::NoModifier,
                          Twips(6500, 3000, 1, 1).topLeft());
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Marelo; Finestra scrivi liberamente.")));
        const QList<std::pair<QWidget *, QString>> buttons{
            {w.cmdLezioni, QStringLiteral("Pulsante: vai alla finestra scegli lezione.")},
            {w.cmdGuidaTasti, QStringLiteral("Pulsante: vai alla finestra tasto uguale dito.")},
            {w.cmdGuida, QStringLiteral("Pulsante: vai alla finestra di aiuto.")},
            {w.cmdEsci, QStringLiteral("Pulsante esci.")},
        };
        for (const auto &[button, sentence] : buttons) {
            button->setFocus();
            QCOMPARE(d.said(), SaidShort(sentence));
        }
        QVERIFY(w.shpContorno4->isVisible() && !w.shpContorno0->isVisible());
        // The mouse over the big box or the window brings the focus back, in either mode.
        MouseMoveOver(w.txtM);
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        QVERIFY(!w.shpContorno4->isVisible());
    }

    void theWindowAnnouncesItself()
    {
        DrillProgram d;
        d.speech(true, true);
        d.soundSignals(true);
        d.said();
        const QStringList before = d.orders();
        d.forms.get<FORM1b>().Show();
        d.settle();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Marelo; finestra scrivi liberamente.")));
        QCOMPARE(d.orders(), before);
    }

    // Without a current pupil the hit-parade item is disabled whenever the window is loaded.
    void theHitParadeItemWithoutAPupil()
    {
        DrillProgram d{QString(), QString()};
        DisableHitParade(d.forms);
        FORM1b *hidden = dynamic_cast<FORM1b *>(d.forms.find(QStringLiteral("FORM1b")));
        QVERIFY(hidden);
        QVERIFY(!hidden->isVisible());
        QVERIFY(!hidden->mnuVisualizzaRecord->isEnabled());
        d.forms.Unload(QStringLiteral("FORM1b"));
        d.settle();
        FORM1b &again = OpenFreeWriting(d, false);
        QVERIFY(!again.mnuVisualizzaRecord->isEnabled());
        d.key(Qt::Key_F8);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1b"));
        // With a pupil: F8 opens the hit-parade above, the view unchanged.
        DrillProgram named;
        FORM1b &w = OpenFreeWriting(named, false);
        QVERIFY(w.mnuVisualizzaRecord->isEnabled());
        named.key(Qt::Key_F8);
        named.settle();
        QCOMPARE(named.active(), QStringLiteral("STATISTICHE"));
        // The real hit-parade window, not a stand-in of its name.
        QVERIFY(qobject_cast<STATISTICHE *>(named.forms.activeForm()));
        QVERIFY(named.loaded("FORM1b"));
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("N"));
    }
};

MARELO_TEST_MAIN(TestFreeWriting)
#include "tst_freewriting.moc"
