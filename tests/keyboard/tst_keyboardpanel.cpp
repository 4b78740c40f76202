// The drawn keyboard in a real window: its design state in the four host windows, the three
// character operations with their view gate, layouts and names, the modifier lamps, the views and
// colour schemes, the blink on the panel's own timer, and what a lit lamp looks like on screen.
#include "TestSupport.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/Timer.h"
#include "keyboard/KeyLampMap.h"
#include "keyboard/KeyboardPanel.h"

#include <QImage>
#include <QSignalSpy>

using Host = KeyboardPanel::Host;
// Registers Host as a metatype so `designState_data` can declare a Host column and `designState`
// can QFETCH it.
Q_DECLARE_METATYPE(KeyboardPanel::Host)

namespace {

// A host window with the panel and the label the operations write the name into.
struct Window {
    // Declared before `form` because members are built in declaration order, and the initializer
    // of `form` calls `program.forms->bare(name)`, which needs `program` already constructed.
    TestProgram program;
    Form &form;
    KeyboardPanel *panel;
    // The label that the character operations write the spoken name into; tests read its Caption()
    // and never its on-screen look.
    Label *lblSpeech;

    // The label is made before the panel, so the check in `designState` that the panel is the
    // form's first direct child shows that the panel places its drawing before controls created
    // earlier. The size is 9510 by 6825 twips, turned into pixels by vb::TwipsRect.
    explicit Window(Host kind, const QString &name = QStringLiteral("FORM1"))
        : form(program.forms->bare(name))
    {
        form.setFixedSize(vb::TwipsRect(0, 0, 9510, 6825).size());
        lblSpeech = new Label(&form, QStringLiteral("lblSpeech"));
        lblSpeech->hide();
        panel = new KeyboardPanel(form, kind);
    }
};

// The host's pixel rectangle of a key given in twips.
QRect pixels(const QRect &twips)
{
    // Only the conversion through vb::TwipsRect is done here, so the twips arithmetic in the
    // tests, such as the 315 twips row shift, is compared in pixels after the same rounding on
    // both sides.
    return vb::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Counts the pixels of `area` that pass `test`, with both edges included, since QRect::bottom()
// and right() name the last row and column. The area must lie inside the image, because
// QImage::pixelColor gives an invalid colour outside it.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool isRed(QColor c)
{
    // Loose bounds, so anti-aliased shades of the red caption text still count. Pure red (255, 0,
    // 0) passes. The dark yellow key (192, 192, 0) fails on green, and black fails on red.
    return c.red() > 160 && c.green() < 90 && c.blue() < 90;
}

} // namespace

class tst_keyboardpanel : public QObject {
    Q_OBJECT
private slots:
    void designState_data();
    void designState();
    void showCharacter_data();
    void showCharacter();
    void characterBeep();
    void captionsStayOnTheirLamps();
    void activationLightsWithoutHiding();
    void modifierLamps();
    void viewsAndColourSchemes();
    void blinkOnTheTimer();
    void mouseOverKeysAndLamps();
    void litLampOnScreen();
};

// One row per host window. Three hosts draw 62 lamps. The key-finger window draws 75, with its
// function row, and moves the other rows 315 twips down. The character drill is the only host with
// a key border of 3.
void tst_keyboardpanel::designState_data()
{
    QTest::addColumn<Host>("kind");
    QTest::addColumn<int>("lamps");
    QTest::addColumn<int>("keyBorder");
    QTest::addColumn<int>("rowShift");
    QTest::newRow("sentence window") << Host::SentenceWindow << 62 << 5 << 0;
    QTest::newRow("character drill") << Host::CharacterDrill << 62 << 3 << 0;
    QTest::newRow("free writing") << Host::FreeWriting << 62 << 5 << 0;
    QTest::newRow("key-finger window") << Host::KeyFinger << 75 << 5 << 315;
}

void tst_keyboardpanel::designState()
{
    QFETCH(Host, kind);
    QFETCH(int, lamps);
    QFETCH(int, keyBorder);
    QFETCH(int, rowShift);
    Window w(kind);
    KeyboardPanel &p = *w.panel;
    // Only the key-finger window has `Shape1`, the function-row backdrop, and only it shifts the
    // rows.
    const bool keyFinger = kind == Host::KeyFinger;

    QCOMPARE(p.lampCount(), lamps);
    // The shape list holds exactly one entry per lamp, so `shp[k]` is valid for every `k` below
    // `lampCount()`.
    QCOMPARE(int(p.shp.size()), lamps);
    QVERIFY(p.LitLamps().isEmpty());
    QVERIFY(p.KeyboardVisible());
    QCOMPARE(p.Shape1 != nullptr, keyFinger);
    // The blink timer runs from construction at 250 ms, with no call needed to start it.
    QCOMPARE(p.tmrLampegg->interval(), 250);
    QVERIFY(p.tmrLampegg->Enabled());
    // The window's other controls lie above the drawing.
    QCOMPARE(w.form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(), &p);

    // Each lamp and key shape is found by its object name, `lblLamp<k>` and `shp<k>`. A fresh
    // panel keeps every lamp hidden on a black background, with its key group's text colour and
    // the caption and tool tip from the key list.
    for (int k = 0; k < lamps; ++k) {
        const KeyLamp &key = KeyLampMap::Key(k);
        Label *lamp = w.form.findChild<Label *>(QStringLiteral("lblLamp%1").arg(k));
        Shape *shape = w.form.findChild<Shape *>(QStringLiteral("shp%1").arg(k));
        QVERIFY(lamp && shape);
        QVERIFY(lamp->isHidden());
        QCOMPARE(lamp->BackColor(), vb::vbBlack);
        QCOMPARE(lamp->ForeColor(), ColoursOf(key.group).lampText);
        QCOMPARE(lamp->Caption(), key.caption.toString());
        QCOMPARE(lamp->toolTip(), key.toolTip.toString());
        QCOMPARE(lamp->alignment(), Qt::AlignCenter);
        QCOMPARE(shape->fillColor, ColoursOf(key.group).fill);
        QCOMPARE(shape->borderColor, ColoursOf(key.group).border);
        QCOMPARE(shape->borderWidth, keyBorder);
        QVERIFY(!shape->isHidden());
        // The lamp covers its key exactly, at the key's place in the window.
        QRect expected = KeyLampMap::KeyRectTwips(k, false);
        // The function row is already placed in key-finger coordinates, so only the other rows get
        // the shift. For example, key 0 moves from y 3360 to 3675, the value `keyPlaces` expects
        // from `KeyRectTwips(0, true)`. On the other hosts `rowShift` is 0 and the translate does
        // nothing.
        if (key.row != KeyLampMap::FunctionRow)
            expected.translate(0, rowShift);
        // Mapped to form coordinates because the lamp's parent need not be the form; mapTo works
        // through any nesting.
        const QRect inWindow(lamp->mapTo(&w.form, QPoint(0, 0)), lamp->size());
        QCOMPARE(inWindow, pixels(expected));
        // The two geometries are compared in the same parent coordinates, so a lit lamp lies
        // exactly over its key shape, border included.
        QCOMPARE(shape->geometry(), lamp->geometry());
    }
    Shape *backdrop = w.form.findChild<Shape *>(QStringLiteral("shpTastiera"));
    QCOMPARE(backdrop, p.shpTastiera);
    // The main backdrop starts 315 twips lower in the key-finger window, 3570 against 3255, the
    // same shift as its keys.
    QCOMPARE(QRect(backdrop->mapTo(&w.form, QPoint(0, 0)), backdrop->size()),
             pixels(QRect(105, keyFinger ? 3570 : 3255, 9360, 3165)));
    QCOMPARE(backdrop->fillColor, 0x00404040u);
    QCOMPARE(backdrop->borderColor, 0x00FFFFFFu);
    QCOMPARE(backdrop->borderWidth, 3);
    // The function backdrop runs from y 2835 to 3585, overlapping the main backdrop's top edge at
    // 3570 by 15 twips.
    if (keyFinger)
        QCOMPARE(QRect(p.Shape1->mapTo(&w.form, QPoint(0, 0)), p.Shape1->size()),
                 pixels(QRect(105, 2835, 9360, 750)));
}

// Every case runs under all three operations. The tag is prefixed with the operation name, so tags
// stay unique across the three passes.
void tst_keyboardpanel::showCharacter_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("layout");
    // Expected lamps are written in ascending index order, which is the order `LitLamps()` is
    // compared against throughout these tests.
    QTest::addColumn<QList<int>>("lit");
    QTest::addColumn<QString>("caption"); // on the character's key lamp
    QTest::addColumn<QString>("speech");

