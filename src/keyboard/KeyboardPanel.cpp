/*
 * Builds one window's drawn keyboard as child widgets of a panel and drives its lamps. The
 * constructor fixes the panel's place in twips. It then creates the backdrop or backdrops, the key
 * shapes and the hidden lamps in that order, so later widgets stack above earlier ones, and starts
 * the blink timer. Lamp operations index the lamp vector by key index. The character handlers hide
 * every lamp, light the character's lamps through the lamp table and write the spoken name from
 * the name table.
 */
#include "KeyboardPanel.h"

#include "CharacterLampTable.h"
#include "CharacterNameTable.h"
#include "KeyLampMap.h"
#include "ModifierLamps.h"
#include "common/Form.h"
#include "common/Forms.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/Timer.h"

namespace {

constexpr int kBlinkMs = 250;
// Compared exactly: any other flag, such as "n" or an empty caption, skips the lamps but still
// writes the name.
const QString kNormalView = QStringLiteral("N");

// Gives the backdrop a rectangle kind, the backdrop colours and border width, and its place
// already converted to panel pixels by the caller.
Shape *makeBackdrop(QWidget *parent, const QString &name, const QRect &place)
{
    auto *s = new Shape(parent, name);
    s->kind = Shape::Kind::Rectangle;
    s->fillColor = KeyLampMap::BackdropFill;
    s->borderColor = KeyLampMap::BackdropBorder;
    s->borderWidth = KeyLampMap::BackdropBorderPixels;
    s->setGeometry(place);
    // Clicks and mouse moves on the drawing go to the window, as on its bare area.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

} // namespace

KeyboardPanel::KeyboardPanel(Form &host, Host kind)
    : QWidget(&host), forms_(host.forms()), kind_(kind)
{
    setObjectName(QStringLiteral("KeyboardPanel"));
    // Mouse moves over the drawing reach it, and through it the window.
    setMouseTracking(true);
    const bool keyFinger = isKeyFingerPanel();
    // Computed before anything is placed, since panelRect measures from it. Key-finger example:
    // the function backdrop (105, 2835, 9360, 750) united with the main backdrop (105, 3570, 9360,
    // 3165) gives (105, 2835, 9360, 3900).
    originTwips_ = keyFinger
                       ? KeyLampMap::FunctionBackdropTwips().united(KeyLampMap::BackdropTwips(true))
                       : KeyLampMap::BackdropTwips(false);
    setGeometry(vb::TwipsRect(originTwips_.x(), originTwips_.y(), originTwips_.width(),
                              originTwips_.height()));

    // Created before shpTastiera and the keys, so it stacks beneath them like every later sibling.
    if (keyFinger)
        Shape1 = makeBackdrop(this, QStringLiteral("Shape1"),
                              panelRect(KeyLampMap::FunctionBackdropTwips()));
    shpTastiera = makeBackdrop(this, QStringLiteral("shpTastiera"),
                               panelRect(KeyLampMap::BackdropTwips(keyFinger)));
    // The character drill gets key borders 3 pixels wide; every other host gets 5.
    buildKeys(kind == Host::CharacterDrill ? 3 : 5);

    tmrLampegg = new Timer(this, kBlinkMs, true);
    tmrLampegg->setObjectName(QStringLiteral("tmrLampegg"));
    // The tick flips every lamp, lit or not, so a lamp shown later joins the current phase.
    tmrLampegg->Tick = [this] { BlinkKeyLamps(); };

    // A drawing: every other control of the window lies above it.
    lower();
}

// Converts the window rectangle to pixels and subtracts the panel's own converted top-left. A
// child then lands on exactly the pixels it would have if placed in the window itself, whatever
// rounding the twips conversion does.
QRect KeyboardPanel::panelRect(const QRect &twips) const
{
    const QRect origin = vb::TwipsRect(originTwips_.x(), originTwips_.y(), 0, 0);
    return vb::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height())
        .translated(-origin.topLeft());
}

