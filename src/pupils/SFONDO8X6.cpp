#include "SFONDO8X6.h"

#include "app/PupilIdentification.h"
#include "app/Switches.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "pupils/ArchiveHelp.h"
#include "pupils/ArchivePictures.h"
#include "pupils/HitParadeResults.h"
#include "pupils/PupilKeys.h"
#include "pupils/RecordsTable.h"
#include "speech/Speech.h"
#include "speech/SpokenLines.h"

#include <QStringList>

using namespace vb;

const QString SFONDO8X6::StoredNotice =
    QStringLiteral("La modifica verra visualizzata alla prossima attivazione...");

namespace {
const QString Section = QStringLiteral("SFONDO8X6");
const QString WindowSentence = QStringLiteral("Finestra gestione archivio.");

// A cyan focus frame at a place of its own, hidden until its control has the focus.
Shape *focusFrame(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *frame = new Shape(parent, name);
    frame->place(left, top, width, height);
    frame->fillColor = vbCyan;
    frame->hide();
    return frame;
}

void picture(CommandButton *button, const QPixmap &pixmap)
{
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
}
} // namespace

SFONDO8X6::SFONDO8X6(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9600, 6825, QStringLiteral("GESTIONE ALLIEVI DI MARELO"), true, true, true,
                     false, 0x00FF0000})
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Color(vbWhite));
    setPalette(p);

    Shape1 = new Shape(this, QStringLiteral("Shape1"));
    Shape1->place(210, 210, 9150, 6420);
    Shape1->kind = Shape::Kind::RoundedRectangle;
    Shape1->fillColor = 0x00000080;
    Shape1->borderColor = vbYellow;
    Shape1->borderWidth = 3;

    Label1 = new Label(this, QStringLiteral("Label1"), QStringLiteral("Gestione archivio"));
    Label1->place(1260, 210, 7050, 540);
    Label1->setCentred();
    Label1->setForeColor(vbYellow);
    Label1->setFontVb(QStringLiteral("Arial Black"), 20.25);

    // Shapes and labels first, so that the buttons and the box lie above them; the controls that
    // take the focus follow in their tab order.
    buildSlotRows();
    buildEditMode();
    buildButtons();

    lblSN = new Label(this, QStringLiteral("lblSN"));
    lblSN->place(840, 0, 435, 330);
    lblSN->setFontVb(QStringLiteral("Arial"), 14.25, true);
    lblSN->hide();
    lblNome = new Label(this, QStringLiteral("lblNome"));
    lblNome->place(1470, 0, 3375, 225);
    lblNome->hide();

    MMControl1 = new MMControl(this);

    buildNavigation();
    slotButton(1).setFocus();
}

void SFONDO8X6::buildSlotRows()
{
    for (int n = 1; n <= 10; ++n) {
        const int top = 945 + 420 * (n - 1);
        shpContornoRow[size_t(n - 1)] = focusFrame(
            this, QStringLiteral("shpContorno%1").arg(10 + n), 315, top - 105, 4950, 540);
        auto *name = new Label(this, QStringLiteral("lblSN%1").arg(n));
        name->place(945, top, 4215, 330);
        name->setTextFormat(Qt::PlainText);
        name->setCentred();
        name->setFontVb(QStringLiteral("Arial"), 15.75, true);
        name->setBackColor(n % 2 ? 0x00C0FFFF : 0x0080C0FF);
        name->setForeColor(vbBlack);
        name->setLinesKept(true);
        lblSNn[size_t(n - 1)] = name;
    }

    lblTabelle = new Label(this, QStringLiteral("lblTabelle"));
    lblTabelle->place(5250, 840, 3900, 4320);
    lblTabelle->setTextFormat(Qt::PlainText);
    lblTabelle->setForeColor(vbWhite);
    lblTabelle->setBackColor(0x00400000);
    lblTabelle->setFontVb(QStringLiteral("Arial"), 14.25, true);
    lblTabelle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTabelle->setFrameShape(QFrame::Box);
    // The thirteen lines fill the label down to its border: no room is added inside it.
    lblTabelle->setIndent(0);
}