    const QString enter = KeyLampMap::EnterSymbol.toString();
    for (const QString op : {u"next"_qs, u"target"_qs, u"typed"_qs}) {
        // Returns the QTestData from newRow, so each `<<` chain fills the columns of that row.
        auto row = [&op](const char *tag) -> QTestData & {
            return QTest::newRow(qPrintable(op + QLatin1Char(' ') + QLatin1String(tag)));
        };
        // A lower-case letter lights only its key, yet the lamp shows the capital "A".
        row("a") << op << u"a"_qs << u"N"_qs << 1 << QList<int>{29} << u"A"_qs << u"aa"_qs;
        // The capital adds Shift 53, the Shift on the other hand from the left-hand key 29.
        row("A") << op << u"A"_qs << u"N"_qs << 1 << QList<int>{29, 53} << u"A"_qs
                 << u"a maiùscola"_qs;
        row("n") << op << u"n"_qs << u"N"_qs << 1 << QList<int>{48} << u"N"_qs << u"enne"_qs;
        row("N") << op << u"N"_qs << u"N"_qs << 1 << QList<int>{41, 48} << u"N"_qs
                 << u"n maiùscola"_qs;
        // The ampersand takes Shift 41 although key 6 is a left-hand key;
        // `shiftLampIsThatOfTheOtherHand` names it as the one exception.
        row("&") << op << u"&"_qs << u"N"_qs << 1 << QList<int>{6, 41} << u"&"_qs
                 << u"e commerciale"_qs;
        row("%") << op << u"%"_qs << u"N"_qs << 1 << QList<int>{5, 53} << u"%"_qs << u"percento"_qs;
        row("e acute") << op << u"é"_qs << u"N"_qs << 2 << QList<int>{25, 41} << u"é"_qs
                       << u"e, accentata acuta"_qs;
        row("e grave") << op << u"è"_qs << u"N"_qs << 2 << QList<int>{25} << u"è"_qs
                       << u"e, accentata grave"_qs;
        // Space lights 57, and the lamp keeps its own "Spazio" caption.
        row("space") << op << u" "_qs << u"N"_qs << 1 << QList<int>{57} << u"Spazio"_qs
                     << u"spazio"_qs;
        row("@ layout 1") << op << u"@"_qs << u"N"_qs << 1 << QList<int>{38, 58} << u"@"_qs
                          << u"chiocciola"_qs;
        row("@ layout 2") << op << u"@"_qs << u"N"_qs << 2 << QList<int>{15, 58} << u"@"_qs
                          << u"chiocciola"_qs;
        // With layout 0 the AltGr character lights nothing, but its name is still spoken.
        row("@ no layout") << op << u"@"_qs << u"N"_qs << 0 << QList<int>{} << QString()
                           << u"chiocciola"_qs;
        row("# layout 2") << op << u"#"_qs << u"N"_qs << 2 << QList<int>{3, 58} << u"#"_qs
                          << u"cancelletto"_qs;
        row("] layout 1") << op << u"]"_qs << u"N"_qs << 1 << QList<int>{26, 58} << u"]"_qs
                          << u"chiusa parentesi quadra"_qs;
        // Every view other than exactly "N", including lower-case "n", " N" and the empty string,
        // lights no lamp yet still writes the name.
        for (const char *view : {"Z", "ZC", "ZF", "n", " N", ""})
            row(qPrintable(QStringLiteral("view '%1'").arg(QLatin1String(view))))
                << op << u"Q"_qs << QString::fromLatin1(view) << 1 << QList<int>{} << QString()
                << u"Q maiùscola"_qs;
        // Characters outside the tables light nothing and leave the label at its sentinel "prev".
        // All earlier lamps still go dark, because `lit` is empty.
        row("empty") << op << QString() << u"N"_qs << 1 << QList<int>{} << QString() << u"prev"_qs;
        row("left brace") << op << u"{"_qs << u"N"_qs << 1 << QList<int>{} << QString()
                          << u"prev"_qs;
        row("euro") << op << u"€"_qs << u"N"_qs << 1 << QList<int>{} << QString() << u"prev"_qs;
        row("two characters") << op << u"ab"_qs << u"N"_qs << 1 << QList<int>{} << QString()
                              << u"prev"_qs;
        // "®" stands for Enter. Free writing looks characters up without Enter, so the typed
        // operation finds nothing. The other two light key 27 with the Enter symbol and speak
        // "Invio".
        if (op == u"typed"_qs)
            row("Enter") << op << u"®"_qs << u"N"_qs << 1 << QList<int>{} << QString()
                         << u"prev"_qs;
        else
            row("Enter") << op << u"®"_qs << u"N"_qs << 1 << QList<int>{27} << enter << u"Invio"_qs;
    }
}

