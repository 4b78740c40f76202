/*
 * A window for typing a lesson's sentences, judged key by key. Setting lblLezione's caption binds
 * the lesson and shows its first record; RecordMoved writes the sentence into lblE, whose change
 * restarts typing through StartSentence. Each key release in the hidden box txtO goes to
 * CheckTypedText, which runs sentence::Judge, colours or rejects positions, and shows the result
 * once the typed text equals the sentence. Hidden labels hold the state these methods share:
 * accepted position, errors, seconds, view flag and today's best. Calls that can close the window
 * are followed by a check that it is still alive.
 */
#include "FORM1.h"

#include "AudioOptions.h"
#include "ExerciseCommands.h"
#include "ExerciseResources.h"
#include "SentenceColours.h"
#include "SentenceHandOver.h"
#include "SentenceJudge.h"
#include "SentenceViews.h"
#include "TakenKeys.h"
#include "TypingBoxKeeper.h"
#include "app/Switches.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/MenuItem.h"
#include "common/MsgBox.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "keyboard/CharacterNameTable.h"
#include "keyboard/CharacterSet.h"
#include "keyboard/KeyboardPanel.h"
#include "pupils/CurrentPupil.h"
#include "pupils/PlaySoundFile.h"
#include "records/GridOrder.h"
#include "records/HitParade.h"
#include "speech/Speech.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <iterator>

namespace {

// The settings section for every per-pupil option of this window; the keys inside it come from
// Key.
const QString Section = QStringLiteral("FORM1");
const QString Arial = QStringLiteral("Arial");
constexpr quint32 DarkRed = 0x00000080;
constexpr quint32 Green = 0x00008000;
constexpr quint32 NavButtonGreen = 0x0080FF80;

Label *MakeLabel(QWidget *parent, const char *name, const QString &caption = QString())
{
    return new Label(parent, QString::fromLatin1(name), caption);
}

// The hidden labels are the window's state: their captions carry counts and flags that other
// methods read back as text.
Label *HiddenLabel(QWidget *parent, const char *name, const QString &caption = QString())
{
    Label *l = MakeLabel(parent, name, caption);
    l->hide();
    return l;
}

// A button's outline, cyan and hidden at first; declareNavigation hands each one to the navigation
// with its button, and cmdAvanti_Click and MoveBack hide theirs again.
Shape *MakeFrame(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    Shape *s = MakeShape(parent, QString::fromLatin1(name), left, top, width, height);
    s->fillColor = vb::vbCyan;
    s->borderColor = vb::vbCyan;
    s->hide();
    return s;
}

CommandButton *MakeButton(QWidget *parent, const char *name, const char *picture, const char *tip,
                          int left, int top, int width, int height)
{
    auto *b = new CommandButton(parent, QString::fromLatin1(name));
    b->setFontVb(Arial, 14.25, true);
    b->setToolTipText(QString::fromUtf8(tip));
    b->place(left, top, width, height);
    // The picture is a resource path, which is why the constructor registers the exercise
    // resources before buildControls runs.
    b->setPicture(QString::fromLatin1(picture));
    // A button has no mouse-move handler: the mouse over it is nothing to the window.
    b->setAttribute(Qt::WA_NoMousePropagation);
    return b;
}

// Key("3", "proncar") gives "T3proncar": the pupil's slot sits between a fixed T and the option's
// word, so each pupil keeps his own options.
QString Key(const QString &slot, const char *suffix)
{
    return QStringLiteral("T") + slot + QString::fromLatin1(suffix);
}

// Captions hold counts as text: "41" becomes "42"; an empty or non-numeric caption reads as 0
// through toLongLong and becomes "1".
QString Raised(const QString &count)
{
    return QString::number(count.toLongLong() + 1);
}

} // namespace

// The sentence display: read-only, without scroll bars or context menu, reached only by Tab; a
// mouse press is handed to MouseDown, which sends the focus back to the typing box.
RichTextBox::RichTextBox(QWidget *parent, const QString &name) : Control<QTextEdit>(parent, name)
{
    setReadOnly(true);
    setFocusPolicy(Qt::TabFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_NoMousePropagation);
    // With tracking on, every move over the text reaches mouseMoveEvent, where it is accepted and
    // stops, so the window's own move handler does not see it.
    viewport()->setMouseTracking(true);
}

void RichTextBox::mousePressEvent(QMouseEvent *e)
{
    // The base handler is not called, so a press neither moves the caret nor starts a selection.
    e->accept();
    if (MouseDown)
        MouseDown();
}

// Accepted without the base handler: a double click selects no word.
void RichTextBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
}

void RichTextBox::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
}

// Order matters: the pictures must be registered before buildControls sets them, and
// declareNavigation needs the buttons, frames and labels that buildControls made.
FORM1::FORM1(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6675, QStringLiteral("ESERCIZI CON LE FRASI"), true, true, false, false,
                     vb::vbBlack})
{
    InitExerciseResources();
    buildMenus();
    buildControls();
    declareNavigation();
    txtO->setFocus();
}

