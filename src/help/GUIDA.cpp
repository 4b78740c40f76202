/*
 * Shows the program's manual, loaded from its resources as rich text, in a read-only text box on a
 * background the reader can change. The chosen background lives only in the lblColore caption: the
 * contrast button and F7 step it through ManualContrast's values, and ApplyManualContrast paints
 * the text box and its yellow frame from it. Form_Load reads a single stored value shared by every
 * pupil, and Form_Unload writes it back. A Navigation object, filled after the layout, gives the
 * spoken names, the focus frames and the activation sound.
 */
#include "GUIDA.h"

#include "app/Switches.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "help/HelpPictures.h"
#include "help/ManualContrast.h"

#include <QFile>
#include <QKeyEvent>

using namespace vb;

namespace {
constexpr quint32 kDarkBlue = 0x00C00000;
} // namespace

// The layout must come first: buildNavigation hands the controls and frames created there to nav.
GUIDA::GUIDA(Forms &forms)
    : Form(
          forms, QString::fromLatin1(FormName),
          FormStyle{9510, 7020, QStringLiteral("GUIDA IN LINEA"), true, true, true, false, vbBlack})
{
    buildLayout();
    buildNavigation();
}

void GUIDA::buildLayout()
{
    // Built back to front: the focus frames lowest, then the manual's frame, the title and its
    // frame, the background digit; the buttons and the text box above them all.
    shpContorno1 = MakeFocusFrameAt(this, QStringLiteral("shpContorno1"), 5880, 105, 2430, 1065);
    shpContorno0 = MakeFocusFrameAt(this, QStringLiteral("shpContorno0"), 8505, 0, 960, 1275);

    // The text box sits 105 inside this frame on each side (210 against 105, and width 9150
    // against 9360), so the fill set in ApplyManualContrast shows as a margin around the text.
    Shape1 = MakeShape(this, QStringLiteral("Shape1"), 105, 1260, 9360, 5370);
    Shape1->borderColor = vbYellow;
    Shape1->borderWidth = 3;

    lblGuida = new Label(this, QStringLiteral("lblGuida"), QStringLiteral("Manuale di Marelo"));
    lblGuida->place(105, 210, 5580, 855);
    lblGuida->setCentred();
    lblGuida->setForeColor(vbYellow);
    lblGuida->setBackColor(kDarkBlue);
    lblGuida->setFontVb(QStringLiteral("Arial Black"), 26.25);

    Shape2 = MakeOutline(this, QStringLiteral("Shape2"), 105, 210, 5580, 855, vbGreen, 3);

    // The caption starts with the design value and sits below the contrast button (the button ends
    // at 705, the label starts at 735), so it stays visible.
    lblColore = new Label(this, QStringLiteral("lblColore"), DesignManualContrast);
    lblColore->place(6825, 735, 540, 330);
    lblColore->setCentred();
    lblColore->setBackColor(vbYellow);
    lblColore->setForeColor(vbBlack);
    lblColore->setFrameShape(QFrame::Box);
    lblColore->setFontVb(QStringLiteral("Arial"), 12, true);
    lblColore->setToolTip(QStringLiteral("COMBINAZIONE DI COLORI"));

    cmdContrasto =
        new CommandButton(this, QStringLiteral("cmdContrasto"), QStringLiteral("Contrasto"));
    cmdContrasto->place(5985, 210, 2220, 495);
    cmdContrasto->setBackColor(vbGreen);
    cmdContrasto->setFontVb(QStringLiteral("Arial Black"), 18);
    cmdContrasto->setToolTip(QStringLiteral("CONTRASTO TESTO/SFONDO - F7"));
    cmdContrasto->Click = [this] { cmdContrasto_Click(); };

    cmdEsci = new CommandButton(this, QStringLiteral("cmdEsci"));
    const QPixmap door = ExitButtonPicture();
    cmdEsci->setIcon(door);
    cmdEsci->setIconSize(door.size());
    cmdEsci->place(8610, 105, 750, 1065);
    cmdEsci->setToolTip(QStringLiteral("ESCI - F4 / ESC"));
    cmdEsci->Click = [this] { cmdEsci_Click(); };

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(TwipsRect(210, 1365, 9150, 5160));
    RichTextBox1->setFrameShape(QFrame::NoFrame);
    RichTextBox1->setReadOnly(true);
    // Read only, but the reader moves through it with the arrows, the page keys and Ctrl+Home/End.
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // If the resource cannot be opened, StoredManual returns empty text and the box stays empty.
    RichTextBox1->setHtml(StoredManual());
    // Auto-fill is needed on both the widget and its viewport, or the palette colours set in
    // ApplyManualContrast would not paint the background.
    RichTextBox1->setAutoFillBackground(true);
    RichTextBox1->viewport()->setAutoFillBackground(true);

    setTabOrder(RichTextBox1, cmdContrasto);
    setTabOrder(cmdContrasto, cmdEsci);
    // The design background is applied at once; Form_Load may replace it later with the stored
    // one.
    ApplyManualContrast();
    RichTextBox1->setFocus();
}