void tst_keyboardpanel::showCharacter()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QString, view);
    QFETCH(int, layout);
    QFETCH(QList<int>, lit);
    QFETCH(QString, caption);
    QFETCH(QString, speech);
    // "typed" rows run in a free-writing window and the others in a sentence window; the Enter
    // rows depend on this choice.
    Window w(operation == u"typed"_qs ? Host::FreeWriting : Host::SentenceWindow);
    KeyboardPanel &p = *w.panel;

    // Whatever was lit before goes dark: another character's lamps, the held modifiers, Backspace.
    p.ShowNextCharacter(u"M"_qs, u"N"_qs, 1, false, *w.lblSpeech);
    // State 7 lights the Shift, Ctrl and Alt lamps: 41, 53, 54, 56 and 61.
    p.ShowModifierLamps(7);
    p.ShowLamp(KeyLampMap::Backspace);
    // "prev" is a sentinel. Rows that expect it prove the operation left the label untouched.
    w.lblSpeech->setCaption(u"prev"_qs);

    if (operation == u"next"_qs)
        p.ShowNextCharacter(text, view, layout, false, *w.lblSpeech);
    else if (operation == u"target"_qs)
        p.ShowTargetCharacter(text, view, layout, *w.lblSpeech);
    else
        p.ShowTypedCharacter(text, view, layout, *w.lblSpeech);

    // An exact match shows that the operation first darkened everything lit before, including M's
    // lamps, the modifiers and Backspace, even when the new character is not found.
    QCOMPARE(p.LitLamps(), lit);
    // The character's own key is the lit lamp that is not a Shift or AltGr lamp.
    for (int k : lit) {
        // Lamps 41 and 53 are the Shift lamps and 58 is AltGr; every other lit lamp is the
        // character's key and carries its caption.
        if (k != 41 && k != 53 && k != 58)
            QCOMPARE(p.LampCaption(k), caption);
    }
    QCOMPARE(w.lblSpeech->Caption(), speech);
    // The Shift and AltGr lamps keep their own symbols.
    QCOMPARE(p.LampCaption(41), KeyLampMap::ShiftSymbol.toString());
    // Writing a character's caption never touches the Shift or AltGr lamps.
    QCOMPARE(p.LampCaption(53), KeyLampMap::ShiftSymbol.toString());
    QCOMPARE(p.LampCaption(58), u"Alt+"_qs);
    // None of these calls beeps: the fourth argument of `ShowNextCharacter` is false, and the
    // other two operations take no beep flag.
    QCOMPARE(w.program.forms->beepCount(), 0);
}

