/*
 * The character drill window. It shows a target character in the big box txtE and judges each key
 * typed into the tiny box txtO. It counts all keys, correct keys and errors in labels, and marks
 * the boxes of the series-continue summary PROSEGUIRE2. A key travels txtO_KeyPress →
 * TypeCharacter, which raises judgeNext_ → txtO_Change → JudgeKeystroke → WrongKey or CorrectKey.
 * CorrectKey draws the next target and, when the correct count reaches the series length, shows
 * the dialog; the dialog's taken keys sit in dialogOver_ until the next activation or ClearSeries.
 * View, audio and colour choices are read per pupil at load and written at unload.
 */
#include "FORM2.h"

#include "AudioOptions.h"
#include "DrillColourSchemes.h"
#include "DrillTargets.h"
#include "DrillViews.h"
#include "ExerciseCommands.h"
#include "ExerciseResources.h"
#include "PROSEGUIRE2.h"
#include "SeriesSummary.h"
#include "StoredOptions.h"
#include "TakenKeys.h"
#include "TargetRandom.h"
#include "app/Switches.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "keyboard/CharacterNameTable.h"
#include "keyboard/KeyboardPanel.h"
#include "pupils/CurrentPupil.h"
#include "pupils/PlaySoundFile.h"
#include "records/HitParade.h"
#include "speech/Speech.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>

namespace {

// Every stored setting of this window lies under this section, with keys built by Key from the
// pupil's slot.
const QString Section = QStringLiteral("FORM2");
const QString Arial = QStringLiteral("Arial");
// Colours in the same layout as the vb:: constants: DarkRed fills the panel and the typing box,
// Green is the design colour of the target box.
constexpr quint32 DarkRed = 0x00000080;
constexpr quint32 Green = 0x00008000;

// Plain text, so a caption such as "<" or "&" shows as the typed character rather than being read
// as markup.
Label *MakeLabel(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *l = new Label(parent, QString::fromLatin1(name), caption);
    l->setTextFormat(Qt::PlainText);
    return l;
}

Shape *MakeShape(QWidget *parent, const char *name)
{
    auto *s = new Shape(parent, QString::fromLatin1(name));
    // Clicks and mouse moves over a drawing belong to the window.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

// Focus frames start hidden and cyan; each is handed to the navigation together with its button in
// declareNavigation.
Shape *MakeFrame(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    Shape *s = MakeShape(parent, name);
    s->place(left, top, width, height);
    s->fillColor = vb::vbCyan;
    s->borderColor = vb::vbCyan;
    s->hide();
    return s;
}

// The picture path is only kept as a property here; buildControls applies it after placing each
// button.
CommandButton *MakePictureButton(QWidget *parent, const char *name, const char *picture,
                                 const char *tip)
{
    auto *b = new CommandButton(parent, QString::fromLatin1(name));
    b->setFontVb(Arial, 14.25, true);
    b->setToolTipText(QString::fromUtf8(tip));
    b->setProperty("picture", QString::fromLatin1(picture));
    return b;
}

// Empty when there is no current pupil; both settings functions and Form_Load test for that.
QString Slot(Forms &forms)
{
    return CurrentPupilSlot(forms);
}

// For a slot "3" and the suffix "proncar" the key is "T3proncar".
QString Key(const QString &slot, const char *suffix)
{
    return QStringLiteral("T") + slot + QString::fromLatin1(suffix);
}

} // namespace

// The order matters: declareNavigation registers buttons and frames that buildControls makes, and
// txtO gets the focus so the first key pressed lands in the typing box.
FORM2::FORM2(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6675, QStringLiteral("ESERCIZI SUI TASTI"), true, true, true, false,
                     vb::vbBlack})
{
    InitExerciseResources();
    buildMenus();
    buildControls();
    declareNavigation();
    txtO->setFocus();
}