void SFONDO8X6::buildEditMode()
{
    lblIstruzioni = new Label(this, QStringLiteral("lblIstruzioni"),
                              QStringLiteral("Vuoi rinominare o cancellare un \"allievo\"? Clicca "
                                             "sul rispettivo puulsante numerato..."));
    lblIstruzioni->place(735, 5565, 6105, 750);
    lblIstruzioni->setCentred();
    lblIstruzioni->setForeColor(vbYellow);
    lblIstruzioni->setBackColor(vbRed);
    lblIstruzioni->setFontVb(QStringLiteral("Arial"), 14.25, true);

    // The rename box's frame lies beneath the caption above the box.
    shpContorno4 = focusFrame(this, QStringLiteral("shpContorno4"), 735, 5775, 5055, 645);

    Label2 = new Label(this, QStringLiteral("Label2"),
                       QStringLiteral("Modifica nome (max 15 car. + Invio)"));
    Label2->place(735, 5460, 5055, 435);
    Label2->setCentred();
    Label2->setForeColor(vbWhite);
    Label2->setFontVb(QStringLiteral("Arial"), 14.25, true);
    Label2->hide();

    lblModNome = new Label(this, QStringLiteral("lblModNome"), QStringLiteral("10"));
    lblModNome->place(840, 5880, 540, 435);
    lblModNome->setCentred();
    lblModNome->setBackColor(vbYellow);
    lblModNome->setForeColor(vbBlack);
    lblModNome->setFontVb(QStringLiteral("Arial"), 18, true);
    lblModNome->hide();

    shpContorno1 = focusFrame(this, QStringLiteral("shpContorno1"), 5775, 5355, 1065, 1065);
    shpContorno3 = focusFrame(this, QStringLiteral("shpContorno3"), 6930, 5355, 1065, 1065);
    shpContorno2 = focusFrame(this, QStringLiteral("shpContorno2"), 7875, 5355, 1065, 1065);
}

void SFONDO8X6::buildButtons()
{
    for (int n = 1; n <= 10; ++n) {
        auto *button = new CommandButton(this, QStringLiteral("cmd%1").arg(n), QString::number(n));
        button->place(420, 945 + 420 * (n - 1), n == 10 ? 445 : 435, 330);
        button->setFontVb(QStringLiteral("Arial"), 14.25, true);
        button->setBackColor(vbButtonFace);
        button->Click = [this, n] { cmdN_Click(n); };
        cmdN[size_t(n - 1)] = button;
    }

    txtModifica = new TextBox(this, QStringLiteral("txtModifica"));
    txtModifica->place(1470, 5880, 4215, 420);
    txtModifica->setFontVb(QStringLiteral("Arial"), 15.75, true);
    txtModifica->KeyPress = [this](int &keyAscii) { txtModifica_KeyPress(keyAscii); };
    txtModifica->hide();

    cmdReset = new CommandButton(this, QStringLiteral("cmdReset"));
    cmdReset->place(5880, 5460, 855, 885);
    cmdReset->setBackColor(vbGrey);
    cmdReset->setToolTipText(QStringLiteral("CANCELLA"));
    picture(cmdReset, DeletePicture());
    cmdReset->Click = [this] { cmdReset_Click(); };
    cmdReset->hide();

    cmdAiuto = new CommandButton(this, QStringLiteral("cmdAiuto"));
    cmdAiuto->place(7035, 5460, 855, 885);
    cmdAiuto->setBackColor(vbGrey);
    cmdAiuto->setToolTipText(QStringLiteral("AIUTO - H / F1"));
    picture(cmdAiuto, HelpPicture());
    cmdAiuto->Click = [this] { cmdAiuto_Click(); };

    cmdTorna = new CommandButton(this, QStringLiteral("cmdTorna"));
    cmdTorna->place(7980, 5460, 855, 855);
    cmdTorna->setBackColor(vbGreen);
    cmdTorna->setFontVb(QStringLiteral("Arial Black"), 15.75);
    cmdTorna->setToolTipText(QStringLiteral("TORNA A MARELO - E / F4 / ESC"));
    picture(cmdTorna, DoorPicture());
    cmdTorna->Click = [this] { cmdTorna_Click(); };

    for (CommandButton *button : cmdN)
        button->KeyDown = [this](QKeyEvent *e) { return moveFocusByArrow(e); };
    for (CommandButton *button : {cmdReset, cmdAiuto, cmdTorna})
        button->KeyDown = [this](QKeyEvent *e) { return moveFocusByArrow(e); };
}

