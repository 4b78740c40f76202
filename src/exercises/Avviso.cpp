/*
 * Builds and runs the end-of-lesson dialog that lies over the sentence window (FORM1). The
 * constructor lays out the shapes, labels and five picture buttons, then registers them with a
 * Navigation that describes and speaks them, and with TakenKeys. At load the dialog personalises
 * its title and fills the next-lesson label from the sentence window's lesson label. Its actions
 * move that window back to its first record, on the following lesson if asked, or unload it, and
 * every action but help unloads the dialog. A key release goes to TakenKeys first, then to the
 * letter and function-key shortcuts, then to the Navigation.
 */
#include "Avviso.h"

#include "ExerciseResources.h"
#include "FORM1.h"
#include "ReturnToLessonChoice.h"
#include "TakenKeys.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "help/ShowHelpTopic.h"
#include "lessons/LessonCatalogue.h"
#include "pupils/CurrentPupil.h"

#include <QKeyEvent>
#include <QPointer>
#include <array>

namespace {

constexpr quint32 DarkRed = 0x00000080;
constexpr quint32 DarkGreen = 0x00004000;
const QString ArialBlack = QStringLiteral("Arial Black");

// The words of lessons 2 to 61, as the dialog names the lesson that comes next.
constexpr std::array<const char16_t *, 60> NextLessonWords{
    u"lettera g",    u"lettera h",         u"lettera i",    u"lettera o",
    u"lettera e",    u"lettera p",         u"lettera r",    u"lettera t",
    u"lettera u",    u"lettera n",         u"lettera c",    u"lettera m",
    u"lettera z",    u"lettera q",         u"lettera v",    u"lettera b",
    u"o accentata",  u"a accentata",       u"u accentata",  u"e accentata",
    u"i accentata",  u"virgola",           u"punto fermo",  u"apostrofo",
    u"Shift destro", u"Shift sinistro",    u"Invio",        u"numero 7",
    u"numero 8",     u"numero 9",          u"numero 0",     u"sbarra",
    u"parentesi",    u"segno uguale",      u"numero 6",     u"numero 5",
    u"numero 4",     u"numero 3",          u"numero 2",     u"numero 1",
    u"virgolette",   u"punto esclamativo", u"segno più",    u"trattino",
    u"lettera j",    u"lettera k",         u"lettera w",    u"lettera x",
    u"lettera y",    u"e commerciale",     u"percento",     u"maggiore e minore",
    u"asterisco",    u"chiocciola",        u"cancelletto",  u"Dollaro",
    u"Sterlina",     u"controsbarra",      u"sottolineato", u"parentesi quadre",
};

// Lesson "1" to "60": the one that follows; anything else (lesson 61 included): nothing.
std::optional<int> FollowingLesson(const QString &lesson)
{
    // Only text naming a lesson from 1 to LastLesson - 1 is accepted, so the last lesson has no
    // follower. For example, "5" gives 6, and NextLessonDescription then reads NextLessonWords[4],
    // "lettera e".
    const auto n = lessons::LessonFromText(lesson, 1, lessons::LastLesson - 1);
    return n ? std::optional<int>(*n + 1) : std::nullopt;
}

} // namespace

QString NextLessonDescription(const QString &lesson)
{
    // The table starts at lesson 2, hence the index next - 2. After "1", next is 2 and index 0
    // gives " 2:  lettera g", with its leading blank kept.
    if (const auto next = FollowingLesson(lesson))
        return QStringLiteral(" %1:  ").arg(*next) +
               QString::fromUtf16(NextLessonWords[size_t(*next - 2)]);
    // Only the exact text "61" gets the closing word. Any other text with no follower, such as "0"
    // or "abc", gives an empty text, which Form_Load does not set.
    if (lesson == QLatin1String("61"))
        return QStringLiteral(" FINE!!!");
    return QString();
}

Avviso::Avviso(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 7020, QStringLiteral("ATTENZIONE!"), false, true, true, false,
                     vb::vbBlue, false})
{
    // The controls must exist before the navigation, which refers to them and to the focus frames.
    // TakenKeys is created last.
    InitExerciseResources();
    buildControls();
    declareNavigation();
    takenKeys = new TakenKeys(*this);
}

