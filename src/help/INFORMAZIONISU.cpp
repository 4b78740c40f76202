/*
 * Builds the about box in its constructor: a framed panel, the icon, labels for the name, version,
 * target and purpose, a dividing line and two buttons, each registered with a Navigation that
 * speaks a name for it. Form_Load fills in the window caption, the version and the description.
 * Form_Activate disables the main window and activates the navigation, and Form_Unload enables the
 * main window again. OK unloads the box, and System Info starts the first system information
 * program found on PATH, or speaks a message box when none starts.
 */
#include "INFORMAZIONISU.h"

#include "app/CORVINALE.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "common/SvgPicture.h"
#include "help/SysInfoLauncher.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace vb;

namespace {
// The red value sits in the lowest byte, so 0x80 alone is dark red and 0x80FF80 is a light green.
constexpr quint32 kDarkRed = 0x00000080;
constexpr quint32 kLightGreen = 0x0080FF80;

// Every text label of the box is white, transparent, bold Arial and centred, and only its place,
// size and caption differ. The caption defaults to empty because version and description are
// written in Form_Load.
Label *text(QWidget *parent, const char *name, int left, int top, int width, int height,
            double points, const QString &caption = QString())
{
    auto *l = new Label(parent, QString::fromLatin1(name), caption);
    l->place(left, top, width, height);
    l->setForeColor(vbWhite);
    l->setTransparent();
    l->setFontVb(QStringLiteral("Arial"), points, true);
    l->setCentred();
    return l;
}

// Both buttons share left 4935, width 2325 and height 540, and only their top differs: OK ends at
// 3255 + 540 = 3795, which leaves 90 above System Info at 3885.
CommandButton *button(QWidget *parent, const char *name, int top, const QString &caption,
                      const QString &tip)
{
    auto *b = new CommandButton(parent, QString::fromLatin1(name), caption);
    b->place(4935, top, 2325, 540);
    b->setBackColor(kLightGreen);
    b->setFontVb(QStringLiteral("Arial"), 14.25, true);
    b->setToolTip(tip);
    return b;
}
} // namespace

INFORMAZIONISU::INFORMAZIONISU(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{7800, 5055, QString(), true, true, true, false, vbBlue, false})
{
    Shape1 = MakePanel(this, QStringLiteral("Shape1"), 210, 210, 7365, 4635, kDarkRed, vbYellow, 3);

    picIcon = new Label(this, QStringLiteral("picIcon"));
    picIcon->place(2948, 420, 479, 480);
    picIcon->setPixmap(SvgPicture(QStringLiteral(":/help/icona.svg"), 32, 32));
    picIcon->setBackColor(kDarkRed);
    // Tab focus only, so the icon sits in the Tab chain between the buttons (set below) but a
    // click does not focus it.
    picIcon->setFocusPolicy(Qt::TabFocus);

    lblTitolo = new Label(this, QStringLiteral("lblTitolo"), QStringLiteral("Marelo"));
    lblTitolo->place(3570, 420, 1275, 540);
    lblTitolo->setForeColor(vbYellow);
    lblTitolo->setTransparent();
    lblTitolo->setFontVb(QStringLiteral("Arial Black"), 18);
    // The name is never cut: the label grows to the right to hold it in this desktop's font.
    lblTitolo->setSizedToCaption(true);

    lblVersion = text(this, "lblVersion", 525, 1050, 6735, 435, 18);
    lblDescription = text(this, "lblDescription", 525, 1575, 6735, 960, 12);
    lblPer = text(this, "lblPer", 525, 2625, 6735, 330, 12,
                  QStringLiteral("Per Win. 95 e 98 - risoluzione ottimale del monitor: 640x480"));
    // The line is one line high: in this desktop's Arial it is set a little smaller until it fits.
    for (double points = 12;
         points > 8 && lblPer->heightForWidth(lblPer->width()) > lblPer->height();) {
        // Steps of 0.75 from 12 points: 11.25, 10.5 and so on. At 8.25 the test still passes once
        // more, so the smallest size the label can get is 7.5.
        points -= 0.75;
        lblPer->setFontVb(QStringLiteral("Arial"), points, true);
    }

    Line1 = MakeShape(this, QStringLiteral("Line1"), 525, 3045, 6720, 15);
    Line1->fillColor = vbYellow;
    Line1->borderWidth = 0;

    // Width 4320 ends the text at 525 + 4320 = 4845, left of the buttons at 4935.
    lblDisclaimer = text(this, "lblDisclaimer", 525, 3255, 4320, 855, 12, OwnerLine());
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = button(this, "cmdOK", 3255, QStringLiteral("&OK"), QStringLiteral("ESCI"));
    cmdSysInfo = button(this, "cmdSysInfo", 3885, QStringLiteral("&System Info."),
                        QStringLiteral("INFORMAZIONI DI SISTEMA"));
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdSysInfo->Click = [this] { cmdSysInfo_Click(); };
    // The mouse gives a button the focus in either navigation mode.
    for (CommandButton *b : {cmdOK, cmdSysInfo})
        b->MouseMove = [b] {
            if (!b->hasFocus())
                b->setFocus(Qt::MouseFocusReason);
        };

    // Tab goes OK, icon, System Info.
    setTabOrder(cmdOK, picIcon);
    setTabOrder(picIcon, cmdSysInfo);

    nav = new Navigation(*this);
    nav->add({.control = cmdOK,
              .spokenName = Navigation::fixed(QStringLiteral("Esci da informazioni su.")),
              .hover = false});
    nav->add({.control = cmdSysInfo,
              .spokenName = Navigation::fixed(QStringLiteral("informazioni sul sistema.")),
              .hover = false});
    // The caption is read each time the label is spoken, not now. Version and description are
    // still empty here and only get text in Form_Load.
    const auto captionSaid = [](Label *l) {
        return [l] { return l->Caption() + QStringLiteral("."); };
    };
    nav->addSpokenLabel(lblTitolo,
                        Navigation::fixed(QStringLiteral("Nome del programma: Marelo.")));
    nav->addSpokenLabel(picIcon, Navigation::fixed(QStringLiteral("Icona di Marelo.")));
    nav->addSpokenLabel(lblVersion, captionSaid(lblVersion));
    nav->addSpokenLabel(lblDescription, captionSaid(lblDescription));
    nav->addSpokenLabel(lblPer, Navigation::fixed(QStringLiteral(
                                    "Per uindos 95 e 98; risoluzione ottimale e consigliata per "
                                    "il monitor: 640 per 480.")));
    nav->addSpokenLabel(lblDisclaimer, captionSaid(lblDisclaimer));
    nav->setWindowClickSentence(QStringLiteral("Marelo; finestra informazioni su."));
    NavActivation activation;
    activation.yieldFirst = true;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.resetPointer = false;
    activation.announcement = Navigation::fixed(QStringLiteral("Informazioni su."));
    // The activation settings are handed over now, before Form_Activate calls nav->Activate.
    nav->setActivation(activation);

    // OK holds the focus when the box first appears.
    cmdOK->setFocus();
}

