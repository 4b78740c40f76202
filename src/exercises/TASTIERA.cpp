/*
 * Builds and drives the key-finger window. Focus stays on a small typing box, and each change
 * copies its last character into the big box. That change looks the character up in the finger
 * table, marks fingers on the hand pictures and lights keyboard lamps. A key press clears the
 * previous display and lights modifier lamps; a key release may light a control key's lamp. Texts
 * written into the hidden speech label are spoken only while speech is on and the window's switch
 * reads "Speech".
 */
#include "TASTIERA.h"

#include "ExerciseResources.h"
#include "KeyFingerControlKeys.h"
#include "TypingBoxKeeper.h"
#include "app/Switches.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "keyboard/KeyLampMap.h"
#include "keyboard/KeyboardPanel.h"
#include "keyboard/ModifierLamps.h"
#include "speech/Speech.h"

#include <QKeyEvent>

namespace {

const QString Arial = QStringLiteral("Arial");
// The lblSpeechCar caption that lets key texts be spoken; cmdSpeechCar_Click writes or clears it.
const QString KeysSpoken = QStringLiteral("Speech");
// The two captions cmdSpeechCar alternates between; with any other caption a click does nothing.
const QString AudioVideo = QStringLiteral("Audio/video");
const QString VideoOnly = QStringLiteral("Solo video");
constexpr quint32 DarkGreen = 0x00008000;

// Where one finger marker is placed, in the coordinates MakePanel takes.
struct MarkerPlace {
    Finger finger;
    int left, top;
};

// On the fingertips of the two hand pictures.
constexpr std::array<MarkerPlace, 10> kMarkerPlaces{{
    {Finger::Thumb1S, 3675, 1260},
    {Finger::Index2S, 3150, 420},
    {Finger::Middle3S, 2520, 315},
    {Finger::Ring4S, 1890, 420},
    {Finger::Little5S, 1365, 630},
    {Finger::Thumb1D, 6615, 1260},
    {Finger::Index2D, 7140, 420},
    {Finger::Middle3D, 7770, 315},
    {Finger::Ring4D, 8400, 420},
    {Finger::Little5D, 8925, 630},
}};

// Treats Finger values 0 to 4 as the left hand; it chooses between red and blue for that finger's
// marker.
bool LeftHand(Finger f)
{
    return int(f) < 5;
}

} // namespace

TASTIERA::TASTIERA(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6825, QStringLiteral("TASTO = DITO"), true, true, false, false,
                     vb::vbBlack})
{
    // Resources are set up before any picture is loaded from the :/exercises paths. Navigation is
    // declared only once the controls it refers to exist.
    InitExerciseResources();
    buildControls();
    declareNavigation();
    txtO->setFocus();
}

