/*
 * Builds and runs the name entry. The constructor lays out the panel, the labels, a combo box and
 * two picture buttons, each of these three with a hidden cyan frame, and hands them to a
 * Navigation with spoken labels and an opening announcement. Form_Load restores the last name
 * typed and lists ten archive names; Form_Unload saves the box's text again. Enter in the box, or
 * the OK button, identifies the pupil or goes on without one. It then shows the main window and
 * unloads the splash and this window. In mixed navigation the box keeps taking the focus back.
 */
#include "LOGO2.h"

#include "app/CORVINALE.h"
#include "app/LOGO.h"
#include "app/PupilIdentification.h"
#include "app/Switches.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "pupils/PlaySoundFile.h"
#include "pupils/SFONDO8X6.h"
#include "speech/Speech.h"

#include <QKeyEvent>
#include <QSvgWidget>

LOGO2::LOGO2(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9570, 7170, QString(), false, false, true, false, 0x00000000, false})
{
    const QString arial = QStringLiteral("Arial");
    const QString arialBlack = QStringLiteral("Arial Black");
    // Built back to front.
    Shape3 = MakePanel(this, QStringLiteral("Shape3"), 60, 2940, 9465, 4110, 0x00000080,
                       vb::vbYellow, 3);

    // Cyan frames, hidden; each is handed to the Navigation below as the frame of one item.
    auto frame = [this](const char *name, int left, int top, int width, int height) {
        auto *s = new Shape(this, QString::fromLatin1(name));
        s->place(left, top, width, height);
        s->fillColor = vb::vbCyan;
        s->hide();
        return s;
    };
    shpContorno0 = frame("shpContorno0", 420, 4935, 6105, 750);
    shpContorno1 = frame("shpContorno1", 6510, 4830, 1380, 1065);
    shpContorno2 = frame("shpContorno2", 7770, 4830, 1380, 1065);

    lblOpzioni = MakeDescriptionLine(this, QStringLiteral("lblOpzioni"), 420, 6195, 8730, 645,
                                     QStringLiteral("DESCRIZIONE DEI COMANDI - Ctrl"));
    // It shows the name offered or typed.
    lblOpzioni->setLinesKept(true);
    Shape1 = MakeOutline(this, QStringLiteral("Shape1"), 420, 6195, 8730, 645, vb::vbCyan, 3);

    lblNota = new Label(this, QStringLiteral("lblNota"),
                        QStringLiteral("(massimo 15 caratteri + Invio)"));
    lblNota->place(525, 5670, 5910, 435);
    lblNota->setForeColor(0x00FFFFFF);
    lblNota->setTransparent();
    lblNota->setFontVb(arial, 18, true);
    lblNota->setCentred();
    lblNota->setToolTip(QStringLiteral("NOTA"));

    // Both buttons and the box start hidden and appear only in Form_Activate.
    cmdOk = new CommandButton(this, QStringLiteral("cmdOk"));
    cmdOk->place(7875, 4935, 1170, 855);
    cmdOk->setPicture(QStringLiteral(":/app/ok.svg"));
    cmdOk->setToolTip(QStringLiteral("OK"));
    cmdOk->hide();
    cmdRiscrivi = new CommandButton(this, QStringLiteral("cmdRiscrivi"));
    cmdRiscrivi->place(6615, 4935, 1170, 855);
    cmdRiscrivi->setPicture(QStringLiteral(":/app/gomma.svg"));
    cmdRiscrivi->setToolTip(QStringLiteral("CANCELLA"));
    cmdRiscrivi->hide();
    Combo1 = new ComboBox(this, QStringLiteral("Combo1"));
    Combo1->place(525, 5040, 5895, 555);
    Combo1->setFontVb(arial, 18, true);
    Combo1->setToolTip(QStringLiteral("SELEZIONA O SCRIVI QUI IL TUO NOME"));
    Combo1->hide();
    // Tab goes from the box to Cancella, then to OK.
    setTabOrder(Combo1, cmdRiscrivi);
    setTabOrder(cmdRiscrivi, cmdOk);

    Label1 = new Label(this, QStringLiteral("Label1"),
                       QStringLiteral("Se vuoi che prenda appunti e ricordi i tuoi progressi, "
                                      "seleziona o dimmi il tuo nome!"));
    Label1->place(540, 3885, 8520, 855);
    Label1->setForeColor(0x00FFFFFF);
    Label1->setTransparent();
    Label1->setFontVb(arialBlack, 14.25);
    Label1->setCentred();

    Label2 = new Label(this, QStringLiteral("Label2"), QStringLiteral("Ti conosco?"));
    Label2->place(2220, 2940, 5055, 960);
    Label2->setForeColor(0x0000FFFF);
    Label2->setTransparent();
    Label2->setFontVb(arialBlack, 36, true);
    Label2->setCentred();

    lblVersione =
        new Label(this, QStringLiteral("lblVersione"), QStringLiteral("ver. 2.0 - 11/00"));
    lblVersione->place(5775, 2625, 2010, 330);
    lblVersione->setForeColor(0x00FFFFFF);
    lblVersione->setBackColor(0x00FF0000);
    lblVersione->setFontVb(arial, 12, true);
    lblVersione->setCentred();

    Image1 = new QSvgWidget(QStringLiteral(":/app/logo.svg"), this);
    Image1->setGeometry(vb::TwipsRect(210, 105, 9300, 2745));
    Image1->setToolTip(QStringLiteral("LOGO DI MARELO"));
    // Lowered beneath the controls built before it, so the logo stays at the back although it is
    // made last.
    Image1->lower();

    Combo1->KeyPress = [this](int &ascii) { Combo1_KeyPress(ascii); };
    Combo1->Change = [this] { Combo1_Change(); };
    Combo1->Click = [this] { Combo1_Click(); };
    cmdRiscrivi->Click = [this] { cmdRiscrivi_Click(); };
    cmdOk->Click = [this] { cmdOk_Click(); };

    // Three items in this order: the box, Cancella and OK, each with its own frame.
    nav = new Navigation(*this, lblOpzioni);
    NavItem combo{.control = Combo1, .frame = shpContorno0};
    combo.hover = false;
    combo.description = QString(); // written by the box's own focus step
    combo.afterFocus = [this] { Combo1_GotFocus(); };
    nav->add(combo);
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante "));
    NavItem riscrivi{.control = cmdRiscrivi,
                     .frame = shpContorno1,
                     .description = QStringLiteral("Cancella e riscrivi"),
                     .spokenName = pulsante};
    // Leaving either button sends the focus back to the box in mixed navigation.
    riscrivi.onLeave = [this] { focusComboInMixedNavigation(); };
    nav->add(riscrivi);
    NavItem ok{.control = cmdOk,
               .frame = shpContorno2,
               .description = QStringLiteral("Conferma; entra in Marelo"),
               .spokenName = pulsante};
    ok.onLeave = [this] { focusComboInMixedNavigation(); };
    nav->add(ok);
    nav->addSpokenLabel(Image1, Navigation::fixed(QStringLiteral("Immàgine: logo di Marelo.")));
    nav->addSpokenLabel(
        Label1, Navigation::fixed(QStringLiteral("Etichetta: se vuoi che prenda appunti e che "
                                                 "ricordi i tuoi progressi, dimmi il tuo nome!.")));
    nav->addSpokenLabel(Label2, Navigation::fixed(QStringLiteral("Etichetta: Ti conosco?.")));
    nav->addSpokenLabel(lblNota, Navigation::fixed(QStringLiteral(
                                     "Etichetta: massimo quìndici caràtteri più invio.")));
    nav->addSpokenLabel(lblOpzioni,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    // Read when spoken, so it always matches the caption at that moment.
    nav->addSpokenLabel(lblVersione, [this] {
        return QStringLiteral("Etichetta: ") + lblVersione->Caption() + QStringLiteral(".");
    });
    nav->setCtrlRepeat(nav->fromLine(QStringLiteral("Comando attivo:")));
    NavActivation activation;
    activation.yieldFirst = false;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.testSoundSignals = false;
    activation.resetPointer = false;
    // A non-empty typed name is copied into the description line before that line is read, so the
    // greeting names it. With an empty box, the line's current caption is read instead; at first
    // that is the "DESCRIZIONE DEI COMANDI - Ctrl" text.
    activation.announcement = [this] {
        if (!Combo1->Text().isEmpty())
            lblOpzioni->setCaption(Combo1->Text());
        return QStringLiteral(
                   "Benvenuto in Marelo; scrivi, o seleziona il tuo nome; nome evidenziato:") +
               lblOpzioni->Caption() + QStringLiteral(".");
    };
    nav->setActivation(activation);
}

// Restores the name saved by Form_Unload under LOGO2/txtNome, then lists the names of archive
// slots 1 to 10 before the window is shown.
void LOGO2::Form_Load()
{
    Combo1->setText(GetSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome"), QString()));
    SFONDO8X6 &archive = forms().get<SFONDO8X6>();
    for (int k = 1; k <= 10; ++k)
        Combo1->AddItem(archive.slotName(k).Caption());
    Show();
}

// The box and the buttons show only now. The focus goes to the box only when no control has it
// yet, so a focus already placed is kept.
void LOGO2::Form_Activate()
{
    nav->Activate();
    Combo1->show();
    cmdRiscrivi->show();
    cmdOk->show();
    if (!focusWidget() || focusWidget() == this)
        Combo1->setFocus(Qt::OtherFocusReason);
    forms().setMousePointer(99);
}

// Saves whatever the box holds, an empty text included, for the next Form_Load.
void LOGO2::Form_Unload()
{
    SaveSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome"), Combo1->Text());
}

// Only Control reaches the navigation, for the Ctrl repeat set in the constructor. Every key
// returns false.
bool LOGO2::Form_KeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        nav->KeyDown(event);
    return false;
}

void LOGO2::Form_MouseMove()
{
    focusComboInMixedNavigation();
}

// Called on mouse moves and on leaving a button. It does nothing while the box is hidden or the
// form is unloading.
void LOGO2::focusComboInMixedNavigation()
{
    if (MixedNavigation(forms()) && Combo1->isVisible() && !unloading())
        Combo1->setFocus(Qt::OtherFocusReason);
}

// Only in mixed navigation: writes either the prompt or the typed text into the description line.
// It speaks that line only when speech and the names of controls are both on.
void LOGO2::Combo1_GotFocus()
{
    if (!MixedNavigation(forms()))
        return;
    const QString text = Combo1->Text();
    lblOpzioni->setCaption(text.isEmpty() ? QStringLiteral("Scrivi il tuo nome!")
                                          : QStringLiteral("Hai scritto: ") + text);
    if (SpeechOn(forms()) && ControlNamesSpoken(forms()))
        SaySentence(forms(), QStringLiteral("Casella combinata:") + lblOpzioni->Caption() +
                                 QStringLiteral("."));
}

// An emptied box leaves the last caption in place.
void LOGO2::Combo1_Change()
{
    const QString text = Combo1->Text();
    if (!text.isEmpty())
        lblOpzioni->setCaption(QStringLiteral("Hai scritto: ") + text);
}

void LOGO2::Combo1_Click()
{
    if (!SpeechOn(forms()))
        return;
    const QString text = Combo1->Text();
    SaySentence(forms(), text.isEmpty() ? QStringLiteral("Casella combinata; scrivi il tuo nome.")
                                        : QStringLiteral("Casella combinata; hai scritto:") + text +
                                              QStringLiteral("."));
}

// Lower-case letters become capitals in the key code itself: 'a' (97) becomes 'A' (65). Every key
// but Enter (13) then passes through unchanged.
void LOGO2::Combo1_KeyPress(int &keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 32;
    if (keyAscii != 13)
        return;
    // Enter is swallowed. An empty name goes on without a pupil and disables the hit parade. A
    // name that IdentifyPupil refuses stops here, and the form stays open.
    keyAscii = 0;
    const QString name = Combo1->Text();
    if (name.isEmpty()) {
        forms().setMousePointer(11);
        DisableHitParade(forms());
    } else if (!IdentifyPupil(forms(), name)) {
        return;
    }
    // The closing steps.
    forms().get<CORVINALE>().Show();
    forms().Unload(QString::fromLatin1(LOGO::FormName));
    forms().Unload(this);
}

void LOGO2::cmdRiscrivi_Click()
{
    forms().setMousePointer(11);
    Combo1->setText(QString());
    Combo1->setFocus(Qt::OtherFocusReason);
    forms().setMousePointer(99);
}

// Takes the same path as Enter in the box. A local 13 is passed because the handler takes its
// argument by reference and changes it.
void LOGO2::cmdOk_Click()
{
    forms().setMousePointer(11);
    int enter = 13;
    Combo1_KeyPress(enter);
}