void SFONDO8X6::buildNavigation()
{
    nav = new Navigation(*this);
    // No control here follows the mouse: the pointer never moves the focus in this window.
    for (int n = 1; n <= 10; ++n) {
        NavItem item;
        item.control = &slotButton(n);
        item.frame = &slotFrame(n);
        item.hover = false;
        item.beforeFocus = [this, n] { cmdN_GotFocus(n); };
        item.spokenName = [this, n] {
            return QStringLiteral("Pulsante alunno %1:").arg(n) + slotName(n).Caption() +
                   QStringLiteral(".");
        };
        item.onLeave = [this, n] { cmdN_LostFocus(n); };
        nav->add(item);
    }

    NavItem rename;
    rename.control = txtModifica;
    rename.frame = shpContorno4;
    rename.hover = false;
    rename.spokenName = [this] {
        // The number apart from the word before it.
        return QStringLiteral("Casella di testo: modifica il nome numero ") +
               lblModNome->Caption() + QStringLiteral(":") + txtModifica->Text() +
               QStringLiteral("; Massimo 15 caratteri più Invio.");
    };
    nav->add(rename);

    NavItem reset;
    reset.control = cmdReset;
    reset.frame = shpContorno1;
    reset.hover = false;
    reset.spokenName = [this] {
        const int slot = SlotNumber(lblModNome->Caption());
        const QString name = slot ? slotName(slot).Caption() : QString();
        // The name apart from the word before it.
        return QStringLiteral("Pulsante: cancella") +
               (name.isEmpty() ? QString() : QLatin1Char(' ') + name) + QStringLiteral(".");
    };
    nav->add(reset);

    NavItem help;
    help.control = cmdAiuto;
    help.frame = shpContorno3;
    help.hover = false;
    help.beforeFocus = [this] { leaveEditMode(); };
    help.spokenName = Navigation::fixed(QStringLiteral("Pulsante Aiuto."));
    nav->add(help);

    NavItem back;
    back.control = cmdTorna;
    back.frame = shpContorno2;
    back.hover = false;
    back.beforeFocus = [this] { leaveEditMode(); };
    back.spokenName = Navigation::fixed(QStringLiteral("Pulsante Esci."));
    nav->add(back);

    nav->addSpokenLabel(Label1, Navigation::fixed(QStringLiteral("Etichetta: gestione archivio.")));
    nav->addSpokenLabel(lblIstruzioni,
                        Navigation::fixed(QStringLiteral(
                            "Etichetta: se vuoi rinominare o cancellare un alunno, clicca sul "
                            "rispettivo puulsante numerato.")));
    for (int n = 1; n <= 10; ++n)
        nav->addSpokenLabel(&slotName(n), [this, n] {
            return QStringLiteral("Etichetta alunno %1:").arg(n) + slotName(n).Caption() +
                   QStringLiteral(".");
        });
    nav->addSpokenLabel(lblTabelle, Navigation::fixed(QStringLiteral(
                                        "Etichetta: tabella dei record dell'alunno selezionato.")));

    nav->setWindowClickSentence(WindowSentence);
    nav->setCtrlRepeat(Navigation::fixed(WindowSentence));
    NavActivation activation;
    activation.sound = QStringLiteral("\\Conferma.WAV");
    activation.announcement = [this] {
        return QStringLiteral("Marelo; finestra gestione archivio; comando attivo: pulsante "
                              "alunno 1;") +
               slotName(1).Caption() + QStringLiteral(".");
    };
    nav->setActivation(activation);
}