void tst_keyboardpanel::characterBeep()
{
    Window w(Host::SentenceWindow);
    KeyboardPanel &p = *w.panel;
    Forms &forms = *w.program.forms;
    // The sentence window's beep sounds first, for any text and in every view.
    p.ShowNextCharacter(u"a"_qs, u"N"_qs, 1, true, *w.lblSpeech);
    p.ShowNextCharacter(QString(), u"N"_qs, 1, true, *w.lblSpeech);
    p.ShowNextCharacter(u"a"_qs, u"ZC"_qs, 1, true, *w.lblSpeech);
    QCOMPARE(forms.beepCount(), 3);
    p.ShowNextCharacter(u"a"_qs, u"N"_qs, 1, false, *w.lblSpeech);
    p.ShowTargetCharacter(u"a"_qs, u"N"_qs, 1, *w.lblSpeech);
    p.ShowTypedCharacter(u"a"_qs, u"N"_qs, 1, *w.lblSpeech);
    QCOMPARE(forms.beepCount(), 3);
}

// A lamp's caption changes only when a character on that key is lit. Hiding a lamp keeps its
// caption.
void tst_keyboardpanel::captionsStayOnTheirLamps()
{
    Window w(Host::CharacterDrill, QStringLiteral("FORM2"));
    KeyboardPanel &p = *w.panel;
    // In layout 2 "@" sits on key 15, which also carries "Q".
    p.ShowTargetCharacter(u"@"_qs, u"N"_qs, 2, *w.lblSpeech);
    QCOMPARE(p.LampCaption(15), u"@"_qs);
    p.ShowTargetCharacter(u"a"_qs, u"N"_qs, 2, *w.lblSpeech);
    QVERIFY(!p.LampVisible(15));
    QCOMPARE(p.LampCaption(15), u"@"_qs); // hidden, caption kept
    p.ShowTargetCharacter(u"Q"_qs, u"N"_qs, 2, *w.lblSpeech);
    QCOMPARE(p.LampCaption(15), u"Q"_qs);
    // Lamp 38 carries the last of "ò", "ç" and (layout 1) "@".
    p.ShowTargetCharacter(u"ò"_qs, u"N"_qs, 1, *w.lblSpeech);
    p.ShowTargetCharacter(u"@"_qs, u"N"_qs, 1, *w.lblSpeech);
    QCOMPARE(p.LampCaption(38), u"@"_qs);
    p.ShowTargetCharacter(u"ç"_qs, u"N"_qs, 1, *w.lblSpeech);
    QCOMPARE(p.LampCaption(38), u"ç"_qs);
    // A zoom view writes no caption.
    p.ShowTargetCharacter(u"ò"_qs, u"Z"_qs, 1, *w.lblSpeech);
    // The zoom view left the caption at "ç" but still spoke "o accentata".
    QCOMPARE(p.LampCaption(38), u"ç"_qs);
    QCOMPARE(w.lblSpeech->Caption(), u"o accentata"_qs);
}

