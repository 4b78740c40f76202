/*
 * Lesson choice window: a board of numbered lesson buttons laid out from the lesson catalogue,
 * plus help and exit, each spoken and framed through a Navigation object. The hidden lblNumLez
 * carries the lesson number through the window's life. Form_Load reads it from the settings for
 * the current pupil slot, every change copies it into the big number, choosing a lesson writes it,
 * exit clears it, and Form_Unload stores it when it reads as a lesson. Activation turns the
 * remembered lesson's button green, then focuses the first green button and announces it.
 */
#include "LEZIONI.h"

#include "app/Switches.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "exercises/FORM1b.h"
#include "exercises/SCELTA1o2.h"
#include "help/ShowHelpTopic.h"
#include "lessons/LessonCatalogue.h"
#include "lessons/LessonSpiral.h"
#include "lessons/TypedKeyMap.h"
#include "pupils/SFONDO8X6.h"

#include <QPointer>

using namespace lessons;

namespace {

constexpr quint32 DarkBlue = 0x00C00000;
constexpr quint32 DarkRed = 0x000000C0;
// Settings section; each pupil slot has its own key in it, "T" + slot + "NumLez", for example
// "T3NumLez".
const QString Section = QStringLiteral("LEZIONI");

// Places the shape in twips of the window.
Shape *MakeShape(QWidget *parent, const QString &name, const TwipsBox &box)
{
    auto *s = new Shape(parent, name);
    s->place(box.left, box.top, box.width, box.height);
    // Shapes take no clicks: a click falls through to the label or the window beneath.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

// Draws a border only (unfilled, rounded, 3 pixels) around a label placed at the same box.
Shape *MakeOutline(QWidget *parent, const QString &name, const TwipsBox &box, quint32 colour)
{
    Shape *s = MakeShape(parent, name, box);
    s->kind = Shape::Kind::RoundedRectangle;
    s->filled = false;
    s->borderColor = colour;
    s->borderWidth = 3;
    return s;
}

// These frames are handed to the navigation as the items' frames and start hidden.
Shape *MakeFrame(QWidget *parent, const QString &name, const TwipsBox &box)
{
    Shape *s = MakeShape(parent, name, box);
    s->fillColor = vb::vbCyan;
    s->hide();
    return s;
}

} // namespace

LEZIONI::LEZIONI(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6825, QStringLiteral("SCELTA DELLA LEZIONE"), true, true, true, false,
                     vb::vbBlack})
{
    // The board first, the buttons next, so the buttons lie above it. The navigation last, since
    // its items refer to the buttons, frames and labels already made.
    buildBoard();
    buildLessonButtons();
    declareNavigation();
}