void KeyboardPanel::buildKeys(int keyBorderPixels)
{
    const bool keyFinger = isKeyFingerPanel();
    // 75 lamps in the key-finger window and 62 elsewhere. Index k of shp and lblLamp is key k,
    // which every lamp method relies on.
    const int count = keyFinger ? KeyLampMap::KeyFingerKeyCount : KeyLampMap::MainKeyCount;
    shp.reserve(size_t(count));
    lblLamp.reserve(size_t(count));
    // Key shapes first, lamps after them, so that every lamp lies above every key.
    for (int k = 0; k < count; ++k) {
        const KeyLamp &key = KeyLampMap::Key(k);
        const KeyGroupColours colours = ColoursOf(key.group);
        auto *s = new Shape(this, QStringLiteral("shp%1").arg(k));
        s->kind = Shape::Kind::RoundedRectangle;
        s->fillColor = colours.fill;
        s->borderColor = colours.border;
        s->borderWidth = keyBorderPixels;
        s->setGeometry(panelRect(KeyLampMap::KeyRectTwips(k, keyFinger)));
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        shp.push_back(s);
    }
    for (int k = 0; k < count; ++k) {
        const KeyLamp &key = KeyLampMap::Key(k);
        // Word keys and symbol keys keep the table caption. Character keys start empty until
        // LightCharacterLamps writes one.
        auto *lamp = new Label(this, QStringLiteral("lblLamp%1").arg(k), key.caption.toString());
        lamp->setTextFormat(Qt::PlainText); // "&" and "<" are shown as they are
        lamp->setCentred();
        lamp->setFontVb(key.font.family.toString(), key.font.points, key.font.bold);
        lamp->setForeColor(ColoursOf(key.group).lampText);
        // Every lamp starts black, the same phase as the others; BlinkKeyLamps reads the phase
        // from one lamp only.
        lamp->setBackColor(vb::vbBlack);
        lamp->setToolTip(key.toolTip.toString());
        lamp->setGeometry(panelRect(KeyLampMap::KeyRectTwips(k, keyFinger)));
        // A lamp has no mouse handler: what happens over it stays with it.
        lamp->setAttribute(Qt::WA_NoMousePropagation);
        // All lamps start unlit.
        lamp->hide();
        lblLamp.push_back(lamp);
    }
}

void KeyboardPanel::ShowLamp(int k)
{
    // vector::at throws std::out_of_range for k outside the lamps, for example 62 to 74 on a panel
    // of 62.
    lblLamp.at(size_t(k))->show();
}

void KeyboardPanel::HideLamp(int k)
{
    lblLamp.at(size_t(k))->hide();
}

bool KeyboardPanel::LampVisible(int k) const
{
    // isHidden reads the lamp's own flag, so a lamp counts as lit even while the panel or the
    // window is hidden.
    return !lblLamp.at(size_t(k))->isHidden();
}

void KeyboardPanel::setLampCaption(int k, const QString &caption)
{
    lblLamp.at(size_t(k))->setCaption(caption);
}

QString KeyboardPanel::LampCaption(int k) const
{
    return lblLamp.at(size_t(k))->Caption();
}

quint32 KeyboardPanel::LampBackColor(int k) const
{
    return lblLamp.at(size_t(k))->BackColor();
}

QList<int> KeyboardPanel::LitLamps() const
{
    QList<int> lit;
    for (int k = 0; k < lampCount(); ++k) {
        if (LampVisible(k))
            lit << k;
    }
    return lit;
}

void KeyboardPanel::HideKeyLamps()
{
    // Changes visibility only: a character key keeps its last caption and shows it again when lit
    // without a new one.
    for (Label *lamp : lblLamp)
        lamp->hide();
}

