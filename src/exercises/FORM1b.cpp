/*
 * Runs the free-writing window, where the pupil types anything into the typing box txtO and
 * watches each character on a big box and a drawn keyboard. Each change of txtO copies its last
 * character into txtM, and txtM's change hands that character, the view flag and lblSpeech to the
 * keyboard panel. A key release then speaks lblSpeech's caption or beeps, and in the normal view
 * lights the lamp of Backspace, Tab, Enter or Caps Lock. The flag in lblInterruttore ("N" for the
 * normal view) gates every lamp. Buttons, menus, spoken names and activation go through the
 * Navigation object built last in the constructor.
 */
#include "FORM1b.h"

#include "AudioOptions.h"
#include "DrillColourSchemes.h"
#include "ExerciseCommands.h"
#include "ExerciseResources.h"
#include "FreeWritingLook.h"
#include "TypingBoxKeeper.h"
#include "app/Switches.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/MenuItem.h"
#include "common/Navigation.h"
#include "help/HelpTopic.h"
#include "help/MultiLineTextBox.h"
#include "help/ShowHelpTopic.h"
#include "keyboard/KeyLampMap.h"
#include "keyboard/KeyboardPanel.h"
#include "keyboard/ModifierLamps.h"
#include "lessons/LEZIONI.h"
#include "pupils/CurrentPupil.h"
#include "records/HitParade.h"
#include "speech/Speech.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>

namespace {

const QString Arial = QStringLiteral("Arial");
// The normal-view flag: lamps light only while lblInterruttore holds exactly this text, so any
// other caption, such as a zoom view's flag, keeps them all dark.
const QString NormalFlag = QStringLiteral("N");
constexpr quint32 DarkGreen = 0x00008000;
constexpr quint32 DarkBlue = 0x00800000;

// Hidden labels hold values passed between handlers, never shown; the four numbers go to place()
// in the same order as for the visible controls.
Label *HiddenLabel(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *l = new Label(parent, QString::fromLatin1(name));
    l->place(left, top, width, height);
    l->hide();
    return l;
}

} // namespace

FORM1b::FORM1b(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6675, QStringLiteral("SCRIVI QUELLO CHE VUOI"), true, true, true, false,
                     vb::vbBlack})
{
    // Resources are set up before any control is built, since the buttons load their pictures from
    // ":/exercises/" paths.
    InitExerciseResources();
    buildMenus();
    // Controls come before navigation, which stores pointers to the buttons, their focus frames,
    // txtM and txtO.
    buildControls();
    declareNavigation();
    // The window opens with typing going straight into txtO.
    txtO->setFocus();
}