int SFONDO8X6::currentSlot() const
{
    return SlotNumber(lblSN->Caption());
}

// ---- The pupil register ----

void SFONDO8X6::Form_Load()
{
    LoadPupilRegister();
}

void SFONDO8X6::Form_Unload()
{
    SavePupilRegister();
}

void SFONDO8X6::LoadPupilRegister()
{
    for (int n = 1; n <= 10; ++n)
        slotName(n).setCaption(GetSetting(Section, PupilNameKey(n)));
}

void SFONDO8X6::SavePupilRegister()
{
    for (int n = 1; n <= 10; ++n)
        SaveSetting(Section, PupilNameKey(n), slotName(n).Caption());
}

void SFONDO8X6::ShowRecordsTable(int slot)
{
    // Each line of the table stays one line: a long name never takes a result row's place.
    lblTabelle->setLinesKept(true);
    lblTabelle->setCaption(RecordsTableText(forms().settings(), slot, slotName(slot).Caption()));
}

// ---- The window ----

void SFONDO8X6::Form_Activate()
{
    ShowRecordsTable(1);
    for (int n = 1; n <= 10; ++n) {
        if (slotButton(n).BackColor() == vbGreen) {
            txtModifica->setText(slotName(n).Caption());
            break;
        }
    }
    nav->Activate();
}

bool SFONDO8X6::Form_KeyDown(QKeyEvent *event)
{
    nav->KeyDown(event);
    const bool renaming = focusWidget() == txtModifica;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        HideArchive();
        break;
    case Qt::Key_E:
        if (!renaming)
            HideArchive();
        break;
    case Qt::Key_F1:
        cmdAiuto_Click();
        break;
    case Qt::Key_H:
        if (!renaming)
            cmdAiuto_Click();
        break;
    default:
        break;
    }
    return false;
}

void SFONDO8X6::Form_Click()
{
    nav->WindowClick();
}

void SFONDO8X6::Form_CloseRequest()
{
    // The window holds the current pupil for the whole run: closing it only hides it.
    cmdTorna_Click();
}

void SFONDO8X6::HideArchive()
{
    setVisible(false);
}

bool SFONDO8X6::moveFocusByArrow(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return focusNextPrevChild(false);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return focusNextPrevChild(true);
    default:
        return false;
    }
}

void SFONDO8X6::leaveEditMode()
{
    lblIstruzioni->show();
    Label2->hide();
    lblModNome->hide();
    cmdReset->hide();
    txtModifica->hide();
}

// ---- Slot buttons (their frames and spoken names come from the navigation table) ----

void SFONDO8X6::cmdN_GotFocus(int slot)
{
    leaveEditMode();
    slotButton(slot).setBackColor(vbGreen);
    txtModifica->setText(slotName(slot).Caption());
    ShowRecordsTable(slot);
}

void SFONDO8X6::cmdN_Click(int slot)
{
    lblModNome->setCaption(QString::number(slot));
    lblIstruzioni->hide();
    Label2->show();
    lblModNome->show();
    cmdReset->show();
    txtModifica->show();
    txtModifica->setFocus();
}

void SFONDO8X6::cmdN_LostFocus(int slot)
{
    slotButton(slot).setBackColor(vbButtonFace);
}

// ---- Renaming ----

void SFONDO8X6::txtModifica_KeyPress(int &keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 32;
    if (keyAscii == 13)
        StoreSlotName();
}