// Built back to front: the keyboard and the hands first, the boxes and buttons above them.
void TASTIERA::buildControls()
{
    keyboard = new KeyboardPanel(*this, KeyboardPanel::Host::KeyFinger);

    Image1 = MakePicture(this, QStringLiteral("Image1"),
                         QStringLiteral(":/exercises/mano_sinistra.svg"), 1260, 105, 2955, 2640);
    Image1->setToolTip(QStringLiteral("IL DITO GIUSTO..."));
    Image2 = MakePicture(this, QStringLiteral("Image2"),
                         QStringLiteral(":/exercises/mano_destra.svg"), 6510, 105, 2955, 2640);
    Image2->setToolTip(QStringLiteral("IL DITO GIUSTO..."));
    // Each marker is stored at its Finger's index, which is how marker() finds it. All start
    // hidden until a character is looked up.
    for (const MarkerPlace &p : kMarkerPlaces) {
        Shape *s = MakePanel(this, FingerTable::MarkerName(p.finger), p.left, p.top, 435, 435,
                             vb::vbYellow, LeftHand(p.finger) ? vb::vbRed : vb::vbBlue, 5);
        s->hide();
        markers_[size_t(p.finger)] = s;
    }

    // Hidden, yet its Change handler is how the window speaks. Every text to say is written into
    // its caption.
    lblSpeech = new Label(this, QStringLiteral("lblSpeech"));
    lblSpeech->place(1155, 0, 8205, 435);
    lblSpeech->hide();
    lblSpeech->Change = [this] { lblSpeech_Change(); };
    // Starts as KeysSpoken, so key texts are spoken from the start when speech is on.
    lblSpeechCar = new Label(this, QStringLiteral("lblSpeechCar"), KeysSpoken);
    lblSpeechCar->place(4305, 420, 645, 330);
    lblSpeechCar->hide();

    txtM = new TextBox(this, QStringLiteral("txtM"));
    txtM->place(4305, 105, 2115, 2115);
    txtM->setFrame(false);
    txtM->setAlignment(Qt::AlignCenter);
    // One character at most, and locked: only code writes it, and each write runs txtM_Change.
    txtM->setMaxLength(1);
    txtM->setLocked(true);
    txtM->setContextMenuPolicy(Qt::NoContextMenu);
    txtM->setBackColor(DarkGreen);
    txtM->setForeColor(vb::vbYellow);
    txtM->setFontVb(Arial, 90, true);
    txtM->setToolTip(QStringLiteral("CARATTERE DIGITATO"));
    txtM->Change = [this] { txtM_Change(); };

    // The typing box lies under the help button, which covers it wholly.
    txtO = new TextBox(this, QStringLiteral("txtO"));
    txtO->place(315, 315, 645, 360);
    txtO->setFontVb(Arial, 14.25, true);
    txtO->setContextMenuPolicy(Qt::NoContextMenu);
    // Without an input method, each key's character reaches the typing box at once instead of
    // through composition.
    txtO->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtO->setCaretKeptForKeys(true);
    txtO->Change = [this] { txtO_Change(); };
    txtO->KeyDown = [this](QKeyEvent *e) { return txtO_KeyDown(e); };
    txtO->KeyUp = [this](QKeyEvent *e) { return txtO_KeyUp(e); };

    cmdGuida = MakePictureButton(this, QStringLiteral("cmdGuida"),
                                 QStringLiteral(":/exercises/drill_aiuto.svg"), 210, 210, 855, 1065,
                                 QStringLiteral("AIUTO!"));
    cmdEsci = MakePictureButton(this, QStringLiteral("cmdEsci"),
                                QStringLiteral(":/exercises/drill_esci.svg"), 210, 1470, 855, 1065,
                                QStringLiteral("ESCI"));
    // Keys spoken at the opening, and the caption saying so.
    cmdSpeechCar = new CommandButton(this, QStringLiteral("cmdSpeechCar"), AudioVideo);
    cmdSpeechCar->place(4410, 2310, 1905, 435);
    cmdSpeechCar->setBackColor(vb::vbGreen);
    cmdSpeechCar->setFontVb(Arial, 14.25, true);
    cmdSpeechCar->setToolTipText(QStringLiteral("AUDIO-VIDEO / SOLO VIDEO"));
    cmdSpeechCar->hide();
    shpContorno3 = MakeFocusFrame(cmdGuida, QStringLiteral("shpContorno3"));
    shpContorno4 = MakeFocusFrame(cmdEsci, QStringLiteral("shpContorno4"));
    shpContorno5 = MakeFocusFrame(cmdSpeechCar, QStringLiteral("shpContorno5"));

    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
    cmdSpeechCar->Click = [this] { cmdSpeechCar_Click(); };
    // Keys pressed while a button has focus go through BackToTypingBox with the typing box.
    for (CommandButton *b : {cmdGuida, cmdEsci, cmdSpeechCar}) {
        b->KeyDown = [this](QKeyEvent *e) { return BackToTypingBox(e, txtO); };
        // The mouse over a button is the button's: it never reaches the window's focus keeper.
        b->setAttribute(Qt::WA_NoMousePropagation);
    }

    // Tab goes from the typing box through the three buttons to the big box.
    setTabOrder(txtO, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    setTabOrder(cmdEsci, cmdSpeechCar);
    setTabOrder(cmdSpeechCar, txtM);
}

void TASTIERA::declareNavigation()
{
    // The focus descriptions go into lblSpeech, which speaks them while the keys are spoken.
    nav = new Navigation(*this, lblSpeech);
    // Adds an item and returns a pointer to the stored copy, so a caller can set extra flags on it
    // afterwards.
    auto item = [this](QWidget *control, Shape *frame, const QString &description,
                       const QString &spoken) {
        NavItem i;
        i.control = control;
        i.frame = frame;
        i.description = description;
        i.spokenName = Navigation::fixed(spoken);
        return &nav->add(i);
    };
    item(cmdGuida, shpContorno3, QStringLiteral("Apre la finestra di aiuto"),
         QStringLiteral("Pulsante vai alla finestra di aiuto."));
    item(cmdEsci, shpContorno4, QStringLiteral("Esci dalla finestra, tasto uguale dito"),
         QStringLiteral("Pulsante esci."));
    // No description, only a spoken name, and that name is spoken without the item names.
    item(cmdSpeechCar, shpContorno5, QString(),
         QStringLiteral(
             "Pulsante interruttore: Abìlita o disabìlita la pronuncia del tasto premuto."))
        ->speakWithoutNames = true;
    // The big box has no frame; the mouse over it brings the focus back to the typing box.
    item(txtM, nullptr, QStringLiteral("Casella: Caràttere digitato"),
         QStringLiteral("Casella: Caràttere digitato."))
        ->hover = false;

    nav->addSpokenLabel(Image1, Navigation::fixed(QStringLiteral("Immàgine: mano sinistra.")));
    nav->addSpokenLabel(Image2, Navigation::fixed(QStringLiteral("Immàgine: mano destra.")));
    nav->addSpokenLabel(txtM, Navigation::fixed(QStringLiteral("Casella: Caràttere digitato.")));
    nav->setTypingBox(txtO);
    // The hands and the big box are registered as keeper areas, like the window itself.
    for (QWidget *area : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2),
                          static_cast<QWidget *>(txtM)})
        nav->addKeeperArea(area);
    nav->setWindowClickSentence(QStringLiteral("Marelo; finestra tasto uguale dito."));
    nav->setActivation({false, QStringLiteral("\\Conferma.WAV"), true, false, true,
                        Navigation::fixed(QStringLiteral("Marelo; finestra tasto uguale dito."))});
}