// Built back to front: what is made later lies above.
void FORM1::buildControls()
{
    QWidget *area = client();

    // Made first, the keyboard lies beneath every other control.
    keyboard = new KeyboardPanel(*this, KeyboardPanel::Host::SentenceWindow);
    keyboard->setParent(area);
    keyboard->show();

    shpPannello = MakePanel(area, QStringLiteral("shpPannello"), 2940, 2520, 2955, 645, DarkRed,
                            vb::vbYellow, 3);
    shpContorno1 = MakeFrame(area, "shpContorno1", 4515, 1260, 1380, 1065);
    shpContorno2 = MakeFrame(area, "shpContorno2", 6090, 1155, 1065, 1275);
    shpContorno3 = MakeFrame(area, "shpContorno3", 7245, 1155, 1065, 1275);
    shpContorno4 = MakeFrame(area, "shpContorno4", 8400, 1155, 1065, 1275);
    shpContorno5 = MakeFrame(area, "shpContorno5", 2940, 2520, 855, 645);
    shpContorno6 = MakeFrame(area, "shpContorno6", 3675, 2520, 855, 645);
    shpContorno7 = MakeFrame(area, "shpContorno7", 5040, 2520, 855, 645);

    lblE = HiddenLabel(area, "lblE");
    lblE->place(2940, 105, 6525, 960);
    lblE->setFontVb(Arial, 18, true);
    lblE->setToolTip(QStringLiteral("TESTO DA DIGITARE"));
    // Every new caption restarts typing: this is how the sentence that RecordMoved writes reaches
    // StartSentence.
    lblE->Change = [this] { lblE_Change(); };
    // Holds the last accepted position; StartSentence sets it to "0" and CheckTypedText passes it
    // to sentence::Judge.
    lblStopGo = HiddenLabel(area, "lblStopGo");
    lblStopGo->place(2940, 1155, 540, 330);
    // lblErrori counts rejected characters and lblTimer the timer's ticks; both are read when the
    // sentence's speed is worked out.
    lblErrori = HiddenLabel(area, "lblErrori", QStringLiteral("0"));
    lblTimer = HiddenLabel(area, "lblTimer", QStringLiteral("1"));
    // Today's best speed, raised by ShowSentenceResult when a result beats it.
    lblOggiMedia = HiddenLabel(area, "lblOggiMedia");
    // The spoken name of the next character, filled by the keyboard and read aloud by
    // SpeakNextCharacter.
    lblSpeech = HiddenLabel(area, "lblSpeech");
    lblSpeech->setFontVb(QStringLiteral("MS Sans Serif"), 12);
    // The view flag: "N" for the normal view, matching the check mark that buildMenus puts on
    // Normale.
    lblInterruttore = HiddenLabel(area, "lblInterruttore", QStringLiteral("N"));

    lblLezCorr = MakeLabel(area, "lblLezCorr", QStringLiteral("Lez. corrente"));
    lblLezCorr->place(6090, 2625, 2535, 435);
    lblLezCorr->setTransparent();
    lblLezCorr->setForeColor(vb::vbWhite);
    lblLezCorr->setFontVb(Arial, 14.25, true);

    lblLezione = MakeLabel(area, "lblLezione");
    lblLezione->place(8715, 2625, 540, 435);
    lblLezione->setBackColor(vb::vbYellow);
    lblLezione->setForeColor(vb::vbBlack);
    lblLezione->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblLezione->setCentred();
    lblLezione->setFontVb(Arial, 14.25, true);
    lblLezione->setToolTip(QStringLiteral("LEZIONE CORRENTE"));
    // Setting the lesson number is what loads the lesson's sentences, through lblLezione_Change.
    lblLezione->Change = [this] { lblLezione_Change(); };

    lblRecord = MakeLabel(area, "lblRecord");
    lblRecord->place(4515, 2625, 540, 435);
    lblRecord->setBackColor(vb::vbWhite);
    lblRecord->setForeColor(vb::vbBlack);
    lblRecord->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblRecord->setCentred();
    lblRecord->setFontVb(Arial, 14.25, true);
    lblRecord->setToolTip(QStringLiteral("FRASE CORRENTE"));
    lblRecord->Click = [this] { lblRecord_Click(); };

    // The typing box lies beneath the sentence box, whose area it shares: black on black, it is
    // never seen, only typed into.
    txtO = new TextBox(area, QStringLiteral("txtO"));
    txtO->place(2940, 315, 6525, 180);
    txtO->setFrame(false);
    txtO->setBackColor(vb::vbBlack);
    txtO->setForeColor(vb::vbBlack);
    txtO->setFontVb(Arial, 8.25);
    txtO->setToolTip(QStringLiteral("TESTO DIGITATO"));
    txtO->setContextMenuPolicy(Qt::NoContextMenu);
    // With the input method off, characters arrive as key presses, each one passing through the
    // key handlers.
    txtO->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtO->setCaretKeptForKeys(true);
    txtO->Change = [this] { txtO_Change(); };
    // A true return keeps the key out of the box (see txtO_KeyDown).
    txtO->KeyDown = [this](QKeyEvent *e) { return txtO_KeyDown(e); };
    txtO->KeyPress = [this](int &ascii) { txtO_KeyPress(ascii); };
    // Every release is judged and then taken.
    txtO->KeyUp = [this](QKeyEvent *e) {
        txtO_KeyUp(e);
        return true;
    };

    RichTextBox1 = new RichTextBox(area, QStringLiteral("RichTextBox1"));
    // The same rectangle as the hidden lblE: the sentence shown here is the one lblE holds,
    // coloured as it is typed.
    RichTextBox1->place(2940, 105, 6525, 960);
    RichTextBox1->setFrameStyle(QFrame::Box | QFrame::Plain);
    RichTextBox1->setBackColor(vb::vbWhite);
    RichTextBox1->setForeColor(vb::vbBlack);
    RichTextBox1->setFontVb(Arial, 18, true);
    RichTextBox1->setToolTip(
        QStringLiteral("FRASE DA SCRIVERE - Ctrl / F11; TESTO GIA' SCRITTO - F12"));
    RichTextBox1->MouseDown = [this] { txtO->setFocus(Qt::MouseFocusReason); };

    // A hidden strip of the sentence for the zoomed view; each accepted character removes its
    // first character, so it always begins at the character to type.
    txtZoomFrase = new TextBox(area, QStringLiteral("txtZoomFrase"));
    txtZoomFrase->place(105, 1785, 9360, 3375);
    txtZoomFrase->setFrame(false);
    txtZoomFrase->setLocked(true);
    txtZoomFrase->setShowsStart(true);
    txtZoomFrase->setFocusPolicy(Qt::TabFocus);
    txtZoomFrase->setContextMenuPolicy(Qt::NoContextMenu);
    txtZoomFrase->setBackColor(vb::vbBlack);
    txtZoomFrase->setForeColor(vb::vbYellow);
    txtZoomFrase->setFontVb(Arial, 144.75, true);
    txtZoomFrase->setToolTip(QStringLiteral("TESTO DA DIGITARE (ingrandito)"));
    txtZoomFrase->Click = [this] { txtO->setFocus(Qt::MouseFocusReason); };
    // A key here is not typed: the focus goes back to the typing box and the key is taken.
    txtZoomFrase->KeyDown = [this](QKeyEvent *) {
        txtO->setFocus(Qt::OtherFocusReason);
        return true;
    };
    txtZoomFrase->hide();

    // The next character, one at a time, locked against typing; its change lights the keyboard.
    txtM = new TextBox(area, QStringLiteral("txtM"));
    txtM->place(105, 105, 2640, 3060);
    txtM->setFrame(false);
    txtM->setAlignment(Qt::AlignCenter);
    txtM->setMaxLength(1);
    txtM->setLocked(true);
    txtM->setFocusPolicy(Qt::TabFocus);
    txtM->setContextMenuPolicy(Qt::NoContextMenu);
    txtM->setBackColor(Green);
    txtM->setForeColor(vb::vbYellow);
    txtM->setFontVb(Arial, 129.75, true);
    // Each new next character goes to the keyboard through txtM_Change.
    txtM->Change = [this] { txtM_Change(); };

    cmdGuidaTasti = MakeButton(area, "cmdGuidaTasti", ":/exercises/tasto_dito.svg",
                               "TASTO = DITO - F3", 4620, 1365, 1170, 855);
    cmdGuidaTasti->setFontVb(Arial, 18, true);
    cmdClassifiche = MakeButton(area, "cmdClassifiche", ":/exercises/frasi_coppa.svg",
                                "HIT-PARADE! - F8", 6195, 1260, 855, 1065);
    cmdGuida = MakeButton(area, "cmdGuida", ":/exercises/drill_aiuto.svg", "AIUTO! - F1", 7350,
                          1260, 855, 1065);
    cmdEsci = MakeButton(area, "cmdEsci", ":/exercises/drill_esci.svg", "ESCI - Esc / F4", 8505,
                         1260, 855, 1065);
    cmdPrimo = MakeButton(area, "cmdPrimo", ":/exercises/frase_prima.svg", "PRIMA FRASE", 3045,
                          2625, 645, 435);
    cmdIndietro = MakeButton(area, "cmdIndietro", ":/exercises/frase_precedente.svg",
                             "FRASE PRECEDENTE", 3780, 2625, 645, 435);
    cmdAvanti = MakeButton(area, "cmdAvanti", ":/exercises/frase_successiva.svg",
                           "FRASE SUCCESSIVA", 5145, 2625, 645, 435);
    for (CommandButton *b : {cmdPrimo, cmdIndietro, cmdAvanti}) {
        b->setFontVb(QStringLiteral("Arial Black"), 14.25);
        b->setBackColor(NavButtonGreen);
    }

    cmdAvanti->Click = [this] { cmdAvanti_Click(); };
    cmdIndietro->Click = [this] { cmdIndietro_Click(); };
    cmdPrimo->Click = [this] { cmdPrimo_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdGuidaTasti->Click = [this] { cmdGuidaTasti_Click(); };
    cmdClassifiche->Click = [this] { cmdClassifiche_Click(); };
    // A key on any of the seven buttons goes through button_KeyDown.
    for (CommandButton *b :
         {cmdGuidaTasti, cmdClassifiche, cmdGuida, cmdEsci, cmdPrimo, cmdIndietro, cmdAvanti})
        b->KeyDown = [this](QKeyEvent *e) { return button_KeyDown(e); };

    // Tab starts from the typing box, runs through the seven buttons in their row order and ends
    // on the display boxes.
    QWidget *order[] = {txtO,        cmdGuidaTasti, cmdClassifiche, cmdGuida,     cmdEsci, cmdPrimo,
                        cmdIndietro, cmdAvanti,     RichTextBox1,   txtZoomFrase, txtM};
    // Each widget is chained to the one before it: eleven widgets give ten setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Each tick raises lblTimer's caption by one; txtO_Change enables the timer at the first typed
    // character, and ShowSentenceResult and ApplyView stop it.
    tmrTempo1 = new Timer(this, 1000, false);
    tmrTempo1->setObjectName(QStringLiteral("tmrTempo1"));
    tmrTempo1->Tick = [this] { tmrTempo1_Timer(); };

    backColor_ = vb::vbBlack;
}

// The colour item whose object name matches, or nullptr when none does.
QAction *FORM1::colourItem(const QString &itemName) const
{
    for (QAction *a : colourItems)
        if (a->objectName() == itemName)
            return a;
    return nullptr;
}

void FORM1::buildMenus()
{
    QMenuBar *bar = MenuBar();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFileEsci =
        MakeMenuItem(file, "mnuFileEsci", QStringLiteral("&Esci"), QKeySequence(Qt::Key_F4));

    QMenu *view = bar->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuVisualizza"));
    mnuVisualizzaNormale = MakeMenuItem(view, "mnuVisualizzaNormale", QStringLiteral("&Normale"),
                                        QKeySequence(Qt::Key_F5));
    mnuVisualizzaZoomCar = MakeMenuItem(view, "mnuVisualizzaZoomCar", QStringLiteral("Zoom &car."),
                                        QKeySequence(Qt::Key_F6));
    mnuVisualizzaZoomFrasi = MakeMenuItem(view, "mnuVisualizzaZoomFrasi",
                                          QStringLiteral("Zoom &frasi"), QKeySequence(Qt::Key_F7));
    view->addSeparator()->setObjectName(QStringLiteral("mnuSepara1"));
    mnuVisualizzaRecord = MakeMenuItem(view, "mnuVisualizzaRecord", QStringLiteral("&Hit-parade"),
                                       QKeySequence(Qt::Key_F8));
    // Only the three view items carry check marks; Normale starts checked, as the view flag starts
    // at "N".
    for (QAction *a : {mnuVisualizzaNormale, mnuVisualizzaZoomCar, mnuVisualizzaZoomFrasi})
        a->setCheckable(true);
    mnuVisualizzaNormale->setChecked(true);

    // The colour menu is made elsewhere: each scheme's item is named after scheme.item, and
    // choosing it calls ApplyColourScheme.
    colourItems = drill::AddColourMenu(
        *bar, [](const drill::ColourScheme &scheme) { return QString::fromLatin1(scheme.item); },
        [this](const drill::ColourScheme &scheme) { ApplyColourScheme(scheme); });

    QMenu *audio = bar->addMenu(QStringLiteral("&Audio"));
    audio->setObjectName(QStringLiteral("mnuAudio"));
    mnuAudioPronCar =
        MakeMenuItem(audio, "mnuAudioPronCar", QStringLiteral("&Carattere da scrivere"),
                     QKeySequence(Qt::Key_F9));
    mnuAudioFrase = MakeMenuItem(audio, "mnuAudioFrase", QStringLiteral("Frase da scriver&e"),
                                 QKeySequence(Qt::Key_F11));
    mnuAudioScritto = MakeMenuItem(audio, "mnuAudioScritto", QStringLiteral("Hai già scritt&o"),
                                   QKeySequence(Qt::Key_F12));
    audio->addSeparator()->setObjectName(QStringLiteral("mnuSepara4"));
    mnuAudioSegAcu =
        MakeMenuItem(audio, "mnuAudioSegAcu", QStringLiteral("&Segnale acustico carattere"));
    // Only these two audio items keep a check mark; the sentence and typed-text items speak once
    // and keep none.
    mnuAudioPronCar->setCheckable(true);
    mnuAudioSegAcu->setCheckable(true);

    QMenu *help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuGuida"));
    mnuGuidaAiuto =
        MakeMenuItem(help, "mnuGuidaAiuto", QStringLiteral("&Aiuto!"), QKeySequence(Qt::Key_F1));
    mnuGuidaGuida =
        MakeMenuItem(help, "mnuGuidaGuida", QStringLiteral("&Guida"), QKeySequence(Qt::Key_F2));
    mnuGuidaTasti = MakeMenuItem(help, "mnuGuidaTasti", QStringLiteral("&Tasto = Dito"),
                                 QKeySequence(Qt::Key_F3));

    // Several items share a button's handler: Esci with cmdEsci, Hit-parade with cmdClassifiche,
    // Tasto = Dito with cmdGuidaTasti.
    OnMenuClick(mnuFileEsci, [this] { cmdEsci_Click(); });
    OnMenuClick(mnuVisualizzaNormale, [this] { mnuVisualizzaNormale_Click(); });
    OnMenuClick(mnuVisualizzaZoomCar, [this] { mnuVisualizzaZoomCar_Click(); });
    OnMenuClick(mnuVisualizzaZoomFrasi, [this] { mnuVisualizzaZoomFrasi_Click(); });
    OnMenuClick(mnuVisualizzaRecord, [this] { cmdClassifiche_Click(); });
    OnMenuClick(mnuAudioPronCar, [this] { mnuAudioPronCar_Click(); });
    OnMenuClick(mnuAudioFrase, [this] { mnuAudioFrase_Click(); });
    OnMenuClick(mnuAudioScritto, [this] { mnuAudioScritto_Click(); });
    OnMenuClick(mnuAudioSegAcu, [this] { mnuAudioSegAcu_Click(); });
    OnMenuClick(mnuGuidaAiuto, [this] { mnuGuidaAiuto_Click(); });
    OnMenuClick(mnuGuidaGuida, [this] { mnuGuidaGuida_Click(); });
    OnMenuClick(mnuGuidaTasti, [this] { cmdGuidaTasti_Click(); });
}

void FORM1::declareNavigation()
{
    nav = new Navigation(*this);
    // Each button goes to the navigation with its outline and the sentence spoken for it.
    auto button = [this](CommandButton *b, Shape *frame, const QString &spoken) {
        NavItem item;
        item.control = b;
        item.frame = frame;
        item.spokenName = Navigation::fixed(spoken);
        item.hover = false;
        nav->add(item);
    };
    button(cmdGuidaTasti, shpContorno1,
           QStringLiteral("Pulsante: Vai alla finestra tasto uguale dito."));
    button(cmdClassifiche, shpContorno2, QStringLiteral("Pulsante: Vai alla itpareidd."));
    button(cmdGuida, shpContorno3, QStringLiteral("Pulsante: vai alla finestra di aiuto."));
    button(cmdEsci, shpContorno4, QStringLiteral("Pulsante esci."));
    button(cmdPrimo, shpContorno5, QStringLiteral("Pulsante: vai alla prima frase della lezione."));
    button(cmdIndietro, shpContorno6, QStringLiteral("Pulsante: vai alla frase precedente."));
    button(cmdAvanti, shpContorno7, QStringLiteral("Pulsante: vai alla frase successiva."));

    // Built when spoken, so the sentence names the lesson number shown at that moment; both lesson
    // labels speak it.
    auto lesson = [this] {
        return QStringLiteral("Etichetta; Lezione corrente:") + lblLezione->Caption() +
               QStringLiteral(".");
    };
    nav->addSpokenLabel(lblLezCorr, lesson);
    nav->addSpokenLabel(lblLezione, lesson);
    nav->addSpokenLabel(txtM, [this] {
        return QStringLiteral("Etichetta; scrivi:") + lblSpeech->Caption() + QStringLiteral(".");
    });
    // The sentence box speaks on its own click (its viewport takes the mouse).
    RichTextBox1->Click = [this] {
        if (SpeechOn(forms()))
            SaySentence(forms(), QStringLiteral("Casella contenente il testo della frase; la "
                                                "porzione già digitata appare in rosso."));
    };

    nav->setTypingBox(txtO);
    for (QWidget *area : {static_cast<QWidget *>(lblLezCorr), static_cast<QWidget *>(lblLezione),
                          static_cast<QWidget *>(txtM), static_cast<QWidget *>(lblRecord)})
        nav->addKeeperArea(area);

    // The announcement is built at activation from lblE, so it names the sentence current at that
    // moment.
    NavActivation activation;
    activation.yieldFirst = false;
    activation.sound = QStringLiteral("\\Conferma.WAV");
    activation.resetPointer = false;
    activation.announcement = [this] {
        return QStringLiteral("Marelo; finestra esercizi sulle frasi; scrivi:") + lblE->Caption() +
               QStringLiteral(".");
    };
    nav->setActivation(activation);
}

// Spoken when the pupil clicks the window itself.
QString FORM1::WindowSentence() const
{
    return QStringLiteral("Marelo; Finestra esercizi sulle frasi;") + QStringLiteral("scrivi:") +
           lblE->Caption() + QStringLiteral(".");
}

QString FORM1::HelpTopicTitle()
{
    return QStringLiteral("ESERCIZI SULLE FRASI");
}

QString FORM1::HelpTopicText()
{
    // The paragraphs are joined with CR LF.
    return QStringList{
        QStringLiteral("Questa finestra ti propone la seconda fase dell'esercitazione prevista per "
                       "ciascuna lezione: la digitazione di brevi frasi."),
        QStringLiteral("Al termine di ogni frase, verrà visualizzata la finestra di dialogo \"Vuoi "
                       "proseguire?\", dove ti verrà proposto un riepilogo dell'esercizio appena "
                       "concluso, sarai festeggiato (in base alla media di battute al minuto "
                       "registrata) e ti verrà chiesto come intendi proseguire."),
        QStringLiteral("Il testo della frase da scrivere viene visualizzato in un'apposita "
                       "casella; via via che la digitazione procede, i caratteri diventano rossi; "
                       "il carattere da scrivere viene visualizzato più in grande in un'etichetta "
                       "separata."),
        QStringLiteral("Puoi chiedere a Marelo di pronunciare il nuovo carattere da scrivere, il "
                       "testo dell'intera frase e della porzione già digitata (se utilizzi la "
                       "sintesi vocale), ovvero di emettere un segnale acustico; Anche gli errori "
                       "vengono segnalati con un segnale acustico, in questo caso devi solo "
                       "riscrivere il carattere."),
        QStringLiteral("Sul pannello della tastiera, che trovi nella parte inferiore dello "
                       "schermo, lampeggia l'etichetta corrispondente al carattere da digitare."),
        QStringLiteral("Puoi cambiare frase, spostandoti alla successiva, alla precedente e alla "
                       "prima frase della lezione, cliccando sugl'appositi pulsanti; dopo l'ultima "
                       "frase verrà visualizzata una finestra di dialogo."),
        QStringLiteral("Esplora la barra dei menù o consulta il manuale di Marelo, per scoprire le "
                       "funzionalità particolari di questa finestra."),
        QStringLiteral("In caso di difficoltà nella scrittura di @, #, [, e ], consulta il manuale "
                       "(F2), paragrafo \"Finestra Tasto = dito\"."),
    }
        .join(QStringLiteral("\r\n"));
}

QString FORM1::UnavailableMessage(const QString &file)
{
    // The empty string in the list gives a blank line between the two parts of the message.
    return QStringList{QStringLiteral("Non riesco a leggere le frasi degli esercizi."),
                       QStringLiteral("Assicurati che il file"),
                       QLatin1Char('"') + file + QLatin1Char('"'),
                       QStringLiteral("sia presente e integro."),
                       QString(),
                       QStringLiteral("Gli esercizi sulle frasi non sono disponibili,"),
                       QStringLiteral("il resto di Marelo funziona normalmente.")}
        .join(QStringLiteral("\r\n"));
}

// ---- Load, activation, unload ----

void FORM1::Form_Load()
{
    // Without a current pupil there is no hit-parade to open.
    if (CurrentPupilSlot(forms()).isEmpty()) {
        cmdClassifiche->setEnabled(false);
        mnuVisualizzaRecord->setEnabled(false);
    }
    // The table opens before the settings are restored; a failure is not reported here, only
    // dta1's error is kept in unavailable_.
    OpenSentenceTable();
    RestoreSentenceWindowSettings();
}

void FORM1::OpenSentenceTable()
{
    // The table's file name is joined to the program's folder with a backslash.
    if (!dta1.open(forms().programFile(QStringLiteral("\\") + SentenceTable::FileName())))
        unavailable_ = dta1.error();
}

void FORM1::RestoreSentenceWindowSettings()
{
    // Without a pupil nothing is restored. The defaults are the normal view, pronunciation on,
    // beep off and the default colours.
    const QString slot = CurrentPupilSlot(forms());
    if (slot.isEmpty())
        return;
    const QString view = GetSetting(Section, Key(slot, "lblInterruttore"), QStringLiteral("N"));
    const QString pron = GetSetting(Section, Key(slot, "proncar"), QStringLiteral("on"));
    const QString beep = GetSetting(Section, Key(slot, "segacu"), QStringLiteral("off"));
    const QString colours = GetSetting(Section, Key(slot, "colori"), QStringLiteral("predefiniti"));
    // An unknown view flag or colour word leaves that part of the window as it is.
    if (const sentence::SentenceView *v = sentence::ViewForFlag(view))
        ApplyView(*v);
    ApplyOnOff(mnuAudioPronCar, pron);
    ApplyOnOff(mnuAudioSegAcu, beep);
    if (const drill::ColourScheme *scheme = drill::SchemeForWord(colours))
        ApplyColourScheme(*scheme);
}

void FORM1::Form_Unload()
{
    // Options are saved only here, so they are kept per pupil when the window closes.
    SaveSentenceWindowSettings();
}

void FORM1::SaveSentenceWindowSettings()
{
    const QString slot = CurrentPupilSlot(forms());
    if (slot.isEmpty())
        return;
    // The flag is saved only when it names a view, so a stored flag is never overwritten by an
    // unknown one.
    const QString view = lblInterruttore->Caption();
    if (sentence::ViewForFlag(view))
        SaveSetting(Section, Key(slot, "lblInterruttore"), view);
    SaveSetting(Section, Key(slot, "proncar"), OnOff(mnuAudioPronCar));
    SaveSetting(Section, Key(slot, "segacu"), OnOff(mnuAudioSegAcu));
    // With no colour item checked, CheckedScheme gives nullptr and the stored colour word is left
    // as it was.
    if (const drill::ColourScheme *scheme = CheckedScheme(colourItems))
        SaveSetting(Section, Key(slot, "colori"), QString::fromLatin1(scheme->word));
}

void FORM1::Form_Activate()
{
    // nav->Activate and the message box can close the window, so self is checked after them.
    const QPointer<FORM1> self(this);
    // Back at the window, any dialog that took the keys is gone: keys are judged here again.
    dialogOver_.clear();
    if (sentencesUnavailable()) {
        ReportUnavailable();
        return;
    }
    const bool speech = SpeechOn(forms());
    // The items that speak are enabled only while speech is on.
    for (QAction *a : {mnuAudioFrase, mnuAudioPronCar, mnuAudioScritto})
        a->setEnabled(speech);
    // The next character's lamps, lit on top of whatever is lit, and its name, in the normal view.
    if (lblInterruttore->Caption() == QLatin1String("N")) {
        const QString next = txtM->Text();
        // The name is written only when lamps were lit and the character has a name.
        if (keyboard->LightCharacterLamps(next, KeyboardLayout(forms()), CharacterSet::WithEnter))
            if (const auto name = LookUpCharacterName(next))
                lblSpeech->setCaption(*name);
    }
    // The navigation plays the activation sound and announcement; the window may be gone
    // afterwards.
    nav->Activate();
    if (!self || !alive())
        return;
    txtO->setFocus(Qt::OtherFocusReason);
    forms().setMousePointer(99);
}

// The sentences cannot be read: the pupil is told, and the window closes, which takes the pupil
// back to the window beneath. Nothing else of the program depends on it.
void FORM1::ReportUnavailable()
{
    // The pointer is set back before the message, so the pupil does not wait under it.
    forms().setMousePointer(99);
    vb::SpokenMsgBox(
        forms(),
        UnavailableMessage(forms().programFile(QStringLiteral("\\") + SentenceTable::FileName())),
        vb::vbOKOnly, QStringLiteral("ATTENZIONE!"));
    forms().Unload(this);
}

bool FORM1::alive() const
{
    // The window must be neither unloading nor replaced: a new window registered under the same
    // name fails the check too.
    return !unloading() && forms().find(formName()) == this;
}

// ---- The sentence table ----

void FORM1::lblLezione_Change()
{
    // A lesson is bound only if it has a column and the table is open; a failed binding keeps the
    // error. Either way the table goes to its first record and the window shows it.
    const QString lesson = lblLezione->Caption();
    if (!SentenceTable::ColumnOf(lesson).isEmpty() && dta1.isOpen() && !dta1.bindLesson(lesson))
        unavailable_ = dta1.error();
    dta1.MoveFirst();
    RecordMoved();
}

void FORM1::RecordMoved()
{
    // Past the last record there is no key to show: the number of the last one stays.
    if (!dta1.pastEnd())
        lblRecord->setCaption(dta1.key());
    // Writing lblE fires its change, which restarts typing on the new sentence.
    lblE->setCaption(dta1.sentence());
}

void FORM1::lblE_Change()
{
    StartSentence();
}

// ---- The sentence in progress ----

void FORM1::StartSentence()
{
    // Errors and seconds are not reset here: they go on across sentences until ApplyView resets
    // the seconds. For "casa", txtM gets "c" and the strip "casa".
    const QString e = lblE->Caption();
    finished_ = false;
    txtZoomFrase->setText(e);
    lblStopGo->setCaption(QStringLiteral("0"));
    txtM->setText(e.left(1));
    // setPlainText drops all formatting, so the start is formatted again after it, in black.
    RichTextBox1->setPlainText(e);
    FormatSentenceStart(vb::vbBlack);
    // Cleared last; an empty box does not start the timer in txtO_Change.
    txtO->setText(QString());
}

// The first 50 characters of the sentence box take the view's size, bold Arial, in a colour.
void FORM1::FormatSentenceStart(quint32 colour)
{
    QTextCursor c(RichTextBox1->document());
    c.setPosition(0);
    // characterCount includes the closing paragraph mark, hence the -1: a 12-character sentence
    // gives 13, so 12 characters are formatted; an 80-character one stops at 50.
    c.movePosition(
        QTextCursor::Right, QTextCursor::KeepAnchor,
        std::min(sentence::JudgedPositions, int(RichTextBox1->document()->characterCount() - 1)));
    QTextCharFormat f;
    f.setFont(vb::Font(Arial, sentencePoints_, true));
    f.setForeground(vb::Color(colour));
    c.mergeCharFormat(f);
    // A new cursor stands at position 0, so the caret goes back to the start.
    QTextCursor caret(RichTextBox1->document());
    RichTextBox1->setTextCursor(caret);
}

// Colours the single character at index, leaving its font as it is.
void FORM1::ColourCharacter(int index, quint32 colour)
{
    QTextCursor c(RichTextBox1->document());
    c.setPosition(index);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(vb::Color(colour));
    c.mergeCharFormat(f);
}

QString FORM1::SentenceBoxText() const
{
    return RichTextBox1->toPlainText();
}

quint32 FORM1::SentenceCharColour(int index) const
{
    QTextCursor c(RichTextBox1->document());
    // A cursor's format is that of the character before it, so position index + 1 reads character
    // index: index 0 reads from position 1.
    c.setPosition(index + 1);
    return vb::ColorValue(c.charFormat().foreground().color());
}

QFont FORM1::SentenceCharFont(int index) const
{
    QTextCursor c(RichTextBox1->document());
    c.setPosition(index + 1);
    return c.charFormat().font();
}

void FORM1::txtM_Change()
{
    // The keyboard gets the view flag, the layout and the beep choice, and fills lblSpeech with
    // the character's name.
    keyboard->ShowNextCharacter(txtM->Text(), lblInterruttore->Caption(), KeyboardLayout(forms()),
                                mnuAudioSegAcu->isChecked(), *lblSpeech);
}

void FORM1::txtO_Change()
{
    // The seconds count from the first typed character; a running count goes on as it is.
    if (!txtO->Text().isEmpty() && !tmrTempo1->Enabled())
        tmrTempo1->setEnabled(true);
}

void FORM1::tmrTempo1_Timer()
{
    // The caption counts the ticks: "1" becomes "2".
    lblTimer->setCaption(Raised(lblTimer->Caption()));
}

void FORM1::HandKeysTo(TakenKeys &dialog)
{
    // From now until the next activation clears dialogOver_, keys reaching the typing box belong
    // to this dialog.
    dialogOver_ = &dialog;
    dialog.handBackTo(*this);
}

bool FORM1::txtO_KeyDown(QKeyEvent *event)
{
    // A key pressed while the whole sentence stands typed, before the release that would judge it
    // (Enter pressed while the last character's key is still down): the sentence ends first, as
    // that release would have ended it, and the key is the dialog's.
    const QPointer<FORM1> self(this);
    const QString e = lblE->Caption();
    if (!finished_ && !e.isEmpty() && txtO->Text() == e) {
        // Judged with the key's own code, which is never 8 here, so judging cannot be skipped as
        // for a Backspace release.
        CheckTypedText(event->key());
        if (!self || !alive())
            return true;
    }
    // The dialog that a finished sentence or the end of the lesson opened takes the keys. The
    // desktop gives it the keyboard a moment after it opens: a key pressed meanwhile still comes
    // here, and goes on to the dialog, neither typed nor judged.
    if (HandToDialog(dialogOver_, *event))
        return true;
    switch (event->key()) {
    // Ctrl alone speaks the sentence; the key still reaches the box, where it types nothing.
    case Qt::Key_Control:
        mnuAudioFrase_Click();
        return false;
    case Qt::Key_Escape:
        // Escape closes the window, as the Esci button does.
        cmdEsci_Click();
        return true;
    default:
        break;
    }
    // Ctrl with a key would paste, cut or undo in the box: only typed characters go in.
    const int state = vb::ShiftState(event);
    // Bit 2 is Ctrl, as the comment above says: the key is kept out of the box, unless bit 4 is
    // set as well.
    return (state & 2) && !(state & 4);
}

void FORM1::txtO_KeyPress(int &ascii)
{
    // Enter is typed as the Enter of the sentences.
    if (ascii == 13) {
        ascii = 0;
        txtO->insert(QString(QChar(kEnterInText)));
    }
}

void FORM1::txtO_KeyUp(QKeyEvent *event)
{
    // While a dialog owns the keys, the release is passed on and not judged.
    if (HandToDialog(dialogOver_, *event))
        return;
    int code = event->key();
    // Backspace becomes 8, the code that CheckTypedText skips: the pupil's own deletion is neither
    // accepted nor counted.
    if (code == Qt::Key_Backspace)
        code = 8;
    CheckTypedText(code);
}

void FORM1::CheckTypedText(int keyCode)
{
    const QPointer<FORM1> self(this);
    const QString e = lblE->Caption();
    const QString o = txtO->Text();
    if (keyCode == 8)
        return;
    // Judge compares sentence and typed text from the last accepted position and returns the
    // positions to accept or reject in order.
    const sentence::Judgement j = sentence::Judge(e, o, lblStopGo->Caption().toInt());
    for (const sentence::Step &step : j.steps) {
        if (step.accepted)
            AcceptPosition(e, step.position);
        else
            RejectPosition();
        // Each step can play a sound or open a dialog that closes the window, so the window is
        // checked after every one.
        if (!self || !alive())
            return;
    }
    // When the judgement ends the release, neither a result nor the next character's name follows.
    if (j.endsRelease)
        return;
    // A sentence gives one result, when the whole typed text equals it; an empty one none.
    if (!finished_ && !e.isEmpty() && txtO->Text() == e) {
        finished_ = true;
        const QString errors = lblErrori->Caption();
        // The speed comes from the sentence's length, the error count and the counted seconds.
        ShowSentenceResult(
            sentence::TypingSpeed(int(e.size()), errors.toInt(), lblTimer->Caption().toInt()),
            errors);
        if (!self || !alive())
            return;
    }
    // Spoken only while the timer runs; after a result the timer is stopped, so nothing is spoken.
    SpeakNextCharacter();
}

void FORM1::AcceptPosition(const QString &e, int i)
{
    // i is the next position: for "casa" with i = 2, txtM shows "s", lblStopGo "2", the "a" at 1
    // turns red and the caret stands before "s".
    txtM->setText(e.mid(i, 1));
    lblStopGo->setCaption(QString::number(i));
    ColourCharacter(i - 1, vb::vbRed);
    QTextCursor caret(RichTextBox1->document());
    caret.setPosition(i);
    RichTextBox1->setTextCursor(caret);
    // The strip loses its first character and keeps at most 49 after it: "asa" becomes "sa".
    txtZoomFrase->setText(txtZoomFrase->Text().mid(1, sentence::JudgedPositions - 1));
}

void FORM1::RejectPosition()
{
    // A rejected position sounds the error and raises the error count.
    PlaySoundFile(forms(), QStringLiteral("\\Errore.WAV"));
    lblErrori->setCaption(Raised(lblErrori->Caption()));
    // The character before the caret goes, as a Backspace typed into the box takes it.
    txtO->backspace();
}

void FORM1::ShowSentenceResult(int speed, const QString &errors)
{
    Forms &f = forms();
    // The timer stops first, so the dialogs that follow add no seconds.
    tmrTempo1->setEnabled(false);
    handover::WriteSentenceResult(f, QString::number(speed), errors);
    // Praise is shown only for a named pupil; the result itself is always written and added.
    if (!CurrentPupilName(f).isEmpty()) {
        // Each against the table as it was before this result.
        const HitParadeTable table = CurrentHitParade(f);
        if (table.EntersHitParade(speed))
            handover::ShowPraise(f, QStringLiteral("Entri in Hit-parade!"));
        // Today's best is raised and praised in the same step, so a later equal result is not
        // praised again.
        if (speed > NumericValue(lblOggiMedia->Caption())) {
            lblOggiMedia->setCaption(QString::number(speed));
            handover::ShowPraise(f, QStringLiteral("Miglior risultato di oggi"));
        }
        if (table.IsAbsoluteBest(speed))
            handover::ShowPraise(f, QStringLiteral("Miglior risultato assoluto"));
    }
    // The result enters the table after the comparisons, then the dialog asking how to go on
    // opens.
    AddSentenceResult(f, speed, errors, lblLezione->Caption());
    handover::ShowSentenceContinue(f);
}

void FORM1::SpeakNextCharacter()
{
    if (SpeechOn(forms()) && mnuAudioPronCar->isChecked() && tmrTempo1->Enabled())
        SaySentence(forms(), lblSpeech->Caption() + QStringLiteral("."));
}

// ---- Moving between sentences ----

void FORM1::cmdAvanti_Click()
{
    const QPointer<FORM1> self(this);
    // The hourglass goes up; it is set back at the end only if the window is still there.
    forms().setMousePointer(11);
    // Once the lesson's sentences are over, next stays where it is.
    if (!lblE->Caption().isEmpty()) {
        dta1.MoveNext();
        RecordMoved();
    }
    txtO->setFocus(Qt::OtherFocusReason);
    txtO->setText(QString());
    txtO->setFocus(Qt::OtherFocusReason);
    shpContorno7->hide();
    // The new sentence is spoken only when it has a character to type.
    if (SpeechOn(forms()) && !txtM->Text().isEmpty())
        SaySentence(forms(), QStringLiteral("Scrivi:") + lblE->Caption() + QStringLiteral("."));
    if (!self || !alive())
        return;
    forms().setMousePointer(99);
    // An empty next character means the lesson's sentences are over: the end-of-lesson dialog
    // opens.
    if (txtM->Text().isEmpty())
        handover::ShowEndOfLesson(forms());
}

void FORM1::cmdIndietro_Click()
{
    // Back by one sentence; the beep and the key check are MoveBack's.
    MoveBack(false, shpContorno6);
}

void FORM1::cmdPrimo_Click()
{
    // Back to the first sentence through the same checks as MoveBack.
    MoveBack(true, shpContorno5);
}

void FORM1::MoveBack(bool toFirst, Shape *frame)
{
    const QPointer<FORM1> self(this);
    forms().setMousePointer(11);
    const QString record = lblRecord->Caption();
    const QString first = QStringLiteral("01");
    // Record keys are compared as text: "01" beeps, "10" and "05" both rank above it and move; an
    // empty caption ranks below and does nothing.
    if (record == first) {
        forms().Beep();
    } else if (record > first) {
        if (toFirst)
            dta1.MoveFirst();
        else
            dta1.MovePrevious();
        RecordMoved();
        txtO->setText(QString());
        txtO->setFocus(Qt::OtherFocusReason);
        frame->hide();
        if (SpeechOn(forms()))
            SaySentence(forms(), QStringLiteral("Scrivi:") + lblE->Caption() + QStringLiteral("."));
    }
    // The pointer is set back only if speaking left the window open.
    if (self && alive())
        forms().setMousePointer(99);
}

void FORM1::lblRecord_Click()
{
    // The label speaks its record number; the focus returns to the typing box only if the window
    // is still open.
    if (SpeechOn(forms()))
        SaySentence(forms(), QStringLiteral("Etichetta; frase corrente:") + lblRecord->Caption() +
                                 QStringLiteral("."));
    if (alive())
        txtO->setFocus(Qt::MouseFocusReason);
}

// ---- Keys and the mouse ----

// A character typed on a button only brings the pupil back to the typing box; Enter presses it.
bool FORM1::button_KeyDown(QKeyEvent *event)
{
    // BackToTypingBox decides from the key whether the button keeps it.
    return BackToTypingBox(event, txtO);
}

void FORM1::Form_Click()
{
    if (SpeechOn(forms()))
        SaySentence(forms(), WindowSentence());
}

void FORM1::Form_MouseMove()
{
    // The navigation handles moves over the window's free area.
    nav->WindowMouseMove();
}

// ---- Views and colours ----

void FORM1::ApplyView(const sentence::SentenceView &view)
{
    // A new view restarts the sentence and the seconds count, but keeps the error count.
    StartSentence();
    tmrTempo1->setEnabled(false);
    lblTimer->setCaption(QStringLiteral("1"));
    lblInterruttore->setCaption(QString::fromLatin1(view.flag));
    // Views are matched by address, so only the three shared views can put a check mark.
    mnuVisualizzaNormale->setChecked(&view == &sentence::NormalView());
    mnuVisualizzaZoomCar->setChecked(&view == &sentence::ZoomCharacterView());
    mnuVisualizzaZoomFrasi->setChecked(&view == &sentence::ZoomSentenceView());
    txtZoomFrase->setVisible(view.zoomShown);
    txtM->setVisible(view.nextCharShown);
    txtM->setFontVb(Arial, view.nextCharPoints, true);
    sentencePoints_ = view.sentencePoints;
    // Only shows the button: a view without it leaves it as it was.
    if (view.showsGuidaTasti)
        cmdGuidaTasti->show();
    for (const drill::ControlPlace &p : view.places)
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(p.control)))
            w->setGeometry(vb::TwipsRect(p.left, p.top, p.width, p.height));
    // Formatted again because StartSentence above used the previous view's size; sentencePoints_
    // now holds the new one.
    FormatSentenceStart(vb::vbBlack);
    if (view.keyboardShown) {
        txtM->show();
        keyboard->ShowKeyboard();
    } else {
        keyboard->HideKeyboard();
    }
}

