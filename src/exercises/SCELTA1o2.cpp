/*
 * Builds and runs the dialog shown between a lesson choice and its exercises. The constructor lays
 * out the panels, hand pictures, hidden finger labels, texts and three buttons, registers them
 * with the spoken navigation and focuses the characters button; the lesson number, title, sentence
 * and finger labels are filled in afterwards through the public labels. The characters and
 * sentences buttons copy a valid lesson number to FORM2 or FORM1, show that window and unload
 * LEZIONI and the dialog; cancel unloads only the dialog.
 */
#include "SCELTA1o2.h"

#include "ExerciseResources.h"
#include "FORM1.h"
#include "FORM2.h"
#include "common/Build.h"
#include "common/Forms.h"
#include "common/Navigation.h"
#include "lessons/LessonCatalogue.h"

#include <QIcon>
#include <QKeyEvent>

namespace {

const QString Arial = QStringLiteral("Arial");
const QString ArialBlack = QStringLiteral("Arial Black");

// A rounded, yellow-bordered panel that ignores the mouse; Shape1 and Shape3 differ only in place,
// fill and border width (5 against 2).
Shape *MakePanel(QWidget *parent, const char *name, int left, int top, int width, int height,
                 quint32 fill, int borderWidth)
{
    auto *s = new Shape(parent, QString::fromLatin1(name));
    s->place(left, top, width, height);
    s->kind = Shape::Kind::RoundedRectangle;
    s->fillColor = fill;
    s->borderColor = vb::vbYellow;
    s->borderWidth = borderWidth;
    // The panels are part of the window's background: a click there is the window's.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

// The lesson number "1" to "61" held by the label, or nothing.
QString ChosenLesson(const Label *lblLezione)
{
    const QString text = lblLezione->Caption();
    // A caption LessonFromText rejects, such as an empty one, yields an empty string, and the
    // handlers then leave the target window's lblLezione as it was.
    return lessons::LessonFromText(text, 1, lessons::LastLesson) ? text : QString();
}

} // namespace

SCELTA1o2::SCELTA1o2(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6825, QStringLiteral("CARATTERI O FRASI?"), true, true, true, false,
                     0x00FF0000, false})
{
    // Runs before buildControls, whose pictures and button images are loaded from ":/exercises/"
    // resource paths.
    InitExerciseResources();
    buildControls();
    // The navigation needs the controls built first, and the focus goes to cmdCaratteri only after
    // both steps.
    declareNavigation();
    cmdCaratteri->setFocus();
}

