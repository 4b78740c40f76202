/*
 * Builds the program's main window: a greeting label, four picture buttons each inside a cyan
 * frame, a description line, and a menu bar whose items lead to the same handlers as the buttons
 * and keys. A Navigation object ties each button to its frame and its spoken name, and speaks the
 * window on activation and on Ctrl. Form_Load reads the keyboard layout and the sound-signals
 * switch from the settings, and Form_Unload writes them back. The sound-signals key depends on the
 * current pupil. The checkable menu items get their check marks only from this window's handlers,
 * which ask for confirmation or speak before changing them.
 */
#include "CORVINALE.h"

#include "app/METTIVIA.h"
#include "app/Switches.h"
#include "app/f_SPK.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "exercises/TASTIERA.h"
#include "help/GUIDA.h"
#include "help/HelpTopics.h"
#include "help/INFORMAZIONISU.h"
#include "help/ShowHelpTopic.h"
#include "lessons/LEZIONI.h"
#include "pupils/CurrentPupil.h"
#include "pupils/SFONDO8X6.h"
#include "records/HitParade.h"
#include "speech/Speech.h"

#include <QKeyEvent>
#include <QMenuBar>

namespace {
// This is the settings section under which the keyboard layout and the sound-signals switch are
// both read and saved.
const QString kSection = QStringLiteral("CORVINALE");
// This text is both cmdRecord's description and what withHitParade compares against, so the
// pronunciation swap depends on the two staying equal.
const QString kHitParade = QStringLiteral("Hit-parade!");

// "itpareidd" is how the Italian voice should say hit-parade.
QString withHitParade(const QString &prefix, const QString &line)
{
    // Example: prefix "Pulsante attivo: " with "Hit-parade!" gives "Pulsante attivo: itpareidd.",
    // because trimmed drops the trailing space. With "Impara" it gives "Pulsante attivo: Impara.".
    if (line == kHitParade)
        return prefix.trimmed() + QStringLiteral(" itpareidd.");
    return prefix + line + QStringLiteral(".");
}
} // namespace

