/*
 * Builds the help window and keeps its text box in the size and colour scheme shown by two small
 * captions. The zoom buttons, the contrast button and the F5 to F7 keys only change those
 * captions, through the lists in HelpTextSettings, and then ApplyTextSize and ApplyColourScheme
 * copy the captions into the text box. Form_Load reads the current pupil's stored values into the
 * captions, and Form_Unload writes them back, keyed by the pupil slot shown on the SFONDO8X6
 * window. A Navigation object, filled after the layout, handles the focus frames, the spoken names
 * and the activation sound.
 */
#include "AIUTO.h"

#include "common/Build.h"
#include "common/Forms.h"
#include "help/GUIDA.h"
#include "help/HelpPictures.h"
#include "help/HelpTextSettings.h"
#include "pupils/SFONDO8X6.h"

#include <QKeyEvent>

using namespace vb;

namespace {

constexpr quint32 kDarkBlue = 0x00C00000;
constexpr quint32 kLightGreen = 0x0080FF80;

// The icon size is set to the pixmap's own size, so the picture is shown at the size HelpPictures
// draws it.
CommandButton *pictureButton(QWidget *parent, const char *name, const QPixmap &picture)
{
    auto *b = new CommandButton(parent, QString::fromLatin1(name));
    b->setIcon(picture);
    b->setIconSize(picture.size());
    return b;
}

// The outline is transparent to the mouse, so a click inside its border reaches the button or
// label it surrounds.
Shape *outline(QWidget *parent, const char *name, Shape::Kind kind, quint32 colour, int width)
{
    auto *s = new Shape(parent, QString::fromLatin1(name));
    s->kind = kind;
    s->filled = false;
    s->borderColor = colour;
    s->borderWidth = width;
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

// A focus frame with its own place, beneath everything else of the window.
Shape *frame(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return MakeFocusFrameAt(parent, QString::fromLatin1(name), left, top, width, height);
}

} // namespace

// The layout comes first because buildNavigation registers the controls and frames that
// buildLayout creates; the other order would hand null pointers to nav.
AIUTO::AIUTO(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 7020, QStringLiteral("AIUTO!"), true, true, true, false, vbBlack, false})
{
    buildLayout();
    buildNavigation();
}

