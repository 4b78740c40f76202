// The key-finger window on the real window: every one of its 75 keys shows its lamps, its finger
// and its name; "@", "#", "[" and "]" follow the keyboard layout; the keys that type nothing; what
// is spoken (keys, switch, buttons, labels, activation); the focus keeper; and the windows it is
// opened from.
#include "FingertipSupport.h"
#include "TypingTestSupport.h"
#include "app/CORVINALE.h"
#include "exercises/FORM1b.h"
#include "exercises/TASTIERA.h"
#include "help/HelpTestSupport.h"
#include "keyboard/KeyboardPanel.h"

namespace {

// Sentinel caption for lblSpeech. A row that expects it shows that the key wrote nothing there, as
// the Windows and menu keys do.
const QString Untouched = QStringLiteral("<untouched>");

// Looks the window up in the forms registry, shows it and settles before returning, so callers
// check focus, speech and lamps only after the showing has been processed.
TASTIERA &OpenKeyFinger(DrillProgram &d)
{
    TASTIERA &w = d.forms.get<TASTIERA>();
    w.Show();
    d.settle();
    return w;
}

// Walks the ten fingers 0 to 9 and collects the object names of the markers that are not hidden.
// It sorts them so that comparisons do not depend on finger order. For example, the space bar
// yields {"shp1D", "shp1S"}.
QStringList VisibleMarkers(const TASTIERA &w)
{
    QStringList shown;
    for (int f = 0; f < 10; ++f)
        if (!w.marker(Finger(f))->isHidden())
            shown << w.marker(Finger(f))->objectName();
    shown.sort();
    return shown;
}

// Takes the list by value and sorts the copy. Expected lamp lists such as {52, 41} become {41,
// 52}, because the tests compare them exactly against LitLamps, which they expect in ascending
// order.
QList<int> Sorted(QList<int> lamps)
{
    std::sort(lamps.begin(), lamps.end());
    return lamps;
}

// What a key leaves in lblSpeech; a sentinel first shows when nothing writes it.
void Preset(TASTIERA &w)
{
    // Call this just before the key under test. A caption still equal to the sentinel afterwards
    // means the key left lblSpeech alone; any other caption was freshly written.
    w.lblSpeech->setCaption(Untouched);
}

// One row of the non-letter key table. It gives the lamp of the key, the characters typed without
// and with Shift, the markers expected to show, the expected lblSpeech captions for both
// characters, and the Shift lamp that lights when the shifted character arrives without Shift
// held.
struct CharacterKey {
    int lamp;
    QChar plain;
    QChar shifted; // none for the space bar
    QStringList markers;
    QString plainText;
    QString shiftedText;
    // Given per key rather than derived from the hand: key 6 uses a left marker but 41. It is zero
    // for the space bar, where it is never read because the test returns before the shifted
    // checks.
    int shiftLamp;
};

} // namespace

