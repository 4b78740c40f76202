/*
 * Implements the dialog shown after each sentence of the sentence exercise, in two stages. The
 * first stage shows the pupil's result (greeting, speed, errors and an optional praise with its
 * cup) under an "Enter to continue" banner. Enter replaces the banner with five buttons and their
 * description line. Every key is offered to takenKeys first, which this dialog creates and hands
 * on each time it is activated. The commands advance FORM1 to its next sentence, move the lesson
 * to the FORM2 character drill, return to the lessons, show help, or unload both windows.
 * setVisible ties the dialog's showing to the FORM1 window.
 */
#include "PROSEGUIRE.h"

#include "Avviso.h"
#include "ContinueDialog.h"
#include "ExerciseResources.h"
#include "FORM1.h"
#include "FORM2.h"
#include "ReturnToLessonChoice.h"
#include "SentenceHandOver.h"
#include "TakenKeys.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "pupils/CurrentPupil.h"
#include "records/HitParade.h"
#include "speech/SpokenLines.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

constexpr quint32 DarkBlue = 0x00C00000;
constexpr quint32 DarkRed = 0x000000C0;
constexpr quint32 Maroon = 0x00000080;
constexpr quint32 Navy = 0x00800000;
const QString ArialBlack = QStringLiteral("Arial Black");
const QString Arial = QStringLiteral("Arial");

// Plain text keeps a caption such as "Ok " plus the pupil's name from being read as rich-text
// markup.
Label *MakeText(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *l = new Label(parent, QString::fromLatin1(name), caption);
    l->setTextFormat(Qt::PlainText);
    l->setCentred();
    return l;
}

// The speed and error boxes: yellow figures on dark red in a box.
Label *MakeFigure(QWidget *parent, const char *name, int left)
{
    Label *l = MakeText(parent, name);
    // The fourth letter of the name picks the width. "lblMedia" has 'M' there and gets 1275, while
    // "lblErrori" has 'E' and gets 1065.
    l->place(left, 735, name[3] == 'M' ? 1275 : 1065, 750);
    l->setBackColor(DarkRed);
    l->setForeColor(vb::vbYellow);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setFontVb(ArialBlack, 27.75);
    return l;
}

Label *MakeHeading(QWidget *parent, const char *name, const char *caption, int left)
{
    Label *l = MakeText(parent, name, QString::fromLatin1(caption));
    l->place(left, 315, 1275, 330);
    l->setTransparent();
    l->setForeColor(vb::vbWhite);
    l->setFontVb(Arial, 14.25, true);
    return l;
}

} // namespace

// InitExerciseResources runs before buildControls, whose pictures come from the ":/exercises"
// paths. declareNavigation needs the controls already built, because it hands them and their
// frames to nav.
PROSEGUIRE::PROSEGUIRE(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6720, QStringLiteral("VUOI PROSEGUIRE?"), false, true, true, false,
                     vb::vbBlue, false})
{
    InitExerciseResources();
    buildControls();
    declareNavigation();
    takenKeys = new TakenKeys(*this);
}