void AIUTO::buildLayout()
{
    cmdGuida = pictureButton(this, "cmdGuida", ManualButtonPicture());
    cmdGuida->place(210, 210, 855, 1065);
    cmdGuida->setToolTip(QStringLiteral("GUIDA - H / F2"));
    cmdGuida->Click = [this] { cmdGuida_Click(); };

    cmdEsci = pictureButton(this, "cmdEsci", ExitButtonPicture());
    cmdEsci->place(8400, 210, 855, 1065);
    cmdEsci->setToolTip(QStringLiteral("ESCI - E / F4 / ESC"));
    cmdEsci->Click = [this] { cmdEsci_Click(); };

    lbl1 = new Label(this, QStringLiteral("lbl1"), QStringLiteral("A i u t o !"));
    lbl1->place(1365, 105, 6735, 435);
    lbl1->setCentred();
    lbl1->setForeColor(vbYellow);
    lbl1->setBackColor(kDarkBlue);
    lbl1->setFontVb(QStringLiteral("Arial Black"), 18);

    lbl2 = new Label(this, QStringLiteral("lbl2"));
    lbl2->place(1365, 525, 6735, 540);
    lbl2->setCentred();
    lbl2->setForeColor(vbYellow);
    lbl2->setBackColor(kDarkBlue);
    lbl2->setFontVb(QStringLiteral("Arial"), 18, true);

    Shape1 = outline(this, "Shape1", Shape::Kind::RoundedRectangle, vbGreen, 3);
    Shape1->place(1365, 105, 6735, 960);

    cmdAscolta =
        new CommandButton(this, QStringLiteral("cmdAscolta"), QStringLiteral("&Ascolta..."));
    cmdAscolta->place(1470, 1260, 1695, 435);
    cmdAscolta->setBackColor(vbGreen);
    cmdAscolta->setFontVb(QStringLiteral("Arial"), 15.75, true);
    cmdAscolta->setToolTip(QStringLiteral("ASCOLTA IL TESTO DI AIUTO - F8"));
    // No Click handler is attached to this button.
    cmdAscolta->setEnabled(false);

    Shape4 = outline(this, "Shape4", Shape::Kind::Rectangle, vbYellow, 2);
    Shape4->place(1365, 1155, 1905, 645);

    cmdZoomMeno = pictureButton(this, "cmdZoomMeno", ZoomSmallerPicture());
    cmdZoomMeno->place(3675, 1260, 645, 435);
    cmdZoomMeno->setBackColor(kLightGreen);
    cmdZoomMeno->setToolTip(QStringLiteral("ZOOM MINORE - F5"));
    cmdZoomMeno->Click = [this] { cmdZoomMeno_Click(); };

    // The caption is the window's only record of the text size: stepTextSize reads it, steps it
    // and writes it back, and ApplyTextSize turns it into the font size.
    lblFont = new Label(this, QStringLiteral("lblFont"), DesignHelpTextSize);
    lblFont->place(4410, 1260, 540, 435);
    lblFont->setCentred();
    lblFont->setBackColor(vbYellow);
    lblFont->setForeColor(vbBlack);
    lblFont->setFrameShape(QFrame::Box);
    lblFont->setFontVb(QStringLiteral("Arial"), 14.25, true);
    lblFont->setToolTip(QStringLiteral("DIMENSIONE TESTO"));

    cmdZoomPiu = pictureButton(this, "cmdZoomPiu", ZoomLargerPicture());
    cmdZoomPiu->place(5040, 1260, 645, 435);
    cmdZoomPiu->setBackColor(kLightGreen);
    cmdZoomPiu->setToolTip(QStringLiteral("ZOOM MAGGIORE - F6"));
    cmdZoomPiu->Click = [this] { cmdZoomPiu_Click(); };

    Shape2 = outline(this, "Shape2", Shape::Kind::Rectangle, vbYellow, 2);
    Shape2->place(3570, 1155, 2220, 645);

    cmdContrasto =
        new CommandButton(this, QStringLiteral("cmdContrasto"), QStringLiteral("Contrasto"));
    cmdContrasto->place(6195, 1260, 1800, 435);
    cmdContrasto->setBackColor(vbGreen);
    cmdContrasto->setFontVb(QStringLiteral("Arial"), 15.75, true);
    cmdContrasto->setToolTip(QStringLiteral("CONTRASTO TESTO/SFONDO - F7"));
    cmdContrasto->Click = [this] { cmdContrasto_Click(); };

    lblColore = new Label(this, QStringLiteral("lblColore"), DesignHelpColourScheme);
    lblColore->place(6405, 1365, 540, 225);
    lblColore->setCentred();
    lblColore->setBackColor(vbYellow);
    lblColore->setForeColor(vbBlack);
    lblColore->setFrameShape(QFrame::Box);
    lblColore->setFontVb(QStringLiteral("Arial"), 8.25, true);
    lblColore->setToolTip(QStringLiteral("COMBINAZIONE DI COLORI"));
    // Covered by the contrast button: the caption is the window's record of the scheme.
    lblColore->stackUnder(cmdContrasto);

    Shape3 = outline(this, "Shape3", Shape::Kind::Rectangle, vbYellow, 2);
    Shape3->place(6090, 1155, 2010, 645);

    txtAiuto = new MultiLineTextBox(this, QStringLiteral("txtAiuto"));
    txtAiuto->place(105, 1890, 9360, 4740);
    txtAiuto->setLocked(true);
    txtAiuto->setFontVb(QStringLiteral("Arial"), 18, true);
    // The text box starts in the design scheme's colours ("Win.", the system colours), before any
    // pupil's stored scheme is loaded.
    const HelpSchemeColours system = HelpColoursOf(DesignHelpColourScheme);
    txtAiuto->setBackColor(system.background);
    txtAiuto->setForeColor(system.text);

    // Each frame matches the bounds of the control it marks for the navigation, for example
    // shpAscolta has the same rectangle as Shape4 around the listen button.
    shpContorno0 = frame(this, "shpContorno0", 105, 105, 1065, 1275);
    shpContorno1 = frame(this, "shpContorno1", 8295, 105, 1065, 1275);
    shpContorno3 = frame(this, "shpContorno3", 3570, 1155, 1485, 645);
    shpContorno2 = frame(this, "shpContorno2", 4305, 1155, 1485, 645);
    shpContorno4 = frame(this, "shpContorno4", 6090, 1155, 2010, 645);
    shpAscolta = frame(this, "shpAscolta", 1365, 1155, 1905, 645);
    // The frames are created after the controls, so without lower() they would sit on top of the
    // buttons.
    for (Shape *f :
         {shpContorno0, shpContorno1, shpContorno3, shpContorno2, shpContorno4, shpAscolta})
        f->lower();

    // A click on a label, or on the disabled listen button, is not a click on the window.
    for (QWidget *w : QList<QWidget *>{lbl1, lbl2, lblFont, lblColore, cmdAscolta})
        w->setAttribute(Qt::WA_NoMousePropagation);

    // The tab chain follows the same order in which buildNavigation adds the controls: text box,
    // listen, zoom down, zoom up, contrast, manual, exit.
    setTabOrder(txtAiuto, cmdAscolta);
    setTabOrder(cmdAscolta, cmdZoomMeno);
    setTabOrder(cmdZoomMeno, cmdZoomPiu);
    setTabOrder(cmdZoomPiu, cmdContrasto);
    setTabOrder(cmdContrasto, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    // The window opens with the focus in the text box.
    txtAiuto->setFocus();
}

void AIUTO::buildNavigation()
{
    nav = new Navigation(*this);
    // A null spoken text leaves spokenName unset; only the listen button is added that way.
    auto item = [this](QWidget *control, Shape *frame, const char *spoken, bool hover) {
        NavItem i;
        i.control = control;
        i.frame = frame;
        if (spoken)
            i.spokenName = Navigation::fixed(QString::fromUtf8(spoken));
        i.hover = hover;
        nav->add(i);
    };
    item(txtAiuto, nullptr, "Casella del testo di aiuto.", false);
    item(cmdAscolta, shpAscolta, nullptr, true);
    item(cmdZoomMeno, shpContorno3, "Pulsante zumm minore.", true);
    item(cmdZoomPiu, shpContorno2, "Pulsante zumm maggiore.", true);
    item(cmdContrasto, shpContorno4, "Pulsante contrasto Testo sfondo.", true);
    item(cmdGuida, shpContorno0, "Pulsante vai alla finestra guida.", true);
    item(cmdEsci, shpContorno1, "Pulsante esci.", true);

    // The spoken text is built when it is needed, so it follows lbl2's caption whenever the topic
    // changes.
    nav->addSpokenLabel(lbl1, [this] { return lbl1SpokenText(); });
    nav->addSpokenLabel(lbl2, [this] { return lbl2SpokenText(); });
    nav->setWindowClickSentence(WindowSentence());
    nav->setCtrlRepeat(Navigation::fixed(WindowSentence()));

    NavActivation activation;
    activation.yieldFirst = true;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.announcement = Navigation::fixed(ActivationAnnouncement());
    nav->setActivation(activation);
}

QString AIUTO::WindowSentence()
{
    return QStringLiteral("Marelo; finestra di aiuto.");
}

QString AIUTO::ActivationAnnouncement()
{
    return QStringLiteral(
        "Marelo; finestra aiuto; comando attivo: casella contenente il testo di aiuto.");
}

QString AIUTO::lbl1SpokenText() const
{
    // Both label texts read lbl2's caption: with the caption "Esercizi" this gives "Etichetta:
    // aiuto su Esercizi.".
    return QStringLiteral("Etichetta: aiuto su ") + lbl2->Caption() + QStringLiteral(".");
}

QString AIUTO::lbl2SpokenText() const
{
    return QStringLiteral("Aiuto su:") + lbl2->Caption() + QStringLiteral(".");
}

void AIUTO::Form_Load()
{
    LoadHelpSettings();
}

void AIUTO::Form_Unload()
{
    SaveHelpSettings();
}

void AIUTO::Form_Activate()
{
    nav->Activate();
}

void AIUTO::Form_Click()
{
    nav->WindowClick();
}

// Only the key code counts: Shift, Ctrl and Alt held with a key change nothing. Keys go on to the
// focused control, so Tab, the arrows, Enter and Space keep their usual effect.
bool AIUTO::Form_KeyDown(QKeyEvent *event)
{
    // The navigation sees every key first, the keys that close the window included.
    nav->KeyDown(event);
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_E:
        // Returning true keeps the key from reaching a control of the window that is being
        // unloaded.
        forms().Unload(this);
        return true;
    case Qt::Key_F2:
    case Qt::Key_H:
        // The key also goes on to the focused control, because this case falls through to return
        // false.
        ShowManualViewer(false);
        break;
    case Qt::Key_F5:
        cmdZoomMeno_Click();
        break;
    case Qt::Key_F6:
        cmdZoomPiu_Click();
        break;
    case Qt::Key_F7:
        cmdContrasto_Click();
        break;
    default:
        break;
    }
    return false;
}

