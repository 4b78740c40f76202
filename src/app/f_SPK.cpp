/*
 * Builds the speech settings window with its controls and their keyboard navigation, applies the
 * three stored switches in Form_Load, and from then on keeps each switch only in a control. Speech
 * is on while Command1 is disabled; the navigation mode is the colour of cmdFinestra, and spoken
 * control names the colour of cmdEtichette; Switches reads these same controls. A caption of "1"
 * on the hidden lblSpegni marks that this window started the engine, so ShutDownItsEngine stops
 * only an engine it started. StoreSettings writes the controls back, once during the exit and
 * otherwise at the unload.
 */
#include "f_SPK.h"

#include "app/Switches.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "help/HelpTopics.h"
#include "help/ShowHelpTopic.h"
#include "pupils/PlaySoundFile.h"
#include "speech/Speech.h"

#include <QFile>
#include <QIcon>
#include <QKeyEvent>

namespace {

// Every key of this window is stored under this section. The two colour switches are stored as
// these words, which Form_Load and StoreSettings map to vbGreen and vbGrey.
const QString Section = QStringLiteral("f_SPK");
const QString Green = QStringLiteral("verde");
const QString Grey = QStringLiteral("grigio");

// The shown lines go into lblOpzioni. The spoken sentences are said by cmdFinestra_Click and are
// also given to navigation as that button's spoken name.
const QString KeyboardOnlyLine = QStringLiteral("Navigazione solo con tastiera");
const QString MixedLine = QStringLiteral("Navigazione Mista, mouse/tastiera");
const QString KeyboardOnlySpoken =
    QStringLiteral("Pulsante interruttore: navigazione solo con tastiera.");
const QString MixedSpoken =
    QStringLiteral("Pulsante interruttore: navigazione Mista, maus e tastiera.");
const QString NamesLine = QStringLiteral("Pronuncia le etichette");
const QString NoNamesLine = QStringLiteral("Non pronuncia le etichette");

// Focus frames let the mouse through to the window, as drawn shapes do.
Shape *MakeFrame(QWidget *control, const QString &name, int left, int top, int width, int height)
{
    Shape *frame = MakeFocusFrame(control, name);
    frame->place(left, top, width, height);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

// Every slider runs from 0 to 10: the arrow keys move it by 1 and the page keys by 5. It takes the
// focus by Tab as well as by click, and a tick marks each value.
QSlider *MakeSlider(QWidget *parent, const QString &name, int value, const QString &tip)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(0, 10);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setValue(value);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setFocusPolicy(Qt::StrongFocus);
    s->setToolTip(tip);
    return s;
}

// Only the top varies. Every value label sits at left 7980, just right of its slider, which ends
// at 5040 + 2850 = 7890. Each is a 960 square ending at 8940 with its row shape (rows at 945, 1995
// and 3045).
Label *MakeValueLabel(QWidget *parent, const QString &name, int top, const QString &tip)
{
    auto *l = new Label(parent, name);
    l->place(7980, top, 960, 960);
    l->setForeColor(vb::vbYellow);
    l->setFontVb(QStringLiteral("Arial Black"), 32.25);
    l->setCentred();
    l->setTransparent();
    l->setToolTip(tip);
    return l;
}

// Right-aligned, so each caption ends at left + width, just before the row shapes at 4935: Volume
// ends at 3570 + 1350 = 4920, and Toni at 3990 + 930 = 4920.
Label *MakeRowLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                    int width)
{
    auto *l = new Label(parent, name, caption);
    l->place(left, top, width, 525);
    l->setForeColor(vb::vbWhite);
    l->setFontVb(QStringLiteral("Arial"), 18, true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTransparent();
    return l;
}

} // namespace

// The controls are built before navigation, because navigation refers to them and to their focus
// frames.
f_SPK::f_SPK(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9480, 6690, QStringLiteral("GESTIONE SINTESI VOCALE"), true, true, true, false,
                     0x00FF0000})
{
    buildControls();
    buildNavigation();
}