// Built back to front: what is made later lies above.
void LEZIONI::buildBoard()
{
    lblDescrizione = new Label(this, QStringLiteral("lblDescrizione"));
    lblDescrizione->place(1155, 5460, 7260, 540);
    lblDescrizione->setTextFormat(Qt::PlainText);
    lblDescrizione->setCentred();
    lblDescrizione->setBackColor(DarkRed);
    lblDescrizione->setForeColor(vb::vbYellow);
    lblDescrizione->setFontVb(QStringLiteral("Arial Black"), 18);
    lblDescrizione->setToolTip(QStringLiteral("DESCRIZIONE LEZIONI E PULSANTI - Ctrl"));

    Shape5 = MakeShape(this, QStringLiteral("Shape5"), {4935, 3045, 1905, 1590});
    Shape5->fillColor = DarkBlue;
    Shape5->borderColor = vb::vbYellow;
    Shape5->borderWidth = 3;

    Label2 = new Label(this, QStringLiteral("Label2"), QStringLiteral("Scegli una lezione"));
    Label2->place(315, 105, 5160, 750);
    Label2->setCentred();
    Label2->setBackColor(DarkBlue);
    Label2->setForeColor(vb::vbYellow);
    Label2->setFontVb(QStringLiteral("Arial Black"), 24);

    // Every band is red with no border. Names such as "Shape2(3)" fill Shape2 by the single digit
    // after the parenthesis (3 here). Other names are matched in full, and a name of no case is
    // still drawn but kept in no member.
    for (const TrackBand &band : TrackBands()) {
        Shape *s = MakeShape(this, band.name, band.box);
        s->fillColor = vb::vbRed;
        s->borderWidth = 0;
        if (band.name.startsWith(QLatin1String("Shape2(")))
            Shape2[size_t(band.name.mid(7, 1).toInt())] = s;
        else if (band.name == QLatin1String("Shape4"))
            Shape4 = s;
        else if (band.name == QLatin1String("Shape9"))
            Shape9 = s;
        else if (band.name == QLatin1String("Shape11"))
            Shape11 = s;
        else if (band.name == QLatin1String("Shape13"))
            Shape13 = s;
        else if (band.name == QLatin1String("Shape16"))
            Shape16 = s;
        else if (band.name == QLatin1String("Shape18"))
            Shape18 = s;
    }

    Shape3 = MakeOutline(this, QStringLiteral("Shape3"), {315, 105, 5160, 750}, vb::vbGreen);
    Shape1 = MakeOutline(this, QStringLiteral("Shape1"), {1155, 5460, 7260, 540}, vb::vbYellow);

    for (int n = FirstLesson; n <= LastLesson; ++n)
        shpContornoN[size_t(n)] = MakeFrame(this, LessonFrameName(n), LessonFrameBox(n));
    shpContorno62 = MakeFrame(this, QStringLiteral("shpContorno62"), {6930, 105, 855, 855});
    shpContorno63 = MakeFrame(this, QStringLiteral("shpContorno63"), {7665, 105, 1590, 855});

    // Lies transparently over the blue Shape5, so the big number shows on the blue square.
    lblRipetiNum = new Label(this, QStringLiteral("lblRipetiNum"));
    lblRipetiNum->place(4935, 2940, 1905, 1695);
    lblRipetiNum->setTextFormat(Qt::PlainText);
    lblRipetiNum->setCentred();
    lblRipetiNum->setTransparent();
    lblRipetiNum->setForeColor(vb::vbYellow);
    lblRipetiNum->setFontVb(QStringLiteral("Arial"), 80.25, true);
    lblRipetiNum->setToolTip(QStringLiteral("INGRANDIMENTO DELLA SELEZIONE"));

    Label1 = new Label(this, QStringLiteral("Label1"),
                       QStringLiteral("Ad ogni lezione viene aggiunto un nuovo tasto"));
    Label1->place(1575, 1785, 6420, 330);
    Label1->setCentred();
    Label1->setTransparent();
    Label1->setForeColor(vb::vbWhite);
    Label1->setFontVb(QStringLiteral("Arial"), 14.25, true);

    // Never shown. Its caption is the lesson number, and every change copies it into the big
    // number.
    lblNumLez = new Label(this, QStringLiteral("lblNumLez"));
    lblNumLez->place(105, 105, 435, 330);
    lblNumLez->hide();
    lblNumLez->Change = [this] { lblNumLez_Change(); };
}

