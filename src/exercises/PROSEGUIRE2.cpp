/*
 * Builds and runs the dialog that ends a series of the character drill: a result panel with the
 * greeting, the result line and twenty summary boxes, then a hidden choice stage of five framed
 * buttons under a description line. Keys first pass through takenKeys. Enter reveals the choice
 * stage, and key releases map letters and function keys onto the same actions as the buttons.
 * Every action except help unloads this dialog, and Form_Unload then runs ResetSeries, so the
 * boxes and an open drill start clean for the next series. The drill is looked up by name each
 * time and is never assumed to be loaded.
 */
#include "PROSEGUIRE2.h"

#include "ContinueDialog.h"
#include "ExerciseResources.h"
#include "FORM1.h"
#include "FORM2.h"
#include "ReturnToLessonChoice.h"
#include "TakenKeys.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "pupils/CurrentPupil.h"
#include "pupils/SFONDO8X6.h"
#include "speech/SpokenLines.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

constexpr quint32 DarkBlue = 0x00C00000;
constexpr quint32 Teal = 0x00808000;
constexpr quint32 DarkRed = 0x00000080;
constexpr quint32 SummaryGreen = 0x00008000;
const QString ArialBlack = QStringLiteral("Arial Black");
const QString Arial = QStringLiteral("Arial");

// Rounded panel with a 3-wide border. It ignores the mouse, so clicks fall through to the form
// itself and reach Form_Click and the window-click sentence.
Shape *MakePanel(QWidget *parent, const char *name, int left, int top, int width, int height,
                 quint32 fill, quint32 border)
{
    auto *s = new Shape(parent, QString::fromLatin1(name));
    s->place(left, top, width, height);
    s->kind = Shape::Kind::RoundedRectangle;
    s->fillColor = fill;
    s->borderColor = border;
    s->borderWidth = 3;
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

// Plain text keeps captions such as the pupil's name or the drill's result line from being read as
// rich text.
Label *MakeLabel(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *l = new Label(parent, QString::fromLatin1(name), caption);
    l->setTextFormat(Qt::PlainText);
    l->setCentred();
    return l;
}

// Callers treat a null result as the drill not being loaded, and each one tests it before use.
FORM2 *LoadedDrill(Forms &forms)
{
    return static_cast<FORM2 *>(forms.find(QString::fromLatin1(FORM2::FormName)));
}

} // namespace

// buildControls must run before declareNavigation, because the navigation items point at the
// buttons, frames and labels it creates.
PROSEGUIRE2::PROSEGUIRE2(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6720, QStringLiteral("VUOI PROSEGUIRE?"), false, true, true, false,
                     vb::vbBlue, false})
{
    InitExerciseResources();
    buildControls();
    declareNavigation();
    takenKeys = new TakenKeys(*this);
}