QString TASTIERA::HelpTopicTitle()
{
    return QStringLiteral("TASTO = DITO");
}

QString TASTIERA::HelpTopicText()
{
    return JoinHelpParagraphs({
        QStringLiteral("Il nome della finestra e il fatto che ci si può arrivare anche attraverso "
                       "i menù \"?\" (F3) di Marelo, dice già molto sulla sua funzione..."),
        QStringLiteral("Non devi fare altro che digitare il carattere che ti interessa "
                       "verificare!"),
        QStringLiteral("- Sul pannello posto nella metà inferiore del monitor vedrai la posizione "
                       "del tasto;"),
        QStringLiteral("- nell'etichetta superiore centrale leggerai il carattere digitato"),
        QStringLiteral("- sulle due mani stilizzate verificherai il dito preposto alla sua "
                       "digitazione."),
        QStringLiteral("Puoi controllare anche la posizione dei tasti funzione e di altri "
                       "importanti comandi di controllo."),
        QStringLiteral("Se utilizzi la sintesi vocale puoi attivare/disattivare la pronuncia dei "
                       "risultati delle ricerche."),
        QStringLiteral("In caso di difficoltà nella ricerca di @, #, [, e ], consulta il manuale "
                       "(F2), paragrafo \"Finestra Tasto = dito\"."),
    });
}

// ---- Activation, clicks and the mouse ----

void TASTIERA::Form_Activate()
{
    // Checked at every activation, so a change in the speech setting made elsewhere shows here
    // when the window is activated again.
    cmdSpeechCar->setVisible(SpeechOn(forms()));
    nav->Activate();
}

void TASTIERA::Form_Click()
{
    nav->WindowClick();
}

void TASTIERA::Form_MouseMove()
{
    nav->WindowMouseMove();
}

void TASTIERA::lblSpeech_Change()
{
    // With the switch at "Solo video" the caption is empty, so captions still change but nothing
    // is said.
    if (SpeechOn(forms()) && lblSpeechCar->Caption() == KeysSpoken)
        SaySentence(forms(), lblSpeech->Caption() + QStringLiteral("."));
}

// ---- The typing box ----