// `LightCharacterLamps` adds lamps without darkening the lit ones, and reports whether the
// character was found.
void tst_keyboardpanel::activationLightsWithoutHiding()
{
    Window w(Host::CharacterDrill, QStringLiteral("FORM2"));
    KeyboardPanel &p = *w.panel;
    p.ShowLamp(15); // the key of "@" in the other layout, still lit
    // "@" in layout 1 adds key 38 and AltGr 58, while 15 stays lit from `ShowLamp`.
    QVERIFY(p.LightCharacterLamps(u"@"_qs, 1, CharacterSet::WithEnter));
    QCOMPARE(p.LitLamps(), (QList<int>{15, 38, 58}));
    // "X" is on left-hand key 44, so it adds Shift 53.
    QVERIFY(p.LightCharacterLamps(u"X"_qs, 1, CharacterSet::WithEnter));
    QCOMPARE(p.LitLamps(), (QList<int>{15, 38, 44, 53, 58}));
    // AltGr with no layout, the empty string and Enter without Enter in the set are all not found.
    // A failed call lights and darkens nothing.
    QVERIFY(!p.LightCharacterLamps(u"@"_qs, 0, CharacterSet::WithEnter));
    QVERIFY(!p.LightCharacterLamps(QString(), 1, CharacterSet::WithEnter));
    QVERIFY(!p.LightCharacterLamps(u"®"_qs, 1, CharacterSet::WithoutEnter));
    QCOMPARE(p.LitLamps(), (QList<int>{15, 38, 44, 53, 58}));
    // `HideKeyLamps` darkens every lamp, including ones lit directly by `ShowLamp`.
    p.HideKeyLamps();
    QVERIFY(p.LitLamps().isEmpty());
}