// Built back to front: what is made later lies above. The buttons come last.
void SCELTA1o2::buildControls()
{
    Shape1 = MakePanel(this, "Shape1", 210, 210, 9045, 6315, 0x00000080, 5);
    Shape3 = MakePanel(this, "Shape3", 525, 420, 8415, 3375, vb::vbBlack, 2);

    Image1 = MakePicture(this, QStringLiteral("Image1"),
                         QStringLiteral(":/exercises/mano_sinistra.svg"), 735, 1050, 2955, 2640);
    Image2 = MakePicture(this, QStringLiteral("Image2"),
                         QStringLiteral(":/exercises/mano_destra.svg"), 5775, 1050, 2955, 2640);

    lbl1 = new Label(this, QStringLiteral("lbl1"));
    lbl1->place(735, 525, 7995, 645);
    lbl1->setTextFormat(Qt::PlainText);
    lbl1->setCentred();
    lbl1->setTransparent();
    lbl1->setForeColor(vb::vbYellow);
    lbl1->setFontVb(ArialBlack, 20.25);

    // The ten finger labels, 435 square, all start hidden; fingerLabel lets the lesson choice
    // reach them by name to fill them.
    auto finger = [this](const char *name, int left, int top) {
        auto *l = new Label(this, QString::fromLatin1(name));
        l->place(left, top, 435, 435);
        l->setTextFormat(Qt::PlainText);
        l->setAccessKeyMarks(true);
        l->setCentred();
        l->setBackColor(vb::vbYellow);
        l->setFontVb(Arial, 18, true);
        l->hide();
        return l;
    };
    lblS1 = finger("lblS1", 3150, 2205);
    lblS2 = finger("lblS2", 2625, 1365);
    lblS3 = finger("lblS3", 1995, 1260);
    lblS4 = finger("lblS4", 1365, 1365);
    lblS5 = finger("lblS5", 840, 1575);
    lblD1 = finger("lblD1", 5880, 2205);
    lblD2 = finger("lblD2", 6405, 1365);
    lblD3 = finger("lblD3", 7035, 1260);
    lblD4 = finger("lblD4", 7665, 1365);
    lblD5 = finger("lblD5", 8190, 1575);

    lblNota = new Label(this, QStringLiteral("lblNota"),
                        QStringLiteral("Verifica, se necessario, il settaggio della tastiera in "
                                       "Pannello di controllo e consulta il manuale di Marelo: "
                                       "Finestra tasto = dito"));
    lblNota->place(3570, 1365, 2325, 2325);
    lblNota->setCentred();
    lblNota->setTransparent();
    lblNota->setForeColor(vb::vbWhite);
    lblNota->setFontVb(Arial, 12, true);
    lblNota->hide();

    lbl2 = new Label(this, QStringLiteral("lbl2"),
                     QStringLiteral("Vuoi scrivere singoli caratteri o brevi frasi?"));
    lbl2->place(945, 3885, 7575, 540);
    lbl2->setCentred();
    lbl2->setTransparent();
    lbl2->setForeColor(vb::vbWhite);
    lbl2->setFontVb(Arial, 18, true);

    // The navigation gets this label in declareNavigation and the Ctrl repeat reads its caption
    // back, so it holds the description of the current item.
    lblRipetitore = new Label(this, QStringLiteral("lblRipetitore"));
    lblRipetitore->place(945, 5670, 7575, 645);
    lblRipetitore->setTextFormat(Qt::PlainText);
    lblRipetitore->setCentred();
    lblRipetitore->setBackColor(0x000000C0);
    lblRipetitore->setForeColor(vb::vbYellow);
    lblRipetitore->setFontVb(ArialBlack, 20.25);
    lblRipetitore->setToolTip(QStringLiteral("DESCRIZIONE DEI PULSANTI - Ctrl"));

    // Made after lblRipetitore so its cyan outline lies above it; like the panels it lets clicks
    // through.
    Shape2 = new Shape(this, QStringLiteral("Shape2"));
    Shape2->place(915, 5670, 7575, 645);
    Shape2->kind = Shape::Kind::RoundedRectangle;
    Shape2->filled = false;
    Shape2->borderColor = vb::vbCyan;
    Shape2->borderWidth = 3;
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Hidden carriers: ChosenLesson reads lblLezione in the button handlers, and the navigation
    // speaks lblSpeech's caption for lbl1.
    lblLezione = new Label(this, QStringLiteral("lblLezione"));
    lblLezione->place(0, 0, 540, 330);
    lblLezione->hide();
    lblSpeech = new Label(this, QStringLiteral("lblSpeech"));
    lblSpeech->place(1575, 0, 7680, 330);
    lblSpeech->hide();

    // Each frame is 105 less than its button in the first two numbers and 210 more in the last two
    // (2310, 4410, 1380, 1065 against cmdCaratteri's 2415, 4515, 1170, 855); only shpContorno1 is
    // shown to start, paired with the focused cmdCaratteri.
    auto frame = [this](const char *name, int left) {
        auto *s = new Shape(this, QString::fromLatin1(name));
        s->place(left, 4410, 1380, 1065);
        s->fillColor = vb::vbCyan;
        s->borderColor = vb::vbCyan;
        s->borderWidth = 3;
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->hide();
        return s;
    };
    shpContorno1 = frame("shpContorno1", 2310);
    shpContorno2 = frame("shpContorno2", 3990);
    shpContorno3 = frame("shpContorno3", 5670);
    shpContorno1->show();

    auto button = [this](const char *name, int left, const char *picture, const char *tip) {
        auto *b = new CommandButton(this, QString::fromLatin1(name));
        b->place(left, 4515, 1170, 855);
        b->setPicture(QString::fromLatin1(picture));
        b->setToolTipText(QString::fromUtf8(tip));
        return b;
    };
    cmdCaratteri = button("cmdCaratteri", 2415, ":/exercises/caratteri.svg", "CARATTERI - C");
    cmdFrasi = button("cmdFrasi", 4095, ":/exercises/frasi.svg", "FRASI - F");
    cmdAnnulla = button("cmdAnnulla", 5775, ":/exercises/annulla.svg", "ANNULLA - F4 / ESC / A");
    // Tab runs Caratteri, Frasi, Annulla, the same order in which the items are added to the
    // navigation.
    setTabOrder(cmdCaratteri, cmdFrasi);
    setTabOrder(cmdFrasi, cmdAnnulla);
    // The same handlers the letter and function keys call in Form_KeyDown.
    cmdCaratteri->Click = [this] { cmdCaratteri_Click(); };
    cmdFrasi->Click = [this] { cmdFrasi_Click(); };
    cmdAnnulla->Click = [this] { cmdAnnulla_Click(); };
}