void PROSEGUIRE::buildControls()
{
    Shape4 =
        MakePanel(this, QStringLiteral("Shape4"), 105, 210, 9255, 3165, DarkBlue, vb::vbGreen, 3);
    Shape3 =
        MakePanel(this, QStringLiteral("Shape3"), 420, 1785, 8625, 1275, DarkRed, vb::vbCyan, 2);
    Shape1 =
        MakePanel(this, QStringLiteral("Shape1"), 105, 3570, 9255, 3060, Maroon, vb::vbYellow, 3);
    // Shape1 belongs to the choice stage and is one of the controls that ShowChoices reveals.
    Shape1->hide();
    // Frame i encloses the button that declareNavigation gives index i: 0 cmdNFrase, 1 cmdTasti, 2
    // cmdNLezione, 3 cmdGuida, 4 cmdEsci. Changing either order breaks the focus frames.
    const int frames[5][4] = {{765, 4410, 1380, 1065},
                              {2520, 4410, 1380, 1065},
                              {4305, 4410, 1380, 1065},
                              {6090, 4305, 1065, 1275},
                              {7560, 4305, 1065, 1275}};
    for (int i = 0; i < 5; ++i)
        shpContorno[size_t(i)] =
            MakeFocusFrameAt(this, QStringLiteral("shpContorno%1").arg(i), frames[i][0],
                             frames[i][1], frames[i][2], frames[i][3]);

    lblEtMedia = MakeHeading(this, "lblEtMedia", "MEDIA", 420);
    lblMedia = MakeFigure(this, "lblMedia", 420);
    lbl1 = MakeText(this, "lbl1", QStringLiteral("Ok"));
    lbl1->place(1785, 735, 6105, 540);
    lbl1->setTransparent();
    lbl1->setForeColor(vb::vbYellow);
    lbl1->setFontVb(ArialBlack, 18);
    lbl1->setLinesKept(true);
    lblEtErrori = MakeHeading(this, "lblEtErrori", "ERRORI", 7875);
    lblErrori = MakeFigure(this, "lblErrori", 7980);

    lblComplimenti = MakeText(this, "lblComplimenti");
    lblComplimenti->place(735, 2100, 6840, 645);
    lblComplimenti->setBackColor(vb::vbYellow);
    lblComplimenti->setForeColor(Navy);
    lblComplimenti->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblComplimenti->setFontVb(ArialBlack, 20.25);
    lblComplimenti->hide();
    imgBravo = MakePicture(this, QStringLiteral("imgBravo"),
                           QStringLiteral(":/exercises/frasi_coppa.svg"), 7875, 1890, 825, 1050);
    imgBravo->setToolTip(QStringLiteral("HIT-PARADE! - F8"));
    imgBravo->hide();

    lblAttesa = MakeText(this, "lblAttesa", QStringLiteral("Premi Invio per continuare!"));
    // The banner takes the same rectangle as Shape1 (105, 3570, 9255 by 3060), so the choice stage
    // later fills the exact space the banner leaves.
    lblAttesa->place(105, 3570, 9255, 3060);
    lblAttesa->setBackColor(vb::vbRed);
    lblAttesa->setForeColor(vb::vbYellow);
    lblAttesa->setFontVb(ArialBlack, 50.25);

    lblProseguire = MakeText(this, "lblProseguire", QStringLiteral("Cosa vuoi fare ora?"));
    // Wider than drawn, about the same centre: the question stays on one line in our fonts.
    lblProseguire->place(2205, 3675, 5100, 540);
    lblProseguire->setTransparent();
    lblProseguire->setForeColor(vb::vbWhite);
    lblProseguire->setFontVb(ArialBlack, 18);
    lblProseguire->hide();

    lblOpzioni = MakeDescriptionLine(this, QStringLiteral("lblOpzioni"), 420, 5670, 8625, 645,
                                     QStringLiteral("DESCRIZIONE DEI PULSANTI - Ctrl"));
    lblOpzioni->hide();
    Shape2 = MakeOutline(this, QStringLiteral("Shape2"), 390, 5670, 8625, 645, vb::vbCyan, 3);
    Shape2->hide();

    // Every button starts hidden and is listed in ShowChoices. While hidden, none can be clicked,
    // which keeps the commands out of the first stage.
    auto button = [this](const char *name, int left, int top, int width, int height,
                         const char *picture, const char *tip) {
        auto *b = new CommandButton(this, QString::fromLatin1(name));
        b->place(left, top, width, height);
        b->setPicture(QString::fromLatin1(picture));
        b->setToolTipText(QString::fromUtf8(tip));
        b->hide();
        return b;
    };
    cmdNFrase = button("cmdNFrase", 840, 4515, 1170, 855, ":/exercises/frasi.svg", "FRASE - F");
    cmdTasti =
        button("cmdTasti", 2625, 4515, 1170, 855, ":/exercises/caratteri.svg", "CARATTERI - C");
    cmdNLezione =
        button("cmdNLezione", 4410, 4515, 1170, 855, ":/exercises/spirale.svg", "LEZIONI - L");
    cmdGuida =
        button("cmdGuida", 6195, 4410, 855, 1065, ":/exercises/drill_aiuto.svg", "AIUTO! - H / F1");
    cmdEsci = button("cmdEsci", 7665, 4410, 855, 1065, ":/exercises/drill_esci.svg",
                     "ESCI - E / F4 / ESC");
    // The tab order follows the frame indices 0 to 4.
    setTabOrder(cmdNFrase, cmdTasti);
    setTabOrder(cmdTasti, cmdNLezione);
    setTabOrder(cmdNLezione, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);

    // The buttons call the same methods as the F, C and L keys. Unlike the keys, they need no
    // choiceStage() test, because they are visible only in that stage.
    cmdNFrase->Click = [this] { AdvanceSentence(); };
    cmdTasti->Click = [this] { SwitchToCharacters(); };
    cmdNLezione->Click = [this] { ReturnToLessons(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
    imgBravo->Click = [this] { imgBravo_Click(); };
}

void PROSEGUIRE::declareNavigation()
{
    // Descriptions of the focused control are written into lblOpzioni. The one "Pulsante:" text
    // function is shared by all five items.
    nav = new Navigation(*this, lblOpzioni);
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante:"));
    auto add = [this, &pulsante](CommandButton *b, int frame, const char *description) {
        NavItem item;
        item.control = b;
        item.frame = shpContorno[size_t(frame)];
        item.description = QString::fromUtf8(description);
        item.spokenName = pulsante;
        nav->add(item);
    };
    add(cmdNFrase, 0, "Scrivi una nuova frase");
    add(cmdTasti, 1, "Passa agli esercizi sui tasti");
    add(cmdNLezione, 2, "Scegli una nuova lezione");
    add(cmdGuida, 3, "Aiuto!");
    add(cmdEsci, 4, "Torna alla finestra principale");

    // Each spoken label builds its sentence when it is spoken, so it reads the captions as they
    // are at that moment, not as they were at construction.
    nav->addSpokenLabel(
        lbl1, [this] { return QStringLiteral("Etichetta:") + Results() + QStringLiteral("."); });
    nav->addSpokenLabel(lblMedia, [this] {
        return QStringLiteral("Etichetta; media:") + lblMedia->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lblErrori, [this] {
        return QStringLiteral("Etichetta; errori:") + lblErrori->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lblComplimenti,
                        [this] { return lblComplimenti->Caption() + QStringLiteral("."); });
    nav->addSpokenLabel(
        lblAttesa, Navigation::fixed(QStringLiteral("Etichetta: premi invio per continuare.")));
    nav->addSpokenLabel(lblProseguire, [this] {
        return QStringLiteral("Etichetta:") + lblProseguire->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lblOpzioni,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav->setWindowClickSentence(
        QStringLiteral("Marelo; finestra vuoi proseguire con gli esercizi sulle frasi?."));
    nav->setCtrlRepeat(
        [this] {
            return QStringLiteral("Pulsante:") + lblOpzioni->Caption() + QStringLiteral(".");
        },
        true);
    // On activation the dialog plays the sound, or beeps when signals are off, and says
    // ResultSentence: the results followed by the Enter prompt.
    NavActivation activation;
    activation.yieldFirst = false;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.beepWhenSignalsOff = true;
    activation.announcement = [this] { return ResultSentence(); };
    nav->setActivation(activation);
}

// With captions "Ok", "120" and "2" this gives "Ok; media:120, errori:2". When praised,
// SpokenLines joins that text and the praise caption as two separate lines.
QString PROSEGUIRE::Results() const
{
    QString text = lbl1->Caption() + QStringLiteral("; media:") + lblMedia->Caption() +
                   QStringLiteral(", errori:") + lblErrori->Caption();
    // The praise stands in a box of its own: said apart.
    if (praised())
        text = SpokenLines({text, lblComplimenti->Caption()});
    return text;
}

QString PROSEGUIRE::ResultSentence() const
{
    return Results() + QStringLiteral("; premi Invio per continuare.");
}

QString PROSEGUIRE::HelpTopicTitle()
{
    return QStringLiteral("VUOI PROSEGUIRE - FRASI");
}

QString PROSEGUIRE::HelpTopicText()
{
    // The paragraphs are joined with CR LF to form the help text.
    return QStringList{
        QStringLiteral("La finestra di dialogo \"Vuoi proseguire?\" (frasi), viene visualizzata "
                       "al termine della digitazione di ogni frase in tutte le lezioni."),
        QStringLiteral("In un primo momento la finestra riepiloga solo il risultato "
                       "dell'esercizio appena concluso e ti informa sulla media di battute al "
                       "minuto, sul numero di errori commessi e ti \"premia\" se l'esercizio "
                       "risponde alle caratteristiche descritte nell'Help della finestra "
                       "Hit-parade."),
        QStringLiteral("In questo caso l'immagine della coppa a fianco della frase di "
                       "\"premiazione\", è cliccabile e permette di visualizzare la citata "
                       "finestra dei record."),
        QStringLiteral("Marelo ti premia solo conosce il tuo nome..."),
        QStringLiteral("Premendo Invio, verrà visualizzata la seconda parte della finestra, una "
                       "serie di pulsanti che ti permetteranno di proseguire o uscire."),
    }
        .join(QStringLiteral("\r\n"));
}

// Callers test the result for null. The form registered under FORM1's name is cast to FORM1
// without a type check.
FORM1 *PROSEGUIRE::sentenceWindow() const
{
    return static_cast<FORM1 *>(forms().find(QString::fromLatin1(FORM1::FormName)));
}

// Without a name, lbl1 keeps its plain "Ok". Disabling the cup also silences F8, because
// Form_KeyUp tests isEnabled.
void PROSEGUIRE::Form_Load()
{
    const QString name = CurrentPupilName(forms());
    if (!name.isEmpty())
        lbl1->setCaption(QStringLiteral("Ok ") + name);
    // Without a current pupil there is no hit-parade to open: the cup and its F8 are switched off.
    if (CurrentPupilSlot(forms()).isEmpty())
        imgBravo->setEnabled(false);
}

void PROSEGUIRE::Form_Activate()
{
    // nav->Activate can end with this dialog destroyed or unloading. The QPointer and unloading()
    // make sure takenKeys is touched only when the dialog is still in use.
    const QPointer<PROSEGUIRE> self(this);
    nav->Activate();
    if (self && !unloading())
        takenKeys->handOn();
}

void PROSEGUIRE::Form_Click()
{
    nav->WindowClick();
}

bool PROSEGUIRE::Form_KeyDown(QKeyEvent *event)
{
    // A key that takenKeys keeps goes no further. Otherwise false is returned, so Enter still
    // reaches the focused control after showing the choices.
    if (takenKeys->keep(*event))
        return true;
    // Enter shows the choices; in the choice stage it is the focused button's alone. The stage
    // shown again would hand the keys typed after Enter to this dialog before its button has
    // taken Enter, as commands.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !choiceStage())
        ShowChoices();
    return false;
}

bool PROSEGUIRE::Form_KeyUp(QKeyEvent *event)
{
    if (takenKeys->keep(*event))
        return true;
    // Commands act on key release. F, C and L are consumed in both stages but act only in the
    // choice stage, so in the first stage they never fall through to nav. Escape, F4, E, F1 and H
    // work in both stages.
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
    case Qt::Key_F8:
        // A switched-off command's key does nothing, as a disabled menu item's shortcut.
        if (imgBravo->isEnabled())
            ShowHitParade(forms());
        return true;
    case Qt::Key_F:
        if (choiceStage())
            AdvanceSentence();
        return true;
    case Qt::Key_C:
        if (choiceStage())
            SwitchToCharacters();
        return true;
    case Qt::Key_L:
        if (choiceStage())
            ReturnToLessons();
        return true;
    default:
        // Every other key goes to the navigation.
        return nav->KeyUp(event);
    }
}

void PROSEGUIRE::ShowChoices()
{
    // The banner gives way to the nine choice-stage controls, focus goes to cmdNFrase, and the
    // sentence naming the active button is said.
    ShowChoiceStage(*this, lblAttesa,
                    {Shape1, lblProseguire, Shape2, lblOpzioni, cmdNFrase, cmdTasti, cmdNLezione,
                     cmdGuida, cmdEsci},
                    cmdNFrase,
                    QStringLiteral("Cosa vuoi fare; pulsante attivo: scrivi una nuova frase."));
}

// Without a FORM1 this only unloads the dialog. Every path ends by unloading it.
void PROSEGUIRE::AdvanceSentence()
{
    if (FORM1 *window = sentenceWindow()) {
        forms().setMousePointer(11);
        const QPointer<FORM1> sentences(window);
        // Past the lesson's last sentence there is nothing further to move to.
        if (!window->dta1.pastEnd()) {
            // The cursor moves only when it is not already past the end. RecordMoved then brings
            // the window up to date with the new record.
            window->dta1.MoveNext();
            window->RecordMoved();
        }
        // The window is checked again through the QPointer after the move, so the counters are
        // reset only if it still exists. The timer restarts at "1" and the errors at "0".
        if (sentences) {
            sentences->txtO->setText(QString());
            sentences->lblTimer->setCaption(QStringLiteral("1"));
            sentences->lblErrori->setCaption(QStringLiteral("0"));
        }
        // An empty sentence caption after the move means the lesson has run out. This beeps and
        // hands over to the end-of-lesson window.
        if (sentences && sentences->lblE->Caption().isEmpty()) {
            forms().Beep();
            handover::ShowEndOfLesson(forms());
        }
    }
    forms().Unload(this);
}

void PROSEGUIRE::SwitchToCharacters()
{
    if (FORM1 *window = sentenceWindow()) {
        forms().setMousePointer(11);
        // The lesson is read before FORM1 is unloaded. The drill is shown first, so its load
        // applies the pupil's stored view before writing lblLezione starts that lesson.
        const QString lesson = window->lblLezione->Caption();
        // The drill keeps the view its load applied for the pupil, layout and flag alike.
        FORM2 &drill = forms().get<FORM2>();
        drill.Show();
        drill.lblLezione->setCaption(lesson);
        forms().Unload(this);
        forms().Unload(QString::fromLatin1(FORM1::FormName));
        return;
    }
    forms().Unload(this);
}

void PROSEGUIRE::ReturnToLessons()
{
    ReturnFromSentenceDialog(forms(), *this);
}

void PROSEGUIRE::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

// The button sets the mouse pointer before leaving. The Escape, F4 and E keys call LeaveExercise
// directly, without changing it.
void PROSEGUIRE::cmdEsci_Click()
{
    forms().setMousePointer(11);
    LeaveExercise();
}

// The sentence window is unloaded first, then this dialog.
void PROSEGUIRE::LeaveExercise()
{
    forms().Unload(QString::fromLatin1(FORM1::FormName));
    forms().Unload(this);
}

// Opens the same hit-parade as F8.
void PROSEGUIRE::imgBravo_Click()
{
    forms().setMousePointer(11);
    ShowHitParade(forms());
}

// Showing and hiding go through ShowOverWindow with FORM1's name. The base setVisible is passed in
// as the step that actually changes the dialog's visibility.
void PROSEGUIRE::setVisible(bool visible)
{
    ShowOverWindow(*this, QString::fromLatin1(FORM1::FormName), visible,
                   [this](bool v) { Form::setVisible(v); });
}