CORVINALE::CORVINALE(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9420, 6300, QStringLiteral("FINESTRA PRINCIPALE"), false, true, true, false,
                     0x00000000})
{
    buildMenus();
    QWidget *area = client();
    const QString arialBlack = QStringLiteral("Arial Black");

    // Built back to front.
    lblCiao = new Label(area, QStringLiteral("lblCiao"), QStringLiteral("Ciao!"));
    lblCiao->place(165, 105, 9150, 750);
    lblCiao->setForeColor(0x0000FFFF);
    lblCiao->setBackColor(0x00C00000);
    lblCiao->setFontVb(arialBlack, 24);
    lblCiao->setCentred();
    lblCiao->setToolTip(QStringLiteral("CIAO... COSA VUOI FARE?"));
    lblCiao->setLinesKept(true);

    shpPannello2 = MakePanel(area, QStringLiteral("shpPannello2"), 210, 1050, 9150, 5160,
                             0x00000080, vb::vbYellow, 5);
    lblRipetitore = MakeDescriptionLine(area, QStringLiteral("lblRipetitore"), 480, 5040, 8520, 645,
                                        QStringLiteral("DESCRIZIONE DEI PULSANTI - Ctrl"));

    auto frame = [area](const char *name, int left) {
        auto *s = new Shape(area, QString::fromLatin1(name));
        s->place(left, 2310, 2010, 2430);
        s->fillColor = vb::vbCyan;
        s->borderColor = vb::vbCyan;
        s->borderWidth = 3;
        s->hide();
        return s;
    };
    shpContorno1 = frame("shpContorno1", 525);
    shpContorno2 = frame("shpContorno2", 2625);
    shpContorno3 = frame("shpContorno3", 4830);
    shpContorno4 = frame("shpContorno4", 6930);
    // Only the first frame starts visible, matching cmdImpara, which takes the focus at the end of
    // the constructor.
    shpContorno1->show();

    Shape1 = MakeOutline(area, QStringLiteral("Shape1"), 210, 105, 9150, 750, vb::vbGreen, 3);

    lblCosaFare = new Label(area, QStringLiteral("lblCosaFare"), QStringLiteral("Cosa vuoi fare?"));
    lblCosaFare->place(2325, 1155, 4845, 750);
    lblCosaFare->setForeColor(0x00FFFFFF);
    lblCosaFare->setTransparent();
    lblCosaFare->setFontVb(arialBlack, 27.75);
    lblCosaFare->setCentred();

    Shape2 = MakeOutline(area, QStringLiteral("Shape2"), 480, 5040, 8520, 645, vb::vbCyan, 3);

    // Each button sits 105 units inside its frame on every side: frame left 525 and button left
    // 630, top 2310 and 2415, width 2010 = 1800 + 2×105, height 2430 = 2220 + 2×105.
    auto button = [area](const char *name, int left, const char *picture, const char *tip) {
        auto *b = new CommandButton(area, QString::fromLatin1(name));
        b->place(left, 2415, 1800, 2220);
        b->setFontVb(QStringLiteral("Arial"), 15.75, true);
        b->setPicture(QString::fromLatin1(picture));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    cmdImpara = button("cmdImpara", 630, ":/app/lezioni.svg", "LEZIONI - F5 / L");
    cmdImpara->setBackColor(vb::vbGrey);
    cmdRecord = button("cmdRecord", 2730, ":/app/coppa.svg", "HIT-PARADE! - F8");
    cmdGuida = button("cmdGuida", 4935, ":/app/aiuto.svg", "AIUTO! - H / F1");
    cmdEsci = button("cmdEsci", 7035, ":/app/esci.svg", "METTI VIA... - E / F4 / ESC");
    // The tab order runs left to right through the four buttons, the same order in which they were
    // added to Navigation.
    setTabOrder(cmdImpara, cmdRecord);
    setTabOrder(cmdRecord, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);

    cmdImpara->Click = [this] { cmdImpara_Click(); };
    cmdRecord->Click = [this] { cmdRecord_Click(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };

    // Navigation shows each control's description on lblRipetitore; the Ctrl repeat and the
    // activation sentence read that label back.
    nav = new Navigation(*this, lblRipetitore);
    // Three buttons share this spoken-name function. cmdRecord gets a fixed sentence instead, so
    // that hit-parade is said as "itpareidd".
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante "));
    nav->add({.control = cmdImpara,
              .frame = shpContorno1,
              .description = QStringLiteral("Impara"),
              .spokenName = pulsante});
    nav->add({.control = cmdRecord,
              .frame = shpContorno2,
              .description = kHitParade,
              .spokenName = Navigation::fixed(QStringLiteral("Pulsante itpareidd."))});
    nav->add({.control = cmdGuida,
              .frame = shpContorno3,
              .description = QStringLiteral("Aiuto!"),
              .spokenName = pulsante});
    nav->add({.control = cmdEsci,
              .frame = shpContorno4,
              .description = QStringLiteral("Metti via..."),
              .spokenName = pulsante});
    // The caption is read when the sentence is spoken, not when it is registered, so lblCiao is
    // announced with the greeting RefreshGreeting last set.
    const auto etichetta = [](Label *l) {
        return [l] { return QStringLiteral("Etichetta:") + l->Caption() + QStringLiteral("."); };
    };
    nav->addSpokenLabel(lblCiao, etichetta(lblCiao));
    nav->addSpokenLabel(lblCosaFare, etichetta(lblCosaFare));
    nav->addSpokenLabel(lblRipetitore,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav->setWindowClickSentence(QStringLiteral("Marelo; finestra principale."));
    // Ctrl repeats the description line's current caption, which is the description of the control
    // that has the focus.
    nav->setCtrlRepeat([this] {
        return withHitParade(QStringLiteral("Pulsante attivo: "), lblRipetitore->Caption());
    });
    // The activation sentence is built when the window is activated, from whatever the description
    // line shows at that moment.
    nav->setActivation({true, QStringLiteral("\\Conferma.WAV"), true, false, true, [this] {
                            return withHitParade(
                                QStringLiteral("Marelo; finestra principale; pulsante attivo:"),
                                lblRipetitore->Caption());
                        }});
    cmdImpara->setFocus();
}

// The shortcut works only while this window is active, so F1, F4 and the other keys do nothing
// when another window of the program is in front.
QAction *CORVINALE::item(QMenu *menu, const QString &name, const QString &caption,
                         const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

void CORVINALE::buildMenus()
{
    QMenuBar *bar = MenuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFileT1 = item(file, QStringLiteral("mnuFileT1"), QStringLiteral("Tastiera &1"),
                     QKeySequence(Qt::SHIFT | Qt::Key_F1));
    mnuFileT2 = item(file, QStringLiteral("mnuFileT2"), QStringLiteral("Tastiera &2"),
                     QKeySequence(Qt::SHIFT | Qt::Key_F2));
    // Being checkable does not make the two layouts exclusive; mnuFileT_Click unchecks the other
    // one itself after a confirmation.
    mnuFileT1->setCheckable(true);
    mnuFileT2->setCheckable(true);
    file->addSeparator()->setObjectName(QStringLiteral("Separa1"));
    mnuFileArchivio =
        item(file, QStringLiteral("mnuFileArchivio"), QStringLiteral("Gestione &archivio"));
    file->addSeparator()->setObjectName(QStringLiteral("Separa2"));
    mnuFileEsci = item(file, QStringLiteral("mnuFileEsci"), QStringLiteral("&Esci"),
                       QKeySequence(Qt::Key_F4));

    QMenu *view = bar->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("MnuVisualizza"));
    mnuVisualizzaLezioni = item(view, QStringLiteral("mnuVisualizzaLezioni"),
                                QStringLiteral("&Lezioni"), QKeySequence(Qt::Key_F5));
    mnuVisualizzaRecord = item(view, QStringLiteral("mnuVisualizzaRecord"),
                               QStringLiteral("&Hit-parade"), QKeySequence(Qt::Key_F8));

    QMenu *audio = bar->addMenu(QStringLiteral("&Audio"));
    audio->setObjectName(QStringLiteral("mnuAudio"));
    mnuAudioSintesi = item(audio, QStringLiteral("mnuAudioSintesi"),
                           QStringLiteral("Sintesi &vocale"), QKeySequence(Qt::Key_F9));
    audio->addSeparator()->setObjectName(QStringLiteral("Separa3"));
    mnuAudioSegAcu =
        item(audio, QStringLiteral("mnuAudioSegAcu"), QStringLiteral("&Segnali acustici"));
    // The item starts checked, and ApplyStoredSoundSignals in Form_Load may uncheck it.
    mnuAudioSegAcu->setCheckable(true);
    mnuAudioSegAcu->setChecked(true);

    QMenu *help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuGuida"));
    mnuGuidaAiuto = item(help, QStringLiteral("mnuGuidaAiuto"), QStringLiteral("&Aiuto!"),
                         QKeySequence(Qt::Key_F1));
    mnuGuidaGuida = item(help, QStringLiteral("mnuGuidaGuida"), QStringLiteral("&Guida"),
                         QKeySequence(Qt::Key_F2));
    mnuGuidaTastiera = item(help, QStringLiteral("mnuGuidaTastiera"),
                            QStringLiteral("&Tasto = Dito"), QKeySequence(Qt::Key_F3));
    // Nothing is connected to this item below, so choosing it has no effect.
    mnuGuidaSR = item(help, QStringLiteral("mnuGuidaSR"), QStringLiteral("Scelta rapida"));
    mnuGuidaInfo = item(help, QStringLiteral("mnuGuidaInfo"), QStringLiteral("&Informazioni su"));

    // A check mark changes only through the handlers below, never by the menu itself.
    auto handle = [](QAction *a, std::function<void()> f) {
        QObject::connect(a, &QAction::triggered, a, [f](bool) { f(); });
    };
    // Qt has already toggled the item when triggered fires; this slot sets it back to !checked,
    // its state before the click. It is connected before the handlers below, and Qt calls slots in
    // connection order, so each handler sees the old state.
    for (QAction *a : {mnuFileT1, mnuFileT2, mnuAudioSegAcu}) {
        QObject::connect(a, &QAction::triggered, a, [a](bool checked) { a->setChecked(!checked); });
    }
    handle(mnuFileT1, [this] { mnuFileT_Click(1); });
    handle(mnuFileT2, [this] { mnuFileT_Click(2); });
    handle(mnuFileArchivio, [this] { mnuFileArchivio_Click(); });
    // Menu items, buttons and keys share handlers: F4 and the Esci item, cmdEsci, and Esc or E all
    // reach the exit confirmation.
    handle(mnuFileEsci, [this] { cmdEsci_Click(); });
    handle(mnuVisualizzaLezioni, [this] { cmdImpara_Click(); });
    handle(mnuVisualizzaRecord, [this] { cmdRecord_Click(); });
    handle(mnuAudioSintesi, [this] { mnuAudioSintesi_Click(); });
    handle(mnuAudioSegAcu, [this] { mnuAudioSegAcu_Click(); });
    handle(mnuGuidaAiuto, [this] { cmdGuida_Click(); });
    handle(mnuGuidaGuida, [this] { mnuGuidaGuida_Click(); });
    handle(mnuGuidaTastiera, [this] { mnuGuidaTastiera_Click(); });
    handle(mnuGuidaInfo, [this] { mnuGuidaInfo_Click(); });
    // "Scelta rapida" has no window of its own: the shortcut keys are listed in the manual.
}

void CORVINALE::Form_Load()
{
    // The greeting is set first; the sound-signals key read afterwards depends on the same current
    // pupil.
    RefreshGreeting();
    ApplyStoredKeyboardLayout();
    ApplyStoredSoundSignals();
    // Without a current pupil there is no hit-parade to open.
    if (CurrentPupilSlot(forms()).isEmpty()) {
        cmdRecord->setEnabled(false);
        mnuVisualizzaRecord->setEnabled(false);
    }
}

void CORVINALE::RefreshGreeting()
{
    // A run without a pupil, or whose pupil has been removed, greets no one by name.
    const QString name = CurrentPupilName(forms());
    // No pupil, or an empty name, shows "Ciao!"; otherwise the label shows "Ciao " + name + "!".
    lblCiao->setCaption(name.isEmpty() ? QStringLiteral("Ciao!")
                                       : QStringLiteral("Ciao ") + name + QStringLiteral("!"));
}

void CORVINALE::Form_Activate()
{
    // Only the greeting is refreshed: a layout or sound signals choice made in this run stays.
    RefreshGreeting();
    nav->Activate();
}

void CORVINALE::Form_Deactivate()
{
    // Hiding the frames leaves no highlighted button while another window is active; nav->Activate
    // in Form_Activate redraws the highlight.
    nav->HideAllFrames();
}

void CORVINALE::Form_Unload()
{
    StoreSwitches();
}

void CORVINALE::Form_Click()
{
    nav->WindowClick();
}

void CORVINALE::Form_CloseRequest()
{
    // The main window has no close box; a close request (Alt+F4) asks for the exit instead.
    OpenExitConfirmation();
}

// Returning true marks the key as handled. F1 to F9 are not here because the menu shortcuts catch
// them.
bool CORVINALE::Form_KeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_E:
        OpenExitConfirmation();
        return true;
    case Qt::Key_Control:
        nav->KeyDown(event);
        // Navigation sees Ctrl, but the key is still reported as not handled, the same as the
        // default case.
        return false;
    case Qt::Key_L:
        OpenLessonChoice();
        return true;
    case Qt::Key_H:
        cmdGuida_Click();
        return true;
    default:
        return false;
    }
}

void CORVINALE::OpenExitConfirmation()
{
    forms().get<METTIVIA>().Show();
}

void CORVINALE::OpenLessonChoice()
{
    forms().get<LEZIONI>().Show();
}

void CORVINALE::cmdImpara_Click()
{
    // Every handler that opens another window sets the pointer first, except cmdGuida_Click and
    // mnuGuidaInfo_Click.
    forms().setMousePointer(11);
    OpenLessonChoice();
}

void CORVINALE::cmdRecord_Click()
{
    forms().setMousePointer(11);
    ShowHitParade(forms());
}

void CORVINALE::cmdGuida_Click()
{
    ShowHelpTopic(forms(), MainWindowHelpTopic());
}

void CORVINALE::cmdEsci_Click()
{
    forms().setMousePointer(11);
    OpenExitConfirmation();
}

void CORVINALE::mnuFileArchivio_Click()
{
    forms().setMousePointer(11);
    // The archive window is made visible directly with setVisible, not through Show.
    forms().get<SFONDO8X6>().setVisible(true);
}

void CORVINALE::mnuAudioSintesi_Click()
{
    forms().setMousePointer(11);
    forms().get<f_SPK>().Show();
}

void CORVINALE::mnuGuidaGuida_Click()
{
    forms().setMousePointer(11);
    forms().get<GUIDA>().Show();
}

void CORVINALE::mnuGuidaTastiera_Click()
{
    forms().setMousePointer(11);
    forms().get<TASTIERA>().Show();
}

void CORVINALE::mnuGuidaInfo_Click()
{
    forms().get<INFORMAZIONISU>().Show();
}

void CORVINALE::mnuFileT_Click(int layout)
{
    QAction *chosen = layout == 1 ? mnuFileT1 : mnuFileT2;
    QAction *other = layout == 1 ? mnuFileT2 : mnuFileT1;
    // Because of the undo connected in buildMenus, isChecked is the state before the click, so
    // choosing the layout already in use does nothing.
    if (chosen->isChecked())
        return;
    const QString n = QString::number(layout);
    SaySentence(forms(), QStringLiteral("Stai selezionando le impostazioni di tastiera numero ") +
                             n + QStringLiteral("; premi Invio per annullare l'operazione."));
    const bool one = layout == 1;
    const QStringList lines = {
        QStringLiteral("Stai selezionando le impostazioni"),
        QStringLiteral("di riconoscimento tastiera ") + n,
        QString(),
        QStringLiteral("(carattere = comb. di tasti)"),
        one ? QStringLiteral("@ = Akt Gir+ò") : QStringLiteral("@ = Akt Gir+q"),
        one ? QStringLiteral("# = Akt Gir+à") : QStringLiteral("# = Akt Gir+3"),
        one ? QStringLiteral("[ = Akt Gir+è") : QStringLiteral("[ = Akt Gir+8"),
        one ? QStringLiteral("] = Akt Gir++") : QStringLiteral("] = Akt Gir+9"),
        QString(),
        QStringLiteral("Premi Invio per annullare"),
    };
    // Only vbYes switches the checks. Any other answer beeps and leaves both layouts as they were.
    if (vb::MsgBox(forms(), lines.join(QStringLiteral("\r\n")), 308,
                   QStringLiteral("ATTENZIONE!")) == vb::vbYes) {
        chosen->setChecked(true);
        other->setChecked(false);
    } else {
        forms().Beep();
    }
}

void CORVINALE::mnuAudioSegAcu_Click()
{
    // The check was restored to its state before the click, so here it is flipped by hand and the
    // new state is announced.
    if (mnuAudioSegAcu->isChecked()) {
        mnuAudioSegAcu->setChecked(false);
        SaySentence(forms(), QStringLiteral("Segnali acustici disattivati."));
    } else {
        mnuAudioSegAcu->setChecked(true);
        SaySentence(forms(), QStringLiteral("Segnali acustici attivati."));
    }
}

// Each pupil has a switch of its own: slot "3" gives "T3SegAcu", and with no current pupil the key
// is "SegAcu".
QString CORVINALE::SoundSignalsKey()
{
    const QString slot = CurrentPupilSlot(forms());
    return slot.isEmpty() ? QStringLiteral("SegAcu")
                          : QStringLiteral("T") + slot + QStringLiteral("SegAcu");
}

void CORVINALE::ApplyStoredKeyboardLayout()
{
    // A missing setting counts as "1". A value other than "1" or "2" leaves both items as
    // buildMenus made them, that is unchecked.
    const QString stored = GetSetting(kSection, QStringLiteral("tastiera"), QStringLiteral("1"));
    if (stored == QLatin1String("1")) {
        mnuFileT1->setChecked(true);
        mnuFileT2->setChecked(false);
    } else if (stored == QLatin1String("2")) {
        mnuFileT1->setChecked(false);
        mnuFileT2->setChecked(true);
    }
}

void CORVINALE::ApplyStoredSoundSignals()
{
    // The default "on" is lowercase and matches neither branch, so with no stored value, or any
    // other value, the item keeps the check buildMenus gave it.
    const QString stored = GetSetting(kSection, SoundSignalsKey(), QStringLiteral("on"));
    if (stored == QLatin1String("ON"))
        mnuAudioSegAcu->setChecked(true);
    else if (stored == QLatin1String("OFF"))
        mnuAudioSegAcu->setChecked(false);
}

void CORVINALE::StoreSwitches()
{
    // With neither layout checked, "tastiera" is not written and the stored value stays. The
    // sound-signals switch is always written, as "ON" or "OFF".
    if (mnuFileT1->isChecked())
        SaveSetting(kSection, QStringLiteral("tastiera"), QStringLiteral("1"));
    else if (mnuFileT2->isChecked())
        SaveSetting(kSection, QStringLiteral("tastiera"), QStringLiteral("2"));
    SaveSetting(kSection, SoundSignalsKey(),
                mnuAudioSegAcu->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
}