void SFONDO8X6::StoreSlotName()
{
    const int slot = SlotNumber(lblModNome->Caption());
    if (slot && txtModifica->Text().isEmpty() && !slotName(slot).Caption().isEmpty()) {
        // A slot without a name is a free slot: emptying a pupil's name removes the pupil, so it
        // asks first, as the removal button does. No gives the slot its name back in the box. A
        // free slot left empty has no pupil to remove and is asked nothing.
        forms().setMousePointer(11);
        const bool removed = RemovePupilSlot(slot);
        if (!removed && SlotNumber(lblModNome->Caption()) == slot)
            txtModifica->setText(slotName(slot).Caption());
        forms().setMousePointer(99);
        return;
    }
    storeSlotName(slot, txtModifica->Text());
}

// `changes`: what else must reach the file with the name (a removal's deletions).
void SFONDO8X6::storeSlotName(int slot, const QString &name, SettingsBatch changes)
{
    if (slot) {
        slotName(slot).setCaption(name);
        // The current pupil's name is also the one the next start offers: both names reach the
        // file in one write, so the name offered is always that of her slot.
        if (slot == currentSlot()) {
            lblNome->setCaption(name);
            changes.SaveSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome"), name);
        }
        // A new name is kept at once; an emptied one leaves the store with the removal.
        if (!name.isEmpty())
            changes.SaveSetting(Section, PupilNameKey(slot), name);
        SaveBatch(changes);
    }
    // The notice is a sentence, wrapped to the label's width.
    lblTabelle->setLinesKept(false);
    lblTabelle->setCaption(StoredNotice);
}

// ---- Removal ----

void SFONDO8X6::cmdReset_Click()
{
    forms().setMousePointer(11);
    if (const int slot = SlotNumber(lblModNome->Caption()))
        RemovePupilSlot(slot);
    forms().setMousePointer(99);
}

// Acts on the slot chosen when the button was pressed, whatever runs while the warning is spoken.
// True when the pupil answered Yes and the slot is free.
bool SFONDO8X6::RemovePupilSlot(int slot)
{
    if (SpeechOn(forms()))
        SaySentence(forms(),
                    SpokenLines({QStringLiteral("Stai per cancellare"), slotName(slot).Caption(),
                                 QStringLiteral("premi Invio per annullare l'operazione.")}));
    const QString prompt = QStringList{QStringLiteral("Stai per cancellare"),
                                       slotName(slot).Caption(),
                                       QString(),
                                       QStringLiteral("Vuoi veramente cancellare?"),
                                       QString(),
                                       QStringLiteral("(premi Invio per annullare)")}
                               .join(QStringLiteral("\r\n"));
    if (MsgBox(forms(), prompt, vbYesNo + vbExclamation + vbDefaultButton2,
               QStringLiteral("ATTENZIONE!")) != vbYes) {
        forms().Beep();
        return false;
    }
    const bool own = slot == currentSlot();
    // The pupil leaves the file in one write, with the emptied name below: a program stopped at
    // any moment leaves her whole or gone, never a name without results or settings without a name.
    SettingsBatch removal;
    for (const PupilKey &key : PupilKeys(slot))
        removal.DeleteSetting(key.section, key.key);
    if (own)
        ClearHitParadeResults(forms());
    slotName(slot).setCaption(QString());
    lblTabelle->setCaption(QString());
    if (SlotNumber(lblModNome->Caption()) == slot)
        txtModifica->setText(QString());
    // The rename step with the emptied name, which asks nothing again.
    storeSlotName(slot, QString(), removal);
    if (own) {
        // The run goes on without a current pupil: nothing is stored under the freed slot any
        // more, and the hit-parade is switched off as in a run without a pupil.
        lblSN->setCaption(QString());
        DisableLoadedHitParade(forms());
    }
    return true;
}

// ---- Help and back buttons ----

void SFONDO8X6::cmdAiuto_Click()
{
    ShowHelpTopic(forms(), ArchiveHelpTitle, ArchiveHelpText);
}

void SFONDO8X6::cmdTorna_Click()
{
    forms().setMousePointer(11);
    HideArchive();
}