void AIUTO::cmdEsci_Click()
{
    forms().setMousePointer(11);
    forms().Unload(this);
}

void AIUTO::cmdGuida_Click()
{
    ShowManualViewer(true);
}

void AIUTO::ShowManualViewer(bool withHourglass)
{
    // Only the manual button changes the mouse pointer; F2 and H open the viewer with the pointer
    // as it is.
    if (withHourglass)
        forms().setMousePointer(11);
    // The manual viewer is taken from forms, so the help window and the rest of the program share
    // the same GUIDA window.
    forms().get<GUIDA>().Show();
}

void AIUTO::cmdZoomMeno_Click()
{
    stepTextSize(false);
}

void AIUTO::cmdZoomPiu_Click()
{
    stepTextSize(true);
}

// The pointer is set at the start and restored at the end whatever the step gives. Example: "18"
// with larger gives Changed and "20", which is written to the caption and applied; "80" gives
// AtEnd and a beep with the caption kept; a caption outside the list does nothing.
void AIUTO::stepTextSize(bool larger)
{
    forms().setMousePointer(11);
    const QString size = lblFont->Caption();
    const HelpTextSizeStep step = larger ? LargerHelpTextSize(size) : SmallerHelpTextSize(size);
    switch (step.outcome) {
    case HelpTextSizeStep::Changed:
        lblFont->setCaption(step.size);
        ApplyTextSize();
        break;
    case HelpTextSizeStep::AtEnd:
        forms().Beep();
        break;
    case HelpTextSizeStep::NotASize:
        break;
    }
    forms().setMousePointer(99);
}