QString INFORMAZIONISU::VersionLine()
{
    // With the constants above this gives "Versione 2.0.0".
    return QStringLiteral("Versione %1.%2.%3").arg(Major).arg(Minor).arg(Revision);
}

QString INFORMAZIONISU::DescriptionText()
{
    // The CR LF breaks split the text into three lines on the label.
    return QStringLiteral("Programma per imparare ad usare\r\n"
                          "correttamente la tastiera del computer;\r\n"
                          "a cura degli sviluppatori di Marelo.");
}

QString INFORMAZIONISU::OwnerLine()
{
    return QStringLiteral(
        "Un progetto nato per la scuola, per alunni vedenti, ipovedenti e non vedenti.");
}

QString INFORMAZIONISU::SysInfoUnavailableText()
{
    return QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili.");
}

void INFORMAZIONISU::Form_Load()
{
    // The caption is built at load time from the application's name.
    setCaption(QStringLiteral("Informazioni su ") + QCoreApplication::applicationName());
    lblVersion->setCaption(VersionLine());
    lblDescription->setCaption(DescriptionText());
}

void INFORMAZIONISU::Form_Activate()
{
    // Runs at every activation, so the main window is disabled again each time the box comes back
    // to the front.
    BlockMainWindow(true);
    nav->Activate();
}

void INFORMAZIONISU::Form_Unload()
{
    // Without this the main window would stay disabled after the box closes.
    BlockMainWindow(false);
}

void INFORMAZIONISU::Form_Click()
{
    // A click on the window's background is passed to the navigation, which has the sentence set
    // with setWindowClickSentence.
    nav->WindowClick();
}

// What the buttons' roles give: Esc presses OK wherever the focus is; Enter presses the focused
// button, or OK when the focus is on the icon.
bool INFORMAZIONISU::Form_KeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdOK->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Any focus that is not a CommandButton, here only the icon, makes Enter press OK. On a
        // button, false leaves the key to that button's own handling.
        if (!qobject_cast<CommandButton *>(focusWidget())) {
            cmdOK->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void INFORMAZIONISU::cmdOK_Click()
{
    // Sets mouse pointer 11 before unloading, which then runs Form_Unload and enables the main
    // window.
    forms().setMousePointer(11);
    forms().Unload(this);
}

void INFORMAZIONISU::cmdSysInfo_Click()
{
    StartSysInfo();
}

void INFORMAZIONISU::StartSysInfo()
{
    // Searches the process's own PATH. Both "none found" and "could not start" lead to the same
    // spoken OK-only message.
    if (!StartSystemInformationTool(qEnvironmentVariable("PATH")))
        SpokenMsgBox(forms(), SysInfoUnavailableText(), vbOKOnly);
}

void INFORMAZIONISU::BlockMainWindow(bool block)
{
    // The main window is looked up by its form name each time.
    if (Form *main = forms().find(QString::fromLatin1(CORVINALE::FormName)))
        main->setEnabled(!block);
}