void GUIDA::buildNavigation()
{
    nav = new Navigation(*this);
    // Fields left out of these initializers keep their defaults, so the text box gets no focus
    // frame.
    nav->add({.control = RichTextBox1,
              .spokenName = Navigation::fixed(TextBoxSentence()),
              .hover = false});
    nav->add({.control = cmdContrasto,
              .frame = shpContorno1,
              .spokenName = Navigation::fixed(QStringLiteral("Pulsante contrasto."))});
    nav->add({.control = cmdEsci,
              .frame = shpContorno0,
              .spokenName = Navigation::fixed(QStringLiteral("Pulsante esci."))});
    // A click in the text lands on its viewport: it says what the box is, control names or not.
    nav->addSpokenLabel(RichTextBox1->viewport(), Navigation::fixed(TextBoxSentence()));
    nav->addSpokenLabel(lblGuida, Navigation::fixed(QStringLiteral("Etichetta: Guida.")));
    nav->setWindowClickSentence(WindowSentence());
    nav->setCtrlRepeat(Navigation::fixed(WindowSentence()));

    NavActivation activation;
    activation.yieldFirst = true;
    activation.sound = QStringLiteral("\\Conferma.WAV");
    activation.announcement = Navigation::fixed(ActivationAnnouncement());
    nav->setActivation(activation);
}

QString GUIDA::WindowSentence()
{
    return QStringLiteral("Marelo; finestra Guida.");
}

QString GUIDA::ActivationAnnouncement()
{
    return QStringLiteral(
        "Marelo; finestra Guida; comando attivo: casella contenente il testo del manuale.");
}

QString GUIDA::TextBoxSentence()
{
    return QStringLiteral("Casella contenente il testo del manuale di Marelo.");
}

QString GUIDA::StoredManual()
{
    // The manual is read from the program's compiled-in resources, not from a file on disk.
    QFile file(QStringLiteral(":/help/manuale.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The resource is read as UTF-8 text.
    return QString::fromUtf8(file.readAll());
}

void GUIDA::Form_Load()
{
    LoadManualContrast();
}

void GUIDA::Form_Unload()
{
    SaveManualContrast();
}

void GUIDA::Form_Activate()
{
    nav->Activate();
}

void GUIDA::Form_Click()
{
    nav->WindowClick();
}

// Only the key code counts. Keys go on to the focused control, so Ctrl combinations and the
// movement keys keep working in the text.
bool GUIDA::Form_KeyDown(QKeyEvent *event)
{
    // Only Control reaches the navigation here; Esc, F4 and F7 are consumed, and all other keys go
    // to the focused control untouched.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        forms().Unload(this);
        return true;
    case Qt::Key_F7:
        cmdContrasto_Click();
        return true;
    case Qt::Key_Control:
        nav->KeyDown(event);
        return false;
    default:
        return false;
    }
}

void GUIDA::cmdEsci_Click()
{
    forms().setMousePointer(11);
    forms().Unload(this);
}

void GUIDA::cmdContrasto_Click()
{
    forms().setMousePointer(11);
    // Empty text means the caption is not one of the three values, and then the background stays
    // as it is.
    const QString next = NextManualContrast(lblColore->Caption());
    if (!next.isEmpty()) {
        lblColore->setCaption(next);
        ApplyManualContrast();
    }
    forms().setMousePointer(99);
}

// The background behind the text and inside the yellow frame; the text keeps its own colours.
void GUIDA::ApplyManualContrast()
{
    const QString contrast = lblColore->Caption();
    if (!IsManualContrast(contrast))
        return;
    const quint32 colour = ManualContrastColour(contrast);
    QPalette p = RichTextBox1->palette();
    // Base colours the text area and Window the area around it; Shape1 gets the same colour, so
    // the whole inside of the yellow frame matches.
    p.setColor(QPalette::Base, vb::Color(colour));
    p.setColor(QPalette::Window, vb::Color(colour));
    RichTextBox1->setPalette(p);
    Shape1->setFillColor(colour);
}

// One value for every pupil; a stored value outside the three leaves the design value.
void GUIDA::LoadManualContrast()
{
    // When nothing is stored, the default is the design value itself, so the window keeps its
    // starting background.
    const QString stored =
        GetSetting(ManualContrastSection, ManualContrastKey, DesignManualContrast);
    if (IsManualContrast(stored))
        lblColore->setCaption(stored);
    ApplyManualContrast();
}

void GUIDA::SaveManualContrast()
{
    // Only one of the three values is written, so a caption outside them never replaces the stored
    // value.
    const QString contrast = lblColore->Caption();
    if (IsManualContrast(contrast))
        SaveSetting(ManualContrastSection, ManualContrastKey, contrast);
}
