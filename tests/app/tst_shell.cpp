// The program's shell on real windows with a socket peer as the speech engine: the name entry and
// the pupil identification, the main window and its switches, the navigation scheme's outcomes
// over the switch states, the exit confirmation and the exit order, and the whole road typed key
// by key.
#include "EnginePeer.h"
#include "SettingsWrites.h"
#include "SpeechTestSupport.h"
#include "TestSupport.h"
#include "XKeyboard.h"
#include "app/AVVIO.h"
#include "app/CORVINALE.h"
#include "app/LOGO.h"
#include "app/LOGO2.h"
#include "app/METTIVIA.h"
#include "app/PupilIdentification.h"
#include "app/UnloadAllForms.h"
#include "app/f_SPK.h"
#include "common/ComboBox.h"
#include "common/CommandButton.h"
#include "common/Label.h"
#include "common/MsgBox.h"
#include "common/SettingsNotice.h"
#include "common/Shape.h"
#include "exercises/Avviso.h"
#include "exercises/PROSEGUIRE.h"
#include "exercises/PROSEGUIRE2.h"
#include "exercises/SCELTA1o2.h"
#include "help/GUIDA.h"
#include "lessons/LEZIONI.h"
#include "lessons/LessonCatalogue.h"
#include "pupils/SFONDO8X6.h"
#include "speech/SpeechPaths.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>

namespace {

// The texts spoken, out of the commands the engine received.
QStringList SpokenTexts(const QStringList &commands)
{
    QStringList texts;
    for (const QString &c : commands) {
        if (c.startsWith(QStringLiteral("[synmem #")) && c.endsWith(QStringLiteral("# Id1]"))) {
            texts << c.mid(9, c.size() - 9 - 6);
        } else if (c == QStringLiteral("[syndir Infile.spk ]")) {
            QFile f(speech::RuntimeFolder() + QStringLiteral("/Infile.spk"));
            if (f.open(QIODevice::ReadOnly))
                texts << QString::fromUtf8(f.readAll()).trimmed();
        }
    }
    return texts;
}

// The rows a list draws, with what it asks the style to draw of each, and the text drawn as the
// style draws it within the row: whole, or cut short as the list asks.
class RowsDrawn : public QProxyStyle {
public:
    RowsDrawn() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    mutable QMap<QString, QString> shown; // the row's text, and what is drawn of it

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *row = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            row && element == CE_ItemViewItem) {
            const QRect area = subElementRect(SE_ItemViewItemText, row, widget);
            const int margin = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
            shown[row->text] = QFontMetrics(row->font).elidedText(row->text, row->textElideMode,
                                                                  area.width() - 2 * margin);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

struct Switches {
    bool speech = false;
    bool keyboardOnly = false;
    bool names = true;
    bool soundSignals = true;
};

// A program in a temporary folder, the engine answered by a peer.
struct Shell {
    TestRuntimeFolder runtime;
    std::unique_ptr<EnginePeer> engine = std::make_unique<EnginePeer>();
    TestProgram p;
    Forms &forms = *p.forms;

    explicit Shell(const Switches &s = {}, const QStringList &names = {})
    {
        store("f_SPK", "Command1", s.speech ? "ON" : "OFF");
        store("f_SPK", "cmdFinestra", s.keyboardOnly ? "verde" : "grigio");
        store("f_SPK", "cmdEtichette", s.names ? "verde" : "grigio");
        // The switch for the run without a pupil and for the first slot.
        store("CORVINALE", "SegAcu", s.soundSignals ? "ON" : "OFF");
        store("CORVINALE", "T1SegAcu", s.soundSignals ? "ON" : "OFF");
        for (int k = 0; k < names.size(); ++k)
            store("SFONDO8X6", QStringLiteral("lblSN%1").arg(k + 1), names[k]);
    }
    void store(const QString &section, const QString &key, const QString &value)
    {
        p.settings->SaveSetting(section, key, value);
    }
    QString stored(const QString &section, const QString &key)
    {
        return p.stored(section, key, QStringLiteral("<none>"));
    }
    // From the start to the name entry, by a typed key on the splash.
    LOGO2 &toNameEntry()
    {
        forms.get<AVVIO>().Show();
        p.settle();
        QTest::keyClick(&forms.get<LOGO>(), Qt::Key_Space, Qt::NoModifier);
        p.settle();
        return forms.get<LOGO2>();
    }
    // Through the name entry to the main window.
    CORVINALE &toMainWindow(const QString &name = QString())
    {
        LOGO2 &entry = toNameEntry();
        entry.Combo1->setText(name);
        QTest::keyClick(focused(), Qt::Key_Return);
        p.settle();
        return forms.get<CORVINALE>();
    }
    QWidget *focused()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w : forms.activeForm();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, m);
        p.settle();
    }
    QStringList said() { return SpokenTexts(engine->take()); }
    QStringList played()
    {
        QStringList files;
        const QString prefix = QStringLiteral("FileName=") + forms.appPath() + QLatin1Char('/');
        for (const QString &o : forms.get<SFONDO8X6>().MMControl1->orders())
            if (o.startsWith(prefix))
                files << o.mid(prefix.size());
        return files;
    }
    void clearPlayed() { forms.get<SFONDO8X6>().MMControl1->forgetOrders(); }
};

const QStringList NineTaken = {"ANNA",  "BRUNO", "CARLA", "DARIO", "ELENA",
                               "FABIO", "GINO",  "IDA",   "LUCA"};

// How a window shows the current pupil's name in one of its labels, and what a click on the
// label says.
struct NameShown {
    QString caption;
    QStringList shown;   // the lines drawn
    QList<bool> fitting; // each line drawn within the label's width
    int height = 0;      // the height the caption takes at the label's width
    QList<QRect> places; // of every control of the window
    QStringList said;
};