void TASTIERA::HideKeyLamps()
{
    // Hides all ten markers, left little finger to right little finger.
    for (Finger f :
         {Finger::Little5S, Finger::Ring4S, Finger::Middle3S, Finger::Index2S, Finger::Thumb1S,
          Finger::Thumb1D, Finger::Index2D, Finger::Middle3D, Finger::Ring4D, Finger::Little5D})
        marker(f)->hide();
    keyboard->HideKeyLamps();
}

bool TASTIERA::txtO_KeyDown(QKeyEvent *event)
{
    // Clears the last key's markers and lamps before anything new is lit.
    HideKeyLamps();
    // Emptied at every key, so that the same character typed again is shown again.
    txtM->setText(QString());
    // Keeps only the lowest three bits of the held state; zero means no modifier lamp and no
    // spoken text.
    const int held = ModifierLamps::HeldState(event) & 7;
    keyboard->ShowModifierLamps(held);
    if (held != 0)
        lblSpeech->setCaption(KeyFingerControlKeys::ModifierNames(held));
    return false;
}

void TASTIERA::txtO_Change()
{
    // The box accumulates every character typed, so its last character is the newest. "abc" gives
    // "c", and an empty box gives an empty big box.
    txtM->setText(txtO->Text().right(1));
}

bool TASTIERA::txtO_KeyUp(QKeyEvent *event)
{
    // A held key repeats its press only, as the keyboard's own repeat does.
    if (event->isAutoRepeat())
        return false;
    // Only keys Released recognises light a lamp and set the spoken text; others are left to the
    // character path.
    if (const auto key = KeyFingerControlKeys::Released(vb::KeyCode(event))) {
        keyboard->ShowLamp(key->lamp);
        lblSpeech->setCaption(key->spoken.toString());
    }
    return false;
}

void TASTIERA::ShowFingerEntry(const FingerEntry &entry)
{
    // Empty slots are skipped, so an entry may mark one finger or more.
    for (const std::optional<Finger> &f : entry.markers)
        if (f)
            marker(*f)->show();
    keyboard->ShowLamp(entry.lamps.keyLamp);
    // A caption is written onto the lamp only when the entry carries one, otherwise the lamp keeps
    // its own.
    if (entry.lamps.caption)
        keyboard->setLampCaption(entry.lamps.keyLamp, *entry.lamps.caption);
    if (entry.lamps.modifierLamp != NoLamp)
        keyboard->ShowLamp(entry.lamps.modifierLamp);
    // Writing the caption runs lblSpeech_Change, which speaks it when allowed.
    lblSpeech->setCaption(entry.spoken);
}

void TASTIERA::txtM_Change()
{
    // The fixed table is consulted first. When a layout is set and both tables have an entry, both
    // are shown and the layout entry's spoken text is written last.
    if (const auto entry = FingerTable::FixedEntry(txtM->Text()))
        ShowFingerEntry(*entry);
    const int layout = KeyboardLayout(forms());
    // Layout 0 uses only the fixed table.
    if (layout == 0)
        return;
    // Read again: a key handled while the name above was spoken may have changed the box.
    if (const auto entry = FingerTable::LayoutEntry(txtM->Text(), layout))
        ShowFingerEntry(*entry);
}

// ---- Buttons ----

void TASTIERA::cmdSpeechCar_Click()
{
    const QString caption = cmdSpeechCar->Caption();
    QString said;
    if (caption == AudioVideo) {
        cmdSpeechCar->setCaption(VideoOnly);
        lblSpeechCar->setCaption(QString());
        said = QStringLiteral("Pronuncia disabilitata.");
    } else if (caption == VideoOnly) {
        cmdSpeechCar->setCaption(AudioVideo);
        lblSpeechCar->setCaption(KeysSpoken);
        said = QStringLiteral("Pronuncia abilitata.");
    } else {
        return;
    }
    // Said through SaySentence directly rather than lblSpeech. After switching to silent,
    // lblSpeechCar no longer allows lblSpeech to speak, and the confirmation would be lost.
    if (SpeechOn(forms()))
        SaySentence(forms(), said);
}

void TASTIERA::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void TASTIERA::cmdEsci_Click()
{
    // The pointer is set before unloading this window.
    forms().setMousePointer(11);
    forms().Unload(this);
}