void tst_keyboardpanel::modifierLamps()
{
    Window w(Host::FreeWriting, QStringLiteral("FORM1b"));
    KeyboardPanel &p = *w.panel;
    p.ShowTypedCharacter(u"a"_qs, u"N"_qs, 1, *w.lblSpeech);
    // State bits: 1 is Shift, 2 is Ctrl, 4 is Alt. State 6 lights Ctrl 54 and 61 and Alt 56, never
    // AltGr 58.
    p.ShowModifierLamps(6); // Ctrl and Alt: AltGr is never lit this way
    QCOMPARE(p.LitLamps(), (QList<int>{29, 54, 56, 61}));
    // `ShowModifierLamps` adds to what is lit and does not replace it: the Shift lamps join the
    // Ctrl and Alt ones.
    p.ShowModifierLamps(1);
    QCOMPARE(p.LitLamps(), (QList<int>{29, 41, 53, 54, 56, 61}));
    // Darkens only the modifier lamps and leaves the character's lamp 29.
    p.HideModifierLamps();
    QCOMPARE(p.LitLamps(), (QList<int>{29}));
    // A typed capital keeps only its own Shift lamp.
    p.ShowModifierLamps(1);
    // The typed operation darkens all first, then lights 29 and its own Shift 53, so Shift 41 from
    // state 1 goes dark.
    p.ShowTypedCharacter(u"A"_qs, u"N"_qs, 1, *w.lblSpeech);
    QCOMPARE(p.LitLamps(), (QList<int>{29, 53}));

    // The key-finger window hides all 75 lamps, its function row included.
    Window k(Host::KeyFinger, QStringLiteral("TASTIERA"));
    k.panel->ShowLamp(KeyLampMap::Esc);
    k.panel->ShowLamp(74);
    k.panel->ShowModifierLamps(3);
    // Esc is lamp 62 and 74 is the last function lamp. State 3 adds both Shift lamps and both Ctrl
    // lamps.
    QCOMPARE(k.panel->LitLamps(), (QList<int>{41, 53, 54, 61, 62, 74}));
    k.panel->HideKeyLamps();
    QVERIFY(k.panel->LitLamps().isEmpty());
}

void tst_keyboardpanel::viewsAndColourSchemes()
{
    // Checked with and without a function row, since `Shape1` exists only in the key-finger
    // window.
    for (Host kind : {Host::SentenceWindow, Host::KeyFinger}) {
        Window w(kind);
        KeyboardPanel &p = *w.panel;
        p.ShowNextCharacter(u"A"_qs, u"N"_qs, 1, false, *w.lblSpeech);
        // `HideKeyboard` hides the backdrop, every key shape and `Shape1`, and darkens all lamps.
        p.HideKeyboard();
        QVERIFY(!p.KeyboardVisible());
        QVERIFY(p.shpTastiera->isHidden());
        for (int k = 0; k < p.lampCount(); ++k)
            QVERIFY(p.shp[size_t(k)]->isHidden());
        QVERIFY(p.LitLamps().isEmpty());
        if (p.Shape1)
            QVERIFY(p.Shape1->isHidden());

        // Back in the normal view: keys and backdrop, and no lamp until the next character.
        p.ShowKeyboard();
        QVERIFY(!p.shpTastiera->isHidden());
        for (int k = 0; k < p.lampCount(); ++k)
            QVERIFY(!p.shp[size_t(k)]->isHidden());
        if (p.Shape1)
            QVERIFY(!p.Shape1->isHidden());
        QVERIFY(p.LitLamps().isEmpty());
    }

    Window w(Host::FreeWriting, QStringLiteral("FORM1b"));
    KeyboardPanel &p = *w.panel;
    // Only the backdrop's fill and border change. Key 29 below keeps the left home group's colours
    // listed in `keyGroupsAndColours_data`.
    p.setBackdropColours(0x00C0FFFF, 0x00000000);
    QCOMPARE(p.shpTastiera->fillColor, 0x00C0FFFFu);
    QCOMPARE(p.shpTastiera->borderColor, 0x00000000u);
    // Keys and lamps keep their colours.
    QCOMPARE(p.shp[29]->fillColor, 0x0000C0C0u);
    QCOMPARE(p.lblLamp[29]->ForeColor(), 0x000000FFu);
    QCOMPARE(p.lblLamp[29]->BackColor(), vb::vbBlack);
}