void FORM1::mnuVisualizzaNormale_Click()
{
    ApplyView(sentence::NormalView());
}

void FORM1::mnuVisualizzaZoomCar_Click()
{
    ApplyView(sentence::ZoomCharacterView());
}

void FORM1::mnuVisualizzaZoomFrasi_Click()
{
    ApplyView(sentence::ZoomSentenceView());
}

void FORM1::ApplyColourScheme(const drill::ColourScheme &scheme)
{
    // The check mark moves first, then every coloured part takes the scheme's colour.
    CheckColourItem(colourItems, scheme);
    const sentence::SentenceColours c = sentence::ColoursOf(scheme);
    backColor_ = c.window;
    setBackColor(c.window);
    txtM->setForeColor(c.nextCharText);
    txtM->setBackColor(c.nextCharBox);
    lblLezione->setBackColor(c.lessonBox);
    lblLezCorr->setForeColor(c.lessonCaption);
    shpPannello->fillColor = c.panelFill;
    shpPannello->borderColor = c.panelBorder;
    // The panel's colours are plain fields, so it is repainted to show them.
    shpPannello->update();
    keyboard->setBackdropColours(c.keyboardFill, c.keyboardBorder);
    txtZoomFrase->setForeColor(c.zoomText);
    txtZoomFrase->setBackColor(c.zoomBox);
}