void Avviso::buildControls()
{
    // Controls are created back to front; a later Qt sibling stacks above earlier ones, so this
    // panel lies beneath everything else.
    Shape2 =
        MakePanel(this, QStringLiteral("Shape2"), 210, 210, 9045, 6420, DarkRed, vb::vbYellow, 3);
    // Each row is the left, top, width and height of shpContorno i, and declareNavigation ties row
    // i to the i-th button in tab order. For example, row 0 (1365, 2205, 1380, 1065) exceeds
    // cmdLezSucc (1470, 2310, 1170, 855) by 105 on every side.
    const int frames[5][4] = {{1365, 2205, 1380, 1065},
                              {1365, 4095, 1380, 1065},
                              {3330, 4095, 1380, 1065},
                              {5250, 3990, 1065, 1275},
                              {6900, 3990, 1170, 1275}};
    for (int i = 0; i < 5; ++i)
        shpContorno[size_t(i)] =
            MakeFocusFrameAt(this, QStringLiteral("shpContorno%1").arg(i), frames[i][0],
                             frames[i][1], frames[i][2], frames[i][3]);

    // Both headings share this width and height and are centred, plain and transparent, so the
    // panel shows through behind them.
    auto text = [this](const char *name, const QString &caption, int left, int top) {
        auto *l = new Label(this, QString::fromLatin1(name), caption);
        l->setTextFormat(Qt::PlainText);
        l->setCentred();
        l->place(left, top, 6525, 540);
        l->setTransparent();
        return l;
    };
    lblAttenzione = text("lblAttenzione", QStringLiteral("Attenzione!"), 1545, 315);
    lblAttenzione->setForeColor(vb::vbYellow);
    lblAttenzione->setFontVb(ArialBlack, 18);
    lblAttenzione->setLinesKept(true);
    lblMessaggio =
        text("lblMessaggio", QStringLiteral("Era l'ultima frase! Cosa vuoi fare ora?"), 1470, 1155);
    lblMessaggio->setForeColor(vb::vbWhite);
    lblMessaggio->setFontVb(QStringLiteral("Arial"), 18, true);

    Shape1 = MakeOutline(this, QStringLiteral("Shape1"), 1230, 2100, 7155, 1275, vb::vbWhite, 2);

    auto button = [this](const char *name, int left, int top, int width, int height,
                         const char *picture, const char *tip) {
        auto *b = new CommandButton(this, QString::fromLatin1(name));
        b->place(left, top, width, height);
        b->setPicture(QString::fromLatin1(picture));
        b->setToolTipText(QString::fromUtf8(tip));
        return b;
    };
    cmdLezSucc = button("cmdLezSucc", 1470, 2310, 1170, 855, ":/exercises/lezione_successiva.svg",
                        "LEZIONE SUCCESSIVA - A");
    // The label starts with no caption. It stays an empty green box unless Form_Load finds a
    // following lesson or the end.
    lblDescrizione = new Label(this, QStringLiteral("lblDescrizione"));
    lblDescrizione->setTextFormat(Qt::PlainText);
    lblDescrizione->place(2835, 2415, 5295, 645);
    lblDescrizione->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblDescrizione->setBackColor(DarkGreen);
    lblDescrizione->setForeColor(vb::vbWhite);
    lblDescrizione->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblDescrizione->setFontVb(ArialBlack, 18);
    lblDescrizione->setToolTip(QStringLiteral("DESCRIZIONE DELLA LEZIONE SUCCESSIVA"));
    cmdTorna = button("cmdTorna", 1470, 4200, 1170, 855, ":/exercises/ricomincia.svg",
                      "RICOMINCIA LA LEZIONE - I");
    cmdLezioni =
        button("cmdLezioni", 3465, 4200, 1170, 855, ":/exercises/spirale.svg", "LEZIONI - L");
    cmdGuida =
        button("cmdGuida", 5355, 4095, 855, 1065, ":/exercises/drill_aiuto.svg", "AIUTO! - H / F1");
    cmdEsci = button("cmdEsci", 7005, 4095, 930, 1065, ":/exercises/drill_esci.svg",
                     "ESCI - E / F4 / ESC");
    // The tab order matches the order of the navigation items and of the focus frames.
    setTabOrder(cmdLezSucc, cmdTorna);
    setTabOrder(cmdTorna, cmdLezioni);
    setTabOrder(cmdLezioni, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);

    // The Navigation is built on this line. Shape3, drawn after it, outlines the same area
    // starting 30 further left.
    lblOpzioni = MakeDescriptionLine(this, QStringLiteral("lblOpzioni"), 945, 5565, 7575, 645,
                                     QStringLiteral("DESCRIZIONE DEI PULSANTI - Ctrl"));
    Shape3 = MakeOutline(this, QStringLiteral("Shape3"), 915, 5565, 7575, 645, vb::vbCyan, 3);
    Shape3->kind = Shape::Kind::Rectangle;

    // The letter keys in Form_KeyUp call these same methods. The one difference is that cmdEsci's
    // click sets the mouse pointer before leaving, and the keys do not.
    cmdLezSucc->Click = [this] { NextLesson(); };
    cmdTorna->Click = [this] { RestartLesson(); };
    cmdLezioni->Click = [this] { ReturnToLessons(); };
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
}