class TestKeyFinger : public QObject {
    Q_OBJECT
private slots:
    // The 49 keys that type a character, each typed plain and with Shift.
    void characterKeys_data()
    {
        // The columns mirror CharacterKey, so the table rows and the generated letter rows feed
        // the same test function.
        QTest::addColumn<int>("lamp");
        QTest::addColumn<QChar>("plain");
        QTest::addColumn<QChar>("shifted");
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QString>("plainText");
        QTest::addColumn<QString>("shiftedText");
        QTest::addColumn<int>("shiftLamp");
        // Each list holds the single marker name expected for one finger. The table pairs the L
        // lists with the "sinistro" suffixes and the R lists with the "destro" ones.
        const QStringList L5{"shp5S"}, L4{"shp4S"}, L3{"shp3S"}, L2{"shp2S"};
        const QStringList R5{"shp5D"}, R4{"shp4D"}, R3{"shp3D"}, R2{"shp2D"};
        // Suffixes appended to a key's name to form the expected caption. For example, "1" + ls
        // gives "1, mignolo sinistro".
        const QString ls = QStringLiteral(", mignolo sinistro"),
                      as = QStringLiteral(", anulare sinistro"),
                      ms = QStringLiteral(", medio sinistro"),
                      is = QStringLiteral(", indice sinistro"),
                      ld = QStringLiteral(", mignolo destro"),
                      ad = QStringLiteral(", anulare destro"),
                      md = QStringLiteral(", medio destro"), id = QStringLiteral(", indice destro");
        // These 23 keys plus the 26 letters generated below make up the 49 character keys. The
        // space bar alone has no shifted character, and both thumbs' markers show for it.
        const QList<CharacterKey> keys{
            {0, u'\\', u'|', L5, "controsbarra" + ls, "barra verticale" + ls, 53},
            {1, u'1', u'!', L5, "1" + ls, "punto esclamativo" + ls, 53},
            {2, u'2', u'"', L5, "2" + ls, "virgolette" + ls, 53},
            {3, u'3', u'£', L4, "3" + as, "Sterlina" + as, 53},
            {4, u'4', u'$', L3, "4" + ms, "Dollaro" + ms, 53},
            {5, u'5', u'%', L2, "5" + is, "percento" + is, 53},
            {6, u'6', u'&', L2, "6" + is, "e commerciale" + is, 41},
            {7, u'7', u'/', R2, "7" + id, "sbarra" + id, 41},
            {8, u'8', u'(', R2, "8" + id, "aperta parentesi" + id, 41},
            {9, u'9', u')', R3, "9" + md, "chiusa parentesi" + md, 41},
            {10, u'0', u'=', R4, "0" + ad, "uguale" + ad, 41},
            {11, u'\'', u'?', R5, "apostrofo" + ld, "punto interrogativo" + ld, 41},
            {12, u'ì', u'^', R5, "i accentata" + ld, "apice" + ld, 41},
            {25, u'è', u'é', R5, "e, accentata grave" + ld, "e, accentata acuta" + ld, 41},
            {26, u'+', u'*', R5, "più " + ld, "asterisco" + ld, 41},
            {38, u'ò', u'ç', R5, "o accentata" + ld, "c cediglia" + ld, 41},
            {39, u'à', u'°', R5, "a accentata" + ld, "tondino" + ld, 41},
            {40, u'ù', u'§', R5, "u accentata" + ld, "doppia esse" + ld, 41},
            {42, u'<', u'>', L5, "minore di" + ls, "maggiore di" + ls, 53},
            {50, u',', u';', R4, "virgola" + ad, "puntoevirgola" + ad, 41},
            {51, u'.', u':', R5, "punto fermo" + ld, "duepunti" + ld, 41},
            {52, u'-', u'_', R5, "trattino" + ld, "sottolineato" + ld, 41},
            {57,
             u' ',
             QChar(),
             {"shp1D", "shp1S"},
             QStringLiteral("spazio, uno dei pollici"),
             {},
             0},
        };
        // The row tag is the lamp number and the plain character, for example "0 \" or "57  ".
        for (const CharacterKey &k : keys)
            QTest::addRow("%d %s", k.lamp, qPrintable(QString(k.plain)))
                << k.lamp << k.plain << k.shifted << k.markers << k.plainText << k.shiftedText
                << k.shiftLamp;
        // The letters, row by row: a capital is named by its small letter and "maiùscola", but Q.
        struct Letters {
            // Lamps along a keyboard row are consecutive, so letter i lights firstLamp + i. For
            // example, 'f' in the second row lights 29 + 3 = 32.
            int firstLamp;
            const char *letters;
            QList<QStringList> markers;
            QStringList fingers;
        };
        // The markers and fingers lists run parallel to the letters string and have the same
        // length, since the loop indexes all three with one counter.
        const QList<Letters> rows{
            {15,
             "qwertyuiop",
             {L5, L4, L3, L2, L2, R2, R2, R3, R4, R5},
             {ls, as, ms, is, is, id, id, md, ad, ld}},
            {29,
             "asdfghjkl",
             {L5, L4, L3, L2, L2, R2, R2, R3, R4},
             {ls, as, ms, is, is, id, id, md, ad}},
            {43, "zxcvbnm", {L4, L3, L2, L2, R2, R2, R3}, {as, ms, is, is, id, id, md}},
        };
        for (const Letters &row : rows) {
            // The loop stops at the terminating null of the C string, so each row's length comes
            // from its letters.
            for (int i = 0; row.letters[i]; ++i) {
                const QChar c = QLatin1Char(row.letters[i]);
                // Only 'q' takes a capital in its name. For example, 'q' gives "Q maiùscola" while
                // 'a' gives "a maiùscola".
                const QString capitalName =
                    (c == u'q' ? QStringLiteral("Q") : QString(c)) + QStringLiteral(" maiùscola");
                // The hand is read from the finger suffix. Left-hand letters then expect Shift
                // lamp 53 and right-hand ones 41: 'a' (mignolo sinistro) gives 53, and 'j' (indice
                // destro) gives 41.
                const bool left = row.fingers[i].endsWith(QLatin1String("sinistro"));
                QTest::addRow("%d %c", row.firstLamp + i, row.letters[i])
                    << row.firstLamp + i << c << c.toUpper() << row.markers[i]
                    << QString(c) + row.fingers[i] << capitalName + row.fingers[i]
                    << (left ? 53 : 41);
            }
        }
    }
    // Each row is typed three ways in a fresh program: plain, shifted without Shift held, and with
    // Shift held. A final repeat proves that the caption is rewritten for the same character.
    void characterKeys()
    {
        QFETCH(int, lamp);
        QFETCH(QChar, plain);
        QFETCH(QChar, shifted);
        QFETCH(QStringList, markers);
        QFETCH(QString, plainText);
        QFETCH(QString, shiftedText);
        QFETCH(int, shiftLamp);
        DrillProgram d;
        TASTIERA &w = OpenKeyFinger(d);
        KeyboardPanel &k = *w.keyboard;
        // ASCII letters are shown upper-case on their lamp ('a' shows "A"). Accented letters such
        // as 'è' are letters above 127 and stay as typed, as do digits and symbols.
        const QString caption =
            plain.isLetter() && plain.unicode() < 128 ? QString(plain.toUpper()) : QString(plain);
        TypeWith(d, Held::None, plain);
        QCOMPARE(w.txtM->Text(), QString(plain));
        QCOMPARE(k.LitLamps(), QList<int>{lamp});
        // The space bar's lamp has a fixed caption instead of the character.
        QCOMPARE(k.LampCaption(lamp), plain == u' ' ? QStringLiteral("Spazio") : caption);
        QCOMPARE(VisibleMarkers(w), markers);
        QCOMPARE(w.lblSpeech->Caption(), plainText);
        // A null shifted character marks the space bar, which has nothing more to check.
        if (shifted.isNull())
            return;
        // Reached without Shift held (Caps Lock on, say): the Shift of the other hand.
        TypeWith(d, Held::None, shifted);
        QCOMPARE(k.LitLamps(), Sorted({lamp, shiftLamp}));
        // After a shifted character the key's lamp shows that character, so 'a' then 'A' changes
        // the caption to "A".
        QCOMPARE(k.LampCaption(lamp), QString(shifted));
        QCOMPARE(VisibleMarkers(w), markers);
        QCOMPARE(w.lblSpeech->Caption(), shiftedText);
        // With Shift held both Shift lamps light at the key's press.
        TypeWith(d, Held::Shift, shifted);
        QCOMPARE(w.txtM->Text(), QString(shifted));
        // Both Shift lamps, 41 and 53, light, whichever Shift the hand would use.
        QCOMPARE(k.LitLamps(), Sorted({lamp, 41, 53}));
        QCOMPARE(VisibleMarkers(w), markers);
        QCOMPARE(w.lblSpeech->Caption(), shiftedText);
        // The same character again is shown and named again.
        Preset(w);
        // The sentinel set just before must be replaced even though the character equals the
        // previous one.
        TypeWith(d, Held::Shift, shifted);
        QCOMPARE(w.lblSpeech->Caption(), shiftedText);
        QCOMPARE(VisibleMarkers(w), markers);
    }