// ---- Audio ----

void FORM1::mnuAudioPronCar_Click()
{
    // The new state comes back from the switch and is spoken only while speech is on.
    const bool on = audio::SwitchPronunciation(*mnuAudioPronCar, *mnuAudioSegAcu);
    if (SpeechOn(forms()))
        SaySentence(forms(), on ? QStringLiteral("Pronuncia i caràtteri da digitare.")
                                : QStringLiteral("Non pronuncia i caràtteri da digitare."));
}

void FORM1::mnuAudioSegAcu_Click()
{
    // The beep's new state is announced with the sentence the audio options give for it.
    const bool on = audio::SwitchCharacterBeep(*mnuAudioSegAcu, *mnuAudioPronCar);
    if (SpeechOn(forms()))
        SaySentence(forms(), audio::CharacterBeepSentence(on));
}

void FORM1::mnuAudioFrase_Click()
{
    // Also spoken when Ctrl alone is pressed in the typing box.
    if (SpeechOn(forms()))
        SaySentence(forms(),
                    QStringLiteral("Frase da scrivere:") + lblE->Caption() + QStringLiteral("."));
}

void FORM1::mnuAudioScritto_Click()
{
    // The typed text is spoken as it stands, errors removed already.
    if (SpeechOn(forms()))
        SaySentence(forms(), QStringLiteral("Hai scritto:") + txtO->Text() + QStringLiteral("."));
}

// ---- Commands ----

void FORM1::cmdEsci_Click()
{
    // Reached from the button, the Esci item and the Escape key.
    exercise::CloseWindow(*this);
}

void FORM1::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void FORM1::mnuGuidaAiuto_Click()
{
    // The Aiuto item opens the same help topic as the button.
    cmdGuida_Click();
}

void FORM1::mnuGuidaGuida_Click()
{
    exercise::OpenManual(forms());
}

void FORM1::cmdGuidaTasti_Click()
{
    exercise::OpenKeyFinger(forms());
}

void FORM1::cmdClassifiche_Click()
{
    exercise::OpenHitParade(forms());
}