// Built back to front: the keyboard first, the boxes and buttons above it.
void FORM1b::buildControls()
{
    QWidget *area = client();

    // The keyboard is made first and lowered so the boxes and buttons made after it lie above it.
    keyboard = new KeyboardPanel(*this, KeyboardPanel::Host::FreeWriting);
    keyboard->setParent(area);
    keyboard->show();
    keyboard->lower();

    // The keyboard panel writes this label when a character is shown, and txtO_KeyUp reads its
    // caption to say that character.
    lblSpeech = HiddenLabel(area, "lblSpeech", 2940, 0, 6525, 435);
    // Left empty here; the first activation writes "N", the flag of this design layout.
    lblInterruttore = HiddenLabel(area, "lblInterruttore", 105, 525, 540, 435);
    lblInterruttore->setCentred();
    lblInterruttore->setFontVb(Arial, 18, true);

    txtM = new TextBox(area, QStringLiteral("txtM"));
    txtM->place(105, 105, 2745, 3060);
    txtM->setFrame(false);
    txtM->setAlignment(Qt::AlignCenter);
    // One character, locked: txtM is only ever written by code, with the last character of txtO or
    // with "&".
    txtM->setMaxLength(1);
    txtM->setLocked(true);
    txtM->setContextMenuPolicy(Qt::NoContextMenu);
    txtM->setBackColor(DarkGreen);
    txtM->setForeColor(vb::vbYellow);
    txtM->setFontVb(Arial, 129.75, true);
    txtM->setToolTip(QStringLiteral("CARATTERE DIGITATO"));
    // Writing txtM runs txtM_Change, so every copy from txtO also updates the keyboard panel.
    txtM->Change = [this] { txtM_Change(); };

    txtO = new MultiLineTextBox(area, QStringLiteral("txtO"));
    txtO->place(3045, 105, 3270, 3060);
    txtO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtO->setFrameStyle(QFrame::Box | QFrame::Plain);
    txtO->setBackColor(DarkBlue);
    txtO->setForeColor(vb::vbWhite);
    txtO->setFontVb(Arial, 18, true);
    txtO->setToolTip(QStringLiteral("HAI SCRITTO... - F12"));
    txtO->setContextMenuPolicy(Qt::NoContextMenu);
    // Every character arrives as a key press, never as an input method's text.
    txtO->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtO->setCaretKeptForKeys(true);
    txtO->Change = [this] { txtO_Change(); };
    txtO->KeyDown = [this](QKeyEvent *e) { return txtO_KeyDown(e); };
    txtO->KeyPress = [this](int &ascii) { txtO_KeyPress(ascii); };
    // KeyUp returns whether the event was consumed; this window's handler always returns false.
    txtO->KeyUp = [this](QKeyEvent *e) { return txtO_KeyUp(e); };

    // Every picture button gets the same bold Arial 14.25 caption font.
    auto button = [area](const char *name, const char *picture, int left, int top, int width,
                         int height, const char *tip) {
        CommandButton *b =
            MakePictureButton(area, QString::fromLatin1(name), QString::fromLatin1(picture), left,
                              top, width, height, QString::fromUtf8(tip));
        b->setFontVb(Arial, 14.25, true);
        return b;
    };
    cmdLezioni = button("cmdLezioni", ":/exercises/spirale.svg", 6615, 840, 1170, 855, "LEZIONI");
    cmdGuidaTasti = button("cmdGuidaTasti", ":/exercises/tasto_dito.svg", 8085, 840, 1170, 855,
                           "TASTO = DITO - F3");
    cmdGuida =
        button("cmdGuida", ":/exercises/drill_aiuto.svg", 6825, 1995, 855, 1065, "AIUTO! - F1");
    cmdEsci =
        button("cmdEsci", ":/exercises/drill_esci.svg", 8190, 1995, 855, 1065, "ESCI - Esc / F4");
    // Each button gets its own frame; navigation shows the frame of the button that has the focus.
    shpContorno0 = MakeFocusFrame(cmdLezioni, QStringLiteral("shpContorno0"));
    shpContorno1 = MakeFocusFrame(cmdGuidaTasti, QStringLiteral("shpContorno1"));
    shpContorno3 = MakeFocusFrame(cmdGuida, QStringLiteral("shpContorno3"));
    shpContorno4 = MakeFocusFrame(cmdEsci, QStringLiteral("shpContorno4"));

    cmdLezioni->Click = [this] { cmdLezioni_Click(); };
    cmdGuidaTasti->Click = [this] { cmdGuidaTasti_Click(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
    for (CommandButton *b : {cmdLezioni, cmdGuidaTasti, cmdGuida, cmdEsci}) {
        // A key pressed on a button goes to BackToTypingBox together with txtO.
        b->KeyDown = [this](QKeyEvent *e) { return BackToTypingBox(e, txtO); };
        // The mouse over a button is the button's: it never reaches the window's focus keeper.
        b->setAttribute(Qt::WA_NoMousePropagation);
    }

    // Tab goes txtO, Lezioni, Tasto = Dito, Guida, Esci, then txtM.
    setTabOrder(txtO, cmdLezioni);
    setTabOrder(cmdLezioni, cmdGuidaTasti);
    setTabOrder(cmdGuidaTasti, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    setTabOrder(cmdEsci, txtM);

    // Kept in step with the FormStyle's black until a colour scheme overwrites it.
    backColor_ = vb::vbBlack;
}

// Linear search by object name; a name that AddColourMenu did not create gives nullptr, so any of
// the mnuColori fields can be null.
QAction *FORM1b::colourItem(const QString &itemName) const
{
    for (QAction *a : colourItems_)
        if (a->objectName() == itemName)
            return a;
    return nullptr;
}

void FORM1b::buildMenus()
{
    QMenuBar *bar = MenuBar();
    auto item = [](QMenu *menu, const char *name, const QString &caption,
                   const QKeySequence &shortcut = {}) {
        return MakeMenuItem(menu, QString::fromLatin1(name), caption, shortcut);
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
    view->addSeparator()->setObjectName(QStringLiteral("mnuSepara1"));
    mnuVisualizzaRecord =
        item(view, "mnuVisualizzaRecord", QStringLiteral("&Hit-parade"), QKeySequence(Qt::Key_F8));
    // Only the two view items are checkable, and Normale starts checked, matching the "N" flag
    // written on first activation.
    mnuVisualizzaNormale->setCheckable(true);
    mnuVisualizzaZoom->setCheckable(true);
    mnuVisualizzaNormale->setChecked(true);

    // The colour menu is built from freewriting::ItemName; choosing a scheme calls
    // ApplyColourScheme, which also moves the check mark.
    colourItems_ = drill::AddColourMenu(
        *bar, freewriting::ItemName,
        [this](const drill::ColourScheme &scheme) { ApplyColourScheme(scheme); });
    mnuColoriPredefiniti = colourItem(QStringLiteral("mnuColoriPredefiniti"));
    mnuColoriNero = colourItem(QStringLiteral("mnuColoriNero"));
    mnuColoriStandard = colourItem(QStringLiteral("mnuColoriStandard"));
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
    mnuAudioScritto = item(audio, "mnuAudioScritto", QStringLiteral("Hai già scritt&o"),
                           QKeySequence(Qt::Key_F12));
    audio->addSeparator()->setObjectName(QStringLiteral("mnuSepara4"));
    mnuAudioSegAcu = item(audio, "mnuAudioSegAcu", QStringLiteral("&Segnale acustico carattere"));
    // Pronunciation starts on and the character beep starts off.
    mnuAudioPronCar->setCheckable(true);
    mnuAudioPronCar->setChecked(true);
    mnuAudioSegAcu->setCheckable(true);

    QMenu *help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuGuida"));
    mnuGuidaAiuto =
        item(help, "mnuGuidaAiuto", QStringLiteral("&Aiuto!"), QKeySequence(Qt::Key_F1));
    mnuGuidaGuida = item(help, "mnuGuidaGuida", QStringLiteral("&Guida"), QKeySequence(Qt::Key_F2));
    mnuGuidaTasti =
        item(help, "mnuGuidaTasti", QStringLiteral("&Tasto = Dito"), QKeySequence(Qt::Key_F3));

    // Handlers are connected only after every item exists.
    OnMenuClick(mnuFileEsci, [this] { mnuFileEsci_Click(); });
    OnMenuClick(mnuVisualizzaNormale, [this] { mnuVisualizzaNormale_Click(); });
    OnMenuClick(mnuVisualizzaZoom, [this] { mnuVisualizzaZoom_Click(); });
    OnMenuClick(mnuVisualizzaRecord, [this] { mnuVisualizzaRecord_Click(); });
    OnMenuClick(mnuAudioPronCar, [this] { mnuAudioPronCar_Click(); });
    OnMenuClick(mnuAudioScritto, [this] { mnuAudioScritto_Click(); });
    OnMenuClick(mnuAudioSegAcu, [this] { mnuAudioSegAcu_Click(); });
    OnMenuClick(mnuGuidaAiuto, [this] { mnuGuidaAiuto_Click(); });
    OnMenuClick(mnuGuidaGuida, [this] { mnuGuidaGuida_Click(); });
    OnMenuClick(mnuGuidaTasti, [this] { mnuGuidaTasti_Click(); });
}

void FORM1b::declareNavigation()
{
    nav = new Navigation(*this);
    // Each button is registered with its focus frame and a fixed spoken name.
    auto button = [this](CommandButton *b, Shape *frame, const QString &spoken) {
        NavItem item;
        item.control = b;
        item.frame = frame;
        item.spokenName = Navigation::fixed(spoken);
        nav->add(item);
    };
    button(cmdLezioni, shpContorno0, QStringLiteral("Pulsante: vai alla finestra scegli lezione."));
    button(cmdGuidaTasti, shpContorno1,
           QStringLiteral("Pulsante: vai alla finestra tasto uguale dito."));
    button(cmdGuida, shpContorno3, QStringLiteral("Pulsante: vai alla finestra di aiuto."));
    button(cmdEsci, shpContorno4, QStringLiteral("Pulsante esci."));

    nav->addSpokenLabel(txtM, Navigation::fixed(QStringLiteral("Casella: caràttere digitato.")));
    // A click on an empty typing box says nothing.
    nav->addSpokenLabel(txtO->viewport(), [this] {
        const QString text = txtO->Text();
        return text.isEmpty() ? QString()
                              : QStringLiteral("Casella contenente il testo digitato:") + text +
                                    QStringLiteral(".");
    });

    nav->setTypingBox(txtO);
    nav->addKeeperArea(txtM);
    nav->addKeeperArea(txtO->viewport());
    nav->setWindowClickSentence(QStringLiteral("Marelo; Finestra scrivi liberamente."));
    // The repeat sentence reads txtO's text at the moment it is asked for, not when it was
    // registered.
    nav->setCtrlRepeat([this] {
        return QStringLiteral("Marelo; Finestra scrivi liberamente; hai già scritto:") +
               txtO->Text() + QStringLiteral(".");
    });
    nav->setActivation({false, QStringLiteral("\\Conferma.WAV"), true, false, true,
                        Navigation::fixed(QStringLiteral("Marelo; finestra scrivi liberamente."))});
}

// Static so the help topic is built without an open window; cmdGuida_Click passes both parts to
// ShowHelpTopic.
QString FORM1b::HelpTopicTitle()
{
    return QStringLiteral("ESPLORAZIONE LIBERA...");
}

QString FORM1b::HelpTopicText()
{
    return JoinHelpParagraphs({
        QStringLiteral("Questa finestra ha la funzione di accompagnarti con gradualità verso gli "
                       "strumenti didattici, le lezioni, di Marelo."),
        QStringLiteral("Ti permette di esplorare la tastiera (scrivendo liberamente i caratteri o "
                       "il testo che preferisci) e di prendere confidenza con le funzioni del "
                       "programma: finestre \"Zoom\", sfondi colorati, pannello a schermo della "
                       "tastiera e sintesi vocale."),
        QStringLiteral("L'etichetta in alto a sinistra visualizza il carattere appena scritto, più "
                       "a destra, in una casella, puoi leggere l'intero testo digitato."),
        QStringLiteral("Nella parte inferiore del monitor puoi verificare la posizione del tasto "
                       "premuto e quella corretta delle dita sulla tastiera."),
        QStringLiteral("In caso di difficoltà nella scrittura di @, #, [, e ], consulta il manuale "
                       "(F2), paragrafo \"Finestra Tasto = dito\"."),
    });
}

// ---- Load and activation ----

void FORM1b::Form_Load()
{
    // Without a current pupil there is no hit-parade to open, whenever the window is loaded.
    if (CurrentPupilSlot(forms()).isEmpty())
        mnuVisualizzaRecord->setEnabled(false);
}

void FORM1b::Form_Activate()
{
    // The flag of the design layout, written once: later activations find the flag of the view
    // in force, so the lamps never light over the zoom layout.
    if (lblInterruttore->Caption().isEmpty())
        lblInterruttore->setCaption(NormalFlag);
    // The two speaking items are enabled again on every activation, since speech may have been
    // switched while another window was active; their check marks are left as they are.
    const bool speech = SpeechOn(forms());
    mnuAudioPronCar->setEnabled(speech);
    mnuAudioScritto->setEnabled(speech);
    nav->Activate();
}

// ---- Keys, clicks and the mouse ----

bool FORM1b::Form_KeyDown(QKeyEvent *event)
{
    // Every window key goes to navigation, and false is returned whatever navigation did with it.
    nav->KeyDown(event);
    return false;
}

void FORM1b::Form_Click()
{
    nav->WindowClick();
}

void FORM1b::Form_MouseMove()
{
    nav->WindowMouseMove();
}

bool FORM1b::txtO_KeyDown(QKeyEvent *event)
{
    // Modifier lamps are cleared on every press and lit again from the keys held now, only in the
    // normal view.
    keyboard->HideModifierLamps();
    if (lblInterruttore->Caption() == NormalFlag)
        keyboard->ShowModifierLamps(ModifierLamps::HeldState(event));
    // Escape closes the window and is consumed, so txtO never receives it.
    if (event->key() == Qt::Key_Escape) {
        cmdEsci_Click();
        return true;
    }
    return false;
}

void FORM1b::txtO_KeyPress(int &ascii)
{
    // "&" is shown at once, before it reaches the box.
    if (ascii == '&')
        txtM->setText(QStringLiteral("&"));
}

void FORM1b::txtO_Change()
{
    // Only the last character is shown: "ciao" puts "o" in txtM, and a Backspace that empties txtO
    // also empties txtM.
    txtM->setText(txtO->Text().right(1));
}

bool FORM1b::txtO_KeyUp(QKeyEvent *event)
{
    // A held key repeats its press only, as the keyboard's own repeat does.
    if (event->isAutoRepeat())
        return false;
    // Codes 31 and below (Backspace 8, Tab 9, Enter 13, Caps Lock 20) are never spoken; with the
    // beep option on they beep instead. A printable key with pronunciation checked is spoken, and
    // with pronunciation unchecked it beeps if the beep option is on.
    const int code = vb::KeyCode(event);
    if (SpeechOn(forms()) && code > 31 && mnuAudioPronCar->isChecked())
        SaySentence(forms(), lblSpeech->Caption() + QStringLiteral("."));
    else if (mnuAudioSegAcu->isChecked())
        forms().Beep();
    // All four lamps go dark on each release, so at most one is lit, and outside the normal view
    // none stays lit.
    for (int k : {KeyLampMap::Backspace, KeyLampMap::Tab, KeyLampMap::Enter, KeyLampMap::CapsLock})
        keyboard->HideLamp(k);
    if (lblInterruttore->Caption() != NormalFlag)
        return false;
    switch (code) {
    case 8:
        keyboard->ShowLamp(KeyLampMap::Backspace);
        break;
    case 9:
        keyboard->ShowLamp(KeyLampMap::Tab);
        break;
    case 13:
        keyboard->ShowLamp(KeyLampMap::Enter);
        break;
    case 20:
        keyboard->ShowLamp(KeyLampMap::CapsLock);
        break;
    default:
        break;
    }
    return false;
}

void FORM1b::txtM_Change()
{
    // The panel is given the view flag and keyboard layout to find the key, and lblSpeech to fill
    // with the spoken name.
    keyboard->ShowTypedCharacter(txtM->Text(), lblInterruttore->Caption(), KeyboardLayout(forms()),
                                 *lblSpeech);
}

// ---- Views and colours ----

void FORM1b::mnuVisualizzaNormale_Click()
{
    // The shared view code receives the flag label, both view items, txtM and the keyboard
    // together, so the flag, the check marks and the layout are set in one call.
    drill::ApplyView(*this, freewriting::NormalView(), *lblInterruttore, *mnuVisualizzaNormale,
                     *mnuVisualizzaZoom, *txtM, *keyboard);
}

void FORM1b::mnuVisualizzaZoom_Click()
{
    drill::ApplyView(*this, freewriting::ZoomView(), *lblInterruttore, *mnuVisualizzaNormale,
                     *mnuVisualizzaZoom, *txtM, *keyboard);
}

void FORM1b::mnuVisualizzaRecord_Click()
{
    // Opens the hit-parade; Form_Load disables this item when no pupil is current.
    exercise::OpenHitParade(forms());
}

void FORM1b::ApplyColourScheme(const drill::ColourScheme &scheme)
{
    const QString chosen = freewriting::ItemName(scheme);
    // Only the item whose name matches the scheme stays checked.
    for (QAction *a : colourItems_)
        a->setChecked(a->objectName() == chosen);
    const freewriting::Colours c = freewriting::ColoursOf(scheme);
    // Stored too, so BackColor() reports the scheme's window colour.
    backColor_ = c.window;
    setBackColor(c.window);
    txtM->setBackColor(c.bigBox);
    txtM->setForeColor(c.bigText);
    txtO->setBackColor(c.typingBox);
    txtO->setForeColor(c.typingText);
    keyboard->setBackdropColours(c.keyboardFill, c.keyboardBorder);
}

// ---- Audio options ----

void FORM1b::mnuAudioPronCar_Click()
{
    // The switch receives both audio items and returns the pronunciation's new state, which
    // chooses the sentence; it is spoken only when speech is on.
    const bool on = audio::SwitchPronunciation(*mnuAudioPronCar, *mnuAudioSegAcu);
    if (SpeechOn(forms()))
        SaySentence(forms(), on ? QStringLiteral("Pronuncia i caràtteri digitati.")
                                : QStringLiteral("Non pronuncia i caràtteri digitati."));
}

void FORM1b::mnuAudioSegAcu_Click()
{
    const bool on = audio::SwitchCharacterBeep(*mnuAudioSegAcu, *mnuAudioPronCar);
    if (SpeechOn(forms()))
        SaySentence(forms(), audio::CharacterBeepSentence(on));
}

void FORM1b::mnuAudioScritto_Click()
{
    const QString text = txtO->Text();
    // Nothing is said when speech is off or txtO is empty.
    if (SpeechOn(forms()) && !text.isEmpty())
        SaySentence(forms(), QStringLiteral("Hai scritto:") + text + QStringLiteral("."));
}

// ---- Commands ----

void FORM1b::cmdLezioni_Click()
{
    forms().setMousePointer(11);
    // The lessons window is shown before this window unloads itself, so the Unload call is the
    // last thing this handler does.
    forms().get<LEZIONI>().Show();
    forms().Unload(this);
}

void FORM1b::cmdGuidaTasti_Click()
{
    exercise::OpenKeyFinger(forms());
}

void FORM1b::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void FORM1b::cmdEsci_Click()
{
    // The Esci button and File, Esci (F4) both close through exercise::CloseWindow.
    exercise::CloseWindow(*this);
}

void FORM1b::mnuFileEsci_Click()
{
    exercise::CloseWindow(*this);
}

void FORM1b::mnuGuidaAiuto_Click()
{
    // The Aiuto menu item shows the same topic as the Aiuto button.
    cmdGuida_Click();
}

void FORM1b::mnuGuidaGuida_Click()
{
    exercise::OpenManual(forms());
}

void FORM1b::mnuGuidaTasti_Click()
{
    // The Tasto = Dito menu item does the same as cmdGuidaTasti.
    exercise::OpenKeyFinger(forms());
}