void SCELTA1o2::declareNavigation()
{
    nav = new Navigation(*this, lblRipetitore);
    // cmdFrasi and cmdAnnulla share this one TextFn built by fromLine from "Pulsante:";
    // cmdCaratteri gets a fixed text instead, spelt "caràtteri" like the other spoken sentences.
    const TextFn pulsante = nav->fromLine(QStringLiteral("Pulsante:"));
    auto add = [this](CommandButton *b, Shape *frame, const QString &description, TextFn spoken) {
        NavItem item;
        item.control = b;
        item.frame = frame;
        item.description = description;
        item.spokenName = std::move(spoken);
        nav->add(item);
    };
    add(cmdCaratteri, shpContorno1, QStringLiteral("Esercizi sui caratteri"),
        Navigation::fixed(QStringLiteral("Pulsante: esercizi sui caràtteri.")));
    add(cmdFrasi, shpContorno2, QStringLiteral("Esercizi sulle frasi"), pulsante);
    add(cmdAnnulla, shpContorno3, QStringLiteral("Cambia lezione"), pulsante);

    // The spoken texts of lbl1 and lblNota are built at the time they are spoken, so they follow
    // captions set after construction.
    nav->addSpokenLabel(lbl1, [this] {
        return QStringLiteral("Etichetta:") + lblSpeech->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lbl2, Navigation::fixed(QStringLiteral(
                                  "Etichetta: vuoi scrìvere sìngoli caràtteri, o brevi frasi?.")));
    nav->addSpokenLabel(lblNota, [this] {
        return QStringLiteral("Etichetta:") + lblNota->Caption() + QStringLiteral(".");
    });
    nav->addSpokenLabel(lblRipetitore,
                        Navigation::fixed(QStringLiteral("Etichetta di descrizione dei comandi.")));
    nav->addSpokenLabel(Image1, Navigation::fixed(QStringLiteral("Immàgine: mano sinistra.")));
    nav->addSpokenLabel(Image2, Navigation::fixed(QStringLiteral("Immàgine: mano destra.")));
    nav->setWindowClickSentence(QStringLiteral("Marelo; finestra caratteri o frasi?."));
    // For "Esercizi sui caratteri" a fixed accented sentence; any other line is wrapped with no
    // space after the colon, e.g. "Cambia lezione" gives "Pulsante attivo:Cambia lezione.".
    nav->setCtrlRepeat([this] {
        const QString line = lblRipetitore->Caption();
        if (line == QLatin1String("Esercizi sui caratteri"))
            return QStringLiteral("Pulsante attivo: esercizi sui caràtteri.");
        return QStringLiteral("Pulsante attivo:") + line + QStringLiteral(".");
    });
    NavActivation activation;
    activation.yieldFirst = true;
    activation.sound = QStringLiteral("\\Avviso2.WAV");
    activation.beepWhenSignalsOff = true;
    // The announcement names cmdCaratteri as the active button, the one the constructor focuses.
    activation.announcement = Navigation::fixed(
        QStringLiteral("Finestra di diàlogo esercizi su caràtteri o frasi; pulsante attivo: "
                       "esercizi sui caràtteri."));
    nav->setActivation(activation);
}

Label *SCELTA1o2::fingerLabel(const QString &name) const
{
    // Compares objectName, which the finger lambda sets from the name given in buildControls.
    for (Label *l : {lblS1, lblS2, lblS3, lblS4, lblS5, lblD1, lblD2, lblD3, lblD4, lblD5})
        if (l->objectName() == name)
            return l;
    return nullptr;
}

void SCELTA1o2::Form_Activate()
{
    nav->Activate();
}

void SCELTA1o2::Form_Click()
{
    nav->WindowClick();
}

// True only for a key the dialog acted on. Only key() is checked, so the letters act whatever the
// modifiers; Ctrl goes to the navigation but is still reported as not taken.
bool SCELTA1o2::Form_KeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_A:
        cmdAnnulla_Click();
        return true;
    case Qt::Key_C:
        cmdCaratteri_Click();
        return true;
    case Qt::Key_F:
        cmdFrasi_Click();
        return true;
    case Qt::Key_Control:
        nav->KeyDown(event);
        return false;
    default:
        return false;
    }
}

void SCELTA1o2::cmdCaratteri_Click()
{
    forms().setMousePointer(11);
    const QString lesson = ChosenLesson(lblLezione);
    if (!lesson.isEmpty())
        forms().get<FORM2>().lblLezione->setCaption(lesson);
    forms().get<FORM2>().Show();
    forms().Unload(QStringLiteral("LEZIONI"));
    // Unload(this) stays last: nothing of the dialog may be touched after it.
    forms().Unload(this);
}

void SCELTA1o2::cmdFrasi_Click()
{
    forms().setMousePointer(11);
    const QString lesson = ChosenLesson(lblLezione);
    if (!lesson.isEmpty())
        forms().get<FORM1>().lblLezione->setCaption(lesson);
    forms().get<FORM1>().Show();
    forms().Unload(QStringLiteral("LEZIONI"));
    forms().Unload(this);
}

void SCELTA1o2::cmdAnnulla_Click()
{
    forms().setMousePointer(11);
    // Unlike the other two buttons, it leaves LEZIONI loaded, so the lesson choice remains.
    forms().Unload(this);
}