// Reads the phase from the first lamp; the vector is never empty once built. Example: if the first
// lamp is white, every lamp becomes black.
void KeyboardPanel::BlinkKeyLamps()
{
    // The phase is the lamps' own colour: they all share one.
    const quint32 next = lblLamp.front()->BackColor() == vb::vbWhite ? vb::vbBlack : vb::vbWhite;
    for (Label *lamp : lblLamp)
        lamp->setBackColor(next);
}

bool KeyboardPanel::LightCharacterLamps(const QString &text, int keyboardLayout, CharacterSet set)
{
    const auto lamps = CharacterLampTable::LookUpCharacterLamps(text, keyboardLayout, set);
    // Nothing is shown and nothing is hidden, so lamps the caller lit earlier stay lit.
    if (!lamps)
        return false;
    ShowLamp(lamps->keyLamp);
    if (lamps->caption)
        setLampCaption(lamps->keyLamp, *lamps->caption);
    if (lamps->modifierLamp != NoLamp)
        ShowLamp(lamps->modifierLamp);
    return true;
}

void KeyboardPanel::ShowCharacter(const QString &text, const QString &viewFlag, int keyboardLayout,
                                  CharacterSet set, Label &lblSpeech)
{
    // Hides first, so the previous character's lamps go out even when the view is not normal or
    // the new text has no lamps.
    HideKeyLamps();
    if (viewFlag == kNormalView)
        LightCharacterLamps(text, keyboardLayout, set);
    // Written in every view. With no name, lblSpeech keeps its caption.
    if (const auto name = LookUpCharacterName(text, set))
        lblSpeech.setCaption(*name);
}

void KeyboardPanel::ShowNextCharacter(const QString &text, const QString &viewFlag,
                                      int keyboardLayout, bool characterBeep, Label &lblSpeech)
{
    // The beep comes before the lamps change.
    if (characterBeep)
        forms_.Beep();
    ShowCharacter(text, viewFlag, keyboardLayout, CharacterSet::WithEnter, lblSpeech);
}

void KeyboardPanel::ShowTargetCharacter(const QString &text, const QString &viewFlag,
                                        int keyboardLayout, Label &lblSpeech)
{
    ShowCharacter(text, viewFlag, keyboardLayout, CharacterSet::WithEnter, lblSpeech);
}

void KeyboardPanel::ShowTypedCharacter(const QString &text, const QString &viewFlag,
                                       int keyboardLayout, Label &lblSpeech)
{
    // Free writing: "®" gets neither lamps nor a name.
    ShowCharacter(text, viewFlag, keyboardLayout, CharacterSet::WithoutEnter, lblSpeech);
}

void KeyboardPanel::ShowModifierLamps(int modifierState)
{
    // Only adds lamps; a key press calls HideModifierLamps before this.
    for (int k : ModifierLamps::For(modifierState))
        ShowLamp(k);
}

void KeyboardPanel::HideModifierLamps()
{
    for (int k : ModifierLamps::All)
        HideLamp(k);
}

void KeyboardPanel::ShowKeyboard()
{
    if (Shape1)
        Shape1->show();
    shpTastiera->show();
    // Lamps keep their own visibility, so a lamp hidden by HideKeyboard stays dark until something
    // lights it.
    for (Shape *s : shp)
        s->show();
}

void KeyboardPanel::HideKeyboard()
{
    if (Shape1)
        Shape1->hide();
    shpTastiera->hide();
    for (Shape *s : shp)
        s->hide();
    // The lamps go out last, and ShowKeyboard does not light them again.
    HideKeyLamps();
}

bool KeyboardPanel::KeyboardVisible() const
{
    // Judged by the main backdrop alone; Shape1 and the keys are shown and hidden together with
    // it.
    return !shpTastiera->isHidden();
}

void KeyboardPanel::setBackdropColours(quint32 fill, quint32 border)
{
    shpTastiera->fillColor = fill;
    shpTastiera->borderColor = border;
    // The fields alone do not repaint; update() schedules the repaint that shows the new colours.
    shpTastiera->update();
}