void AIUTO::cmdContrasto_Click()
{
    forms().setMousePointer(11);
    // The cycle runs Win., N/B, B/N, N/G and back to Win.; empty text comes back only when the
    // caption is not a scheme, and then nothing changes.
    const QString next = NextHelpColourScheme(lblColore->Caption());
    if (!next.isEmpty()) {
        lblColore->setCaption(next);
        ApplyColourScheme();
    }
    forms().setMousePointer(99);
}

void AIUTO::ApplyColourScheme()
{
    const QString scheme = lblColore->Caption();
    // A caption outside the four schemes leaves the text box colours as they are.
    if (!IsHelpColourScheme(scheme))
        return;
    const HelpSchemeColours colours = HelpColoursOf(scheme);
    txtAiuto->setBackColor(colours.background);
    txtAiuto->setForeColor(colours.text);
}

void AIUTO::ApplyTextSize()
{
    const QString size = lblFont->Caption();
    if (!IsHelpTextSize(size))
        return;
    // The check allows only the digit strings of the size list, so toInt gives their number, for
    // example "24" gives 24 points.
    txtAiuto->setFontSize(size.toInt());
}

QString AIUTO::currentPupilSlot() const
{
    // The slot is whatever the SFONDO8X6 window's lblSN shows at that moment.
    return forms().get<SFONDO8X6>().lblSN->Caption();
}

// Each pupil finds the help text as he left it; with no pupil (or any slot text other than "1" to
// "10") the window keeps its design state. A stored value outside its set is ignored.
void AIUTO::LoadHelpSettings()
{
    const QString slot = currentPupilSlot();
    // A pupil who has stored nothing gets "14" and "Win.", while a window with no valid slot keeps
    // the design size "18".
    if (IsHelpPupilSlot(slot)) {
        const QString scheme =
            GetSetting(HelpSettingsSection, HelpSchemeKey(slot), StoredHelpColourSchemeDefault);
        if (IsHelpColourScheme(scheme))
            lblColore->setCaption(scheme);
        const QString size =
            GetSetting(HelpSettingsSection, HelpSizeKey(slot), StoredHelpTextSizeDefault);
        if (IsHelpTextSize(size))
            lblFont->setCaption(size);
    }
    // Both apply calls run even without a pupil, so the text box always matches the captions after
    // loading.
    ApplyColourScheme();
    ApplyTextSize();
}

// Stores both values at every unload, scheme first, each only when it is a value of its set.
void AIUTO::SaveHelpSettings()
{
    const QString slot = currentPupilSlot();
    // With no valid slot nothing is written, so the design values are never stored under a key.
    if (!IsHelpPupilSlot(slot))
        return;
    const QString scheme = lblColore->Caption();
    if (IsHelpColourScheme(scheme))
        SaveSetting(HelpSettingsSection, HelpSchemeKey(slot), scheme);
    const QString size = lblFont->Caption();
    if (IsHelpTextSize(size))
        SaveSetting(HelpSettingsSection, HelpSizeKey(slot), size);
}