// Every lamp, lit or hidden, shares one blink phase that flips between black and white on each
// tick.
void tst_keyboardpanel::blinkOnTheTimer()
{
    for (Host kind : {Host::SentenceWindow, Host::KeyFinger}) {
        Window w(kind);
        KeyboardPanel &p = *w.panel;
        p.ShowNextCharacter(u"A"_qs, u"N"_qs, 1, false, *w.lblSpeech);
        // Ticks are delivered only while an event loop runs, here inside `wait`. So no tick has
        // fired before the spy exists, and the phase is still black on the next check.
        QSignalSpy ticks(p.tmrLampegg, &QTimer::timeout);

        auto allLamps = [&p](quint32 colour) {
            for (int k = 0; k < p.lampCount(); ++k)
                if (p.LampBackColor(k) != colour)
                    return false;
            return true;
        };
        QVERIFY(allLamps(vb::vbBlack));
        // Waits up to 30 seconds for the next 250 ms tick, leaving room for a slow machine.
        QVERIFY(ticks.wait(30000));
        QVERIFY(allLamps(vb::vbWhite)); // the lit ones and the hidden ones, in step
        // A lamp lit between two ticks takes the current phase at once.
        p.ShowLamp(KeyLampMap::Space);
        QCOMPARE(p.LampBackColor(KeyLampMap::Space), vb::vbWhite);
        QCOMPARE(p.LitLamps(), (QList<int>{29, 53, 57}));
        // Neither views nor lighting shift the phase.
        p.HideKeyboard();
        p.ShowKeyboard();
        p.ShowNextCharacter(u"b"_qs, u"N"_qs, 1, false, *w.lblSpeech);
        // Hiding and showing the keyboard and lighting a new character kept the white phase; the
        // next two ticks alternate it again.
        QVERIFY(allLamps(vb::vbWhite));
        QVERIFY(ticks.wait(30000));
        QVERIFY(allLamps(vb::vbBlack));
        QVERIFY(ticks.wait(30000));
        QVERIFY(allLamps(vb::vbWhite));
        // The caption colour stays the key group's.
        QCOMPARE(p.lblLamp[29]->ForeColor(), 0x000000FFu);
    }
}