// Built back to front; the buttons lie above everything.
void PROSEGUIRE2::buildControls()
{
    Shape3 = MakePanel(this, "Shape3", 210, 210, 9045, 3060, DarkBlue, vb::vbGreen);
    Shape4 = MakePanel(this, "Shape4", 420, 1470, 8520, 1590, Teal, vb::vbYellow);

    lbl1 = MakeLabel(this, "lbl1", QStringLiteral("Ok"));
    lbl1->place(1155, 315, 7260, 540);
    lbl1->setTransparent();
    lbl1->setForeColor(vb::vbYellow);
    lbl1->setFontVb(ArialBlack, 18);
    lbl1->setLinesKept(true);

    lblMessaggio = MakeLabel(this, "lblMessaggio");
    lblMessaggio->place(525, 945, 8310, 540);
    lblMessaggio->setTransparent();
    lblMessaggio->setForeColor(vb::vbWhite);
    lblMessaggio->setFontVb(Arial, 20.25, true);

    // Two rows of ten boxes 840 apart. For k = 13, column is 2, so left is 525 + 1680 = 2205 and
    // top is 2310, the second row.
    for (int k = 1; k <= 20; ++k) {
        Label *b = MakeLabel(this, nullptr);
        b->setObjectName(QStringLiteral("lblCar%1").arg(k));
        const int column = (k - 1) % 10;
        b->place(525 + 840 * column, k <= 10 ? 1575 : 2310, 750, 645);
        b->setBackColor(SummaryGreen);
        b->setForeColor(vb::vbYellow);
        b->setFrameStyle(QFrame::Box | QFrame::Plain);
        b->setFontVb(Arial, 24, true);
        // Stored at k - 1, so box(k) and boxCaptions use the same 1-to-20 numbering.
        lblCar[size_t(k - 1)] = b;
    }

    // Same rectangle as lblAttesa: the waiting banner and the choice-stage panel share the lower
    // half of the window.
    Shape1 = MakePanel(this, "Shape1", 210, 3570, 9045, 3060, DarkRed, vb::vbYellow);
    Shape1->hide();

    lblAttesa = MakeLabel(this, "lblAttesa", QStringLiteral("Premi Invio per continuare!"));
    lblAttesa->place(210, 3570, 9045, 3060);
    lblAttesa->setBackColor(vb::vbRed);
    lblAttesa->setForeColor(vb::vbYellow);
    lblAttesa->setFontVb(ArialBlack, 50.25);

    lblProseguire = MakeLabel(this, "lblProseguire", QStringLiteral("Cosa vuoi fare ora?"));
    // Wider than drawn, about the same centre: the question stays on one line in our fonts.
    lblProseguire->place(2205, 3675, 5100, 540);
    lblProseguire->setTransparent();
    lblProseguire->setForeColor(vb::vbWhite);
    lblProseguire->setFontVb(ArialBlack, 18);
    lblProseguire->hide();

    // Its visibility is what choiceStage() tests, so it must stay hidden until ShowChoices. It is
    // also the line Navigation writes button descriptions into.
    lblOpzioni = MakeLabel(this, "lblOpzioni");
    lblOpzioni->place(525, 5775, 8415, 645);
    lblOpzioni->setBackColor(0x000000C0);
    lblOpzioni->setForeColor(vb::vbYellow);
    lblOpzioni->setFontVb(ArialBlack, 20.25);
    lblOpzioni->setToolTip(QStringLiteral("DESCRIZIONE DEI PULSANTI"));
    lblOpzioni->hide();

    // An unfilled outline over the same rectangle as lblOpzioni, framing the description line
    // without hiding it.
    Shape2 = new Shape(this, QStringLiteral("Shape2"));
    Shape2->place(525, 5775, 8415, 645);
    Shape2->kind = Shape::Kind::RoundedRectangle;
    Shape2->filled = false;
    Shape2->borderColor = vb::vbCyan;
    Shape2->borderWidth = 3;
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape2->hide();

    // Each frame surrounds the matching button by 105 on every side. Frame 0 at 825,4410, size
    // 1380x1065, wraps cmdNSeire at 930,4515, size 1170x855. Frames 3 and 4 are taller for the
    // narrow help and exit buttons.
    const int frames[5][4] = {{825, 4410, 1380, 1065},
                              {2625, 4410, 1380, 1065},
                              {4410, 4410, 1380, 1065},
                              {6195, 4305, 1065, 1275},
                              {7650, 4305, 1065, 1275}};
    for (int i = 0; i < 5; ++i) {
        auto *s = new Shape(this, QStringLiteral("shpContorno%1").arg(i));
        s->place(frames[i][0], frames[i][1], frames[i][2], frames[i][3]);
        s->fillColor = vb::vbCyan;
        s->borderColor = vb::vbCyan;
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->hide();
        shpContorno[size_t(i)] = s;
    }

    // Every button starts hidden and only appears with the choice stage. Only the help button uses
    // bold Arial instead of Arial Black.
    auto button = [this](const char *name, int left, int top, int width, int height,
                         const char *picture, const char *tip, bool arialBold = false) {
        auto *b = new CommandButton(this, QString::fromLatin1(name));
        b->place(left, top, width, height);
        if (arialBold)
            b->setFontVb(Arial, 14.25, true);
        else
            b->setFontVb(ArialBlack, 14.25);
        b->setPicture(QString::fromLatin1(picture));
        b->setToolTipText(QString::fromUtf8(tip));
        b->hide();
        return b;
    };
    cmdNSeire =
        button("cmdNSeire", 930, 4515, 1170, 855, ":/exercises/caratteri.svg", "CARATTERI - C");
    cmdFrasi = button("cmdFrasi", 2715, 4515, 1170, 855, ":/exercises/frasi.svg", "FRASI - F");
    cmdNLezione = button("cmdNLezione", 4500, 4515, 1170, 855, ":/app/lezioni.svg", "LEZIONE - L");
    cmdGuida = button("cmdGuida", 6300, 4410, 855, 1065, ":/exercises/drill_aiuto.svg",
                      "AIUTO! - H / F1", true);
    cmdEsci = button("cmdEsci", 7755, 4410, 855, 1065, ":/exercises/drill_esci.svg",
                     "ESCI - E / F4 / ESC");
    // Tab order follows the buttons from left to right, the same order as their frames and
    // navigation items.
    setTabOrder(cmdNSeire, cmdFrasi);
    setTabOrder(cmdFrasi, cmdNLezione);
    setTabOrder(cmdNLezione, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);

    cmdNSeire->Click = [this] { NewSeries(); };
    cmdFrasi->Click = [this] { SwitchToSentences(); };
    cmdNLezione->Click = [this] { ReturnToLessons(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
}

void PROSEGUIRE2::declareNavigation()
{
    nav = new Navigation(*this, lblOpzioni);
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante:"));
    // The frame index pairs each button with the shpContorno drawn around it, so the order of the
    // add calls must match the frames array.
    auto add = [this](CommandButton *b, int frame, const QString &description, TextFn spoken) {
        NavItem item;
        item.control = b;
        item.frame = shpContorno[size_t(frame)];
        item.description = description;
        item.spokenName = std::move(spoken);
        nav->add(item);
    };
    // A fixed spoken text carries the accented "caràtteri". The Ctrl-repeat text below catches
    // this same description to speak it the same way.
    add(cmdNSeire, 0, QStringLiteral("Scrivi altri caratteri"),
        Navigation::fixed(QStringLiteral("Pulsante: scrivi altri caràtteri.")));
    add(cmdFrasi, 1, QStringLiteral("Vai agli esercizi sulle frasi"), pulsante);
    add(cmdNLezione, 2, QStringLiteral("Scegli una nuova lezione"), pulsante);
    add(cmdGuida, 3, QStringLiteral("Aiuto!"), pulsante);
    add(cmdEsci, 4, QStringLiteral("Torna alla finestra principale"), pulsante);

    // The caption is read when spoken, not when declared, so lbl1 reports the pupil's name set in
    // Form_Load and lblMessaggio the drill's latest result.
    auto etichetta = [](Label *l) {
        return [l] { return QStringLiteral("Etichetta:") + l->Caption() + QStringLiteral("."); };
    };
    nav->addSpokenLabel(lbl1, etichetta(lbl1));
    nav->addSpokenLabel(lblMessaggio, etichetta(lblMessaggio));
    nav->addSpokenLabel(
        lblAttesa, Navigation::fixed(QStringLiteral("Etichetta: premi invio per continuare.")));
    nav->addSpokenLabel(lblProseguire, etichetta(lblProseguire));
    nav->addSpokenLabel(lblOpzioni,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav->setWindowClickSentence(
        QStringLiteral("Marelo; finestra vuoi proseguire con gli esercizi sui caratteri?."));
    // Compares the description line with the first button's description. If either text changes,
    // the accented spoken form is lost.
    nav->setCtrlRepeat(
        [this] {
            const QString line = lblOpzioni->Caption();
            if (line == QLatin1String("Scrivi altri caratteri"))
                return QStringLiteral("Pulsante attivo: Scrivi altri caràtteri.");
            return QStringLiteral("Pulsante attivo:") + line + QStringLiteral(".");
        },
        true);
    NavActivation activation;
    activation.yieldFirst = false;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.beepWhenSignalsOff = true;
    // The announcement reads the two captions when the dialog activates, so it repeats the result
    // line exactly as the drill wrote it.
    activation.announcement = [this] {
        return SpokenLines({lbl1->Caption(), lblMessaggio->Caption(),
                            QStringLiteral("premi Invio per continuare.")});
    };
    nav->setActivation(activation);
}

QString PROSEGUIRE2::HelpTopicTitle()
{
    return QStringLiteral("VUOI PROSEGUIRE - CARATTERI");
}

QString PROSEGUIRE2::HelpTopicText()
{
    return QStringList{
        QStringLiteral("La finestra di dialogo \"Vuoi proseguire?\" (caratteri), viene "
                       "visualizzata al termine di ogni esercizio (20 caratteri digitati "
                       "correttamente)."),
        QStringLiteral("In un primo momento la finestra riepiloga solo il risultato "
                       "dell'esercizio appena concluso e ti informa sui caratteri digitati "
                       "correttamente al primo tentativo (casella con sfondo verde) e quelli "
                       "sbagliati (casella) con sfondo rosso)."),
        QStringLiteral("Premendo Invio, verrà visualizzata la seconda parte della finestra, una "
                       "serie di pulsanti che ti permetteranno di proseguire o uscire."),
    }
        .join(QStringLiteral("\r\n"));
}

QStringList PROSEGUIRE2::boxCaptions() const
{
    QStringList captions;
    // Captions come back in box order, box 1 first.
    for (const Label *b : lblCar)
        captions << b->Caption();
    return captions;
}

void PROSEGUIRE2::Form_Load()
{
    // Without a pupil name lbl1 keeps the plain "Ok" set in buildControls; with one it reads "Ok "
    // followed by the name.
    const QString name = CurrentPupilName(forms());
    if (!name.isEmpty())
        lbl1->setCaption(QStringLiteral("Ok ") + name);
}

void PROSEGUIRE2::Form_Activate()
{
    // Activation can lead to the dialog being unloaded or destroyed. The guard passes the taken
    // keys on only when the dialog survived and is not unloading.
    const QPointer<PROSEGUIRE2> self(this);
    nav->Activate();
    if (self && !unloading())
        takenKeys->handOn();
}

void PROSEGUIRE2::Form_Click()
{
    nav->WindowClick();
}

bool PROSEGUIRE2::Form_KeyDown(QKeyEvent *event)
{
    if (takenKeys->keep(*event))
        return true;
    // Enter shows the choices; in the choice stage it is the focused button's alone. The stage
    // shown again would hand the keys typed after Enter to this dialog before its button has
    // taken Enter, as commands.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !choiceStage())
        ShowChoices();
    return false;
}

bool PROSEGUIRE2::Form_KeyUp(QKeyEvent *event)
{
    if (takenKeys->keep(*event))
        return true;
    // Actions fire on key release. Esc, F4, E, F1 and H work in both stages. C, F and L act only
    // in the choice stage but are consumed in either. Any other key goes to the navigation.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_E:
        LeaveExercise();
        return true;
    case Qt::Key_F1:
    case Qt::Key_H:
        cmdGuida_Click();
        return true;
    case Qt::Key_C:
        if (choiceStage())
            NewSeries();
        return true;
    case Qt::Key_F:
        if (choiceStage())
            SwitchToSentences();
        return true;
    case Qt::Key_L:
        if (choiceStage())
            ReturnToLessons();
        return true;
    default:
        return nav->KeyUp(event);
    }
}

void PROSEGUIRE2::ShowChoices()
{
    // The first button gets the focus, and the spoken line names it as active, matching the
    // Ctrl-repeat wording.
    ShowChoiceStage(*this, lblAttesa,
                    {Shape1, lblProseguire, Shape2, lblOpzioni, cmdNSeire, cmdFrasi, cmdNLezione,
                     cmdGuida, cmdEsci},
                    cmdNSeire,
                    QStringLiteral("Cosa vuoi fare; pulsante attivo: scrivi altri caràtteri."));
}

void PROSEGUIRE2::NewSeries()
{
    forms().setMousePointer(11);
    // The drill's three counters go back to "0" while the drill stays open. Its series is cleared
    // afterwards by ResetSeries during this unload.
    if (FORM2 *drill = LoadedDrill(forms())) {
        drill->lblNBattute->setCaption(QStringLiteral("0"));
        drill->lblNGiuste->setCaption(QStringLiteral("0"));
        drill->lblNErrori->setCaption(QStringLiteral("0"));
    }
    forms().Unload(this);
}

void PROSEGUIRE2::SwitchToSentences()
{
    forms().setMousePointer(11);
    const FORM2 *drill = LoadedDrill(forms());
    // The lesson is read before the drill is unloaded, because after that there is nothing left to
    // read it from. With no drill loaded it is empty.
    const QString lesson = drill ? drill->lblLezione->Caption() : QString();
    // The sentence window keeps the view its load applied for the pupil, layout and flag alike.
    FORM1 &sentences = forms().get<FORM1>();
    sentences.Show();
    sentences.lblLezione->setCaption(lesson);
    // The drill goes before this dialog, so the ResetSeries that runs on this unload finds no
    // drill to clear.
    forms().Unload(QString::fromLatin1(FORM2::FormName));
    forms().Unload(this);
}

void PROSEGUIRE2::ReturnToLessons()
{
    FORM2 *drill = LoadedDrill(forms());
    // The lesson and both form names are handed to ReturnToLessonChoice, which decides what to
    // unload.
    ReturnToLessonChoice(forms(), drill ? drill->lblLezione->Caption() : QString(),
                         QString::fromLatin1(FORM2::FormName), formName());
}

void PROSEGUIRE2::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void PROSEGUIRE2::cmdEsci_Click()
{
    // Only the button sets the mouse pointer. The Esc, F4 and E keys go straight to LeaveExercise.
    forms().setMousePointer(11);
    LeaveExercise();
}

void PROSEGUIRE2::LeaveExercise()
{
    // The drill is unloaded first, for the same reason as in SwitchToSentences: ResetSeries then
    // leaves a closed drill closed.
    forms().Unload(QString::fromLatin1(FORM2::FormName));
    forms().Unload(this);
}

void PROSEGUIRE2::Form_Unload()
{
    // Every exit path unloads the dialog, so this is the single place where a series ends.
    ResetSeries();
}

void PROSEGUIRE2::ResetSeries()
{
    // A box the drill painted red goes back to green, and every caption is emptied, ready for the
    // next series.
    for (Label *b : lblCar)
        b->setBackColor(SummaryGreen);
    for (Label *b : lblCar)
        b->setCaption(QString());
    // A drill already closed stays closed: only an open one is put back at the start of a series.
    if (FORM2 *drill = LoadedDrill(forms()))
        drill->ClearSeries();
    // During the program's exit the goodbye sound is left to finish.
    if (!forms().exiting())
        forms().get<SFONDO8X6>().MMControl1->setCommand(QStringLiteral("Close"));
}

void PROSEGUIRE2::setVisible(bool visible)
{
    // Visibility goes through ShowOverWindow with the drill's name, and the base setVisible is
    // handed in as the step that actually shows or hides the dialog.
    ShowOverWindow(*this, QString::fromLatin1(FORM2::FormName), visible,
                   [this](bool v) { Form::setVisible(v); });
}
