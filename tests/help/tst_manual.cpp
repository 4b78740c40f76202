// The manual viewer on real windows: its background cycle and the stored choice, every way to open
// it, its keys, what it says and plays, and the manual it shows.
#include "HelpTestSupport.h"
#include "app/METTIVIA.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "help/GUIDA.h"
#include "help/ManualContrast.h"

#include <QScrollBar>
#include <QTextBlock>

namespace {

// The form name the viewer is registered under. It is used both to ask whether the viewer is
// loaded and as the settings section that holds the stored contrast value.
const QString kGuida = QStringLiteral("GUIDA");

// Gives a null QString when no form is active, so a QCOMPARE against kGuida fails normally instead
// of dereferencing a null pointer.
QString activeName(Forms &forms)
{
    return forms.activeForm() ? forms.activeForm()->formName() : QString();
}

// The background actually painted behind the text and inside the yellow frame.
quint32 textBackground(GUIDA &g)
{
    // Reads the Base palette role of the text box and converts it with vb::ColorValue, so it can
    // be compared as a number with expected().
    return vb::ColorValue(g.RichTextBox1->palette().color(QPalette::Base));
}
// Passes the raw value from ManualContrastColour through vb::Color and back to a number, so it is
// in the same form as textBackground. Shape1's fill colour is instead compared against the raw
// value itself.
quint32 expected(const QString &contrast)
{
    return vb::ColorValue(vb::Color(ManualContrastColour(contrast)));
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT
private slots:
    // Pins the cycle 1, 2, 3, 1 and the raw colour value for each code. Any other string gets a
    // null QString back, so it has no successor.
    void theCycleOfTheThreeValues()
    {
        QCOMPARE(NextManualContrast(QStringLiteral("1")), QStringLiteral("2"));
        QCOMPARE(NextManualContrast(QStringLiteral("2")), QStringLiteral("3"));
        QCOMPARE(NextManualContrast(QStringLiteral("3")), QStringLiteral("1"));
        // The lookup is exact, with no trimming: a leading blank is enough to make the value
        // unknown.
        QCOMPARE(NextManualContrast(QStringLiteral(" 1")), QString());
        QCOMPARE(ManualContrastColour(QStringLiteral("1")), 0x80000005u);
        QCOMPARE(ManualContrastColour(QStringLiteral("2")), 0x00FFFFFFu);
        QCOMPARE(ManualContrastColour(QStringLiteral("3")), 0x00C0C0C0u);
    }

    // Each row gives the value stored before opening, the number of clicks, the code the viewer
    // opens with, and the value saved at close. For example, "3" with one press saves "1" because
    // the cycle wraps after 3.
    void contrastIsStoredForEveryone_data()
    {
        // A null QString means the key is never written. The "" row writes an empty value, which
        // the viewer treats like any other invalid one.
        QTest::addColumn<QString>("stored"); // null: no key
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("opensWith");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("nothing stored, no press") << QString() << 0 << "1"
                                                  << "1";
        QTest::newRow("nothing stored, one press: white") << QString() << 1 << "1"
                                                          << "2";
        QTest::newRow("nothing stored, two presses: grey") << QString() << 2 << "1"
                                                           << "3";
        QTest::newRow("grey stored, one press back to the first") << "3" << 1 << "3"
                                                                  << "1";
        // Three presses from 2 go to 3, then 1, then 2, so the saved value ends up equal to the
        // starting one.
        QTest::newRow("white stored, three presses round") << "2" << 3 << "2"
                                                           << "2";
        QTest::newRow("a stored 4 is ignored") << "4" << 0 << "1"
                                               << "1";
        QTest::newRow("an empty value is ignored") << "" << 0 << "1"
                                                   << "1";
        // "2 " is rejected on load, so the viewer opens on 1, and one press stores "2". The stored
        // value follows what the viewer shows, not the string that was stored.
        QTest::newRow("a value with a blank is ignored") << "2 " << 1 << "1"
                                                         << "2";
    }
    void contrastIsStoredForEveryone()
    {
        QFETCH(QString, stored);
        QFETCH(int, presses);
        QFETCH(QString, opensWith);
        QFETCH(QString, storedAfter);
        HelpProgram p;
        // The value is one for all: a pupil makes no difference.
        p.setPupilSlot(QStringLiteral("5"));
        // Null rows skip the write entirely, so the "no key at all" case is distinct from the
        // empty-value row.
        if (!stored.isNull())
            p.settings->SaveSetting(kGuida, QStringLiteral("contrasto"), stored);
        GUIDA &g = p.forms->get<GUIDA>();
        g.Show();
        p.settle();
        // The caption, the painted background and Shape1's fill must all agree on the code, both
        // on opening and after each press below.
        QCOMPARE(g.lblColore->Caption(), opensWith);
        QCOMPARE(textBackground(g), expected(opensWith));
        QCOMPARE(g.Shape1->FillColor(), ManualContrastColour(opensWith));
        QString value = opensWith;
        for (int i = 0; i < presses; ++i) {
            QTest::mouseClick(g.cmdContrasto, Qt::LeftButton);
            // The expected value is stepped with NextManualContrast itself, so the window is held
            // to the same cycle that theCycleOfTheThreeValues pins.
            value = NextManualContrast(value);
            QCOMPARE(g.lblColore->Caption(), value);
            QCOMPARE(textBackground(g), expected(value));
            QCOMPARE(g.Shape1->FillColor(), ManualContrastColour(value));
            // In this file 11 is the hourglass and 99 the normal pointer (see the everyWayToOpenIt
            // rows). Pressing the contrast button must leave no hourglass.
            QCOMPARE(p.forms->mousePointer(), 99);
        }
        // Nothing is stored until the viewer closes.
        QCOMPARE(p.stored(kGuida, QStringLiteral("contrasto"), QStringLiteral("<none>")),
                 stored.isNull() ? QStringLiteral("<none>") : stored);
        // Escape in the text unloads the viewer, and that close is the moment the value is
        // written.
        QTest::keyClick(g.RichTextBox1, Qt::Key_Escape);
        QVERIFY(!p.forms->isLoaded(kGuida));
        QCOMPARE(p.stored(kGuida, QStringLiteral("contrasto")), storedAfter);

        // Without a pupil the next opening finds it all the same.
        p.setPupilSlot(QString());
        // The captions are read right after get, with no Show. This shows the stored value is
        // already applied to a freshly loaded viewer.
        GUIDA &again = p.forms->get<GUIDA>();
        QCOMPARE(again.lblColore->Caption(), storedAfter);
        QCOMPARE(textBackground(again), expected(storedAfter));
    }

    // F7 steps the background as the button's tool tip says; the text keeps its own colours.
    void f7AndTheDocumentsOwnColours()
    {
        HelpProgram p;
        GUIDA &g = p.forms->get<GUIDA>();
        g.Show();
        p.settle();
        // The first block's character format is captured before any F7, so the later comparison
        // proves that stepping the background leaves the document's own formatting untouched.
        const QTextCharFormat before = g.RichTextBox1->document()->begin().charFormat();
        QTest::keyClick(g.RichTextBox1, Qt::Key_F7);
        QCOMPARE(g.lblColore->Caption(), QStringLiteral("2"));
        QTest::keyClick(g.RichTextBox1, Qt::Key_F7);
        QCOMPARE(g.lblColore->Caption(), QStringLiteral("3"));
        QCOMPARE(g.RichTextBox1->document()->begin().charFormat(), before);
        // F7 only steps the contrast; it must not close the viewer.
        QVERIFY(p.forms->isLoaded(kGuida));
    }

    // Every way in: the help window's button (hourglass), F2 and H (none), the menu item and F2 of
    // the main window, free writing and the sentence window. Each shows the manual from its
    // beginning with the focus in the text, above the window that opened it, which becomes active
    // again when the viewer closes.
    void everyWayToOpenIt_data()
    {
        // "way" picks the branch that sends the request. "hourglass" says whether the pointer must
        // be 11 right after the request, before settle() runs.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("hourglass");
        QTest::newRow("help window button") << "help button" << true;
        QTest::newRow("help window F2") << "help F2" << false;
        QTest::newRow("help window H") << "help H" << false;
        QTest::newRow("help window Shift+H") << "help Shift+H" << false;
        QTest::newRow("main window menu") << "main menu" << true;
        QTest::newRow("main window F2") << "main F2" << true;
        QTest::newRow("free writing menu") << "free writing menu" << true;
        QTest::newRow("free writing F2") << "free writing F2" << true;
        QTest::newRow("sentences menu") << "sentences menu" << true;
        QTest::newRow("sentences F2") << "sentences F2" << true;
    }
    void everyWayToOpenIt()
    {
        QFETCH(QString, way);
        QFETCH(bool, hourglass);
        HelpProgram p;
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        Form *opener = &main;
        // For the help-window ways the opener becomes AIUTO, so closing the viewer must return to
        // the help window rather than to the main window.
        if (way.startsWith(QLatin1String("help"))) {
            AIUTO &help = p.openHelp();
            opener = &help;
            if (way == QLatin1String("help button"))
                QTest::mouseClick(help.cmdGuida, Qt::LeftButton);
            else if (way == QLatin1String("help F2"))
                QTest::keyClick(help.txtAiuto, Qt::Key_F2);
            else if (way == QLatin1String("help H"))
                QTest::keyClick(help.txtAiuto, Qt::Key_H);
            else
                QTest::keyClick(help.txtAiuto, Qt::Key_H, Qt::ShiftModifier);
        } else if (way.startsWith(QLatin1String("free writing"))) {
            FORM1b &free = p.forms->get<FORM1b>();
            free.Show();
            p.settle();
            opener = &free;
            if (way.endsWith(QLatin1String("menu")))
                free.mnuGuidaGuida->trigger();
            else
                QTest::keyClick(free.txtO, Qt::Key_F2);
        } else if (way.startsWith(QLatin1String("sentences"))) {
            FORM1 &sentences = p.forms->get<FORM1>();
            // The sentence window gets lesson 1 before Show, the same way every test in these
            // files opens it.
            sentences.lblLezione->setCaption(QStringLiteral("1"));
            sentences.Show();
            p.settle();
            opener = &sentences;
            if (way.endsWith(QLatin1String("menu")))
                sentences.mnuGuidaGuida->trigger();
            else
                QTest::keyClick(sentences.txtO, Qt::Key_F2);
        } else if (way == QLatin1String("main menu")) {
            main.mnuGuidaGuida->trigger();
        } else {
            // F2 is sent to cmdImpara, a control of the main window, rather than to the window
            // itself.
            QTest::keyClick(main.cmdImpara, Qt::Key_F2);
        }
        QVERIFY(p.forms->isLoaded(kGuida));
        QCOMPARE(p.forms->mousePointer(), hourglass ? 11 : 99);
        p.settle();
        GUIDA &g = p.forms->get<GUIDA>();
        QVERIFY(g.isVisible());
        QCOMPARE(activeName(*p.forms), kGuida);
        QCOMPARE(p.forms->mousePointer(), 99);
        QCOMPARE(QApplication::focusWidget(), g.RichTextBox1);
        // A cursor at position 0 and the scroll bar at 0 together show the manual opens at its
        // beginning.
        QCOMPARE(g.RichTextBox1->textCursor().position(), 0);
        QCOMPARE(g.RichTextBox1->verticalScrollBar()->value(), 0);
        // The opener stays visible beneath the viewer; opening the viewer does not hide it.
        QVERIFY(opener->isVisible());

        QTest::keyClick(g.RichTextBox1, Qt::Key_Escape);
        QVERIFY(!p.forms->isLoaded(kGuida));
        p.settle();
        // Only after settle() is the opener active again, which is why the wait comes between the
        // unload check and this comparison.
        QCOMPARE(p.forms->activeForm(), opener);
    }

    // Asked for again while it is open: the same window comes to the front and announces itself
    // again; what the reader did stays. After a close the next opening starts afresh.
    void openingAgainAndAfterAClose()
    {
        HelpProgram p;
        p.setControlNamesSpoken(false);
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        // This sound is counted to show that the viewer presents itself again each time it is
        // brought back.
        const QString sound = QStringLiteral("\\Conferma.WAV");
        main.mnuGuidaGuida->trigger();
        p.settle();
        GUIDA &g = p.forms->get<GUIDA>();
        // F7 and Ctrl+End leave state behind (contrast 2, cursor at the end) that a second request
        // while the viewer is open must keep.
        QTest::keyClick(g.RichTextBox1, Qt::Key_F7);
        QTest::keyClick(g.RichTextBox1, Qt::Key_End, Qt::ControlModifier);
        const int end = g.RichTextBox1->textCursor().position();
        QVERIFY(end > 0);
        QVERIFY(g.RichTextBox1->verticalScrollBar()->value() > 0);

        // Showing main brings it to the front while the viewer stays loaded, so the next menu
        // trigger finds a viewer that is already open.
        main.Show();
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        // The count is taken just before the second request, so exactly one more play belongs to
        // that reactivation.
        const int played = p.plays(sound);
        main.mnuGuidaGuida->trigger();
        p.settle();
        // The same object comes back: the request reuses the open viewer instead of loading a new
        // one.
        QCOMPARE(&p.forms->get<GUIDA>(), &g);
        QCOMPARE(p.forms->activeForm(), &g);
        QCOMPARE(p.plays(sound), played + 1);
        QCOMPARE(g.lblColore->Caption(), QStringLiteral("2"));
        QCOMPARE(g.RichTextBox1->textCursor().position(), end);

        QTest::mouseClick(g.cmdEsci, Qt::LeftButton);
        QVERIFY(!p.forms->isLoaded(kGuida));
        // Unlike the keys tested in keys(), closing with a mouse click on cmdEsci shows the
        // hourglass until settle() runs.
        QCOMPARE(p.forms->mousePointer(), 11);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        QCOMPARE(p.forms->mousePointer(), 99);
        main.mnuGuidaGuida->trigger();
        p.settle();
        GUIDA &fresh = p.forms->get<GUIDA>();
        QCOMPARE(fresh.RichTextBox1->textCursor().position(), 0);
        QCOMPARE(fresh.RichTextBox1->verticalScrollBar()->value(), 0);
        // The new instance starts at the top, but its contrast is 2 because the close stored it.
        QCOMPARE(fresh.lblColore->Caption(), QStringLiteral("2"));
    }

    // Each row gives the control that gets the focus, the key, its modifiers, and whether the
    // viewer must close.
    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        // Modifiers are kept as int to match the column type. They are turned back into
        // Qt::KeyboardModifiers when the key is pressed.
        const int none = Qt::NoModifier;
        QTest::newRow("Esc in the text") << "text" << int(Qt::Key_Escape) << none << true;
        QTest::newRow("Esc on the contrast button")
            << "contrast" << int(Qt::Key_Escape) << none << true;
        QTest::newRow("F4 on the exit button") << "exit" << int(Qt::Key_F4) << none << true;
        QTest::newRow("Shift+F4") << "text" << int(Qt::Key_F4) << int(Qt::ShiftModifier) << true;
        QTest::newRow("E") << "text" << int(Qt::Key_E) << none << false;
        QTest::newRow("H on the exit button") << "exit" << int(Qt::Key_H) << none << false;
        QTest::newRow("F1") << "text" << int(Qt::Key_F1) << none << false;
        QTest::newRow("F2") << "contrast" << int(Qt::Key_F2) << none << false;
    }
    // Whichever control has the focus; closing never puts up the hourglass, and no key opens help.
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        HelpProgram p;
        GUIDA &g = p.forms->get<GUIDA>();
        g.Show();
        p.settle();
        // cmdEsci is the default target, used by the "exit" rows.
        QWidget *target = g.cmdEsci;
        if (focus == QLatin1String("text"))
            target = g.RichTextBox1;
        else if (focus == QLatin1String("contrast"))
            target = g.cmdContrasto;
        target->setFocus();
        // The text is captured before the key so that keys which do not close can be shown to
        // leave the content unchanged.
        const QString text = g.RichTextBox1->toPlainText();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(p.forms->isLoaded(kGuida), !closes);
        QCOMPARE(p.forms->mousePointer(), 99);
        // AIUTO must not be loaded after any key, which covers the F1 and H rows.
        QVERIFY(!p.forms->isLoaded(QStringLiteral("AIUTO")));
        if (!closes) {
            QCOMPARE(g.RichTextBox1->toPlainText(), text);
            // The contrast stays at 1 for every key that does not close, including F2.
            QCOMPARE(g.lblColore->Caption(), QStringLiteral("1"));
        }
    }

    // shpContorno1 follows the focus on cmdContrasto and shpContorno0 follows the focus on
    // cmdEsci. Neither frame shows while the text box has the focus.
    void focusFramesAndHover()
    {
        HelpProgram p;
        // Mixed navigation is needed here because only then does hovering move the focus.
        p.setKeyboardOnly(false);
        GUIDA &g = p.forms->get<GUIDA>();
        g.Show();
        p.settle();
        QVERIFY(!g.shpContorno0->isVisible());
        QVERIFY(!g.shpContorno1->isVisible());
        QTest::keyClick(g.RichTextBox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.cmdContrasto);
        QVERIFY(g.shpContorno1->isVisible());
        QTest::keyClick(g.cmdContrasto, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.cmdEsci);
        QVERIFY(!g.shpContorno1->isVisible());
        QVERIFY(g.shpContorno0->isVisible());
        // Mixed navigation: the mouse gives a button the focus, never the text box, and never
        // changes the background.
        MouseMoveOver(g.cmdContrasto);
        // Hovering gave the button the focus but did not press it, so the contrast is still 1.
        QCOMPARE(QApplication::focusWidget(), g.cmdContrasto);
        QCOMPARE(g.lblColore->Caption(), QStringLiteral("1"));
        MouseMoveOver(g.RichTextBox1->viewport());
        QCOMPARE(QApplication::focusWidget(), g.cmdContrasto);
        // Keyboard-only navigation: the mouse moves nothing.
        p.setKeyboardOnly(true);
        MouseMoveOver(g.cmdEsci);
        QCOMPARE(QApplication::focusWidget(), g.cmdContrasto);
    }

    // What it says, against a stand-in engine.
    void whatItSays()
    {
        // Calling said() on its own throughout this test discards earlier output, so each
        // comparison sees what a single action produced.
        SpeakingHelpProgram p;
        p.speech(true);
        p.setKeyboardOnly(true);
        p.setControlNamesSpoken(true);
        GUIDA &g = p.forms->get<GUIDA>();
        g.Show();
        p.settle();
        const QStringList opening = p.said();
        // The activation announcement reaches the engine wrapped as "[synmem #" … "# Id1]".
        QVERIFY(opening.contains(QStringLiteral("[synmem #") + GUIDA::ActivationAnnouncement() +
                                 QStringLiteral("# Id1]")));

        QTest::keyClick(g.RichTextBox1, Qt::Key_Tab);
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Pulsante contrasto.")));
        QTest::keyClick(g.cmdContrasto, Qt::Key_Tab);
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Pulsante esci.")));
        // Ctrl pressed alone on a button repeats the window's sentence instead of naming the
        // button.
        QTest::keyClick(g.cmdEsci, Qt::Key_Control);
        QCOMPARE(p.said(), SaidShort(GUIDA::WindowSentence()));
        // The point (3, 3) lies on the window itself, outside its controls.
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(p.said(), SaidShort(GUIDA::WindowSentence()));
        // A click on the manual's frame is a click on the window.
        QTest::mouseClick(&g, Qt::LeftButton, {}, g.Shape1->geometry().topLeft() + QPoint(1, 1));
        QCOMPARE(p.said(), SaidShort(GUIDA::WindowSentence()));
        QTest::mouseClick(g.lblGuida, Qt::LeftButton);
        QCOMPARE(p.said(), SaidShort(QStringLiteral("Etichetta: Guida.")));
        QTest::mouseClick(g.lblColore, Qt::LeftButton);
        // Clicking lblColore says nothing, unlike clicking lblGuida.
        QCOMPARE(p.said(), QStringList());

        // Control names off: Tab into the text is silent, a click in it still speaks.
        p.setControlNamesSpoken(false);
        g.cmdEsci->setFocus();
        // Discards what the focus change to cmdEsci said, so only the Tab that follows is
        // measured.
        p.said();
        QTest::keyClick(g.cmdEsci, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.RichTextBox1);
        QCOMPARE(p.said(), QStringList());
        QTest::mouseClick(g.RichTextBox1->viewport(), Qt::LeftButton);
        QCOMPARE(p.said(), SaidShort(GUIDA::TextBoxSentence()));

        // Ctrl+End still acts in the text after the window has spoken.
        QTest::keyClick(g.RichTextBox1, Qt::Key_End, Qt::ControlModifier);
        // After the window has spoken, Ctrl+End still moves the cursor to the end of the text.
        QVERIFY(g.RichTextBox1->textCursor().atEnd());

        // Speech off: nothing is said, the sound plays on activation.
        p.speech(false);
        p.said();
        QTest::keyClick(g.RichTextBox1, Qt::Key_Control);
        QTest::mouseClick(g.lblGuida, Qt::LeftButton);
        // With speech off, neither Ctrl nor a label click produces any output.
        QCOMPARE(p.said(), QStringList());
    }

    // Only speech with keyboard-only navigation announces the window instead of playing the sound.
    // Sound signals off silences the sound, and no row may beep.
    void activation_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<bool>("sound");
        QTest::newRow("speech off, keyboard only: sound") << false << true << true << true;
        QTest::newRow("speech on, mixed: sound") << true << false << true << true;
        QTest::newRow("speech on, keyboard only: announced") << true << true << true << false;
        QTest::newRow("sound signals off: silent, no beep") << false << false << false << false;
    }
    void activation()
    {
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, soundSignals);
        QFETCH(bool, sound);
        SpeakingHelpProgram p;
        p.speech(speech);
        p.setKeyboardOnly(keyboardOnly);
        p.setSoundSignals(soundSignals);
        p.setControlNamesSpoken(false);
        p.said();
        const int played = p.plays(QStringLiteral("\\Conferma.WAV"));
        p.forms->setMousePointer(11);
        p.forms->get<GUIDA>().Show();
        p.settle();
        // One more play when the row expects sound, none otherwise.
        QCOMPARE(p.plays(QStringLiteral("\\Conferma.WAV")), played + (sound ? 1 : 0));
        // The announcement is expected only when speech and keyboard-only are both on; otherwise
        // nothing is said.
        QCOMPARE(p.said(), speech && keyboardOnly ? SaidShort(GUIDA::ActivationAnnouncement())
                                                  : QStringList());
        QCOMPARE(p.forms->beepCount(), 0);
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    // The exit stores the background of a viewer still open.
    void theExitStoresTheBackground()
    {
        HelpProgram p;
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        main.mnuGuidaGuida->trigger();
        p.settle();
        QTest::mouseClick(p.forms->get<GUIDA>().cmdContrasto, Qt::LeftButton);
        // The exit's confirming handler on METTIVIA is called directly while the viewer is open
        // with contrast 2. It must unload the viewer and store "2".
        p.forms->get<METTIVIA>().cmdSi_Click();
        QVERIFY(!p.forms->isLoaded(kGuida));
        QCOMPARE(p.stored(kGuida, QStringLiteral("contrasto")), QStringLiteral("2"));
    }

    // The manual is compiled into the program: no file is read to show it.
    void theManualIsInTheProgram()
    {
        HelpProgram p;
        // No manuale.html sits next to the executable, so the text checked below cannot have been
        // read from such a file.
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/manuale.html"));
        GUIDA &g = p.forms->get<GUIDA>();
        const QTextDocument *doc = g.RichTextBox1->document();
        QVERIFY(doc->blockCount() > 20);
        // The fourth block is the title line. tst_manual_text's theOutline checks the same line,
        // at index 3.
        QCOMPARE(doc->begin().next().next().next().text(), QStringLiteral("Marelo"));
        QVERIFY(doc->toPlainText().contains(QStringLiteral("Indice:")));
        // The document's text is black on every background.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(QLatin1String("Marelo insegna")))
                QCOMPARE(b.charFormat().foreground().color(), QColor(Qt::black));
    }
};

MARELO_TEST_MAIN(TestManual)
#include "tst_manual.moc"