void Avviso::declareNavigation()
{
    // Each item pairs a button with the focus frame of the same index and a description. Its
    // spoken name, pulsante, is built by fromLine with the word "Pulsante ".
    nav = new Navigation(*this, lblOpzioni);
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante "));
    auto add = [this](CommandButton *b, int frame, const char *description, TextFn spoken) {
        NavItem item;
        item.control = b;
        item.frame = shpContorno[size_t(frame)];
        item.description = QString::fromUtf8(description);
        item.spokenName = std::move(spoken);
        nav->add(item);
    };
    // The next-lesson button names the lesson too; its leading blank follows the semicolon.
    add(cmdLezSucc, 0, "Vai alla lezione successiva", [this] {
        // This is read when spoken, so it uses the captions shown at that moment. It gives
        // "Pulsante " plus the line, then ";", then lblDescrizione such as " 2:  lettera g", then
        // ".".
        return QStringLiteral("Pulsante ") + lblOpzioni->Caption() + QStringLiteral(";") +
               lblDescrizione->Caption() + QStringLiteral(".");
    });
    add(cmdTorna, 1, "Torna alla prima frase", pulsante);
    add(cmdLezioni, 2, "Scegli una nuova lezione", pulsante);
    add(cmdGuida, 3, "Aiuto!", pulsante);
    add(cmdEsci, 4, "Torna alla finestra principale", pulsante);

    // The title is read from its caption each time, so it includes the pupil's name once Form_Load
    // has set it. lblMessaggio never changes, so a fixed text serves for it.
    nav->addSpokenLabel(lblAttenzione, [this] {
        return QStringLiteral("Etichetta:") + lblAttenzione->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lblMessaggio, Navigation::fixed(QStringLiteral(
                                          "Etichetta: Era l'ultima frase; Cosa vuoi fare ora?.")));
    nav->addSpokenLabel(lblDescrizione, [this] {
        return QStringLiteral("Etichetta di descrizione della lezione successiva:") +
               lblDescrizione->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lblOpzioni,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav->setWindowClickSentence(QStringLiteral("Marelo; finestra ultima frase della lezione."));
    nav->setCtrlRepeat(nav->fromLine(QStringLiteral("Pulsante attivo:")), true);
    // The announcement is built when it is made, so it names whatever button description the line
    // holds at that moment.
    NavActivation activation;
    activation.yieldFirst = true;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.beepWhenSignalsOff = true;
    activation.announcement = [this] {
        return QStringLiteral(
                   "Finestra di diàlogo era l'ùltima frase della lezione; pulsante attivo:") +
               lblOpzioni->Caption() + QStringLiteral(".");
    };
    nav->setActivation(activation);
}

QString Avviso::HelpTopicTitle()
{
    return QStringLiteral("FINE LEZIONE");
}

QString Avviso::HelpTopicText()
{
    // The paragraphs are joined with CR LF line ends.
    return QStringList{
        QStringLiteral("Questa finestra viene visualizzata quando si richiama il testo di una "
                       "frase inesistente, quindi generalmente dopo l'ultima frase della lezione "
                       "corrente."),
        QStringLiteral("Anche la visualizzazione è quella ormai consueta delle finestre di "
                       "dialogo."),
        QStringLiteral("L'etichetta su sfondo verde, mostra la descrizione della lezione "
                       "successiva, selezionabile attraverso il pulsante laterale"),
    }
        .join(QStringLiteral("\r\n"));
}

FORM1 *Avviso::sentenceWindow() const
{
    // This is null when no form is registered under the sentence window's name. The static_cast
    // relies on that name belonging only to FORM1.
    return static_cast<FORM1 *>(forms().find(QString::fromLatin1(FORM1::FormName)));
}

void Avviso::Form_Load()
{
    // An empty pupil name leaves the designed "Attenzione!" title.
    const QString name = CurrentPupilName(forms());
    if (!name.isEmpty())
        lblAttenzione->setCaption(QStringLiteral("Attenzione ") + name + QStringLiteral("!"));
    // Without a sentence window, the next-lesson label stays empty.
    if (const FORM1 *window = sentenceWindow()) {
        const QString description = NextLessonDescription(window->lblLezione->Caption());
        if (!description.isEmpty())
            lblDescrizione->setCaption(description);
    }
}

void Avviso::Form_Activate()
{
    // Activate may leave this dialog deleted or unloading. The guarded pointer and unloading()
    // keep handOn from running on a dialog that is going away.
    const QPointer<Avviso> self(this);
    nav->Activate();
    if (self && !unloading())
        takenKeys->handOn();
}

void Avviso::Form_Click()
{
    nav->WindowClick();
}

bool Avviso::Form_KeyDown(QKeyEvent *event)
{
    return takenKeys->keep(*event);
}

bool Avviso::Form_KeyUp(QKeyEvent *event)
{
    // Key releases reach the shortcuts only if TakenKeys does not keep them. Anything left
    // unmatched falls to the Navigation, whose result says whether the key was handled.
    if (takenKeys->keep(*event))
        return true;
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
    case Qt::Key_A:
        NextLesson();
        return true;
    case Qt::Key_I:
        RestartLesson();
        return true;
    case Qt::Key_L:
        ReturnToLessons();
        return true;
    default:
        return nav->KeyUp(event);
    }
}

void Avviso::BackToFirstSentence(FORM1 &window)
{
    // RecordMoved may remove the sentence window, so the guarded pointer skips the focus call once
    // the window is deleted.
    const QPointer<FORM1> sentences(&window);
    window.dta1.MoveFirst();
    window.RecordMoved();
    if (sentences)
        sentences->txtO->setFocus(Qt::OtherFocusReason);
}

void Avviso::NextLesson()
{
    if (FORM1 *window = sentenceWindow()) {
        forms().setMousePointer(11);
        const QPointer<FORM1> sentences(window);
        // The label changes before BackToFirstSentence runs, so the window already names the new
        // lesson when its record moves. For "61" or unreadable text the label stays, and this acts
        // like RestartLesson.
        if (const auto next = FollowingLesson(window->lblLezione->Caption()))
            window->lblLezione->setCaption(QString::number(*next));
        // This check after the caption change covers the window having been deleted meanwhile.
        if (sentences)
            BackToFirstSentence(*sentences);
    }
    // The dialog unloads whether or not a sentence window was found.
    forms().Unload(this);
}

void Avviso::RestartLesson()
{
    if (FORM1 *window = sentenceWindow()) {
        forms().setMousePointer(11);
        BackToFirstSentence(*window);
    }
    forms().Unload(this);
}

void Avviso::ReturnToLessons()
{
    ReturnFromSentenceDialog(forms(), *this);
}

void Avviso::cmdGuida_Click()
{
    // Help is the only action that leaves the dialog open.
    ShowHelpTopic(forms(), HelpTopicTitle(), HelpTopicText());
}

void Avviso::cmdEsci_Click()
{
    forms().setMousePointer(11);
    LeaveExercise();
}

void Avviso::LeaveExercise()
{
    // The forms reference is taken first, so the second unload does not go through the dialog
    // after it has unloaded itself.
    Forms &f = forms();
    f.Unload(this);
    f.Unload(QString::fromLatin1(FORM1::FormName));
}