void tst_keyboardpanel::mouseOverKeysAndLamps()
{
    // The drawing passes the mouse to the window, as its bare area; a lit lamp keeps it.
    Window w(Host::KeyFinger, QStringLiteral("TASTIERA"));
    // Counts the move and button-release events that reach the form. Returning false lets every
    // event go on to the form itself.
    struct Counter : QObject {
        int moves = 0, clicks = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            moves += e->type() == QEvent::MouseMove ? 1 : 0;
            clicks += e->type() == QEvent::MouseButtonRelease ? 1 : 0;
            return false;
        }
    } counter;
    w.form.installEventFilter(&counter);
    w.form.show();
    // Hit-tests the centre of a key's key-finger rectangle with childAt, which finds the topmost
    // visible widget. It sends a move to that widget in its own coordinates and returns it, so the
    // test can check which widget took the mouse.
    auto moveOver = [&w](int key) {
        const QPoint at = pixels(KeyLampMap::KeyRectTwips(key, true)).center();
        QWidget *target = w.form.childAt(at);
        QMouseEvent move(QEvent::MouseMove, target->mapFrom(&w.form, at),
                         target->mapToGlobal(target->mapFrom(&w.form, at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        return target;
    };
    // A dark key is hit on the panel itself, and the move still reaches the form, so the panel
    // does not consume it.
    QCOMPARE(moveOver(29), w.panel); // a dark key
    QCOMPARE(counter.moves, 1);
    w.panel->ShowLamp(29);
    // Once lit, the lamp is the hit widget, and the move never reaches the form's filter.
    QCOMPARE(moveOver(29), w.panel->lblLamp[29]);
    QCOMPARE(counter.moves, 1);
    QCOMPARE(moveOver(KeyLampMap::Esc), w.panel); // the function row too
    QCOMPARE(counter.moves, 2);
    // A click on a dark key is a click on the window; on a lit lamp it is nothing.
    auto clickOver = [&w](int key) {
        const QPoint at = pixels(KeyLampMap::KeyRectTwips(key, true)).center();
        QWidget *target = w.form.childAt(at);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w.form, at));
    };
    // Key 30 is dark, so its release reaches the form. Lit lamp 29 then adds nothing.
    clickOver(30);
    QCOMPARE(counter.clicks, 1);
    clickOver(29);
    QCOMPARE(counter.clicks, 1);
}

void tst_keyboardpanel::litLampOnScreen()
{
    Window w(Host::SentenceWindow);
    KeyboardPanel &p = *w.panel;
    // With the timer off the phase cannot flip between grabs; `BlinkKeyLamps` below advances it by
    // hand.
    p.tmrLampegg->setEnabled(false); // one phase at a time
    w.form.show();
    // Sentence-window rectangles, with no row shift. Key 30 lies beside key 29 in the same row.
    const QRect a = pixels(KeyLampMap::KeyRectTwips(29, false));
    const QRect s = pixels(KeyLampMap::KeyRectTwips(30, false));
    // One pixel inside the key's top edge, on its border, which a lit lamp must also cover.
    const QPoint borderOfA(a.center().x(), a.top() + 1);

    QImage before = w.form.grab().toImage();
    QCOMPARE(before.pixelColor(borderOfA), QColor(255, 255, 0));  // the yellow border
    QCOMPARE(before.pixelColor(a.center()), QColor(192, 192, 0)); // the dark yellow key
    QCOMPARE(countPixels(before, a, isRed), 0);

    p.ShowNextCharacter(u"a"_qs, u"N"_qs, 1, false, *w.lblSpeech);
    QImage lit = w.form.grab().toImage();
    // The lamp covers the key, border included: black, with a red "A" on it.
    QCOMPARE(lit.pixelColor(borderOfA), QColor(0, 0, 0));
    QCOMPARE(lit.pixelColor(a.topLeft()), QColor(0, 0, 0));
    QCOMPARE(lit.pixelColor(a.bottomRight()), QColor(0, 0, 0));
    // The threshold of 16 red pixels tolerates differences in font rendering and anti-aliasing
    // while still proving that a red caption is drawn.
    QVERIFY(countPixels(lit, a, isRed) > 15);
    // The key beside it is not lit.
    QCOMPARE(lit.pixelColor(s.center()), QColor(192, 192, 0));
    QCOMPARE(countPixels(lit, s, isRed), 0);

    // Moves the phase on by one: the background turns white while the caption stays red.
    p.BlinkKeyLamps();
    QImage white = w.form.grab().toImage();
    QCOMPARE(white.pixelColor(borderOfA), QColor(255, 255, 255));
    QVERIFY(countPixels(white, a, isRed) > 15);

    // The ampersand's lamp shows the ampersand itself.
    p.ShowNextCharacter(u"&"_qs, u"N"_qs, 1, false, *w.lblSpeech);
    // Key 6 is where "&" lights in layout 1, as `showCharacter` expects.
    const QRect amp = pixels(KeyLampMap::KeyRectTwips(6, false));
    QImage withAmp = w.form.grab().toImage();
    QVERIFY(countPixels(withAmp, amp, isRed) > 15);
}

MARELO_TEST_MAIN(tst_keyboardpanel)
#include "tst_keyboardpanel.moc"