    // The other 26 keys: Back, Tab, Enter, Caps Lock, Shift, Ctrl, Windows, Alt, AltGr, menu,
    // Esc and F1 to F12. None of them leaves the window or opens help.
    void keysWithoutCharacter_data()
    {
        // text is the expected lblSpeech caption, or the sentinel where the key writes nothing.
        QTest::addColumn<int>("lamp");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("lit");
        QTest::addColumn<QString>("text");
        // The row tag is the lamp number. The two Shift rows and the two Ctrl rows differ only in
        // it, since the same Qt key reaches both lamps.
        auto row = [](int lamp, Qt::Key key, Qt::KeyboardModifiers m, QList<int> lit,
                      const QString &text) {
            QTest::addRow("%d", lamp) << lamp << int(key) << int(m) << lit << text;
        };
        const auto none = Qt::NoModifier;
        row(13, Qt::Key_Backspace, none, {13}, QStringLiteral("becspeis"));
        row(14, Qt::Key_Tab, none, {14}, QStringLiteral("tabb"));
        row(27, Qt::Key_Return, none, {27}, QStringLiteral("Invio"));
        row(28, Qt::Key_CapsLock, none, {28}, QStringLiteral("blocca maiuscole"));
        // Either Shift lamp's row sends Key_Shift and expects both 41 and 53 lit. The Ctrl rows
        // likewise expect 54 and 61.
        row(41, Qt::Key_Shift, Qt::NoModifier, {41, 53}, QStringLiteral("scifftt"));
        row(53, Qt::Key_Shift, Qt::NoModifier, {41, 53}, QStringLiteral("scifftt"));
        row(54, Qt::Key_Control, Qt::NoModifier, {54, 61}, QStringLiteral("controll"));
        row(61, Qt::Key_Control, Qt::NoModifier, {54, 61}, QStringLiteral("controll"));
        // The Windows keys and the menu key light nothing and leave the caption at the sentinel.
        row(55, Qt::Key_Super_L, Qt::NoModifier, {}, Untouched);
        row(59, Qt::Key_Super_R, Qt::NoModifier, {}, Untouched);
        row(60, Qt::Key_Menu, none, {}, Untouched);
        row(56, Qt::Key_Alt, Qt::NoModifier, {56}, QStringLiteral("alltt"));
        // AltGr counts as Ctrl and Alt held together; its own lamp lights only with a character.
        row(58, Qt::Key_AltGr, Qt::GroupSwitchModifier, {54, 56, 61},
            QStringLiteral("controll più alltt"));
        row(62, Qt::Key_Escape, none, {62}, QStringLiteral("esc"));
        // F1 to F12 map to lamps 63 to 74 and captions "F1" to "F12". For example, F4 is lamp 66
        // with caption "F4". The 14 rows above plus these 12 give the 26 keys.
        for (int f = 0; f < 12; ++f)
            row(63 + f, Qt::Key(Qt::Key_F1 + f), none, {63 + f}, QStringLiteral("F%1").arg(f + 1));
    }
    void keysWithoutCharacter()
    {
        QFETCH(int, lamp);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, lit);
        QFETCH(QString, text);
        DrillProgram d;
        TASTIERA &w = OpenKeyFinger(d);
        // Only Tab skips the earlier typing. Without a lit key before it, the row checks just that
        // the Tab lamp alone lights and the focus ends in txtO.
        if (key == Qt::Key_Tab) {
            // Tab pressed in the typing box moves the focus along the tab order; the key shows
            // when its release reaches the box, as it does from the big box, the last stop.
            w.txtM->setFocus();
        } else {
            // Something lit before: the key's press darkens it.
            TypeWith(d, Held::None, u'a');
        }
        // The sentinel is set after the earlier typing, so only the key under test can change the
        // caption.
        Preset(w);
        d.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.keyboard->LitLamps(), lit);
        QVERIFY(VisibleMarkers(w).isEmpty());
        QCOMPARE(w.lblSpeech->Caption(), text);
        // Every key, Tab, Esc and F1 included, leaves the focus in the typing box.
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        // After settling, the window is still active and no help is loaded, so neither Esc nor F1
        // acted.
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("TASTIERA"));
        QVERIFY(!d.loaded("AIUTO"));
    }

    // "@", "#", "[" and "]" typed with AltGr, on the key of the chosen layout.
    void layoutCharacters_data()
    {
        // A lamp of -1 marks a character with no key in the chosen layout. Then only the Ctrl and
        // Alt lamps of AltGr light, no marker shows, and the caption names AltGr alone.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QChar>("c");
        QTest::addColumn<int>("lamp");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("text");
        QTest::newRow("@ 1") << 1 << QChar(u'@') << 38 << "shp5D"
                             << "chiocciola, mignolo destro";
        QTest::newRow("# 1") << 1 << QChar(u'#') << 39 << "shp5D"
                             << "cancelletto, mignolo destro";
        QTest::newRow("[ 1") << 1 << QChar(u'[') << 25 << "shp5D"
                             << "aperta parentesi quadra, mignolo destro";
        QTest::newRow("] 1") << 1 << QChar(u']') << 26 << "shp5D"
                             << "chiusa parentesi quadra, mignolo destro";
        QTest::newRow("@ 2") << 2 << QChar(u'@') << 15 << "shp5S"
                             << "chiocciola, mignolo sinistro";
        QTest::newRow("# 2") << 2 << QChar(u'#') << 3 << "shp4S"
                             << "cancelletto, anulare sinistro";
        QTest::newRow("[ 2") << 2 << QChar(u'[') << 8 << "shp2D"
                             << "aperta parentesi quadra, indice destro";
        QTest::newRow("] 2") << 2 << QChar(u']') << 9 << "shp3D"
                             << "chiusa parentesi quadra, medio destro";
        QTest::newRow("@ neither") << 0 << QChar(u'@') << -1 << ""
                                   << "controll più alltt";
        QTest::newRow("~ not in the table") << 1 << QChar(u'~') << -1 << ""
                                            << "controll più alltt";
    }
    void layoutCharacters()
    {
        QFETCH(int, layout);
        QFETCH(QChar, c);
        QFETCH(int, lamp);
        QFETCH(QString, marker);
        QFETCH(QString, text);
        DrillProgram d;
        CORVINALE &main = d.forms.get<CORVINALE>();
        // Layout 0 leaves both layout items unchecked, which the "neither" row relies on.
        main.mnuFileT1->setChecked(layout == 1);
        main.mnuFileT2->setChecked(layout == 2);
        TASTIERA &w = OpenKeyFinger(d);
        // The character's code point serves as the Qt key code, as Qt's key codes for printable
        // Latin-1 characters equal them ('@' is Key_At).
        PressWith(d, Held::AltGr, Qt::Key(c.unicode()), QString(c));
        // The Ctrl and Alt lamps of AltGr stay lit beside the key and the AltGr lamp.
        QList<int> lit{54, 56, 61};
        // Only a character found in the layout adds its key lamp and the AltGr lamp 58.
        if (lamp >= 0)
            lit << lamp << 58;
        QCOMPARE(w.keyboard->LitLamps(), Sorted(lit));
        QCOMPARE(VisibleMarkers(w), marker.isEmpty() ? QStringList() : QStringList{marker});
        QCOMPARE(w.lblSpeech->Caption(), text);
        if (lamp >= 0)
            QCOMPARE(w.keyboard->LampCaption(lamp), QString(c));
    }

    // A key's name and finger are said once per key; modifiers and special keys are named; the
    // same key twice is said twice.
    void keysAreSpokenWithTheirFinger()
    {
        DrillProgram d;
        d.speech(true);
        OpenKeyFinger(d);
        // Drains what was said while the window opened, so each comparison sees only the keys that
        // follow.
        d.said();
        TypeWith(d, Held::None, u'a');
        QCOMPARE(d.said(), SaidShort(QStringLiteral("a, mignolo sinistro.")));
        TypeWith(d, Held::None, u'a');
        QCOMPARE(d.said(), SaidShort(QStringLiteral("a, mignolo sinistro.")));
        TypeWith(d, Held::Shift, u'A');
        // Shift at its press, at the letter's press again, then the capital.
        QCOMPARE(d.said(), SaidShort(QStringLiteral("scifftt.")) +
                               SaidShort(QStringLiteral("scifftt.")) +
                               SaidShort(QStringLiteral("a maiùscola, mignolo sinistro.")));
        // Backspace is expected to produce two sentences: the letter's name with its finger, then
        // "becspeis.".
        d.key(Qt::Key_Backspace);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("a, mignolo sinistro.")) +
                               SaidShort(QStringLiteral("becspeis.")));
        d.key(Qt::Key_F4);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("F4.")));
        // The right arrow is not among the window's keys and says nothing.
        d.key(Qt::Key_Right);
        QCOMPARE(d.said(), QStringList());
        // Speech off: nothing, the lamps all the same.
        d.speech(false);
        d.settle();
        d.forms.get<TASTIERA>().txtO->setFocus();
        // Drains again after speech is switched off and the focus is reset, before typing 'z'.
        d.said();
        TypeWith(d, Held::None, u'z');
        QCOMPARE(d.said(), QStringList());
        QCOMPARE(d.forms.get<TASTIERA>().keyboard->LitLamps(), QList<int>{43});
    }

    void theKeySpeechSwitch()
    {
        DrillProgram d;
        d.speech(true);
        // With control names off, focusing a button says its name only when the key speech switch
        // is on.
        d.controlNamesSpoken(false);
        TASTIERA &w = OpenKeyFinger(d);
        // Shown with speech on; its caption says the keys are spoken, as they are.
        QVERIFY(w.cmdSpeechCar->isVisible());
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Audio/video"));
        QCOMPARE(w.lblSpeechCar->Caption(), QStringLiteral("Speech"));
        d.said();
        w.cmdSpeechCar->click();
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Solo video"));
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pronuncia disabilitata.")));
        w.txtO->setFocus();
        TypeWith(d, Held::None, u'a');
        QCOMPARE(d.said(), QStringList());
        // The switch only silences the speech; lblSpeech still gets the key and its finger.
        QCOMPARE(w.lblSpeech->Caption(), QStringLiteral("a, mignolo sinistro"));
        // Silent keys, silent descriptions; the button's own name is still said.
        w.cmdEsci->setFocus();
        QCOMPARE(d.said(), QStringList());
        QVERIFY(w.shpContorno4->isVisible());
        w.cmdSpeechCar->setFocus();
        QCOMPARE(d.said(), SaidShort(QStringLiteral(
                               "Pulsante interruttore: Abìlita o disabìlita la pronuncia del "
                               "tasto premuto.")));
        w.cmdSpeechCar->click();
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Audio/video"));
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Pronuncia abilitata.")));
        // A letter on a button only brings the focus back; Space does not press it.
        d.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Audio/video"));
        QCOMPARE(w.txtO->Text(), QStringLiteral("a"));
        // Speech off: the switch is hidden at the next activation.
        d.speech(false);
        w.cmdGuida->click();
        d.settle();
        d.forms.Unload(QStringLiteral("AIUTO"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("TASTIERA"));
        QVERIFY(!w.cmdSpeechCar->isVisible());
    }

    void buttonsLabelsAndTheWindowSpeak()
    {
        DrillProgram d;
        d.speech(true);
        d.controlNamesSpoken(true);
        TASTIERA &w = OpenKeyFinger(d);
        d.said();
        // The description goes through lblSpeech, then the name cuts it.
        w.cmdGuida->setFocus();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Apre la finestra di aiuto.")) +
                               SaidShort(QStringLiteral("Pulsante vai alla finestra di aiuto.")));
        QVERIFY(w.shpContorno3->isVisible());
        w.cmdEsci->setFocus();
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Esci dalla finestra, tasto uguale dito.")) +
                               SaidShort(QStringLiteral("Pulsante esci.")));
        QVERIFY(!w.shpContorno3->isVisible());
        w.txtM->setFocus();
        // For the big box the description and the name are the same sentence, so it is said twice.
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Casella: Caràttere digitato.")) +
                               SaidShort(QStringLiteral("Casella: Caràttere digitato.")));
        // Clicking each area, the window itself included, says that area's description once.
        const QList<std::pair<QWidget *, QString>> clicks{
            {w.Image1, QStringLiteral("Immàgine: mano sinistra.")},
            {w.Image2, QStringLiteral("Immàgine: mano destra.")},
            {w.txtM, QStringLiteral("Casella: Caràttere digitato.")},
            {&w, QStringLiteral("Marelo; finestra tasto uguale dito.")},
        };
        for (const auto &[widget, sentence] : clicks) {
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            QCOMPARE(d.said(), SaidShort(sentence));
        }
        // Ctrl repeats nothing: it is a key like the others.
        w.txtO->setFocus();
        d.said();
        // Drained first, Ctrl then says only its own key name, as in the key table.
        d.key(Qt::Key_Control, Qt::NoModifier);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("controll.")));
    }

    // Each finger's marker covers that finger's tip on the drawn hands and sits across the
    // finger; the thumbs' markers cover the thumbs' tips.
    void theMarkersLieOnTheFingertips()
    {
        DrillProgram d;
        TASTIERA &w = OpenKeyFinger(d);
        const QImage left = w.Image1->grab().toImage();
        const QImage right = w.Image2->grab().toImage();
        // The pixel at (1,1) of the left hand's picture is taken as the background colour for both
        // hands.
        const QColor ground = left.pixelColor(1, 1);
        for (int f = 0; f < 10; ++f) {
            const Finger finger = Finger(f);
            const bool leftHand = f < 5;
            Label *hand = leftHand ? w.Image1 : w.Image2;
            const QImage &picture = leftHand ? left : right;
            Shape *marker = w.marker(finger);
            // The marker's rectangle is moved from window coordinates into the hand label's
            // coordinates, so it can be checked against that hand's grabbed image.
            const QRect mark(hand->mapFrom(&w, marker->geometry().topLeft()), marker->size());
            // Thumbs use a separate check that also needs the hand side. The others go through the
            // finger check, and each check returns an empty string when the marker is in place.
            const bool thumb = finger == Finger::Thumb1S || finger == Finger::Thumb1D;
            const QString wrong = thumb ? fingertip::ThumbMisplaced(picture, mark, ground, leftHand)
                                        : fingertip::FingerMisplaced(picture, mark, ground);
            QVERIFY2(wrong.isEmpty(), qPrintable(marker->objectName() + ": " + wrong));
        }
    }

    void activationAnnouncesOrSounds()
    {
        DrillProgram d;
        // With the second argument true the window announces itself. The mixed-navigation case
        // below passes false and expects a sound instead of speech.
        d.speech(true, true);
        d.soundSignals(true);
        d.said();
        const QStringList before = d.orders();
        TASTIERA &w = OpenKeyFinger(d);
        QCOMPARE(d.said(), SaidShort(QStringLiteral("Marelo; finestra tasto uguale dito.")));
        // Activation leaves the list of orders unchanged.
        QCOMPARE(d.orders(), before);
        QCOMPARE(d.forms.mousePointer(), 99);
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        w.cmdEsci->click();
        d.settle();
        QVERIFY(!d.loaded("TASTIERA"));
        // Mixed navigation: the sound.
        d.speech(true, false);
        OpenKeyFinger(d);
        QCOMPARE(d.said(), QStringList());
        // In mixed navigation activation says nothing and plays this sound file instead.
        QCOMPARE(d.lastSound(), QStringLiteral("\\Conferma.WAV"));
    }

    void theMouseKeepsTheTypingBox()
    {
        DrillProgram d;
        d.speech(false, true);
        TASTIERA &w = OpenKeyFinger(d);
        // Each area in turn takes the focus back to the typing box from the exit button.
        for (QWidget *area : {static_cast<QWidget *>(w.Image1), static_cast<QWidget *>(w.Image2),
                              static_cast<QWidget *>(w.txtM), static_cast<QWidget *>(&w)}) {
            w.cmdEsci->setFocus();
            MouseMoveOver(area);
            QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        }
        // Over a button the focus moves only in mixed navigation.
        MouseMoveOver(w.cmdEsci);
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.txtO));
        // With the second argument false (mixed navigation), hovering the exit button leaves the
        // focus on it.
        d.speech(false, false);
        MouseMoveOver(w.cmdEsci);
        QCOMPARE(d.focused(), static_cast<QWidget *>(w.cmdEsci));
    }

    // The main window, free writing and the drill open the window above themselves.
    void openedFromTheOtherWindows_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("main window F3") << "CORVINALE" << false;
        QTest::newRow("free writing F3") << "FORM1b" << false;
        QTest::newRow("free writing button") << "FORM1b" << true;
        QTest::newRow("drill F3") << "FORM2" << false;
        QTest::newRow("drill button") << "FORM2" << true;
    }
    void openedFromTheOtherWindows()
    {
        QFETCH(QString, opener);
        QFETCH(bool, byButton);
        DrillProgram d;
        // The main window and free writing come from the registry. The drill is opened through the
        // program, since its row names neither of the other two.
        Form *from = nullptr;
        if (opener == QLatin1String("CORVINALE"))
            from = &d.forms.get<CORVINALE>();
        else if (opener == QLatin1String("FORM1b"))
            from = &d.forms.get<FORM1b>();
        else
            from = &d.open();
        from->Show();
        d.settle();
        // The button is looked up by object name, so each opener that offers it must use
        // "cmdGuidaTasti".
        if (byButton)
            from->findChild<QPushButton *>(QStringLiteral("cmdGuidaTasti"))->click();
        else
            d.key(Qt::Key_F3);
        d.settle();
        // The cast checks that the registered form is a real TASTIERA.
        QVERIFY(dynamic_cast<TASTIERA *>(d.forms.find(QStringLiteral("TASTIERA"))));
        QCOMPARE(d.active(), QStringLiteral("TASTIERA"));
        QCOMPARE(d.focused(), static_cast<QWidget *>(d.forms.get<TASTIERA>().txtO));
        d.forms.get<TASTIERA>().cmdEsci->click();
        d.settle();
        // Closing the window hands activation back to whichever window opened it.
        QCOMPARE(d.active(), opener);
    }

    void helpTopic()
    {
        DrillProgram d;
        TASTIERA &w = OpenKeyFinger(d);
        w.cmdGuida->click();
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("AIUTO"));
        AIUTO &help = d.forms.get<AIUTO>();
        QCOMPARE(help.lbl2->Caption(), QStringLiteral("TASTO = DITO"));
        // The help text's paragraphs are separated by CR LF; the topic has eight of them.
        const QStringList paragraphs = help.txtAiuto->Text().split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 8);
        QVERIFY(paragraphs[0].startsWith(QStringLiteral("Il nome della finestra")));
        QCOMPARE(paragraphs[7],
                 QStringLiteral("In caso di difficoltà nella ricerca di @, #, [, e ], "
                                "consulta il manuale (F2), paragrafo \"Finestra "
                                "Tasto = dito\"."));
        // Opening help leaves the key-finger window loaded underneath.
        QVERIFY(d.loaded("TASTIERA"));
    }
};

MARELO_TEST_MAIN(TestKeyFinger)
#include "tst_keyfinger.moc"
