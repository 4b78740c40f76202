/*
 * Builds and runs the exit confirmation. The constructor lays out a panel, the question labels and
 * two picture buttons, No and Si, each in a hidden frame, and registers them with a Navigation.
 * Form_Load puts the current pupil's name into the question. Si, Escape, F4, E and a close request
 * all unload every form. No and F5 close only this window.
 */
#include "METTIVIA.h"

#include "app/UnloadAllForms.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "pupils/CurrentPupil.h"

#include <QKeyEvent>

METTIVIA::METTIVIA(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6720, QStringLiteral("ATTENZIONE!"), false, true, true, false,
                     0x00FF0000, false})
{
    // Built back to front.
    Shape1 = MakePanel(this, QStringLiteral("Shape1"), 210, 210, 9045, 6420, 0x00000080,
                       vb::vbYellow, 3);
    lblOpzioni = MakeDescriptionLine(this, QStringLiteral("lblOpzioni"), 2100, 5460, 5265, 645,
                                     QStringLiteral("DESCRIZIONE DEI PULSANTI - Ctrl"));
    Shape3 = MakeOutline(this, QStringLiteral("Shape3"), 2070, 5460, 5370, 645, vb::vbCyan, 3);

    Label1 = new Label(this, QStringLiteral("Label1"),
                       QStringLiteral("Vuoi veramente uscire da Marelo?"));
    Label1->place(1785, 1365, 6105, 435);
    Label1->setForeColor(0x00FFFFFF);
    Label1->setTransparent();
    Label1->setFontVb(QStringLiteral("Arial"), 18, true);
    Label1->setCentred();

    lbl1 = new Label(this, QStringLiteral("lbl1"), QStringLiteral("Sei sicuro?"));
    lbl1->place(555, 525, 8310, 540);
    lbl1->setForeColor(0x0000FFFF);
    lbl1->setBackColor(0x00000080);
    lbl1->setFontVb(QStringLiteral("Arial Black"), 18);
    lbl1->setCentred();
    lbl1->setLinesKept(true);

    // Frames are 2535 by 3060, 105 wider on each side than the 2325 by 2850 buttons. cmdNo at 1890
    // sits in the frame at 1785, and cmdSi at 5355 in the frame at 5250.
    auto frame = [this](const char *name, int left) {
        auto *s = new Shape(this, QString::fromLatin1(name));
        s->place(left, 2100, 2535, 3060);
        s->fillColor = vb::vbCyan;
        s->borderColor = vb::vbCyan;
        s->borderWidth = 5;
        s->hide();
        return s;
    };
    shpContorno0 = frame("shpContorno0", 1785);
    shpContorno1 = frame("shpContorno1", 5250);

    cmdSi =
        MakePictureButton(this, QStringLiteral("cmdSi"), QStringLiteral(":/app/triste.svg"), 5355,
                          2205, 2325, 2850, QStringLiteral("METTI VIA... - E / F4 / Esc"));
    cmdNo = MakePictureButton(this, QStringLiteral("cmdNo"), QStringLiteral(":/app/sorriso.svg"),
                              1890, 2205, 2325, 2850, QStringLiteral("TORNA A Marelo - F5"));
    // Tab runs from No to Si, and the focus starts on No, so the window opens on the choice that
    // stays in the program.
    setTabOrder(cmdNo, cmdSi);
    cmdNo->Click = [this] { cmdNo_Click(); };
    cmdSi->Click = [this] { cmdSi_Click(); };

    nav = new Navigation(*this, lblOpzioni);
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante "));
    nav->add({.control = cmdNo,
              .frame = shpContorno0,
              .description = QStringLiteral("Torna a Marelo"),
              .spokenName = pulsante});
    nav->add({.control = cmdSi,
              .frame = shpContorno1,
              .description = QStringLiteral("Metti via..."),
              .spokenName = pulsante});
    nav->addSpokenLabel(
        Label1, Navigation::fixed(QStringLiteral("Etichetta: vuoi veramente uscire da Marelo?.")));
    nav->addSpokenLabel(lbl1, Navigation::fixed(QStringLiteral("Etichetta: sei sicuro?.")));
    nav->addSpokenLabel(lblOpzioni,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav->setWindowClickSentence(QStringLiteral("Attenzione; Stai uscendo da Marelo!."));
    nav->setCtrlRepeat(pulsante);
    nav->setActivation(
        {true, QStringLiteral("\\Avviso2.WAV"), true, true, true,
         nav->fromLine(QStringLiteral("Marelo; finestra metti via; pulsante attivo:"))});
    cmdNo->setFocus();
}

// Names the pupil in the question when one is identified; otherwise the constructor's "Sei
// sicuro?" stays.
void METTIVIA::Form_Load()
{
    const QString name = CurrentPupilName(forms());
    if (!name.isEmpty())
        lbl1->setCaption(QStringLiteral("Sei sicuro ") + name + QStringLiteral("?"));
}

void METTIVIA::Form_Activate()
{
    nav->Activate();
}

void METTIVIA::Form_Click()
{
    nav->WindowClick();
}

void METTIVIA::Form_CloseRequest()
{
    // Alt+F4 acts as F4.
    cmdSi_Click();
}

// Escape, F4 and E all end the program through cmdSi_Click. F5 only closes this window, like cmdNo
// but without setting the mouse pointer. Control goes to the navigation and, like unlisted keys,
// returns false.
bool METTIVIA::Form_KeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_E:
        cmdSi_Click();
        return true;
    case Qt::Key_Control:
        nav->KeyDown(event);
        return false;
    case Qt::Key_F5:
        forms().Unload(this);
        return true;
    default:
        return false;
    }
}

void METTIVIA::cmdNo_Click()
{
    forms().setMousePointer(11);
    forms().Unload(this);
}

// Does nothing once exiting has begun, so a second request, such as a key and a close arriving
// together, does not start a second round of unloading.
void METTIVIA::cmdSi_Click()
{
    if (forms().exiting())
        return;
    UnloadAllForms(forms());
}