// The buttons lie above everything, in tab order: the lessons 0 to 61, help, exit.
void LEZIONI::buildLessonButtons()
{
    QWidget *previous = nullptr;
    // Links each widget after the one before it in tab order, so Tab runs through the lessons in
    // number order, then help, then exit.
    auto chain = [&previous](QWidget *w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (int n = FirstLesson; n <= LastLesson; ++n) {
        auto *b = new CommandButton(this, LessonButtonName(n), LessonButtonCaption(n));
        const TwipsBox box = LessonButtonBox(n);
        b->place(box.left, box.top, box.width, box.height);
        b->setBackColor(vb::vbGrey);
        b->setFontVb(QStringLiteral("Arial"), 20.25, true);
        // n is captured by value, so each button reports its own lesson.
        b->Click = [this, n] { cmd_Click(n); };
        cmdNN[size_t(n)] = b;
        chain(b);
    }

    cmdGuida = new CommandButton(this, QStringLiteral("cmdGuida"), QStringLiteral("?"));
    cmdGuida->place(7035, 210, 645, 630);
    cmdGuida->setBackColor(vb::vbBlue);
    cmdGuida->setFontVb(QStringLiteral("Arial Black"), 30);
    cmdGuida->setToolTipText(QStringLiteral("AIUTO! - F1"));
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    chain(cmdGuida);

    cmdEsci = new CommandButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
    cmdEsci->place(7770, 210, 1380, 645);
    cmdEsci->setBackColor(vb::vbRed);
    cmdEsci->setFontVb(QStringLiteral("Arial Black"), 20.25);
    cmdEsci->setToolTipText(QStringLiteral("ESCI - F4 / ESC"));
    cmdEsci->Click = [this] { cmdEsci_Click(); };
    chain(cmdEsci);
}

void LEZIONI::declareNavigation()
{
    nav_ = new Navigation(*this, lblDescrizione);
    // One item per lesson, in lesson order, before the two command buttons.
    for (int n = FirstLesson; n <= LastLesson; ++n) {
        const LessonRow &row = CatalogueRow(n);
        CommandButton *button = cmdNN[size_t(n)];
        NavItem item;
        item.control = button;
        item.frame = shpContornoN[size_t(n)];
        item.description = row.description;
        item.spokenName = Navigation::fixed(row.spoken);
        item.hover = false;
        // The current-button marker and the big number.
        item.beforeFocus = [this, button, n] {
            button->setBackColor(vb::vbGreen);
            lblRipetiNum->setCaption(QString::number(n));
        };
        item.onLeave = [button] { button->setBackColor(vb::vbGrey); };
        nav_->add(item);
    }
    auto command = [this](CommandButton *button, Shape *frame, const QString &description,
                          const QString &spoken) {
        NavItem item;
        item.control = button;
        item.frame = frame;
        item.description = description;
        item.spokenName = Navigation::fixed(spoken);
        item.hover = false;
        nav_->add(item);
    };
    command(cmdGuida, shpContorno62, QStringLiteral("Aiuto!"), QStringLiteral("Pulsante Aiuto."));
    command(cmdEsci, shpContorno63, QStringLiteral("Esci"), QStringLiteral("Pulsante esci."));

    nav_->addSpokenLabel(Label1, Navigation::fixed(QStringLiteral(
                                     "Etichetta: Ad ogni lezione viene aggiunto un nuovo tasto.")));
    nav_->addSpokenLabel(Label2,
                         Navigation::fixed(QStringLiteral("Etichetta: scegli una lezione.")));
    nav_->addSpokenLabel(
        lblDescrizione, Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    // Says nothing while the big number is empty, for example before any lesson has had the focus.
    nav_->addSpokenLabel(lblRipetiNum, [this] {
        const QString number = lblRipetiNum->Caption();
        if (number.isEmpty())
            return QString();
        return QStringLiteral("Etichetta ingrandita del nùmero della lezione:") + number +
               QStringLiteral(".");
    });

    nav_->setWindowClickSentence(QStringLiteral("Marelo; finestra scegli lezione."));
    nav_->setCtrlRepeat(nav_->fromLine(QStringLiteral("pulsante attivo:")));
    // Activation plays the confirmation sound and speaks the window's sentence followed by the
    // active button.
    NavActivation activation;
    activation.yieldFirst = false;
    activation.sound = QStringLiteral("\\Conferma.WAV");
    activation.announcement =
        nav_->fromLine(QStringLiteral("Marelo; finestra scegli lezione; pulsante attivo:"));
    nav_->setActivation(activation);
}

QString LEZIONI::HelpTopicTitle()
{
    return QStringLiteral("SCEGLI LEZIONE");
}

QString LEZIONI::HelpTopicText()
{
    const QStringList paragraphs{
        QStringLiteral("Questa finestra ti permette di scegliere la lezione, ovvero i tasti, su "
                       "cui esercitarti."),
        QStringLiteral("Se hai già utilizzato Marelo, questa finbestra si aprirà mostrandoti "
                       "l'ultima lezione affrontata."),
        QStringLiteral("I pulsanti numerati sono disposti a spirale, tipo gioco dell'oca."),
        QStringLiteral("Nel riquadro centrale puoi vedere il numero ingrandito della lezione "
                       "selezionata e più in basso la relativa descrizione."),
        QStringLiteral("Puoi spostarti tra i pulsanti in molti modi: tasti freccia, Tab/Shift+Tab, "
                       "facendo click direttamente col mouse e digitando un qualsiasi carattere "
                       "alfanumerico."),
        QStringLiteral("Per iniziare premi Invio o fai click col mouse; Marelo ti presenterà la "
                       "lezione prescelta e ti chiederà se vuoi scrivere singoli caratteri o brevi "
                       "frasi."),
        QStringLiteral("Le etichette dei pulsanti non sono sensibili al mouse."),
        QStringLiteral("Se utilizzi la sintesi vocale, procedi con cautela..."),
    };
    // Paragraphs are joined with CR LF for the help window.
    return paragraphs.join(QStringLiteral("\r\n"));
}

// The current pupil's slot, "1" to "10", or the empty text when there is no pupil.
QString LEZIONI::currentSlot() const
{
    const QString slot = forms().get<SFONDO8X6>().lblSN->Caption();
    // Any caption outside slots 1 to 10, an empty one included, counts as no pupil.
    return LessonFromText(slot, 1, 10) ? slot : QString();
}

void LEZIONI::Form_Load()
{
    const QString slot = currentSlot();
    // Without a pupil, lblNumLez stays empty and activation marks lesson 0.
    if (slot.isEmpty())
        return;
    // Taken as stored: the activation reads it as a number, and only a lesson's own text is
    // ever written back.
    lblNumLez->setCaption(
        GetSetting(Section, QStringLiteral("T%1NumLez").arg(slot), QStringLiteral("0")));
}

void LEZIONI::Form_Activate()
{
    // The steps below may speak and let the window be closed meanwhile, so self and unloading()
    // are checked after them.
    const QPointer<LEZIONI> self(this);
    MarkRememberedLesson();
    FocusCurrentButton();
    // The spoken name of the focused button gives the pupil time to close the window.
    if (!self || unloading())
        return;
    nav_->Activate();
}

void LEZIONI::MarkRememberedLesson()
{
    // Example: "7" marks button 7 green; an empty caption marks button 0.
    const QString remembered = lblNumLez->Caption();
    // Nothing remembered is lesson 0; a text that reads as no lesson ("62") marks none.
    const std::optional<int> lesson =
        remembered.isEmpty() ? std::optional<int>(FirstLesson) : LessonFromNumber(remembered);
    if (lesson)
        lessonButton(*lesson).setBackColor(vb::vbGreen);
}

// The first green lesson button gets the focus and runs its focus steps.
void LEZIONI::FocusCurrentButton()
{
    CommandButton *current = nullptr;
    // Takes the first green one in lesson order.
    for (CommandButton *b : cmdNN) {
        if (b->BackColor() == vb::vbGreen) {
            current = b;
            break;
        }
    }
    if (!current)
        return;
    const QPointer<LEZIONI> self(this);
    // With keyboard-only navigation and speech on, the button is announced before it takes the
    // focus; otherwise it takes the focus first. Either step may close the window, hence the check
    // between them.
    const bool announcing = KeyboardOnlyNavigation(forms()) && SpeechOn(forms());
    if (announcing) {
        nav_->GotFocus(current);
        if (!self || unloading())
            return;
        current->setFocus(Qt::OtherFocusReason);
    } else {
        current->setFocus(Qt::OtherFocusReason);
        if (!self || unloading())
            return;
        nav_->GotFocus(current);
    }
}

void LEZIONI::Form_Unload()
{
    const QString slot = currentSlot();
    const QString remembered = lblNumLez->Caption();
    // Nothing is stored without a pupil, or when exit has cleared the caption.
    if (!slot.isEmpty() && LessonFromText(remembered))
        SaveSetting(Section, QStringLiteral("T%1NumLez").arg(slot), remembered);
}

bool LEZIONI::Form_KeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        // Without a pupil name, the remembered lesson is cleared before unloading, so Form_Unload
        // stores nothing.
        if (forms().get<SFONDO8X6>().lblNome->Caption().isEmpty())
            lblNumLez->setCaption(QString());
        forms().Unload(this);
        return true;
    case Qt::Key_F1:
        cmdGuida_Click();
        return true;
    default:
        break;
    }
    // The navigation sees every other key first; a key it handles goes no further.
    if (nav_->KeyDown(event))
        return true;
    // Alt with a key is an access key, never a typed character for the lesson map.
    const int state = vb::ShiftState(event);
    // Consumes Alt plus a key (state 4), but lets AltGr through (state 6) so its characters still
    // reach Form_KeyPress.
    return (state & 4) && !(state & 2);
}