// Built back to front: what is made later lies above. Text boxes and buttons come last, so they
// lie above every label and shape.
void FORM2::buildControls()
{
    QWidget *area = client();

    // Made first, so it lies under the panel; it stays hidden and its count is only read and
    // written by the code.
    lblNErrori = MakeLabel(area, "lblNErrori", QStringLiteral("0"));
    lblNErrori->place(4200, 1575, 855, 540);
    lblNErrori->setBackColor(vb::vbWhite);
    lblNErrori->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblNErrori->setFontVb(Arial, 18, true);
    lblNErrori->hide();

    shpPannello = MakeShape(area, "shpPannello");
    shpPannello->place(3150, 840, 3165, 1590);
    shpPannello->kind = Shape::Kind::RoundedRectangle;
    shpPannello->fillColor = DarkRed;
    shpPannello->borderColor = vb::vbYellow;
    shpPannello->borderWidth = 3;

    lblSu = MakeLabel(area, "lblSu", QStringLiteral("su"));
    lblSu->place(4305, 1575, 855, 540);
    lblSu->setCentred();
    lblSu->setTransparent();
    lblSu->setForeColor(vb::vbWhite);
    lblSu->setFontVb(Arial, 20.25, true);

    // The keyboard drawing lies above the panel and below every counter, label and box made after
    // it.
    keyboard = new KeyboardPanel(*this, KeyboardPanel::Host::CharacterDrill);
    keyboard->setParent(area);
    keyboard->show();

    // The two counters share one look and row and differ only in their left edge.
    auto counter = [area](const char *name, int left) {
        Label *l = MakeLabel(area, name, QStringLiteral("0"));
        l->place(left, 1575, 855, 540);
        l->setBackColor(vb::vbWhite);
        l->setForeColor(vb::vbBlack);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setCentred();
        l->setFontVb(Arial, 20.25, true);
        return l;
    };

    lblLezione = MakeLabel(area, "lblLezione");
    lblLezione->place(8610, 210, 645, 435);
    lblLezione->setBackColor(vb::vbYellow);
    lblLezione->setForeColor(vb::vbBlack);
    lblLezione->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblLezione->setCentred();
    lblLezione->setFontVb(Arial, 14.25, true);
    lblLezione->setToolTip(QStringLiteral("LEZIONE CORRENTE"));
    // A new lesson caption sets the first target through lblLezione_Change.
    lblLezione->Change = [this] { lblLezione_Change(); };

    lblNBattute = counter("lblNBattute", 5145);
    lblNGiuste = counter("lblNGiuste", 3465);
    // Each new correct count announces the new target; see lblNGiuste_Change.
    lblNGiuste->Change = [this] { lblNGiuste_Change(); };

    lblPannBattute = MakeLabel(area, "lblPannBattute", QStringLiteral("Battute esatte:"));
    lblPannBattute->place(3465, 1050, 2535, 435);
    lblPannBattute->setCentred();
    lblPannBattute->setTransparent();
    lblPannBattute->setForeColor(vb::vbYellow);
    lblPannBattute->setFontVb(Arial, 18, true);

    // Starts at "N", the flag of the design layout, which matches the Normale item checked in
    // buildMenus.
    lblInterruttore = MakeLabel(area, "lblInterruttore", QStringLiteral("N"));
    lblInterruttore->place(105, 525, 540, 435);
    lblInterruttore->setFontVb(Arial, 18, true);
    lblInterruttore->hide();

    // Covers the panel and the counters with the wrong character in huge red type; WrongKey shows
    // it and CorrectKey or ClearSeries hides it.
    lblRipetitore = MakeLabel(area, "lblRipetitore");
    lblRipetitore->place(3150, 105, 3165, 3060);
    lblRipetitore->setBackColor(vb::vbYellow);
    lblRipetitore->setForeColor(vb::vbRed);
    lblRipetitore->setCentred();
    lblRipetitore->setFontVb(Arial, 129.75, true);
    lblRipetitore->setToolTip(QStringLiteral("BATTUTA SBAGLIATA - F12"));
    lblRipetitore->hide();

    lblErrore = MakeLabel(area, "lblErrore", QStringLiteral("No! Hai scritto:"));
    lblErrore->place(3150, 0, 3165, 435);
    lblErrore->setTransparent();
    lblErrore->setForeColor(vb::vbRed);
    lblErrore->setCentred();
    lblErrore->setFontVb(QStringLiteral("Arial Black"), 18);
    lblErrore->hide();

    shpContorno1 = MakeFrame(area, "shpContorno1", 7245, 840, 1380, 1065);
    shpContorno3 = MakeFrame(area, "shpContorno3", 6825, 1890, 1065, 1275);
    shpContorno4 = MakeFrame(area, "shpContorno4", 7980, 1890, 1065, 1275);

    lblLezCor = MakeLabel(area, "lblLezCor", QStringLiteral("Lez. corrente"));
    lblLezCor->place(6615, 210, 2010, 435);
    lblLezCor->setTransparent();
    lblLezCor->setForeColor(vb::vbWhite);
    lblLezCor->setFontVb(Arial, 14.25, true);

    shpLezCorr = MakeShape(area, "shpLezCorr");
    shpLezCorr->place(6510, 105, 2850, 645);
    shpLezCorr->filled = false;
    shpLezCorr->borderColor = vb::vbWhite;
    shpLezCorr->borderWidth = 2;

    // Holds the spoken name of the current target; the navigation sentences, the window sentence
    // and the error sentence all read it at speaking time.
    lblSpeech = MakeLabel(area, "lblSpeech");
    lblSpeech->place(630, 0, 5685, 435);
    lblSpeech->hide();

    // A tiny box inside the area of the key-finger button; it only has to take the keys, while the
    // character to type is shown in txtE.
    txtO = new TextBox(area, QStringLiteral("txtO"));
    txtO->place(7455, 1050, 180, 165);
    txtO->setFrame(false);
    txtO->setAlignment(Qt::AlignCenter);
    txtO->setBackColor(DarkRed);
    txtO->setForeColor(vb::vbYellow);
    txtO->setFontVb(Arial, 8.25, true);
    txtO->setToolTip(QStringLiteral("CARATTERE DIGITATO"));
    txtO->setContextMenuPolicy(Qt::NoContextMenu);
    // Every character arrives as a key press, never as an input method's text.
    txtO->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtO->setCaretKeptForKeys(true);
    txtO->Change = [this] { txtO_Change(); };
    // A KeyDown handler that returns true swallows the key before the box edits itself.
    txtO->KeyDown = [this](QKeyEvent *e) { return txtO_KeyDown(e); };
    txtO->KeyPress = [this](int &ascii) { txtO_KeyPress(ascii); };

    cmdGuidaTasti =
        MakePictureButton(area, "cmdGuidaTasti", ":/exercises/tasto_dito.svg", "TASTO = DITO - F3");
    cmdGuidaTasti->setFontVb(Arial, 18, true);
    cmdGuida = MakePictureButton(area, "cmdGuida", ":/exercises/drill_aiuto.svg", "AIUTO! - F1");
    cmdEsci = MakePictureButton(area, "cmdEsci", ":/exercises/drill_esci.svg", "ESCI - Esc / F4");

    // Locked and one character long: it only shows the target, and each change of its text redraws
    // the keyboard through txtE_Change.
    txtE = new TextBox(area, QStringLiteral("txtE"));
    txtE->setFrame(false);
    txtE->setAlignment(Qt::AlignCenter);
    txtE->setMaxLength(1);
    txtE->setLocked(true);
    txtE->setContextMenuPolicy(Qt::NoContextMenu);
    txtE->setBackColor(Green);
    txtE->setForeColor(vb::vbYellow);
    txtE->setToolTip(QStringLiteral("CARATTERE DA DIGITARE"));
    txtE->Change = [this] { txtE_Change(); };

    // The design places: the normal view's, but for the typing box and the lesson caption.
    txtE->place(105, 105, 2745, 3060);
    txtE->setFontVb(Arial, 129.75, true);
    cmdGuidaTasti->place(7350, 945, 1170, 855);
    cmdGuida->place(6930, 1995, 855, 1065);
    cmdEsci->place(8085, 1995, 855, 1065);
    for (CommandButton *b : {cmdGuidaTasti, cmdGuida, cmdEsci})
        b->setPicture(b->property("picture").toString());

    cmdEsci->Click = [this] { cmdEsci_Click(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdGuidaTasti->Click = [this] { cmdGuidaTasti_Click(); };
    // Keys pressed while a button has the focus go on to the drill; see button_KeyDown.
    for (CommandButton *b : {cmdGuidaTasti, cmdGuida, cmdEsci})
        b->KeyDown = [this](QKeyEvent *e) { return button_KeyDown(e); };

    // Tab runs from the typing box through the three buttons to the target box.
    setTabOrder(txtO, cmdGuidaTasti);
    setTabOrder(cmdGuidaTasti, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    setTabOrder(cmdEsci, txtE);

    // Mirrors the window colour for BackColor(); ApplyColourScheme keeps the two together.
    backColor_ = vb::vbBlack;
}

// A linear scan of the colour items by object name; it returns null when no item has that name.
QAction *FORM2::colourItem(const QString &itemName) const
{
    for (QAction *a : colourItems_)
        if (a->objectName() == itemName)
            return a;
    return nullptr;
}

void FORM2::buildMenus()
{
    QMenuBar *bar = MenuBar();
    // Window-wide shortcuts, so the F keys work whichever control has the focus.
    auto item = [](QMenu *menu, const char *name, const QString &caption,
                   const QKeySequence &shortcut = {}) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    // A check mark changes only through the handlers, never by the menu itself.
    auto handle = [](QAction *a, std::function<void()> f) {
        // Connections run in the order they were made, so this one undoes the menu's own toggle
        // before the handler runs. The handler then sees the old state and sets the check mark
        // itself.
        if (a->isCheckable())
            QObject::connect(a, &QAction::triggered, a,
                             [a](bool checked) { a->setChecked(!checked); });
        QObject::connect(a, &QAction::triggered, a, [f](bool) { f(); });
    };

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFileEsci = item(file, "mnuFileEsci", QStringLiteral("&Esci"), QKeySequence(Qt::Key_F4));

    QMenu *view = bar->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuVisualizza"));
    mnuVisualizzaNormale =
        item(view, "mnuVisualizzaNormale", QStringLiteral("&Normale"), QKeySequence(Qt::Key_F5));
    mnuVisualizzaZoom =
        item(view, "mnuVisualizzaZoom", QStringLiteral("Zoom &car."), QKeySequence(Qt::Key_F6));
    view->addSeparator()->setObjectName(QStringLiteral("mnuSpace1"));
    mnuVisualizzaRecord =
        item(view, "mnuVisualizzaRecord", QStringLiteral("&Hit-parade"), QKeySequence(Qt::Key_F8));
    mnuVisualizzaNormale->setCheckable(true);
    mnuVisualizzaZoom->setCheckable(true);
    // The design layout is the normal view, matching lblInterruttore's "N".
    mnuVisualizzaNormale->setChecked(true);

    // Builds the colour menu, names each item by its scheme's item, and routes each choice to
    // ApplyColourScheme; the members below are then fetched back from the returned items by name.
    colourItems_ = drill::AddColourMenu(
        *bar, [](const drill::ColourScheme &scheme) { return QString::fromLatin1(scheme.item); },
        [this](const drill::ColourScheme &scheme) { ApplyColourScheme(scheme); });
    mnuColoriPredefiniti = colourItem(QStringLiteral("mnuColoriPredefiniti"));
    mnuColoriNero = colourItem(QStringLiteral("mnuColoriNero"));
    mnucoloriStandard = colourItem(QStringLiteral("mnucoloriStandard"));
    mnuColoriBianco = colourItem(QStringLiteral("mnuColoriBianco"));
    mnuColoriGiallino = colourItem(QStringLiteral("mnuColoriGiallino"));
    mnuColoriVerdino = colourItem(QStringLiteral("mnuColoriVerdino"));
    mnuColoriAzzurrino = colourItem(QStringLiteral("mnuColoriAzzurrino"));
    mnuColoriRosa = colourItem(QStringLiteral("mnuColoriRosa"));
    mnuColoriPesca = colourItem(QStringLiteral("mnuColoriPesca"));
    mnuColoriFucsia = colourItem(QStringLiteral("mnuColoriFucsia"));
    mnuColoriVioletto = colourItem(QStringLiteral("mnuColoriVioletto"));

    QMenu *audio = bar->addMenu(QStringLiteral("&Audio"));
    audio->setObjectName(QStringLiteral("mnuAudio"));
    mnuAudioPronCar = item(audio, "mnuAudioPronCar", QStringLiteral("&Carattere da scrivere"),
                           QKeySequence(Qt::Key_F9));
    mnuAudioScritto = item(audio, "mnuAudioScritto", QStringLiteral("Errore! Hai scritt&o"),
                           QKeySequence(Qt::Key_F12));
    audio->addSeparator()->setObjectName(QStringLiteral("Separa4"));
    mnuAudioSegAcu = item(audio, "mnuAudioSegAcu", QStringLiteral("&Segnale acustico carattere"));
    // Only the two audio options carry a check mark here; the view items are made checkable above.
    mnuAudioPronCar->setCheckable(true);
    mnuAudioSegAcu->setCheckable(true);

    QMenu *help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuGuida"));
    mnuGuidaAiuto = item(help, "mnuGuidaAiuto", QStringLiteral("&Aiuto"), QKeySequence(Qt::Key_F1));
    mnuGuidaGuida = item(help, "mnuGuidaGuida", QStringLiteral("&Guida"), QKeySequence(Qt::Key_F2));
    mnuGuidaTasti =
        item(help, "mnuGuidaTasti", QStringLiteral("&Tasto = Dito"), QKeySequence(Qt::Key_F3));

    // File > Esci and the key-finger item share the button handlers, so the menu and the buttons
    // do the same thing.
    handle(mnuFileEsci, [this] { cmdEsci_Click(); });
    handle(mnuVisualizzaNormale, [this] { mnuVisualizzaNormale_Click(); });
    handle(mnuVisualizzaZoom, [this] { mnuVisualizzaZoom_Click(); });
    handle(mnuVisualizzaRecord, [this] { mnuVisualizzaRecord_Click(); });
    handle(mnuAudioPronCar, [this] { mnuAudioPronCar_Click(); });
    handle(mnuAudioScritto, [this] { mnuAudioScritto_Click(); });
    handle(mnuAudioSegAcu, [this] { mnuAudioSegAcu_Click(); });
    handle(mnuGuidaAiuto, [this] { mnuGuidaAiuto_Click(); });
    handle(mnuGuidaGuida, [this] { mnuGuidaGuida_Click(); });
    handle(mnuGuidaTasti, [this] { cmdGuidaTasti_Click(); });
}

void FORM2::declareNavigation()
{
    nav = new Navigation(*this);
    // Registers a button with its focus frame and a fixed spoken name.
    auto button = [this](CommandButton *b, Shape *frame, const QString &spoken) {
        NavItem item;
        item.control = b;
        item.frame = frame;
        item.spokenName = Navigation::fixed(spoken);
        nav->add(item);
    };
    button(cmdGuidaTasti, shpContorno1,
           QStringLiteral("Pulsante: Vai alla finestra tasto uguale dito."));
    button(cmdGuida, shpContorno3, QStringLiteral("Pulsante: vai alla finestra di aiuto."));
    button(cmdEsci, shpContorno4, QStringLiteral("Pulsante esci."));

    // Returns a closure that reads the label at speaking time. With lblNGiuste at "7", the third
    // sentence reads "Etichetta; battute corrette:7.".
    auto spoken = [](const QString &prefix, Label *value) {
        return [prefix, value] { return prefix + value->Caption() + QStringLiteral("."); };
    };
    // The target box speaks the name in lblSpeech rather than the bare character it shows.
    nav->addSpokenLabel(txtE, spoken(QStringLiteral("Casella; scrivi:"), lblSpeech));
    nav->addSpokenLabel(lblLezCor,
                        spoken(QStringLiteral("Etichetta; Lezione corrente:"), lblLezione));
    nav->addSpokenLabel(lblLezione,
                        spoken(QStringLiteral("Etichetta; lezione corrente:"), lblLezione));
    nav->addSpokenLabel(lblNGiuste,
                        spoken(QStringLiteral("Etichetta; battute corrette:"), lblNGiuste));
    nav->addSpokenLabel(lblNBattute,
                        spoken(QStringLiteral("Etichetta; Battute totali:"), lblNBattute));
    nav->addSpokenLabel(lblPannBattute,
                        Navigation::fixed(QStringLiteral("Etichetta: risultato delle battute.")));
    nav->addSpokenLabel(lblRipetitore,
                        spoken(QStringLiteral("Etichetta; ettore, hai scritto:"), lblRipetitore));

    nav->setTypingBox(txtO);
    for (QWidget *area : {static_cast<QWidget *>(txtE), static_cast<QWidget *>(lblErrore),
                          static_cast<QWidget *>(lblLezCor), static_cast<QWidget *>(lblLezione),
                          static_cast<QWidget *>(lblRipetitore)})
        nav->addKeeperArea(area);

    // Ctrl repeats the same sentence that a click on the window speaks.
    nav->setCtrlRepeat([this] { return WindowSentence(); });
    NavActivation activation;
    activation.yieldFirst = false;
    activation.sound = QStringLiteral("\\Conferma.WAV");
    // Built at each activation, so it names the target current at that moment.
    activation.announcement = [this] {
        return QStringLiteral("Marelo; finestra esercizi sui caràtteri; scrivi:") +
               lblSpeech->Caption() + QStringLiteral(".");
    };
    nav->setActivation(activation);
}

// Built from lblSpeech at the time of the call, so it names the current target.
QString FORM2::WindowSentence() const
{
    return QStringLiteral("Marelo; Finestra esercizi sui caràtteri; scrivi:") +
           lblSpeech->Caption() + QStringLiteral(".");
}

QString FORM2::HelpTopicTitle()
{
    return QStringLiteral("ESERCIZI SUI CARATTERI");
}

QString FORM2::HelpTopicText()
{
    // The help paragraphs are joined with CR LF.
    return QStringList{
        QStringLiteral("Questa finestra ti propone la prima fase dell'esercitazione prevista per "
                       "ciascuna lezione: la digitazione di singoli caratteri."),
        QStringLiteral("Marelo ti chiede di scrivere una serie di caratteri scelti a caso fra "
                       "quelli già conosciuti e il/i nuovi introditti nella lezione corrente."),
        QStringLiteral("Al termine del ventesimo carattere scritto correttamente, verrà "
                       "visualizzata la finestra di dialogo \"Vuoi proseguire?\", dove ti verrà "
                       "proposto un riepilogo dell'esercizio appena concluso e ti verrà chiesto "
                       "come intendi proseguire."),
        QStringLiteral("Il carattere da digitare viene visualizzato nell'etichetta posta in alto a "
                       "sinistra; se la digitazione è corretta, Marelo te ne propone "
                       "automaticamente un'altro, altrimenti compare un messaggio di errore "
                       "(carattere rosso su sfondo giallo)."),
        QStringLiteral("Puoi chiedere a Marelo di pronunciare il nuovo carattere da scrivere (se "
                       "utilizzi la sintesi vocale), ovvero di emettere un segnale acustico; Anche "
                       "gli errori vengono segnalati con un segnale acustico, in questo caso devi "
                       "solo riscrivere il carattere."),
        QStringLiteral("Sul pannello della tastiera, che trovi nella parte inferiore dello "
                       "schermo, lampeggia l'etichetta corrispondente al carattere da digitare."),
        QStringLiteral("In caso di difficoltà nella scrittura di @, #, [, e ], consulta il manuale "
                       "(F2), paragrafo \"Finestra Tasto = dito\"."),
    }
        .join(QStringLiteral("\r\n"));
}

// ---- Load, activation, unload ----

void FORM2::Form_Load()
{
    // Without a current pupil there is no hit-parade to open.
    if (Slot(forms()).isEmpty())
        mnuVisualizzaRecord->setEnabled(false);
    // Runs even when the hit-parade item was disabled; with no pupil it returns at once and the
    // design state stays.
    ApplyStoredSettings();
}

// Defaults when nothing is stored: normal view, pronunciation on, beep off, predefined colours. A
// view other than "N" or "Z" leaves the layout as it is. A colour word without a scheme leaves the
// colours as built.
void FORM2::ApplyStoredSettings()
{
    const QString slot = Slot(forms());
    if (slot.isEmpty())
        return;
    const QString view = GetSetting(Section, Key(slot, "lblInterruttore"), QStringLiteral("N"));
    const QString pron = GetSetting(Section, Key(slot, "proncar"), QStringLiteral("on"));
    const QString beep = GetSetting(Section, Key(slot, "segacu"), QStringLiteral("off"));
    const QString colours = GetSetting(Section, Key(slot, "colori"), QStringLiteral("predefiniti"));
    if (view == QLatin1String("N"))
        mnuVisualizzaNormale_Click();
    else if (view == QLatin1String("Z"))
        mnuVisualizzaZoom_Click();
    ApplyOnOff(mnuAudioPronCar, pron);
    ApplyOnOff(mnuAudioSegAcu, beep);
    if (const drill::ColourScheme *scheme = drill::SchemeForWord(colours))
        ApplyColourScheme(*scheme);
}

void FORM2::Form_Unload()
{
    // Settings are stored while the controls still hold the pupil's choices.
    StoreSettings();
    // A summary left over from a series broken off goes with the drill: the next series starts
    // from empty boxes.
    forms().Unload(QString::fromLatin1(PROSEGUIRE2::FormName));
}

// Writes only a view of "N" or "Z", and a colour word only while some scheme is checked; otherwise
// the stored value stays as it was.
void FORM2::StoreSettings()
{
    const QString slot = Slot(forms());
    if (slot.isEmpty())
        return;
    const QString view = lblInterruttore->Caption();
    if (view == QLatin1String("N") || view == QLatin1String("Z"))
        SaveSetting(Section, Key(slot, "lblInterruttore"), view);
    SaveSetting(Section, Key(slot, "proncar"), OnOff(mnuAudioPronCar));
    SaveSetting(Section, Key(slot, "segacu"), OnOff(mnuAudioSegAcu));
    if (const drill::ColourScheme *scheme = CheckedScheme(colourItems_))
        SaveSetting(Section, Key(slot, "colori"), QString::fromLatin1(scheme->word));
}

void FORM2::Form_Activate()
{
    // Brought back over the dialog, the drill takes the keys again.
    dialogOver_.clear();
    // Guards the activation of the navigation: the steps above may end with this window gone or
    // unloading.
    const QPointer<FORM2> self(this);
    // The speech-only audio items follow the speech switch.
    const bool speech = SpeechOn(forms());
    mnuAudioPronCar->setEnabled(speech);
    mnuAudioScritto->setEnabled(speech);
    // The target's lamps, lit on top of whatever is lit, and its name, in the normal view.
    if (lblInterruttore->Caption() == QLatin1String("N")) {
        const QString target = txtE->Text();
        // The target's name is written into lblSpeech only when its lamps could be lit and the
        // character has a name.
        if (keyboard->LightCharacterLamps(target, KeyboardLayout(forms()), CharacterSet::WithEnter))
            if (const auto name = LookUpCharacterName(target))
                lblSpeech->setCaption(*name);
    }
    if (!self || unloading())
        return;
    nav->Activate();
}

// True only while this window is not unloading and is still the instance registered under its
// name.
bool FORM2::alive() const
{
    return !unloading() && forms().find(formName()) == this;
}

// ---- Keys and clicks ----

bool FORM2::Form_KeyDown(QKeyEvent *event)
{
    // The series-continue dialog that opened at the end of the series takes the keys. The desktop
    // gives it the keyboard a moment after it opens: a key pressed meanwhile still comes here, and
    // goes on to the dialog.
    if (HandToDialog(dialogOver_, *event))
        return true;
    // Every other key goes to the navigation; returning false lets normal processing go on.
    nav->KeyDown(event);
    return false;
}

bool FORM2::Form_KeyUp(QKeyEvent *event)
{
    // While the dialog holds the keys, their releases go to it as well.
    return HandToDialog(dialogOver_, *event);
}

void FORM2::Form_Click()
{
    if (SpeechOn(forms()))
        SaySentence(forms(), WindowSentence());
}

// Esc closes the window from the typing box.
bool FORM2::txtO_KeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdEsci_Click();
        return true;
    }
    // Ctrl with a key would paste, cut or undo in the box: keys the series never counts.
    const int state = vb::ShiftState(event);
    // Ctrl alone, or with Shift, swallows the key, so Ctrl+V (state 2) never pastes into the box.
    // Ctrl with Alt (state 6), as AltGr reports, still types characters, and the Ctrl key itself
    // passes.
    return (state & 2) && !(state & 4) && event->key() != Qt::Key_Control;
}

void FORM2::txtO_KeyPress(int &ascii)
{
    // Backspace edits the box as usual and is not a key of the series.
    if (ascii == 8)
        return;
    // Enter becomes kEnterInText inside the box, so it can be compared with a target like any
    // other character.
    const QString c = ascii == 13 ? QString(QChar(kEnterInText)) : QString(QChar(ascii));
    // Zeroed so the box does not insert the key itself; TypeCharacter makes the single write that
    // is judged.
    ascii = 0;
    TypeCharacter(c, false);
}

// A key on one of the three buttons goes on to the drill, Enter excepted, which presses it.
bool FORM2::button_KeyDown(QKeyEvent *event)
{
    // Keys with no character, such as arrows, and Enter stay with the button.
    const int ascii = vb::KeyAscii(event);
    if (ascii == 0 || ascii == 13)
        return false;
    // The focus returns to the typing box first, so the next keys go there directly.
    txtO->setFocus(Qt::OtherFocusReason);
    // Esc and Backspace type nothing: they only bring the pupil back to the typing box.
    if (ascii != 27 && ascii != 8)
        TypeCharacter(QString(QChar(ascii)), true);
    return true;
}

void FORM2::TypeCharacter(const QString &c, bool wholeText)
{
    // Only the write between these two lines is judged. The flag is cleared again afterwards, so a
    // write that raised no Change cannot leave it set for the next one.
    judgeNext_ = true;
    if (wholeText)
        txtO->setText(c);
    else
        txtO->insert(c);
    judgeNext_ = false;
}

void FORM2::txtO_Change()
{
    // Only a typed character is a key of the series: Backspace, an emptied box and the reset of a
    // series change the box without being judged.
    if (!judgeNext_)
        return;
    // Cleared before judging, so boxes written during the judgement are not judged again.
    judgeNext_ = false;
    JudgeKeystroke();
}

// ---- The judgement of a key ----

void FORM2::JudgeKeystroke()
{
    // The last character of the box is the key judged against the one-character target.
    const QString typed = txtO->Text();
    const QString c = typed.right(1);
    const QString target = txtE->Text();
    // Every judged key raises the total count, right or wrong.
    lblNBattute->setCaption(drill::Raised(lblNBattute->Caption()));
    // The summary of the series: the first free box whose position holds the target takes it.
    PROSEGUIRE2 &summary = forms().get<PROSEGUIRE2>();
    // Written before the verdict, so the summary records the target whether this key was right or
    // wrong.
    if (const auto k = drill::BoxToFill(typed, target, summary.boxCaptions()))
        summary.box(*k).setCaption(target);
    if (c != target)
        WrongKey(c);
    else
        CorrectKey();
}

void FORM2::WrongKey(const QString &c)
{
    // The wrong character replaces the panel and counters in huge red type.
    lblRipetitore->show();
    lblErrore->show();
    lblRipetitore->setCaption(c);
    lblNErrori->setCaption(drill::Raised(lblNErrori->Caption()));
    // The box of the target missed, counted by the correct keys before this one.
    if (const auto k = drill::BoxToMark(lblNGiuste->Caption()))
        forms().get<PROSEGUIRE2>().box(*k).setBackColor(drill::SummaryRed);
    // With speech and pronunciation on, the wrong character is named aloud; otherwise the error
    // sound plays.
    if (SpeechOn(forms()) && mnuAudioPronCar->isChecked()) {
        SayError(c);
    } else {
        PlaySoundFile(forms(), QStringLiteral("\\Errore.WAV"));
    }
}

void FORM2::CorrectKey()
{
    const QPointer<FORM2> self(this);
    // The error display goes first, then the next target. txtE_Change refreshes lblSpeech, which
    // lblNGiuste_Change speaks when the count is written just after.
    lblRipetitore->hide();
    lblErrore->hide();
    DrawNextTarget();
    const QString correct = drill::Raised(lblNGiuste->Caption());
    // The announcement of the new target runs inside this write.
    lblNGiuste->setCaption(correct);
    // The announcement may have unloaded or replaced the window; then nothing more is done here.
    if (!self || !alive())
        return;
    // Read after the announcement: a key judged while it was spoken belongs to the series too.
    const QString keys = lblNBattute->Caption();
    // Each count is written once, so the series ends once, at the key that made it 20.
    if (correct == QString::number(drill::SeriesLength))
        ShowSeriesResult(keys);
}

void FORM2::DrawNextTarget()
{
    // The next target is drawn from the current lesson with the shared random source.
    txtE->setText(drill::DrawNextTarget(lblLezione->Caption(), TargetRandom::For(forms())));
}

void FORM2::ShowSeriesResult(const QString &keys)
{
    PROSEGUIRE2 &dialog = forms().get<PROSEGUIRE2>();
    // Set before the dialog opens, so keys pressed before it gets the keyboard are handed on to
    // it.
    dialogOver_ = dialog.takenKeys;
    dialog.takenKeys->handBackTo(*this);
    dialog.Show();
    // The result line is built from the total keys read in CorrectKey.
    dialog.lblMessaggio->setCaption(drill::SeriesResultLine(keys));
}

void FORM2::lblNGiuste_Change()
{
    const QString count = lblNGiuste->Caption();
    // A count of "0" comes from ClearSeries, not from a correct key, so nothing is announced.
    if (count == QLatin1String("0"))
        return;
    // Speech with pronunciation says the target's name, otherwise a beep sounds if that option is
    // checked, and with neither checked nothing is heard.
    if (SpeechOn(forms()) && mnuAudioPronCar->isChecked())
        SaySentence(forms(), lblSpeech->Caption() + QStringLiteral("."));
    else if (mnuAudioSegAcu->isChecked())
        forms().Beep();
}

void FORM2::lblLezione_Change()
{
    // A null first target leaves txtE unchanged; a real one triggers txtE_Change.
    const QString first = drill::FirstTarget(lblLezione->Caption());
    if (!first.isNull())
        txtE->setText(first);
}

void FORM2::txtE_Change()
{
    // Redraws the target on the keyboard for the current view and layout; lblSpeech is passed
    // along so the keyboard can set the spoken name.
    keyboard->ShowTargetCharacter(txtE->Text(), lblInterruttore->Caption(), KeyboardLayout(forms()),
                                  *lblSpeech);
}

void FORM2::ClearSeries()
{
    dialogOver_.clear();
    // Emptied with judgeNext_ false, so clearing the box is not a key of the series.
    txtO->setText(QString());
    lblNBattute->setCaption(QStringLiteral("0"));
    lblNGiuste->setCaption(QStringLiteral("0"));
    lblNErrori->setCaption(QStringLiteral("0"));
    lblRipetitore->hide();
    lblErrore->hide();
    // The last error belongs to the series that ended.
    lblRipetitore->setCaption(QString());
}

// ---- Views and colours ----

void FORM2::ApplyView(const drill::DrillView &view)
{
    // The flag, both view items, the target box and the keyboard are passed together, so the view
    // and its flag stay in step.
    drill::ApplyView(*this, view, *lblInterruttore, *mnuVisualizzaNormale, *mnuVisualizzaZoom,
                     *txtE, *keyboard);
}

void FORM2::mnuVisualizzaNormale_Click()
{
    ApplyView(drill::NormalView());
}

void FORM2::mnuVisualizzaZoom_Click()
{
    ApplyView(drill::ZoomView());
}

void FORM2::ApplyColourScheme(const drill::ColourScheme &scheme)
{
    // Exactly the scheme's own item is checked; every other colour item is cleared.
    for (QAction *a : colourItems_)
        a->setChecked(a->objectName() == QLatin1String(scheme.item));
    const drill::DrillColours &c = scheme.colours;
    backColor_ = c.window;
    setBackColor(c.window);
    txtE->setForeColor(c.targetText);
    txtE->setBackColor(c.targetBox);
    lblLezione->setBackColor(c.lessonBox);
    // The shapes' colours are plain fields, so each shape is repainted by hand after they change.
    shpPannello->fillColor = c.panelFill;
    shpPannello->borderColor = c.panelBorder;
    shpPannello->update();
    lblPannBattute->setForeColor(c.panelTitle);
    lblSu->setForeColor(c.su);
    shpLezCorr->borderColor = c.lessonFrame;
    shpLezCorr->update();
    lblLezCor->setForeColor(c.lessonCaption);
    keyboard->setBackdropColours(c.keyboardFill, c.keyboardBorder);
}

// ---- Audio options ----

void FORM2::mnuAudioPronCar_Click()
{
    // The switch returns the new state of the option and is handed the beep item as well; the
    // spoken confirmation needs speech on.
    const bool on = audio::SwitchPronunciation(*mnuAudioPronCar, *mnuAudioSegAcu);
    if (SpeechOn(forms()))
        SaySentence(forms(), on ? QStringLiteral("Pronuncia i caràtteri da digitare.")
                                : QStringLiteral("Non pronuncia i caràtteri da digitare."));
}

void FORM2::mnuAudioSegAcu_Click()
{
    const bool on = audio::SwitchCharacterBeep(*mnuAudioSegAcu, *mnuAudioPronCar);
    if (SpeechOn(forms()))
        SaySentence(forms(), audio::CharacterBeepSentence(on));
}

void FORM2::mnuAudioScritto_Click()
{
    // Repeats the last wrong character, which ClearSeries empties at the start of each series.
    if (SpeechOn(forms()))
        SayError(lblRipetitore->Caption());
}

// The sentence being spoken stops in any case; a character without a name says nothing more.
void FORM2::SayError(const QString &wrong)
{
    StopSpeech(forms());
    // Voice parameters are sent again after the stop, before the new sentence.
    SendVoiceParameters(forms());
    if (const auto name = LookUpCharacterName(wrong))
        Speak(forms(), drill::ErrorSentence(*name, lblSpeech->Caption()));
}

// ---- Commands ----

void FORM2::cmdEsci_Click()
{
    // Esc, F4, File > Esci and this button all close the window through this one call.
    exercise::CloseWindow(*this);
}

void FORM2::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void FORM2::mnuGuidaAiuto_Click()
{
    cmdGuida_Click();
}

void FORM2::mnuGuidaGuida_Click()
{
    exercise::OpenManual(forms());
}

void FORM2::cmdGuidaTasti_Click()
{
    exercise::OpenKeyFinger(forms());
}

void FORM2::mnuVisualizzaRecord_Click()
{
    exercise::OpenHitParade(forms());
}