void f_SPK::buildControls()
{
    Shape1 = MakeShape(this, QStringLiteral("Shape1"), 210, 210, 9045, 6315);
    Shape1->kind = Shape::Kind::RoundedRectangle;
    Shape1->fillColor = 0x00000080;
    Shape1->borderColor = vb::vbYellow;
    Shape1->borderWidth = 3;

    lblPersonalizza = new Label(this, QStringLiteral("lblPersonalizza"),
                                QStringLiteral("Personalizza e prova la sintesi vocale!"));
    lblPersonalizza->place(630, 315, 8205, 540);
    lblPersonalizza->setForeColor(vb::vbYellow);
    lblPersonalizza->setFontVb(QStringLiteral("Arial Black"), 18);
    lblPersonalizza->setCentred();
    lblPersonalizza->setTransparent();

    shpOnOff = MakeShape(this, QStringLiteral("shpOnOff"), 525, 945, 2850, 2220);
    shpOnOff->fillColor = vb::vbBlack;
    shpOnOff->borderColor = vb::vbYellow;
    shpOnOff->borderWidth = 3;

    // On and Off share one rectangle inside shpOnOff, and only one is visible at a time. Off is
    // the one shown until speech is found on.
    lblOn = new Label(this, QStringLiteral("lblOn"), QStringLiteral("On"));
    lblOff = new Label(this, QStringLiteral("lblOff"), QStringLiteral("Off"));
    for (Label *l : {lblOn, lblOff}) {
        l->place(630, 1050, 2640, 2010);
        l->setForeColor(vb::vbYellow);
        l->setFontVb(QStringLiteral("Arial"), 80.25, true);
        l->setCentred();
    }
    lblOn->setBackColor(0x00C00000);
    lblOn->setToolTip(QStringLiteral("SINTESI ABILITATA"));
    lblOn->hide();
    lblOff->setBackColor(0x000000C0);
    lblOff->setToolTip(QStringLiteral("SINTESI DISABILITATA"));

    // Row backgrounds 1050 apart and 960 high each. Every slider sits 105 inside its row, at tops
    // 1050, 2100 and 3150.
    Shape4 = MakeShape(this, QStringLiteral("Shape4"), 4935, 945, 4005, 960);
    Shape5 = MakeShape(this, QStringLiteral("Shape5"), 4935, 1995, 4005, 960);
    Shape6 = MakeShape(this, QStringLiteral("Shape6"), 4935, 3045, 4005, 960);
    for (Shape *s : {Shape4, Shape5, Shape6}) {
        s->fillColor = vb::vbBlack;
        s->borderColor = vb::vbGreen;
        s->borderWidth = 2;
    }

    // The starting values 8, 5 and 6 are not read by Form_Load, and StoreSettings does not write
    // them.
    Slider1 = MakeSlider(this, QStringLiteral("Slider1"), 8, QStringLiteral("SLIDER VOLUME"));
    Slider1->setGeometry(vb::TwipsRect(5040, 1050, 2850, 720));
    Slider2 = MakeSlider(this, QStringLiteral("Slider2"), 5, QStringLiteral("SLIDER TONI"));
    Slider2->setGeometry(vb::TwipsRect(5040, 2100, 2850, 750));
    Slider3 = MakeSlider(this, QStringLiteral("Slider3"), 6, QStringLiteral("SLIDER VELOCITA'"));
    Slider3->setGeometry(vb::TwipsRect(5040, 3150, 2850, 750));

    lblVolu = MakeValueLabel(this, QStringLiteral("lblVolu"), 945,
                             QStringLiteral("REGOLAZIONE DEL VOLUME"));
    lblTono = MakeValueLabel(this, QStringLiteral("lblTono"), 1995,
                             QStringLiteral("REGOLAZIONE DEI TONI"));
    lblVelo = MakeValueLabel(this, QStringLiteral("lblVelo"), 3045,
                             QStringLiteral("REGOLAZIONE DELLA VELOCITA'"));
    // Each value label follows its slider, also while the thumb is dragged.
    connect(Slider1, &QSlider::valueChanged, this,
            [this](int v) { lblVolu->setCaption(QString::number(v)); });
    connect(Slider2, &QSlider::valueChanged, this,
            [this](int v) { lblTono->setCaption(QString::number(v)); });
    connect(Slider3, &QSlider::valueChanged, this,
            [this](int v) { lblVelo->setCaption(QString::number(v)); });

    Label2 =
        MakeRowLabel(this, QStringLiteral("Label2"), QStringLiteral("Volume"), 3570, 1260, 1350);
    Label3 = MakeRowLabel(this, QStringLiteral("Label3"), QStringLiteral("Toni"), 3990, 2310, 930);
    Label4 =
        MakeRowLabel(this, QStringLiteral("Label4"), QStringLiteral("Velocità"), 3465, 3360, 1425);

    // The test button starts disabled and grey. It is enabled, and turned green, only when speech
    // is turned on.
    Command3 = new CommandButton(this, QStringLiteral("Command3"), QStringLiteral("Prova..."));
    Command3->place(630, 3360, 2625, 660);
    Command3->setFontVb(QStringLiteral("Arial Black"), 20.25);
    Command3->setBackColor(vb::vbGrey);
    Command3->setEnabled(false);
    Command3->setToolTipText(QStringLiteral("PRONUNCIA IL TESTO DI PROVA"));

    // Command1 enabled means speech is off; Form_Load, the click handlers and SpeechOn all go by
    // it. Command2 starts disabled because speech starts off.
    Command1 =
        MakePictureButton(this, QStringLiteral("Command1"), QStringLiteral(":/app/spk_abilita.svg"),
                          630, 4410, 1170, 855, QStringLiteral("ABILITA SINTESI"));
    Command2 = MakePictureButton(this, QStringLiteral("Command2"),
                                 QStringLiteral(":/app/spk_disabilita.svg"), 2100, 4410, 1170, 855,
                                 QStringLiteral("DISABILITA SINTESI"));
    Command2->setEnabled(false);
    Command1->setBackColor(vb::vbGreen);
    Command2->setBackColor(vb::vbGreen);

    // Grey with caption M is mixed navigation and green with T is keyboard only. Grey is both the
    // start and the stored default.
    cmdFinestra = new CommandButton(this, QStringLiteral("cmdFinestra"), QStringLiteral("M"));
    cmdFinestra->place(3885, 4410, 855, 855);
    cmdFinestra->setFontVb(QStringLiteral("Arial Black"), 30);
    cmdFinestra->setBackColor(vb::vbGrey);

    // Green, the start and the stored default, means control names are spoken.
    cmdEtichette = new CommandButton(this, QStringLiteral("cmdEtichette"));
    cmdEtichette->place(5040, 4410, 855, 855);
    cmdEtichette->setIcon(QIcon(QStringLiteral(":/app/spk_etichette.svg")));
    cmdEtichette->setIconSize(QSize(32, 32));
    cmdEtichette->setBackColor(vb::vbGreen);

    cmdGuida = new CommandButton(this, QStringLiteral("cmdGuida"));
    cmdGuida->place(6510, 4410, 855, 855);
    cmdGuida->setIcon(QIcon(QStringLiteral(":/app/spk_guida.svg")));
    cmdGuida->setIconSize(QSize(46, 46));
    cmdGuida->setToolTipText(QStringLiteral("AIUTO! - H / F1"));

    Command4 =
        MakePictureButton(this, QStringLiteral("Command4"), QStringLiteral(":/app/spk_esci.svg"),
                          7980, 4410, 840, 870, QStringLiteral("MARELO - E / F4 / ESC"));
    Command4->setBackColor(vb::vbGreen);

    lblOpzioni = MakeDescriptionLine(this, QStringLiteral("lblOpzioni"), 735, 5565, 7995, 645,
                                     QStringLiteral("DESCRIZIONE DEI COMANDI - Ctrl"));
    Shape3 = MakeOutline(this, QStringLiteral("Shape3"), 735, 5565, 7995, 645, vb::vbCyan, 3);

    // Each frame surrounds its control with a margin, mostly 105 on each side: Command1 at
    // 630,4410 sized 1170×855 gets a frame at 525,4305 sized 1380×1065. The slider frames are 3060
    // wide, so they cover only the slider and not its value label.
    shpContorno1 = MakeFrame(Command3, QStringLiteral("shpContorno1"), 525, 3255, 2850, 855);
    shpContorno2 = MakeFrame(Command1, QStringLiteral("shpContorno2"), 525, 4305, 1380, 1065);
    shpContorno3 = MakeFrame(Command2, QStringLiteral("shpContorno3"), 1995, 4305, 1380, 1065);
    shpContorno4 = MakeFrame(Command4, QStringLiteral("shpContorno4"), 7875, 4305, 1065, 1065);
    shpContorno5 = MakeFrame(Slider1, QStringLiteral("shpContorno5"), 4935, 945, 3060, 960);
    shpContorno6 = MakeFrame(Slider2, QStringLiteral("shpContorno6"), 4935, 1995, 3060, 960);
    shpContorno7 = MakeFrame(Slider3, QStringLiteral("shpContorno7"), 4935, 3045, 3060, 960);
    shpContorno8 = MakeFrame(cmdGuida, QStringLiteral("shpContorno8"), 6405, 4305, 1065, 1065);
    shpContorno9 = MakeFrame(cmdFinestra, QStringLiteral("shpContorno9"), 3780, 4305, 1065, 1065);
    shpContorno10 =
        MakeFrame(cmdEtichette, QStringLiteral("shpContorno10"), 4935, 4305, 1065, 1065);

    // Hidden carriers: lblSpegni holds the "1" that marks an engine started here, and Label1 is
    // handed to SetLinkLabel before each engine start.
    lblSpegni = new Label(this, QStringLiteral("lblSpegni"));
    lblSpegni->place(630, 0, 435, 330);
    lblSpegni->hide();
    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->place(0, 0, 540, 225);
    Label1->hide();

    QWidget *order[] = {Command1, Command2,    Slider1,      Slider2,  Slider3,
                        Command3, cmdFinestra, cmdEtichette, cmdGuida, Command4};
    // Links each control to the next, so Tab runs from the enable button through the sliders and
    // the test button to the exit button.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The buttons call these handlers through their Click function fields. The key handler also
    // calls cmdGuida_Click directly.
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };
    cmdFinestra->Click = [this] { cmdFinestra_Click(); };
    cmdEtichette->Click = [this] { cmdEtichette_Click(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
}

void f_SPK::buildNavigation()
{
    // Navigation is given lblOpzioni as its description line. Each item pairs a control with its
    // focus frame, a description, a spoken name and whether the line is cleared when the focus
    // leaves.
    nav_ = new Navigation(*this, lblOpzioni);
    const TextFn button = nav_->fromLine(QStringLiteral("Pulsante "));
    const TextFn slider = nav_->fromLine(QStringLiteral("Slàiderr:"));
    auto add = [this](QWidget *control, Shape *frame, const QString &description, TextFn spoken,
                      bool clearsLine) {
        NavItem item;
        item.control = control;
        item.frame = frame;
        item.description = description;
        item.spokenName = std::move(spoken);
        item.clearLineOnLeave = clearsLine;
        // The item is handed back so the two switches can be given a describe function after they
        // are added.
        return &nav_->add(item);
    };
    add(Command1, shpContorno2, QStringLiteral("Attiva la sintesi vocale"), button, true);
    add(Command2, shpContorno3, QStringLiteral("Disattiva la sintesi vocale"), button, true);
    add(Slider1, shpContorno5, QStringLiteral("Regola il volume"), slider, true);
    add(Slider2, shpContorno6, QStringLiteral("Regola i toni"), slider, true);
    add(Slider3, shpContorno7, QStringLiteral("Regola la velocità"), slider, true);
    add(Command3, shpContorno1, QStringLiteral("Ascolta il testo di prova"), button, true);
    // The navigation switch has no fixed description. describe gives the line for its current
    // colour, and any other colour keeps the line's current caption. Its spoken name says keyboard
    // only for green and mixed otherwise, and the line is not cleared when the focus leaves.
    NavItem *finestra = add(
        cmdFinestra, shpContorno9, QString(),
        [this] {
            return cmdFinestra->BackColor() == vb::vbGreen ? KeyboardOnlySpoken : MixedSpoken;
        },
        false);
    finestra->describe = [this] {
        if (cmdFinestra->BackColor() == vb::vbGreen)
            return KeyboardOnlyLine;
        if (cmdFinestra->BackColor() == vb::vbGrey)
            return MixedLine;
        return lblOpzioni->Caption();
    };
    // The names switch works the same way by its own colour: green gives the spoken-names line and
    // grey the other line.
    NavItem *etichette = add(cmdEtichette, shpContorno10, QString(),
                             nav_->fromLine(QStringLiteral("Pulsante interruttore:")), false);
    etichette->describe = [this] {
        if (cmdEtichette->BackColor() == vb::vbGreen)
            return NamesLine;
        if (cmdEtichette->BackColor() == vb::vbGrey)
            return NoNamesLine;
        return lblOpzioni->Caption();
    };
    add(cmdGuida, shpContorno8, QStringLiteral("Aiuto!"), button, false);
    add(Command4, shpContorno4, QStringLiteral("Esci"), button, true);

    auto fixed = &Navigation::fixed;
    nav_->addSpokenLabel(
        Label2, fixed(QStringLiteral("Etichetta: a destra trovi il potenzioometro del volume.")));
    nav_->addSpokenLabel(
        Label3, fixed(QStringLiteral("Etichetta: a destra trovi il potenzioometro dei toni.")));
    nav_->addSpokenLabel(
        Label4,
        fixed(QStringLiteral("Etichetta: a destra trovi il potenzioometro della velocità.")));
    nav_->addSpokenLabel(lblOn, fixed(QStringLiteral("Etichetta: sintesi abilitata.")));
    nav_->addSpokenLabel(lblOpzioni,
                         fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav_->addSpokenLabel(
        lblPersonalizza,
        fixed(QStringLiteral("Etichetta: personalizza e prova la sintesi vocale.")));
    // The caption is read each time the label is spoken, so the current number is said: volume at
    // 8 gives "Etichetta dello slaaider volume:8.".
    auto value = [](Label *label, const QString &prefix) -> TextFn {
        return [label, prefix] { return prefix + label->Caption() + QStringLiteral("."); };
    };
    nav_->addSpokenLabel(lblVolu,
                         value(lblVolu, QStringLiteral("Etichetta dello slaaider volume:")), true);
    nav_->addSpokenLabel(lblTono, value(lblTono, QStringLiteral("Etichetta dello slaaider tono:")),
                         true);
    nav_->addSpokenLabel(
        lblVelo, value(lblVelo, QStringLiteral("Etichetta dello slaaider velocità:")), true);

    nav_->setWindowClickSentence(QStringLiteral("Marelo; finestra sintesi vocale."));
    nav_->setCtrlRepeat(nav_->fromLine(QStringLiteral("Comando attivo:")));
    NavActivation activation;
    activation.yieldFirst = true;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.resetPointer = false;
    activation.announcement =
        nav_->fromLine(QStringLiteral("Marelo; finestra sintesi vocale; comando attivo:"));
    nav_->setActivation(activation);
}

// Speech on: Command2 and the test button usable, "On" shown; speech off the other way round.
void f_SPK::showSpeechOn(bool on)
{
    lblOn->setVisible(on);
    lblOff->setVisible(!on);
    Command3->setEnabled(on);
    Command3->setBackColor(on ? vb::vbGreen : vb::vbGrey);
}

void f_SPK::Form_Load()
{
    // The defaults for missing keys are speech OFF, navigation grey and names green. A value other
    // than OFF or ON, or another colour word, leaves the controls as built, which is the same
    // state as the defaults.
    const QString speech = GetSetting(Section, QStringLiteral("Command1"), QStringLiteral("OFF"));
    const QString navigation = GetSetting(Section, QStringLiteral("cmdFinestra"), Grey);
    const QString names = GetSetting(Section, QStringLiteral("cmdEtichette"), Green);

    if (speech == QLatin1String("OFF")) {
        lblOn->hide();
        lblOff->show();
        Command1->setEnabled(true);
        Command2->setEnabled(false);
    } else if (speech == QLatin1String("ON")) {
        // As in Command1_Click, the link label is set before the engine is started.
        SetLinkLabel(forms(), Label1);
        // A failed start has shown its message and leaves speech off; the two navigation
        // switches below are applied all the same, so that they are stored back unchanged.
        if (StartEngine(forms())) {
            SendVoiceParameters(forms());
            lblOn->show();
            lblOff->hide();
            Command2->setEnabled(true);
            Command1->setEnabled(false);
            // The mark is set only after a successful start, so ShutDownItsEngine never stops an
            // engine this window did not start.
            lblSpegni->setCaption(QStringLiteral("1"));
        }
    }

    if (navigation == Green) {
        cmdFinestra->setBackColor(vb::vbGreen);
        cmdFinestra->setCaption(QStringLiteral("T"));
    } else if (navigation == Grey) {
        cmdFinestra->setBackColor(vb::vbGrey);
        cmdFinestra->setCaption(QStringLiteral("M"));
    }

    if (names == Green)
        cmdEtichette->setBackColor(vb::vbGreen);
    else if (names == Grey)
        cmdEtichette->setBackColor(vb::vbGrey);
}

void f_SPK::Form_Unload()
{
    // During the exit StoreSettings has already run inside the one deferred write, so the unload
    // does not store again after that write. Outside an exit it stores now.
    if (!storedForTheExit_)
        StoreSettings();
    ShutDownItsEngine();
}

void f_SPK::StoreSettings()
{
    // Recorded here so that a store made outside the exit does not keep Form_Unload from storing.
    storedForTheExit_ = forms().exiting();
    // The speech switch is read off Command1: enabled gives OFF and disabled gives ON.
    SaveSetting(Section, QStringLiteral("Command1"),
                Command1->isEnabled() ? QStringLiteral("OFF") : QStringLiteral("ON"));
    // A colour that is neither green nor grey gives an empty word. That key is then not written,
    // and its stored value stays.
    auto colour = [](quint32 c) {
        return c == vb::vbGreen ? Green : c == vb::vbGrey ? Grey : QString();
    };
    if (const QString c = colour(cmdFinestra->BackColor()); !c.isEmpty())
        SaveSetting(Section, QStringLiteral("cmdFinestra"), c);
    if (const QString c = colour(cmdEtichette->BackColor()); !c.isEmpty())
        SaveSetting(Section, QStringLiteral("cmdEtichette"), c);
}

void f_SPK::ShutDownItsEngine()
{
    // Turning speech off with Command2 leaves this mark in place, so an engine started here is
    // still shut down at the unload.
    if (lblSpegni->Caption() == QLatin1String("1"))
        ShutDownEngine(forms());
}

void f_SPK::Form_Activate()
{
    // Command1 holds the state, so the On/Off labels and the test button are redrawn from it on
    // every activation.
    nav_->Activate();
    showSpeechOn(!Command1->isEnabled());
    // The sliders got their values before valueChanged was connected, so the value labels are
    // filled here.
    lblVolu->setCaption(QString::number(Slider1->value()));
    lblTono->setCaption(QString::number(Slider2->value()));
    lblVelo->setCaption(QString::number(Slider3->value()));
    forms().setMousePointer(99);
}

void f_SPK::Form_Click()
{
    nav_->WindowClick();
}

bool f_SPK::Form_KeyDown(QKeyEvent *event)
{
    // Escape, F4 and E hide the window as the exit button does, F1 and H open the help, and every
    // other key goes to navigation. No modifier is checked.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_E:
        setVisible(false);
        break;
    case Qt::Key_F1:
    case Qt::Key_H:
        cmdGuida_Click();
        break;
    default:
        nav_->KeyDown(event);
        break;
    }
    // The key goes on to the focused control.
    return false;
}

void f_SPK::Command1_Click()
{
    forms().setMousePointer(11);
    SetLinkLabel(forms(), Label1);
    // When QRX.INI is missing from the Windows directory, the engine's ini file is written first
    // and pending events run before the start.
    if (!QFile::exists(WindowsDirectory() + QStringLiteral("QRX.INI"))) {
        WriteEngineIni();
        forms().DoEvents();
    }
    // A failed start leaves every control as it was, so speech stays off.
    if (!StartEngine(forms())) {
        forms().setMousePointer(99);
        return;
    }
    PlaySoundFile(forms(), QStringLiteral("\\Avvio.WAV"));
    SendVoiceParameters(forms());
    lblOn->show();
    lblOff->hide();
    lblSpegni->setCaption(QStringLiteral("1"));
    Command3->setEnabled(true);
    Command3->setBackColor(vb::vbGreen);
    forms().setMousePointer(99);
    Command2->setEnabled(true);
    // Command1 is disabled last; from here on SpeechOn reports speech on.
    Command1->setEnabled(false);
}

void f_SPK::Command2_Click()
{
    // Turns speech off: the test button is disabled and grey, speech is stopped and Command1 is
    // enabled again. lblSpegni keeps its mark for the unload.
    forms().setMousePointer(11);
    lblOn->hide();
    lblOff->show();
    Command3->setEnabled(false);
    Command3->setBackColor(vb::vbGrey);
    StopSpeech(forms());
    Command1->setEnabled(true);
    forms().setMousePointer(99);
    Command2->setEnabled(false);
}

void f_SPK::Command3_Click()
{
    forms().setMousePointer(11);
    // This handler is reached only while speech is on, since the button is enabled only then.
    Speak(forms(),
          QStringLiteral("Stai provando la regolazione del volume, dei toni e della velocità di "
                         "pronuncia."));
    forms().setMousePointer(99);
}

void f_SPK::Command4_Click()
{
    forms().setMousePointer(11);
    // The window is hidden, not unloaded; its settings are stored at the unload, not here.
    setVisible(false);
}

void f_SPK::cmdFinestra_Click()
{
    forms().setMousePointer(11);
    // Green becomes grey and grey becomes green, with the caption and the line to match: grey M
    // becomes green T and KeyboardOnlyLine is shown. Any other colour is left as it is.
    if (cmdFinestra->BackColor() == vb::vbGreen) {
        cmdFinestra->setBackColor(vb::vbGrey);
        cmdFinestra->setCaption(QStringLiteral("M"));
        lblOpzioni->setCaption(MixedLine);
    } else if (cmdFinestra->BackColor() == vb::vbGrey) {
        cmdFinestra->setBackColor(vb::vbGreen);
        cmdFinestra->setCaption(QStringLiteral("T"));
        lblOpzioni->setCaption(KeyboardOnlyLine);
    }
    // The sentence is chosen by the caption after the toggle, so the new mode is said.
    if (cmdFinestra->Caption() == QLatin1String("M"))
        SaySentence(forms(), MixedSpoken);
    else if (cmdFinestra->Caption() == QLatin1String("T"))
        SaySentence(forms(), KeyboardOnlySpoken);
    forms().setMousePointer(99);
}

void f_SPK::cmdEtichette_Click()
{
    forms().setMousePointer(11);
    // The same toggle by colour. The sentence said is the line as it now stands with a full stop
    // added, even when the colour was neither and the line did not change.
    if (cmdEtichette->BackColor() == vb::vbGreen) {
        cmdEtichette->setBackColor(vb::vbGrey);
        lblOpzioni->setCaption(NoNamesLine);
    } else if (cmdEtichette->BackColor() == vb::vbGrey) {
        cmdEtichette->setBackColor(vb::vbGreen);
        lblOpzioni->setCaption(NamesLine);
    }
    SaySentence(forms(), lblOpzioni->Caption() + QStringLiteral("."));
    forms().setMousePointer(99);
}

void f_SPK::cmdGuida_Click()
{
    // The same help that F1 and H open from the key handler.
    ShowHelpTopic(forms(), SpeechSettingsHelpTopic());
}