void LEZIONI::Form_KeyPress(int &ascii)
{
    // Only results above 0 move the focus, so typing never focuses lesson 0.
    const int lesson = LessonForTypedCharacter(QChar(ascii));
    if (lesson > 0)
        lessonButton(lesson).setFocus(Qt::OtherFocusReason);
}

void LEZIONI::Form_Click()
{
    nav_->WindowClick();
}

void LEZIONI::cmd_Click(int n)
{
    // Lesson 0 opens free writing directly, with no exercise choice and no lesson number written.
    if (n == FirstLesson)
        cmd00_Click();
    else
        OpenExerciseChoice(n);
}

void LEZIONI::OpenExerciseChoice(int n)
{
    // The dialog gets the lesson number before it is shown, and the title, sentence and finger
    // marks after.
    const LessonRow &row = CatalogueRow(n);
    const QString number = QString::number(n);
    forms().setMousePointer(11);
    SCELTA1o2 &dialog = forms().get<SCELTA1o2>();
    dialog.lblLezione->setCaption(number);
    dialog.Show();
    dialog.lbl1->setCaption(row.title);
    dialog.lblSpeech->setCaption(row.sentence);
    for (const FingerMark &mark : row.fingers) {
        Label *finger = dialog.fingerLabel(mark.label);
        finger->setVisible(true);
        // A mark that keeps its caption is only shown.
        if (!mark.keepsCaption)
            finger->setCaption(mark.caption);
    }
    if (row.note)
        dialog.lblNota->setVisible(true);
    // Remembered for the settings, and mirrored into the big number by the Change handler.
    lblNumLez->setCaption(number);
}

void LEZIONI::cmd00_Click()
{
    forms().setMousePointer(11);
    forms().get<FORM1b>().Show();
    // Free writing is shown before this window unloads.
    forms().Unload(this);
}

void LEZIONI::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void LEZIONI::cmdEsci_Click()
{
    forms().setMousePointer(11);
    // Clearing the caption keeps Form_Unload from storing a lesson.
    lblNumLez->setCaption(QString());
    forms().Unload(this);
}

void LEZIONI::lblNumLez_Change()
{
    // Keeps the big number equal to the remembered or chosen lesson, including empty.
    lblRipetiNum->setCaption(lblNumLez->Caption());
}