Form &LoadWindow(Forms &forms, const QString &name)
{
    if (name == QLatin1String("CORVINALE"))
        return forms.get<CORVINALE>();
    if (name == QLatin1String("LOGO2"))
        return forms.get<LOGO2>();
    if (name == QLatin1String("METTIVIA"))
        return forms.get<METTIVIA>();
    if (name == QLatin1String("SFONDO8X6"))
        return forms.get<SFONDO8X6>();
    if (name == QLatin1String("PROSEGUIRE"))
        return forms.get<PROSEGUIRE>();
    if (name == QLatin1String("PROSEGUIRE2"))
        return forms.get<PROSEGUIRE2>();
    return forms.get<Avviso>();
}

NameShown ShowName(const QString &window, const QString &label, const QString &name)
{
    Shell s({.speech = true});
    s.store("LOGO2", "txtNome", name);
    NameShown seen;
    if (!IdentifyPupil(s.forms, name))
        return seen;
    Form &w = LoadWindow(s.forms, window);
    w.Show();
    s.p.settle();
    auto *l = w.findChild<Label *>(label);
    if (!l)
        return seen;
    seen.caption = l->Caption();
    seen.shown = l->ShownCaption().split(QLatin1Char('\n'));
    for (const QString &line : seen.shown)
        seen.fitting << (l->fontMetrics().horizontalAdvance(line) <= l->contentsRect().width());
    seen.height = l->heightForWidth(l->width());
    for (const QWidget *c : w.findChildren<QWidget *>())
        seen.places << c->geometry();
    s.said();
    QTest::mouseClick(l, Qt::LeftButton);
    seen.said = s.said();
    return seen;
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void choosingTheSlot_data()
    {
        QTest::addColumn<QStringList>("slotNames");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("slot"); // 0: archive full
        QTest::addColumn<bool>("registers");
        QStringList seven(10);
        seven[0] = "ANNA";
        seven[1] = "BRUNO";
        seven[4] = "ELENA";
        seven[6] = "MARIO";
        QTest::newRow("found in slot 7, free slotNames before it")
            << seven << "MARIO" << 7 << false;
        QTest::newRow("new name takes the lowest free slot") << seven << "PIA" << 3 << true;
        QTest::newRow("letter case matters") << seven << "Mario" << 3 << true;
        QTest::newRow("trailing blank is another name") << seven << "MARIO " << 3 << true;
        QTest::newRow("blanks only are a name") << seven << "   " << 3 << true;
        QStringList twice = seven;
        twice[8] = "ANNA";
        QTest::newRow("a name in two slotNames selects the lower") << twice << "ANNA" << 1 << false;
        QStringList full = NineTaken + QStringList{"ZENO"};
        QTest::newRow("full, name among them") << full << "ZENO" << 10 << false;
        QTest::newRow("full, new name") << full << "NUOVO" << 0 << false;
        QTest::newRow("thirty characters") << seven << QString(30, 'X') << 3 << true;
    }
    void choosingTheSlot()
    {
        QFETCH(QStringList, slotNames);
        QFETCH(QString, name);
        QFETCH(int, slot);
        QFETCH(bool, registers);
        std::array<QString, 10> names;
        for (int k = 0; k < 10; ++k)
            names[size_t(k)] = slotNames.value(k);
        const auto choice = ChooseSlot(names, name);
        QCOMPARE(choice.has_value(), slot != 0);
        if (choice) {
            QCOMPARE(choice->slot, slot);
            QCOMPARE(choice->registers, registers);
        }
    }

    // The name offered is selected: a pupil who types a name replaces it, one who presses Enter
    // takes it.
    void aTypedNameReplacesTheNameOffered_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("registered");
        QTest::newRow("another name") << "giulia"
                                      << "GIULIA";
        QTest::newRow("Enter alone") << ""
                                     << "CARLA";
    }
    void aTypedNameReplacesTheNameOffered()
    {
        QFETCH(QString, typed);
        QFETCH(QString, registered);
        Shell s({}, {"ANNA", "", "CARLA"});
        s.store("LOGO2", "txtNome", "CARLA");
        LOGO2 &entry = s.toNameEntry();
        QCOMPARE(QApplication::focusWidget(), entry.Combo1);
        QCOMPARE(entry.Combo1->lineEdit()->selectedText(), QStringLiteral("CARLA"));
        QTest::keyClicks(s.focused(), typed);
        s.key(Qt::Key_Return);
        QCOMPARE(s.forms.get<SFONDO8X6>().lblNome->Caption(), registered);
        QCOMPARE(s.stored("LOGO2", "txtNome"), registered);
    }

    void typedLettersBecomeCapitalsAndTheStoredNameIsOffered()
    {
        Shell s({}, {"ANNA", "", "CARLA"});
        s.store("LOGO2", "txtNome", "CARLA");
        LOGO2 &entry = s.toNameEntry();
        QCOMPARE(entry.Combo1->Text(), QStringLiteral("CARLA"));
        QCOMPARE(entry.Combo1->count(), 10);
        QCOMPARE(entry.Combo1->itemText(0), QStringLiteral("ANNA"));
        QCOMPARE(entry.Combo1->itemText(1), QString());
        QCOMPARE(entry.Combo1->itemText(2), QStringLiteral("CARLA"));
        QVERIFY(entry.Combo1->isVisible());
        QCOMPARE(s.played().last(), QStringLiteral("Avviso2.WAV"));
        entry.cmdRiscrivi->click();
        QCOMPARE(entry.Combo1->Text(), QString());
        QCOMPARE(s.stored("LOGO2", "txtNome"), QStringLiteral("CARLA"));
        QTest::keyClicks(s.focused(), "mario");
        QTest::sendKeyEvent(QTest::Click, s.focused(), Qt::Key_Ograve, QStringLiteral("ò"),
                            Qt::NoModifier);
        QCOMPARE(entry.Combo1->Text(), QStringLiteral("MARIOò"));
        QCOMPARE(entry.lblOpzioni->Caption(), QStringLiteral("Hai scritto: MARIOò"));
    }

    // Filling the list from the register leaves the box and its description line as they are;
    // only a row chosen from the list is a click, never the box's leaving or Enter.
    void theListSpeaksOnlyWhenARowIsChosen()
    {
        Shell s({true, true, true, true}, {"ANNA", "BRUNO"});
        LOGO2 &entry = s.toNameEntry();
        QCOMPARE(entry.Combo1->Text(), QString());
        QCOMPARE(entry.lblOpzioni->Caption(), QString());
        QCOMPARE(s.said(),
                 QStringList{QStringLiteral(
                     "Benvenuto in Marelo; scrivi, o seleziona il tuo nome; nome evidenziato:.")});
        s.key(Qt::Key_Control);
        QCOMPARE(s.said(), QStringList{"Comando attivo:."});
        // A registered name typed, and the box left and taken again: nothing was chosen.
        QTest::keyClicks(s.focused(), "anna");
        QCOMPARE(entry.lblOpzioni->Caption(), QStringLiteral("Hai scritto: ANNA"));
        s.key(Qt::Key_Tab);
        QCOMPARE(s.focused(), entry.cmdRiscrivi);
        QCOMPARE(s.said(), QStringList{"Pulsante Cancella e riscrivi."});
        s.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(s.focused(), entry.Combo1);
        QCOMPARE(s.said(), QStringList());
        // The arrow keys choose rows (leaving the box put it on the row of the name typed).
        s.key(Qt::Key_Down);
        QCOMPARE(entry.Combo1->Text(), QStringLiteral("BRUNO"));
        QCOMPARE(entry.lblOpzioni->Caption(), QStringLiteral("Hai scritto: BRUNO"));
        QCOMPARE(s.said(), QStringList{"Casella combinata; hai scritto:BRUNO."});
        s.key(Qt::Key_Up);
        QCOMPARE(s.said(), QStringList{"Casella combinata; hai scritto:ANNA."});
        // Another registered name typed over it, then Enter: only the main window speaks.
        entry.Combo1->lineEdit()->selectAll();
        QTest::keyClicks(s.focused(), "bruno");
        s.key(Qt::Key_Return);
        QCOMPARE(s.forms.activeForm(), &s.forms.get<CORVINALE>());
        QCOMPARE(s.forms.get<SFONDO8X6>().lblNome->Caption(), QStringLiteral("BRUNO"));
        QCOMPARE(s.said(), (QStringList{"Pulsante Impara.",
                                        "Marelo; finestra principale; pulsante attivo:Impara."}));
    }

    void aNewPupilIsRegisteredAndStoredAtOnce()
    {
        Shell s({}, {"ANNA", "BRUNO"});
        CORVINALE &main = s.toMainWindow("PIA");
        SFONDO8X6 &archive = s.forms.get<SFONDO8X6>();
        QCOMPARE(archive.lblSN->Caption(), QStringLiteral("3"));
        QCOMPARE(archive.lblNome->Caption(), QStringLiteral("PIA"));
        QCOMPARE(s.stored("SFONDO8X6", "lblSN3"), QStringLiteral("PIA"));
        QCOMPARE(s.stored("LOGO2", "txtNome"), QStringLiteral("PIA"));
        QVERIFY(!s.forms.isLoaded("LOGO"));
        QVERIFY(!s.forms.isLoaded("LOGO2"));
        QCOMPARE(s.forms.activeForm(), &main);
        QCOMPARE(main.lblCiao->Caption(), QStringLiteral("Ciao PIA!"));
        QVERIFY(main.cmdRecord->isEnabled());
        QCOMPARE(s.focused(), main.cmdImpara);
        QCOMPARE(main.lblRipetitore->Caption(), QStringLiteral("Impara"));
    }

    void aFullArchiveKeepsTheNameEntryOpen()
    {
        Shell s({}, NineTaken + QStringList{"ZENO"});
        LOGO2 &entry = s.toNameEntry();
        entry.Combo1->setText("NUOVO");
        MessageBoxAnswer box;
        box.arm("OK");
        entry.cmdOk->click();
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(box.text,
                 QStringLiteral("Archivio pieno!\r\n\r\ncancella il nome e premi Invio.\r\n"
                                "Quando sei nella finestra principale:\r\n"
                                "vai al menù File > Gestione archivio,\r\n"
                                "cancella qualche nominativo,\r\nchiudi e riavvia Marelo."));
        QCOMPARE(int(box.icon), int(QMessageBox::NoIcon));
        QVERIFY(s.forms.isLoaded("LOGO2"));
        QVERIFY(!s.forms.isLoaded("CORVINALE"));
        QCOMPARE(s.forms.get<SFONDO8X6>().lblSN->Caption(), QString());
        QCOMPARE(s.forms.mousePointer(), 99);
        QCOMPARE(entry.Combo1->Text(), QStringLiteral("NUOVO"));
    }

    // With speech on, the full archive's box says its text as it opens: no warning before it
    // tells the pupil what to do.
    void aFullArchiveIsSaid()
    {
        Shell s({.speech = true}, NineTaken + QStringList{"ZENO"});
        LOGO2 &entry = s.toNameEntry();
        entry.Combo1->setText("NUOVO");
        SpokenBoxWatcher told(*s.engine);
        entry.cmdOk->click();
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 10000);
        const SpokenBoxWatcher::Box &box = told.boxes.first();
        QVERIFY(box.seen.text.startsWith(QStringLiteral("Archivio pieno!\r\n")));
        QCOMPARE(box.said, QStringList{vb::SpokenText(box.seen.text) + QStringLiteral("..")});
        QVERIFY(s.forms.isLoaded("LOGO2"));
    }

    // Every label that shows the current pupil's name, with a long name of the widest capitals and
    // a long name of two words.
    void aLongNameKeepsItsLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        const std::pair<const char *, const char *> places[] = {
            {"LOGO2", "lblOpzioni"}, {"CORVINALE", "lblCiao"},    {"METTIVIA", "lbl1"},
            {"SFONDO8X6", "lblSN1"}, {"SFONDO8X6", "lblTabelle"}, {"PROSEGUIRE", "lbl1"},
            {"PROSEGUIRE2", "lbl1"}, {"Avviso", "lblAttenzione"}};
        for (const auto &[window, label] : places)
            for (const char *name : {"MMMMMMMMMMMMMMMMMMMMM", "MARIA ALESSANDRA BONAVENTURA"})
                QTest::addRow("%s.%s %s", window, label, name) << window << label << name;
    }
    void aLongNameKeepsItsLine()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, name);
        const QString shortName = QStringLiteral("ANNA");
        const NameShown before = ShowName(window, label, shortName);
        const NameShown seen = ShowName(window, label, name);
        QVERIFY(before.caption.contains(shortName));
        // The caption, which the program reads back, and what is said keep the whole name.
        QCOMPARE(seen.caption, QString(before.caption).replace(shortName, name));
        QStringList said;
        for (const QString &text : before.said)
            said << QString(text).replace(shortName, name);
        QVERIFY(!said.isEmpty());
        QCOMPARE(seen.said, said);
        // The name takes no more room than a short one, and nothing below it moves.
        QCOMPARE(seen.height, before.height);
        QCOMPARE(seen.places, before.places);
        QCOMPARE(seen.shown.mid(1), before.shown.mid(1));
        // Each line is drawn on a line of its own within the label: whole, or cut short with "…".
        const QStringList lines = QString(seen.caption).remove(QLatin1Char('\r')).split('\n');
        QCOMPARE(seen.shown.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(seen.fitting[i], qPrintable(seen.shown[i]));
            if (seen.shown[i] != lines[i]) {
                QVERIFY2(seen.shown[i].endsWith(QChar(0x2026)), qPrintable(seen.shown[i]));
                QVERIFY(lines[i].startsWith(seen.shown[i].chopped(1)));
            }
        }
    }

    // The name entry's list draws a name too long for it cut short at its end with "…", as
    // every label draws one: the start of the name, by which a pupil finds it, stays.
    void aLongNameInTheNameListIsCutAtItsEnd()
    {
        const QString name = QStringLiteral("MARIA ALESSANDRA BONAVENTURA STEFANO BIS");
        Shell s({}, {"ANNA", name});
        LOGO2 &entry = s.toNameEntry();
        QAbstractItemView *list = entry.Combo1->view();
        auto *drawn = new RowsDrawn;
        drawn->setParent(list);
        list->setStyle(drawn);
        entry.Combo1->showPopup();
        QTRY_VERIFY(list->isVisible());
        QTRY_VERIFY(drawn->shown.contains(name) && drawn->shown.contains("ANNA"));
        QCOMPARE(drawn->shown.value("ANNA"), "ANNA");
        const QString shown = drawn->shown.value(name);
        QVERIFY2(shown != name, "the name fits the list: nothing to cut");
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(name.startsWith(shown.chopped(1)), qPrintable(shown));
        entry.Combo1->hidePopup();
    }

    void anEmptyNameRunsWithoutAPupil()
    {
        Shell s({}, {"ANNA"});
        s.store("LOGO2", "txtNome", "ANNA");
        CORVINALE &main = s.toMainWindow(QString());
        for (const char *name : {"STATISTICHE", "FORM1", "FORM1b", "FORM2"})
            QVERIFY2(s.forms.isLoaded(name), name);
        QVERIFY(!s.forms.find("STATISTICHE")->isEnabled());
        QVERIFY(!s.forms.find("FORM1")->isVisible());
        QVERIFY(!main.cmdRecord->isEnabled());
        QVERIFY(!main.mnuVisualizzaRecord->isEnabled());
        QCOMPARE(main.lblCiao->Caption(), QStringLiteral("Ciao!"));
        QCOMPARE(s.forms.get<SFONDO8X6>().lblSN->Caption(), QString());
        QCOMPARE(s.stored("LOGO2", "txtNome"), QString());
        // Tab goes from the lessons straight to help.
        s.key(Qt::Key_Tab);
        QCOMPARE(s.focused(), main.cmdGuida);
        s.key(Qt::Key_F8);
        QVERIFY(!s.forms.find("STATISTICHE")->isVisible());
    }

    // The toolkit's own texts are the program's language: the menu of a right click on a text
    // box offers its items in Italian (and no box offers to paste).
    void theTextBoxMenusAreItalian_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("the name box")
            << "name"
            << QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Elimina", "Seleziona tutto"};
        QTest::newRow("the manual") << "manual" << QStringList{"Copia", "Seleziona tutto"};
    }
    void theTextBoxMenusAreItalian()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, items);
        Shell s;
        QWidget *target = nullptr;
        if (box == QLatin1String("name")) {
            target = s.toNameEntry().Combo1->lineEdit();
        } else {
            GUIDA &manual = s.forms.get<GUIDA>();
            manual.Show();
            s.p.settle();
            target = manual.RichTextBox1;
        }
        QCOMPARE(ContextMenuTexts(target), items);
    }

    // The name entry's edit menu, however it opens: the Menu key with the focus in the combo box
    // (on X pressed on the server's keyboard), a right click on the combo box beside its text
    // field, a right click in the text field. The toolkit hands the first two straight to the
    // text field. No way offers to paste, and nothing of a full clipboard gets in.
    void theNameEntryMenuNeverPastes_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Menu key") << "key";
        QTest::newRow("right click beside the text field") << "beside";
        QTest::newRow("right click in the text field") << "field";
    }
    void theNameEntryMenuNeverPastes()
    {
        QFETCH(QString, way);
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        std::unique_ptr<XKeyboard> keyboard;
        if (onX && way == QLatin1String("key")) {
            keyboard = std::make_unique<XKeyboard>(QStringLiteral("it"));
            QVERIFY(keyboard->ok());
        }
        Shell s;
        LOGO2 &entry = s.toNameEntry();
        ComboBox *combo = entry.Combo1;
        combo->setText("ANNA");
        combo->setFocus(Qt::OtherFocusReason);
        s.p.settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(combo));
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("incollato"));
        QCOMPARE(clipboard->text(), QStringLiteral("incollato"));

        QWindow *window = entry.windowHandle();
        if (way == QLatin1String("key")) {
            if (keyboard) {
                QVERIFY(keyboard->focus(window));
                QVERIFY(keyboard->press("Menu"));
                QVERIFY(keyboard->release("Menu"));
            } else {
                // What the platform makes of the key: a menu asked for from the keyboard, which
                // the window hands to its focused control.
                const QPoint at = window->mapFromGlobal(combo->mapToGlobal(QPoint(4, 4)));
                QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, at, window->mapToGlobal(at));
                QCoreApplication::sendEvent(window, &fromKey);
            }
        } else {
            const QRect field = combo->lineEdit()->geometry();
            const QPoint inCombo =
                way == QLatin1String("field")
                    ? field.center()
                    : QPoint((field.right() + combo->width()) / 2, combo->height() / 2);
            QVERIFY(way == QLatin1String("field") || !field.contains(inCombo));
            QTest::mouseClick(window, Qt::RightButton, {},
                              window->mapFromGlobal(combo->mapToGlobal(inCombo)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), 30000);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const auto caption = [](const char *text) {
            return QCoreApplication::translate("QLineEdit", text);
        };
        QStringList items;
        QAction *paste = nullptr;
        for (QAction *a : menu->actions()) {
            items << a->text().section(QLatin1Char('\t'), 0, 0);
            if (items.last() == caption("&Paste"))
                paste = a;
        }
        // A pupil choosing the paste item, were there one.
        if (paste && paste->isEnabled())
            paste->trigger();
        menu->close();
        s.p.settle();
        clipboard->clear();
        QCOMPARE(combo->Text(), QStringLiteral("ANNA"));
        QVERIFY2(items.contains(caption("&Copy")), qPrintable(items.join(',')));
        QVERIFY2(!paste, qPrintable(items.join(',')));
    }

    void mainWindowNavigationOverTheSwitches_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("names");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<QStringList>("activation"); // said when the window becomes active
        QTest::addColumn<QStringList>("tab");        // said when Tab moves to the hit-parade
        QTest::addColumn<QStringList>("sounds");     // played at activation
        const QStringList none;
        const QStringList announce{"Marelo; finestra principale; pulsante attivo:Impara."};
        QTest::newRow("speech off, soundSignals on")
            << false << true << true << true << none << none << QStringList{"Conferma.WAV"};
        QTest::newRow("speech off, soundSignals off")
            << false << false << true << false << none << none << none;
        QTest::newRow("keyboard only, speech on: announced, no sound")
            << true << true << true << true << announce << QStringList{"Pulsante itpareidd."}
            << none;
        QTest::newRow("keyboard only, names off: tab is silent")
            << true << true << false << true << announce << none << none;
        QTest::newRow("mixed, speech on: sound, no announcement")
            << true << false << true << true << none << QStringList{"Pulsante itpareidd."}
            << QStringList{"Conferma.WAV"};
    }
    void mainWindowNavigationOverTheSwitches()
    {
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, names);
        QFETCH(bool, soundSignals);
        QFETCH(QStringList, activation);
        QFETCH(QStringList, tab);
        QFETCH(QStringList, sounds);
        Shell s({speech, keyboardOnly, names, soundSignals}, {"ANNA"});
        LOGO2 &entry = s.toNameEntry();
        entry.Combo1->setText("ANNA");
        s.said();
        s.clearPlayed();
        QTest::keyClick(s.focused(), Qt::Key_Return);
        s.p.settle();
        CORVINALE &main = s.forms.get<CORVINALE>();
        QStringList said = s.said();
        // The first focus says the button's name too (when names are spoken); the announcement
        // comes after it.
        QCOMPARE(said.mid(said.size() - activation.size()), activation);
        QCOMPARE(s.played(), sounds);
        s.key(Qt::Key_Tab);
        QCOMPARE(main.lblRipetitore->Caption(), QStringLiteral("Hit-parade!"));
        QVERIFY(main.shpContorno2->isVisible());
        QVERIFY(!main.shpContorno1->isVisible());
        QCOMPARE(s.said(), tab);
        s.key(Qt::Key_Control);
        QCOMPARE(s.said(), speech ? QStringList{"Pulsante attivo: itpareidd."} : QStringList());
        // Hover moves the focus only in mixed navigation.
        MouseMoveOver(main.cmdGuida);
        QCOMPARE(s.focused() == main.cmdGuida, !keyboardOnly);
        if (!keyboardOnly) {
            QCOMPARE(main.lblRipetitore->Caption(), QStringLiteral("Aiuto!"));
            QCOMPARE(s.said(), speech && names ? QStringList{"Pulsante Aiuto!."} : QStringList());
            s.key(Qt::Key_Control);
            QCOMPARE(s.said(), speech ? QStringList{"Pulsante attivo: Aiuto!."} : QStringList());
        }
        // A click on the greeting and on the window.
        QTest::mouseClick(main.lblCiao, Qt::LeftButton);
        QCOMPARE(s.said(), speech ? QStringList{"Etichetta:Ciao ANNA!."} : QStringList());
        QTest::mouseClick(main.client(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(s.said(), speech ? QStringList{"Marelo; finestra principale."} : QStringList());
    }

    void theMainWindowComesBackActiveAndKeepsTheSwitches()
    {
        Shell s({}, {"ANNA"});
        CORVINALE &main = s.toMainWindow("ANNA");
        main.mnuAudioSegAcu->trigger();
        QVERIFY(!main.mnuAudioSegAcu->isChecked());
        s.key(Qt::Key_Escape);
        QCOMPARE(s.forms.activeForm(), &s.forms.get<METTIVIA>());
        QVERIFY(!main.shpContorno1->isVisible());
        s.clearPlayed();
        s.key(Qt::Key_F5);
        QVERIFY(!s.forms.isLoaded("METTIVIA"));
        QCOMPARE(s.forms.activeForm(), &main);
        // The choice made in this run holds: no sound at the return.
        QVERIFY(!main.mnuAudioSegAcu->isChecked());
        QCOMPARE(s.played(), QStringList());
    }

    // Whichever window the pupil comes back from, the focused button shows its frame.
    void theFocusFrameShowsAgainOnTheReturn_data()
    {
        QTest::addColumn<int>("openKey");
        QTest::addColumn<int>("closeKey");
        QTest::newRow("help") << int(Qt::Key_F1) << int(Qt::Key_Escape);
        QTest::newRow("lessons") << int(Qt::Key_F5) << int(Qt::Key_Escape);
        QTest::newRow("speech settings") << int(Qt::Key_F9) << int(Qt::Key_Escape);
        QTest::newRow("exit confirmation") << int(Qt::Key_Escape) << int(Qt::Key_F5);
    }
    void theFocusFrameShowsAgainOnTheReturn()
    {
        QFETCH(int, openKey);
        QFETCH(int, closeKey);
        Shell s({}, {"ANNA"});
        CORVINALE &main = s.toMainWindow("ANNA");
        s.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), main.cmdRecord);
        s.key(Qt::Key(openKey));
        QVERIFY(s.forms.activeForm() != &main);
        QVERIFY(!main.shpContorno2->isVisible());
        s.key(Qt::Key(closeKey));
        QCOMPARE(s.forms.activeForm(), &main);
        WaitForFocusOn(main.cmdRecord);
        QCOMPARE(QApplication::focusWidget(), main.cmdRecord);
        QVERIFY(main.shpContorno2->isVisible());
        for (Shape *other : {main.shpContorno1, main.shpContorno3, main.shpContorno4})
            QVERIFY(!other->isVisible());
    }

    // A menu of the main window opened from the keyboard and closed with Esc gives the keyboard
    // back to the focused button, silently, its frame still showing.
    void aClosedMenuGivesTheKeyboardBackToTheButton()
    {
        Shell s({true, true, true, true}, {"ANNA"});
        CORVINALE &main = s.toMainWindow("ANNA");
        s.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), main.cmdRecord);
        s.said();
        QTest::keyClick(main.cmdRecord, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), 30000);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 30000);
        s.p.settle();
        WaitForFocusOn(main.cmdRecord);
        QCOMPARE(QApplication::focusWidget(), main.cmdRecord);
        QVERIFY(main.shpContorno2->isVisible());
        QCOMPARE(s.said(), QStringList());
        // Tab goes on from there.
        s.key(Qt::Key_Tab);
        QCOMPARE(main.focusWidget(), main.cmdGuida);
        QCOMPARE(s.said(), QStringList{"Pulsante Aiuto!."});
    }

    // In mixed navigation the mouse over a button gives it the focus, and the window beneath does
    // not take it back to the name box.
    void hoverOnTheNameEntryKeepsTheFocusOnTheButton()
    {
        Shell s({true, false, true, true}, {"ANNA"});
        LOGO2 &entry = s.toNameEntry();
        QCOMPARE(QApplication::focusWidget(), entry.Combo1);
        s.said();
        MouseMoveOver(entry.cmdOk);
        s.p.settle();
        QCOMPARE(QApplication::focusWidget(), entry.cmdOk);
        QVERIFY(entry.shpContorno2->isVisible());
        QCOMPARE(s.said(), QStringList{QStringLiteral("Pulsante Conferma; entra in Marelo.")});
        // The bare surface of the window gives the focus back to the name box.
        MouseMoveOver(&entry, QPoint(3, entry.height() - 3));
        s.p.settle();
        QCOMPARE(QApplication::focusWidget(), entry.Combo1);
    }

    // A pupil with a remembered lesson opens the lesson choice, hears that lesson, and Enter leads
    // to its choice dialog.
    void theLessonChoiceOpensOnTheRememberedLesson_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::newRow("lesson 5") << 5;
        QTest::newRow("lesson 61") << 61;
    }
    void theLessonChoiceOpensOnTheRememberedLesson()
    {
        QFETCH(int, lesson);
        Shell s({true, true, true, true}, {"ANNA"});
        s.store("LEZIONI", "T1NumLez", QString::number(lesson));
        s.toMainWindow("ANNA");
        s.said();
        s.key(Qt::Key_F5);
        LEZIONI &choice = s.forms.get<LEZIONI>();
        const QString description = lessons::CatalogueRow(lesson).description;
        QCOMPARE(QApplication::focusWidget(), &choice.lessonButton(lesson));
        QCOMPARE(s.said().last(),
                 QStringLiteral("Marelo; finestra scegli lezione; pulsante attivo:") + description +
                     QStringLiteral("."));
        s.key(Qt::Key_Return);
        QCOMPARE(s.forms.activeForm()->formName(), QStringLiteral("SCELTA1o2"));
        QCOMPARE(s.forms.get<SCELTA1o2>().lblLezione->Caption(), QString::number(lesson));
    }

    // A window closed by its focused button while the program is in the background (the pupil
    // clicked the desktop, then the button): no handler of the window runs while it goes away.
    void closingAWindowWhileTheProgramIsInTheBackground_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("openKey");
        QTest::addColumn<QString>("button");
        QTest::newRow("exit confirmation, back to Marelo")
            << "METTIVIA" << int(Qt::Key_Escape) << "cmdNo";
        QTest::newRow("lesson choice, exit") << "LEZIONI" << int(Qt::Key_F5) << "cmdEsci";
        QTest::newRow("help, exit") << "AIUTO" << int(Qt::Key_F1) << "cmdEsci";
    }
    void closingAWindowWhileTheProgramIsInTheBackground()
    {
        QFETCH(QString, window);
        QFETCH(int, openKey);
        QFETCH(QString, button);
        Shell s({}, {"ANNA"});
        CORVINALE &main = s.toMainWindow("ANNA");
        s.key(Qt::Key(openKey));
        QCOMPARE(s.forms.activeForm()->formName(), window);
        auto *close = s.forms.activeForm()->findChild<CommandButton *>(button);
        QVERIFY(close);
        close->setFocus(Qt::TabFocusReason);
        s.p.settle();
        QCOMPARE(QApplication::focusWidget(), close);
        QWidget desktop;
        desktop.setGeometry(0, 0, 200, 200);
        desktop.show();
        desktop.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &desktop, 30000);
        const QPointer<QWidget> closed = close->window();
        QTest::mouseClick(close, Qt::LeftButton);
        // The desktop's activation of the clicked window arrives late, after the window was
        // unloaded and before it is destroyed: its button has the focus while it goes away.
        QVERIFY(closed);
        QApplication::setActiveWindow(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        s.p.settle();
        QVERIFY(!s.forms.isLoaded(window));
        QVERIFY(s.forms.isLoaded(QStringLiteral("CORVINALE")));
        QCOMPARE(s.forms.activeForm(), &main);
    }

    void theLayoutChoiceIsConfirmed()
    {
        Shell s;
        s.store("CORVINALE", "tastiera", "2");
        CORVINALE &main = s.toMainWindow("ANNA");
        QVERIFY(main.mnuFileT2->isChecked());
        // Enter answers No: one beep, no change.
        MessageBoxAnswer no;
        no.arm("<Enter>");
        const int beeps = s.forms.beepCount();
        main.mnuFileT1->trigger();
        QVERIFY(no.seen);
        QCOMPARE(no.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(no.defaultButton, QStringLiteral("No"));
        QVERIFY(no.text.startsWith(
            "Stai selezionando le impostazioni\r\ndi riconoscimento tastiera 1\r\n\r\n"
            "(carattere = comb. di tasti)\r\n@ = Akt Gir+ò\r\n"));
        QVERIFY(no.text.endsWith("] = Akt Gir++\r\n\r\nPremi Invio per annullare"));
        QCOMPARE(s.forms.beepCount(), beeps + 1);
        QVERIFY(main.mnuFileT2->isChecked() && !main.mnuFileT1->isChecked());
        MessageBoxAnswer yes;
        yes.arm(QStringLiteral("Sì"));
        main.mnuFileT1->trigger();
        QVERIFY(main.mnuFileT1->isChecked() && !main.mnuFileT2->isChecked());
        // The layout already chosen: no box, no beep.
        MessageBoxAnswer again;
        again.arm("OK");
        main.mnuFileT1->trigger();
        QVERIFY(!again.seen);
        QVERIFY(main.mnuFileT1->isChecked());
        QCOMPARE(s.forms.beepCount(), beeps + 1);
    }

    void theExitConfirmation()
    {
        Shell s({true, true, true, false}, {"ANNA"});
        CORVINALE &main = s.toMainWindow("ANNA");
        s.said();
        const int beeps = s.forms.beepCount();
        s.key(Qt::Key_E, Qt::ShiftModifier);
        METTIVIA &exit = s.forms.get<METTIVIA>();
        QCOMPARE(exit.lbl1->Caption(), QStringLiteral("Sei sicuro ANNA?"));
        QCOMPARE(s.focused(), exit.cmdNo);
        QCOMPARE(s.said().last(),
                 QStringLiteral("Marelo; finestra metti via; pulsante attivo:Torna a Marelo."));
        QCOMPARE(s.forms.beepCount(), beeps); // announced: no beep
        s.key(Qt::Key_Tab);
        QCOMPARE(s.said(), QStringList{"Pulsante Metti via...."});
        s.key(Qt::Key_Control);
        QCOMPARE(s.said(), QStringList{"Pulsante Metti via...."});
        QTest::mouseClick(exit.lbl1, Qt::LeftButton);
        QCOMPARE(s.said(), QStringList{"Etichetta: sei sicuro?."});
        // Enter on the focused "back" button after Shift+Tab.
        s.key(Qt::Key_Tab, Qt::ShiftModifier);
        s.key(Qt::Key_Return);
        QVERIFY(!s.forms.isLoaded("METTIVIA"));
        QCOMPARE(s.forms.activeForm(), &main);
        QCOMPARE(s.p.ended, 0);
    }

    void theExitBeepsWhenSignalsAreOffAndNothingIsSpoken()
    {
        Shell s({false, false, true, false});
        s.toMainWindow(QString());
        const int beeps = s.forms.beepCount();
        s.key(Qt::Key_Escape);
        QCOMPARE(s.forms.beepCount(), beeps + 1);
        QCOMPARE(s.forms.get<METTIVIA>().lbl1->Caption(), QStringLiteral("Sei sicuro?"));
    }

    void theExitOrderStoresWhatEachWindowStores()
    {
        Shell s({true, false, true, true}, {"ANNA", "BRUNO"});
        CORVINALE &main = s.toMainWindow("BRUNO");
        QCOMPARE(s.forms.get<f_SPK>().lblSpegni->Caption(), QStringLiteral("1"));
        main.mnuAudioSegAcu->trigger();
        // A window the exit has closed already, touched again by a later step, stores nothing and
        // keeps nothing alive.
        s.forms.bare("PROSEGUIRE2");
        s.engine->take();
        s.key(Qt::Key_Escape);
        s.key(Qt::Key_Escape);
        QCOMPARE(s.p.ended, 1);
        QVERIFY(s.forms.loadedNames().isEmpty());
        QCOMPARE(s.stored("CORVINALE", "tastiera"), QStringLiteral("1"));
        QCOMPARE(s.stored("CORVINALE", "T2SegAcu"), QStringLiteral("OFF"));
        QCOMPARE(s.stored("CORVINALE", "T1SegAcu"), QStringLiteral("ON")); // another pupil's
        QCOMPARE(s.stored("AVVIO", "AggFS"), QStringLiteral("1"));
        QCOMPARE(s.stored("f_SPK", "Command1"), QStringLiteral("ON"));
        QCOMPARE(s.stored("f_SPK", "cmdFinestra"), QStringLiteral("grigio"));
        QCOMPARE(s.stored("SFONDO8X6", "lblSN2"), QStringLiteral("BRUNO"));
        QCOMPARE(s.stored("LOGO2", "txtNome"), QStringLiteral("BRUNO"));
        QVERIFY(s.engine->commands().contains(QStringLiteral("[down qrx]")));
        QCOMPARE(s.stored("STATISTICHE", "T2MSFG11"), QStringLiteral("<none>"));
    }

    // What the windows store as the exit unloads them reaches the file in one write, so that a
    // large file is written once and a stop during the exit leaves it as it was or whole; a
    // write that fails is told once.
    void theExitWritesTheSettingsOnce_data()
    {
        QTest::addColumn<bool>("lockInTheWay");
        QTest::newRow("every window stores its settings") << false;
        QTest::newRow("a folder in the lock's place") << true;
    }
    void theExitWritesTheSettingsOnce()
    {
        QFETCH(bool, lockInTheWay);
        Shell s({true, false, true, true}, {"ANNA", "BRUNO"});
        CORVINALE &main = s.toMainWindow("BRUNO");
        main.mnuAudioSegAcu->trigger();
        s.forms.get<SFONDO8X6>().slotName(3).setCaption(QStringLiteral("CARLA"));
        const QString path = s.p.settings->filePath();
        const QMap<QString, QString> before = SettingsWrites::KeysOfFile(path);
        if (lockInTheWay)
            QVERIFY(QDir().mkdir(path + ".lock"));
        BoxWatcher told;
        SettingsWrites writes(path);
        s.key(Qt::Key_Escape);
        s.key(Qt::Key_Escape);
        QCOMPARE(s.p.ended, 1);
        QCOMPARE(writes.count(), lockInTheWay ? 0 : 1);
        const QMap<QString, QString> after = SettingsWrites::KeysOfFile(path);
        if (lockInTheWay) {
            QCOMPARE(told.boxes.size(), 1);
            QCOMPARE(told.boxes[0].text, SettingsNotSavedMessage(path, true));
            QCOMPARE(after, before);
            QVERIFY(QDir().rmdir(path + ".lock"));
            return;
        }
        QCOMPARE(told.boxes.size(), 0);
        QCOMPARE(SettingsWrites::Keys(writes.states()[0]), after);
        QCOMPARE(after.value("CORVINALE/T2SegAcu"), QStringLiteral("OFF"));
        QCOMPARE(after.value("SFONDO8X6/lblSN3"), QStringLiteral("CARLA"));
        QCOMPARE(after.value("LOGO2/txtNome"), QStringLiteral("BRUNO"));
        QCOMPARE(after.value("f_SPK/Command1"), QStringLiteral("ON"));
        QCOMPARE(after.value("AVVIO/AggFS"), QStringLiteral("1"));
        QVERIFY(after != before);
    }

    void theEngineIsShutDownOnlyWhenThisRunStartedIt()
    {
        Shell s({false, false, true, true});
        s.toMainWindow("ANNA");
        s.key(Qt::Key_Escape);
        s.key(Qt::Key_F4);
        QCOMPARE(s.p.ended, 1);
        QVERIFY(!s.engine->commands().contains(QStringLiteral("[down qrx]")));
        QCOMPARE(s.stored("CORVINALE", "T1SegAcu"), QStringLiteral("ON"));
        QCOMPARE(s.stored("f_SPK", "Command1"), QStringLiteral("OFF"));
    }

    void exitOrderHasTwentyWindowsWithTheArchiveSecondToLast()
    {
        const QStringList &order = ExitOrder();
        QCOMPARE(order.size(), 20);
        QCOMPARE(order.first(), QStringLiteral("CORVINALE"));
        QCOMPARE(order.at(18), QStringLiteral("SFONDO8X6"));
        QCOMPARE(order.last(), QStringLiteral("METTIVIA"));
        for (const char *perPupil : {"AIUTO", "FORM1", "FORM2", "LEZIONI", "STATISTICHE"})
            QVERIFY(order.indexOf(perPupil) < order.indexOf("SFONDO8X6"));
    }

    // A new user, keys only: splash, name, main window greeted by name, the four buttons heard,
    // Esc and Esc; the settings file then holds the name, the layout and the switches.
    void theWholeRoadTypedKeyByKey()
    {
        Shell s({true, true, true, true});
        s.forms.get<AVVIO>().Show();
        s.p.settle();
        QTest::keyClick(&s.forms.get<LOGO>(), Qt::Key_Return);
        s.p.settle();
        QCOMPARE(s.said().last(),
                 QStringLiteral(
                     "Benvenuto in Marelo; scrivi, o seleziona il tuo nome; nome evidenziato:."));
        QTest::keyClicks(s.focused(), "giulia");
        s.key(Qt::Key_Return);
        CORVINALE &main = s.forms.get<CORVINALE>();
        QCOMPARE(s.forms.activeForm(), &main);
        QCOMPARE(main.lblCiao->Caption(), QStringLiteral("Ciao GIULIA!"));
        QCOMPARE(s.said().last(),
                 QStringLiteral("Marelo; finestra principale; pulsante attivo:Impara."));
        QStringList heard;
        for (int i = 0; i < 4; ++i) {
            s.key(Qt::Key_Tab);
            heard << s.said();
        }
        QCOMPARE(heard, (QStringList{"Pulsante itpareidd.", "Pulsante Aiuto!.",
                                     "Pulsante Metti via....", "Pulsante Impara."}));
        s.key(Qt::Key_Escape);
        QCOMPARE(s.said().last(),
                 QStringLiteral("Marelo; finestra metti via; pulsante attivo:Torna a Marelo."));
        s.key(Qt::Key_Escape);
        QCOMPARE(s.p.ended, 1);
        QCOMPARE(s.stored("SFONDO8X6", "lblSN1"), QStringLiteral("GIULIA"));
        QCOMPARE(s.stored("LOGO2", "txtNome"), QStringLiteral("GIULIA"));
        QCOMPARE(s.stored("CORVINALE", "tastiera"), QStringLiteral("1"));
        QCOMPARE(s.stored("CORVINALE", "T1SegAcu"), QStringLiteral("ON"));
        QCOMPARE(s.stored("f_SPK", "Command1"), QStringLiteral("ON"));
        QCOMPARE(s.stored("f_SPK", "cmdFinestra"), QStringLiteral("verde"));
        QCOMPARE(s.stored("f_SPK", "cmdEtichette"), QStringLiteral("verde"));
        QCOMPARE(s.stored("AVVIO", "AggFS"), QStringLiteral("1"));
    }
};

MARELO_TEST_MAIN(TestShell)
#include "tst_shell.moc"
