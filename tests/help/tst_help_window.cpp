// The help window on real windows: a topic shown from two windows, the activation, the keys, the
// buttons, the focus frames and hover, the text size steps and the contrast cycle.
#include "HelpTestSupport.h"
#include "app/f_SPK.h"
#include "help/HelpTextSettings.h"
#include "pupils/ArchiveHelp.h"

#include <QTextBlock>

namespace {

// Walks the text box's document block by block. Each CR LF in the text should start a new block,
// so the result compares directly with the text split at CR LF.
QStringList shownParagraphs(const MultiLineTextBox &box)
{
    QStringList blocks;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks;
}

// The five numbered frames plus shpAscolta, in the order that visibleFrame scans them.
QList<Shape *> frames(AIUTO &w)
{
    return {w.shpContorno0, w.shpContorno1, w.shpContorno2,
            w.shpContorno3, w.shpContorno4, w.shpAscolta};
}

// The one visible focus frame, or none.
Shape *visibleFrame(AIUTO &w)
{
    // Returns null both when no frame shows and when two or more do, so a check for one frame also
    // fails if a second frame was left on.
    Shape *seen = nullptr;
    for (Shape *f : frames(w)) {
        if (f->isVisible()) {
            if (seen)
                return nullptr;
            seen = f;
        }
    }
    return seen;
}

// Counts the mouse releases that reach one widget itself.
struct ReleaseCounter : QObject {
    // Installs itself as an event filter on the widget, so it must stay alive for as long as
    // clicks are sent to that widget.
    explicit ReleaseCounter(QWidget *w) : target(w) { w->installEventFilter(this); }
    // Counts only the releases delivered to the target itself. Returning false never consumes the
    // event, so the count leaves the widget's behaviour unchanged.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == target && e->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }
    QWidget *target;
    int count = 0;
};

// What the keys test expects a key to do. Closes unloads the window and stores, Smaller and Larger
// step the size, Contrast steps the scheme, Manual loads GUIDA, and Nothing leaves all of these as
// they were.
enum class KeyEffect { Closes, Nothing, Smaller, Larger, Contrast, Manual };

} // namespace

// Needed so that KeyEffect can be a QTest data column.
Q_DECLARE_METATYPE(KeyEffect)

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    // ShowHelpTopic writes the title and text at once, while the activation (focus, pointer and
    // sound) comes only after settle. A second call while the window is loaded reuses that window
    // without loading it again.
    void aTopicShownFromTwoWindows()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("3"));
        p.forms->get<CORVINALE>().Show();
        p.settle();

        const QString sound = QStringLiteral("\\Avviso2.WAV");
        // Plays are compared against a count taken just before, so only this activation's sound is
        // measured.
        const int playedBefore = p.plays(sound);
        const HelpTopic main = MainWindowHelpTopic();
        ShowHelpTopic(*p.forms, main.title, main.text);
        AIUTO &w = p.forms->get<AIUTO>();
        // Written at once; the activation follows when the caller has returned.
        QCOMPARE(w.lbl2->Caption(), QStringLiteral("FINESTRA PRINCIPALE"));
        QCOMPARE(w.txtAiuto->Text(), main.text);
        // 11 is the hourglass, and it stays up until the activation runs.
        QCOMPARE(p.forms->mousePointer(), 11);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &w);
        // After activation the pointer has become 99 and the text box holds the focus.
        QCOMPARE(p.forms->mousePointer(), 99);
        QCOMPARE(QApplication::focusWidget(), w.txtAiuto);
        QCOMPARE(shownParagraphs(*w.txtAiuto), main.text.split(QStringLiteral("\r\n")));
        QCOMPARE(p.plays(sound), playedBefore + 1);

        // F6 takes slot 3's 14 to 16 and F7 takes Win. to N/B; both must survive the next topic.
        QTest::keyClick(w.txtAiuto, Qt::Key_F6);
        QTest::keyClick(w.txtAiuto, Qt::Key_F7);
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("16")); // 14 for a pupil with nothing stored
        QCOMPARE(w.lblColore->Caption(), QStringLiteral("N/B"));

        // The speech settings window comes to the front and shows its own topic.
        p.forms->get<f_SPK>().Show();
        p.settle();
        QCOMPARE(p.forms->activeForm(), &p.forms->get<f_SPK>());
        const int playedBeforeSecond = p.plays(sound);
        const HelpTopic speech = SpeechSettingsHelpTopic();
        ShowHelpTopic(*p.forms, speech.title, speech.text);
        p.settle();
        // Same object, so the loaded window was reused rather than created again.
        QCOMPARE(&p.forms->get<AIUTO>(), &w);
        QCOMPARE(p.forms->activeForm(), &w);
        QCOMPARE(w.lbl2->Caption(), QStringLiteral("SINTESI VOCALE"));
        QCOMPARE(w.txtAiuto->Text(), speech.text);
        QCOMPARE(shownParagraphs(*w.txtAiuto), speech.text.split(QStringLiteral("\r\n")));
        // Not loaded again: the size and the colours stay as the pupil left them.
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("16"));
        QCOMPARE(w.txtAiuto->FontSize(), 16.0);
        QCOMPARE(w.lblColore->Caption(), QStringLiteral("N/B"));
        // N/B gives a white background, as in the contrast cycle.
        QCOMPARE(w.txtAiuto->BackColor(), vb::vbWhite);
        QCOMPARE(p.plays(sound), playedBeforeSecond + 1);
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    // The real windows' help buttons and keys: the main window's topic, then the archive
    // window's over it, each exact; the size chosen in between stays.
    void theMainWindowAndTheArchiveShowTheirTopics()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("2"));
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        // H on the main window opens its topic.
        QTest::keyClick(&main, Qt::Key_H);
        p.settle();
        AIUTO &w = p.forms->get<AIUTO>();
        QCOMPARE(p.forms->activeForm(), &w);
        QCOMPARE(w.lbl2->Caption(), MainWindowHelpTopic().title);
        QCOMPARE(w.txtAiuto->Text(), MainWindowHelpTopic().text);
        // Seven paragraphs, so seven blocks.
        QCOMPARE(w.txtAiuto->document()->blockCount(), 7);
        // F6 raises slot 2's 14 to 16, and that size must stay when the archive topic replaces
        // this one.
        QTest::keyClick(w.txtAiuto, Qt::Key_F6);

        SFONDO8X6 &archive = p.forms->get<SFONDO8X6>();
        archive.Show();
        p.settle();
        QCOMPARE(p.forms->activeForm(), &archive);
        // F1 is sent to whichever control holds the focus in the archive window. It shows the
        // archive topic in the help window that is already open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &w);
        QCOMPARE(w.lbl2->Caption(), ArchiveHelpTitle);
        QCOMPARE(w.lbl2->Caption(), QStringLiteral("GESTIONE ARCHIVIO"));
        QCOMPARE(w.txtAiuto->Text(), ArchiveHelpText);
        // One block per paragraph, which is the CR LF count plus one.
        QCOMPARE(w.txtAiuto->document()->blockCount(), ArchiveHelpText.count("\r\n") + 1);
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("16"));

        // Back to the main window, whose button shows its own topic again.
        QTest::keyClick(w.txtAiuto, Qt::Key_Escape);
        // Hiding the archive makes the main window active again.
        archive.setVisible(false);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        // Escape stored 16 for slot 2, so the window opened from cmdGuida loads 16 again.
        QTest::mouseClick(main.cmdGuida, Qt::LeftButton);
        p.settle();
        AIUTO &again = p.forms->get<AIUTO>();
        QCOMPARE(again.lbl2->Caption(), QStringLiteral("FINESTRA PRINCIPALE"));
        QCOMPARE(again.txtAiuto->Text(), MainWindowHelpTopic().text);
        QCOMPARE(again.lblFont->Caption(), QStringLiteral("16"));
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    // F1 and H must show the same topic on the speech settings window.
    void theSpeechSettingsWindowShowsItsTopicOnF1AndH_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("H") << int(Qt::Key_H);
    }
    void theSpeechSettingsWindowShowsItsTopicOnF1AndH()
    {
        QFETCH(int, key);
        HelpProgram p;
        f_SPK &spk = p.forms->get<f_SPK>();
        spk.Show();
        p.settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        p.settle();
        AIUTO &w = p.forms->get<AIUTO>();
        QCOMPARE(p.forms->activeForm(), &w);
        QCOMPARE(w.lbl2->Caption(), QStringLiteral("SINTESI VOCALE"));
        QCOMPARE(w.txtAiuto->Text(), SpeechSettingsHelpTopic().text);
        // Six paragraphs, so six blocks.
        QCOMPARE(w.txtAiuto->document()->blockCount(), 6);
    }

    // The last column says whether the activation sound plays. It plays whenever sound signals are
    // on, except with speech on and keyboard-only navigation, where the activation is announced
    // instead.
    void activation_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<bool>("sound");
        QTest::newRow("speech off, mixed") << false << false << true << true;
        QTest::newRow("speech off, keyboard only") << false << true << true << true;
        QTest::newRow("speech on, mixed") << true << false << true << true;
        QTest::newRow("speech on, keyboard only: announced instead")
            << true << true << true << false;
        QTest::newRow("sound signals off: nothing, no beep") << false << false << false << false;
    }
    void activation()
    {
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, soundSignals);
        QFETCH(bool, sound);
        HelpProgram p;
        MessageBoxCloser closer;
        // Only the activation speaks here: the text box's name would be said as well otherwise.
        p.setControlNamesSpoken(false);
        p.setSpeech(speech);
        p.setKeyboardOnly(keyboardOnly);
        p.setSoundSignals(soundSignals);
        const int playedBefore = p.plays(QStringLiteral("\\Avviso2.WAV"));
        p.openHelp();
        // At most one play per activation.
        QCOMPARE(p.plays(QStringLiteral("\\Avviso2.WAV")), playedBefore + (sound ? 1 : 0));
        // No row beeps, not even the one with sound signals off.
        QCOMPARE(p.forms->beepCount(), 0);
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    // Each row maps a key, with or without modifiers, to one effect; in these rows the modifier
    // never changes the effect.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<KeyEffect>("effect");
        const int none = Qt::NoModifier;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << KeyEffect::Closes;
        QTest::newRow("F4") << int(Qt::Key_F4) << none << KeyEffect::Closes;
        QTest::newRow("E") << int(Qt::Key_E) << none << KeyEffect::Closes;
        QTest::newRow("Shift+E") << int(Qt::Key_E) << int(Qt::ShiftModifier) << KeyEffect::Closes;
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier)
                                 << KeyEffect::Closes;
        QTest::newRow("F5") << int(Qt::Key_F5) << none << KeyEffect::Smaller;
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier)
                                  << KeyEffect::Smaller;
        QTest::newRow("F6") << int(Qt::Key_F6) << none << KeyEffect::Larger;
        QTest::newRow("Alt+F6") << int(Qt::Key_F6) << int(Qt::AltModifier) << KeyEffect::Larger;
        QTest::newRow("F7") << int(Qt::Key_F7) << none << KeyEffect::Contrast;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << KeyEffect::Nothing;
        QTest::newRow("F3") << int(Qt::Key_F3) << none << KeyEffect::Nothing;
        QTest::newRow("F8 in spite of the tool tip")
            << int(Qt::Key_F8) << none << KeyEffect::Nothing;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << KeyEffect::Manual;
        QTest::newRow("H") << int(Qt::Key_H) << none << KeyEffect::Manual;
        QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier) << KeyEffect::Manual;
        // Keys without a binding, such as a plain letter or a lone modifier, do nothing.
        QTest::newRow("a letter") << int(Qt::Key_X) << none << KeyEffect::Nothing;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << none << KeyEffect::Nothing;
    }
    // Keys act wherever the focus is, the text box included, which takes no typing.
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(KeyEffect, effect);
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("4"));
        // Slot 4 starts at 18, so F5 and F6 land on 16 and 20, and any closing key writes Win. and
        // 18.
        p.store(QStringLiteral("font4"), QStringLiteral("18"));
        AIUTO &w = p.openHelp();
        const QString text = w.txtAiuto->Text();
        QCOMPARE(QApplication::focusWidget(), w.txtAiuto);
        QTest::keyClick(w.txtAiuto, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A key never puts up the hourglass.
        QCOMPARE(p.forms->mousePointer(), 99);
        // Every closing key writes the slot's keys at once.
        if (effect == KeyEffect::Closes) {
            QVERIFY(!p.helpLoaded());
            QCOMPARE(p.helpSection(), (Section{{"contrasto4", "Win."}, {"font4", "18"}}));
            return;
        }
        QVERIFY(p.helpLoaded());
        // The manual keys load GUIDA, which becomes active only after settle.
        if (effect == KeyEffect::Manual) {
            // The manual viewer above the help window, which stays as it was.
            QVERIFY(p.forms->isLoaded(QStringLiteral("GUIDA")));
            p.settle();
            QCOMPARE(p.forms->activeForm()->formName(), QStringLiteral("GUIDA"));
            QCOMPARE(p.forms->mousePointer(), 99);
            QCOMPARE(w.txtAiuto->Text(), text);
            QCOMPARE(w.lblFont->Caption(), QStringLiteral("18"));
            return;
        }
        QCOMPARE(p.forms->activeForm(), &w);
        QCOMPARE(QApplication::focusWidget(), w.txtAiuto);
        QCOMPARE(w.txtAiuto->Text(), text);
        // Text() keeps CR LF, while the box itself holds plain LF breaks.
        QCOMPARE(w.txtAiuto->toPlainText(), QString(text).replace("\r\n", "\n"));
        QCOMPARE(w.lblFont->Caption(), effect == KeyEffect::Smaller  ? QStringLiteral("16")
                                       : effect == KeyEffect::Larger ? QStringLiteral("20")
                                                                     : QStringLiteral("18"));
        QCOMPARE(w.lblColore->Caption(),
                 effect == KeyEffect::Contrast ? QStringLiteral("N/B") : QStringLiteral("Win."));
        // A key gives the focus to no button, so no frame shows.
        QVERIFY(!visibleFrame(w));
        // Only the manual keys load GUIDA.
        QCOMPARE(p.forms->loadedNames().contains(QStringLiteral("GUIDA")), false);
    }

    void theExitButtonAndTheCloseBox()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("2"));
        AIUTO &w = p.openHelp();
        // The exit button unloads the window and stores slot 2's defaults.
        QTest::mouseClick(w.cmdEsci, Qt::LeftButton);
        QVERIFY(!p.helpLoaded());
        // The hourglass stays until the window that becomes active takes it down.
        QCOMPARE(p.forms->mousePointer(), 11);
        QCOMPARE(p.helpSection(), (Section{{"contrasto2", "Win."}, {"font2", "14"}}));

        AIUTO &again = p.openHelp();
        QTest::keyClick(again.txtAiuto, Qt::Key_F7);
        // The close box stores as well, so the N/B set by F7 is written.
        again.close();
        QVERIFY(!p.helpLoaded());
        QCOMPARE(p.helpSection(), (Section{{"contrasto2", "N/B"}, {"font2", "14"}}));
    }

    // The manual viewer opened from here and closed again: the help window, still open beneath
    // it, becomes active again and runs its activation once more.
    void backFromTheManualViewer()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        // cmdGuida puts up the hourglass. GUIDA becomes active after settle, while the help window
        // stays loaded.
        QTest::mouseClick(w.cmdGuida, Qt::LeftButton);
        QCOMPARE(p.forms->mousePointer(), 11);
        p.settle();
        QVERIFY(p.helpLoaded());
        Form *viewer = p.forms->activeForm();
        QCOMPARE(viewer->formName(), QStringLiteral("GUIDA"));
        const int played = p.plays(QStringLiteral("\\Avviso2.WAV"));
        // Escape closes the viewer. Help becomes active again, plays its sound once more, and the
        // focus goes to cmdGuida rather than to the text box.
        QTest::keyClick(viewer->focusWidget(), Qt::Key_Escape);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &w);
        QCOMPARE(p.plays(QStringLiteral("\\Avviso2.WAV")), played + 1);
        WaitForFocusOn(w.cmdGuida);
        QCOMPARE(QApplication::focusWidget(), w.cmdGuida);
    }

    // Tab starts from the text box, which has no frame, skips the disabled listen button, and
    // comes back round to cmdZoomMeno.
    void tabGoesRoundTheButtonsWithTheirFrames()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        QVERIFY(!w.cmdAscolta->isEnabled());
        // Each pair is the control that Tab must reach next and the frame that must then be the
        // only one visible.
        const QList<QPair<QWidget *, Shape *>> round{
            {w.cmdZoomMeno, w.shpContorno3},  {w.cmdZoomPiu, w.shpContorno2},
            {w.cmdContrasto, w.shpContorno4}, {w.cmdGuida, w.shpContorno0},
            {w.cmdEsci, w.shpContorno1},      {w.txtAiuto, nullptr},
            {w.cmdZoomMeno, w.shpContorno3}};
        QCOMPARE(QApplication::focusWidget(), w.txtAiuto);
        QVERIFY(!visibleFrame(w));
        for (const auto &[control, frame] : round) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
            QCOMPARE(visibleFrame(w), frame);
        }
        // Enter and Space keep their effect on the focused button.
        QTest::keyClick(w.cmdZoomMeno, Qt::Key_Return);
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("16"));
        QTest::keyClick(w.cmdZoomMeno, Qt::Key_Space);
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("14"));
        QCOMPARE(p.forms->beepCount(), 0);
        QTest::keyClick(w.cmdZoomMeno, Qt::Key_Space);
        QCOMPARE(p.forms->beepCount(), 1);
    }

    // Hovering a button moves the focus and the frame but does not press the button, so the size
    // stays 18.
    void hoverGivesTheFocusOnlyInMixedNavigation()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        MouseMoveOver(w.cmdZoomPiu, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), w.cmdZoomPiu);
        QCOMPARE(visibleFrame(w), w.shpContorno2);
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("18"));
        // The text box does not take the focus under the mouse, nor the disabled listen button.
        MouseMoveOver(w.txtAiuto, QPoint(20, 20));
        MouseMoveOver(w.cmdAscolta, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), w.cmdZoomPiu);
        QVERIFY(!w.shpAscolta->isVisible());

        // In keyboard-only navigation, hovering moves neither the focus nor the frame.
        p.setKeyboardOnly(true);
        MouseMoveOver(w.cmdEsci, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), w.cmdZoomPiu);
        QCOMPARE(visibleFrame(w), w.shpContorno2);
    }

    // lblFont's Change runs during the step. By then the clicked button already has the focus and
    // the hourglass (11) is up, and the pointer is 99 again afterwards.
    void aClickGivesTheFocusFirstThenRunsTheStep()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        QWidget *focusAtChange = nullptr;
        int pointerAtChange = 0;
        w.lblFont->Change = [&] {
            focusAtChange = QApplication::focusWidget();
            pointerAtChange = p.forms->mousePointer();
        };
        QTest::mouseClick(w.cmdZoomPiu, Qt::LeftButton);
        QCOMPARE(focusAtChange, w.cmdZoomPiu);
        QCOMPARE(pointerAtChange, 11);
        QCOMPARE(p.forms->mousePointer(), 99);
        // One step up from the no-pupil 18.
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("20"));
        QCOMPARE(visibleFrame(w), w.shpContorno2);
    }

    // Each row gives the starting caption, the key, the caption and box size expected afterwards,
    // and the beep count. A step past either end beeps and leaves the size, and the 20 and 24 rows
    // show the step growing from 2 to 4 between those sizes.
    void sizeSteps_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("beeps");
        const int down = Qt::Key_F5, up = Qt::Key_F6;
        QTest::newRow("14 down: beep") << "14" << down << "14" << 14.0 << 1;
        QTest::newRow("16 down") << "16" << down << "14" << 14.0 << 0;
        QTest::newRow("18 up") << "18" << up << "20" << 20.0 << 0;
        QTest::newRow("20 up widens") << "20" << up << "24" << 24.0 << 0;
        QTest::newRow("24 down narrows") << "24" << down << "20" << 20.0 << 0;
        QTest::newRow("76 up") << "76" << up << "80" << 80.0 << 0;
        QTest::newRow("80 down") << "80" << down << "76" << 76.0 << 0;
        QTest::newRow("80 up: beep") << "80" << up << "80" << 80.0 << 1;
        // With a caption outside the list, both keys do nothing and do not beep, and the box keeps
        // the 33 set below.
        QTest::newRow("not a size, up: nothing") << "15" << up << "15" << 33.0 << 0;
        QTest::newRow("not a size, down: nothing") << "" << down << "" << 33.0 << 0;
    }
    void sizeSteps()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(double, points);
        QFETCH(int, beeps);
        HelpProgram p;
        AIUTO &w = p.openHelp();
        w.lblFont->setCaption(from);
        // An odd size in the box shows that a caption outside the list leaves the box alone.
        w.txtAiuto->setFontSize(IsHelpTextSize(from) ? from.toInt() : 33);
        QTest::keyClick(w.txtAiuto, Qt::Key(key));
        QCOMPARE(w.lblFont->Caption(), to);
        QCOMPARE(w.txtAiuto->FontSize(), points);
        // The pixel size must match what vb::Font gives for Arial at the expected points.
        QCOMPARE(w.txtAiuto->font().pixelSize(), vb::Font("Arial", points, true).pixelSize());
        QVERIFY(w.txtAiuto->font().bold());
        QCOMPARE(p.forms->beepCount(), beeps);
        QCOMPARE(p.forms->mousePointer(), 99);
    }

    // Slot 1 with nothing stored starts at 14. The 19 captions seen must equal HelpTextSizes()
    // exactly, and a 19th F6 only beeps.
    void eighteenStepsUpLeadFrom14To80()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        AIUTO &w = p.openHelp();
        QStringList seen{w.lblFont->Caption()};
        for (int i = 0; i < 18; ++i) {
            QTest::keyClick(w.txtAiuto, Qt::Key_F6);
            seen << w.lblFont->Caption();
            QCOMPARE(w.txtAiuto->FontSize(), w.lblFont->Caption().toDouble());
        }
        QCOMPARE(seen, HelpTextSizes());
        QCOMPARE(seen.first(), QStringLiteral("14"));
        QCOMPARE(seen.last(), QStringLiteral("80"));
        QCOMPARE(p.forms->beepCount(), 0);
        QTest::keyClick(w.txtAiuto, Qt::Key_F6);
        QCOMPARE(p.forms->beepCount(), 1);
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("80"));
    }

    // F7 cycles N/B, B/N, N/G, Win. and back to N/B. Each step sets both the colour values and the
    // palette, with the hourglass up during the caption change.
    void theContrastCycle()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        const QPalette system = QGuiApplication::palette();
        struct Step {
            const char *scheme;
            quint32 text, background;
            QColor textColour, backgroundColour;
        };
        const QList<Step> cycle{{"N/B", vb::vbBlack, vb::vbWhite, Qt::black, Qt::white},
                                {"B/N", vb::vbWhite, vb::vbBlack, Qt::white, Qt::black},
                                {"N/G", vb::vbBlack, vb::vbGrey, Qt::black, QColor(192, 192, 192)},
                                {"Win.", 0x80000008, 0x80000005, system.color(QPalette::Text),
                                 system.color(QPalette::Base)},
                                {"N/B", vb::vbBlack, vb::vbWhite, Qt::black, Qt::white}};
        QCOMPARE(w.lblColore->Caption(), QStringLiteral("Win."));
        QCOMPARE(w.txtAiuto->BackColor(), quint32(0x80000005));
        int pointerAtChange = 0;
        w.lblColore->Change = [&] { pointerAtChange = p.forms->mousePointer(); };
        for (const Step &s : cycle) {
            pointerAtChange = 0;
            QTest::keyClick(w.txtAiuto, Qt::Key_F7);
            QCOMPARE(w.lblColore->Caption(), QString::fromLatin1(s.scheme));
            QCOMPARE(w.txtAiuto->ForeColor(), s.text);
            QCOMPARE(w.txtAiuto->BackColor(), s.background);
            QCOMPARE(w.txtAiuto->palette().color(QPalette::Text), s.textColour);
            QCOMPARE(w.txtAiuto->palette().color(QPalette::Base), s.backgroundColour);
            QCOMPARE(pointerAtChange, 11);
            QCOMPARE(p.forms->mousePointer(), 99);
        }
        // The button does the same; a caption outside the four schemes makes it do nothing.
        QTest::mouseClick(w.cmdContrasto, Qt::LeftButton);
        QCOMPARE(w.lblColore->Caption(), QStringLiteral("B/N"));
        // A caption outside the four leaves both the caption and the colours as they were, so the
        // background stays black from B/N.
        w.lblColore->setCaption(QStringLiteral("n/b"));
        QTest::mouseClick(w.cmdContrasto, Qt::LeftButton);
        QCOMPARE(w.lblColore->Caption(), QStringLiteral("n/b"));
        QCOMPARE(w.txtAiuto->BackColor(), vb::vbBlack);
        QCOMPARE(p.forms->mousePointer(), 99);
        QCOMPARE(p.forms->beepCount(), 0);
    }

    // What the window says: the texts bound to its controls, labels and window.
    void spokenTexts()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        // For each control: its frame, its spoken name, and whether hovering gives it the focus.
        // The text box has no frame and no hover, in line with the hover test.
        const QList<std::tuple<QWidget *, Shape *, QString, bool>> expected{
            {w.txtAiuto, nullptr, "Casella del testo di aiuto.", false},
            {w.cmdZoomMeno, w.shpContorno3, "Pulsante zumm minore.", true},
            {w.cmdZoomPiu, w.shpContorno2, "Pulsante zumm maggiore.", true},
            {w.cmdContrasto, w.shpContorno4, "Pulsante contrasto Testo sfondo.", true},
            {w.cmdGuida, w.shpContorno0, "Pulsante vai alla finestra guida.", true},
            {w.cmdEsci, w.shpContorno1, "Pulsante esci.", true}};
        for (const auto &[control, frame, spoken, hover] : expected) {
            // Items are looked up by control, so their order is not checked here.
            const auto item =
                std::find_if(w.nav->items().begin(), w.nav->items().end(),
                             [c = control](const NavItem &i) { return i.control == c; });
            QVERIFY(item != w.nav->items().end());
            QCOMPARE(item->frame, frame);
            QCOMPARE(item->spokenName(), spoken);
            QCOMPARE(item->hover, hover);
            QVERIFY(!item->speakWithoutNames);
        }
        QCOMPARE(w.lbl1SpokenText(), QStringLiteral("Etichetta: aiuto su FINESTRA PRINCIPALE."));
        QCOMPARE(w.lbl2SpokenText(), QStringLiteral("Aiuto su:FINESTRA PRINCIPALE."));
        // The labels' spoken texts follow whichever title is currently shown.
        ShowHelpTopic(*p.forms, SpeechSettingsHelpTopic());
        QCOMPARE(w.lbl1SpokenText(), QStringLiteral("Etichetta: aiuto su SINTESI VOCALE."));
        QCOMPARE(w.lbl2SpokenText(), QStringLiteral("Aiuto su:SINTESI VOCALE."));
        QCOMPARE(AIUTO::WindowSentence(), QStringLiteral("Marelo; finestra di aiuto."));
        QCOMPARE(AIUTO::ActivationAnnouncement(),
                 QStringLiteral("Marelo; finestra aiuto; comando attivo: casella contenente il "
                                "testo di aiuto."));
    }

    // A click on a label (through the green outline drawn over the titles) reaches the label,
    // and neither it nor a click on the disabled listen button counts as a click on the window.
    void onlyTheBackgroundIsAWindowClick()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        // A release counts for a widget only when that widget itself receives it, so a click on a
        // child is not counted for the window.
        ReleaseCounter atWindow(&w), atTitle(w.lbl1), atListen(w.cmdAscolta);
        // One pixel inside lbl1's geometry, which lies under the outline drawn over the titles.
        const QPoint titleCorner = w.lbl1->geometry().topLeft() + QPoint(1, 1);
        // Through the platform window, which finds the widget under the point.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, titleCorner);
        QCOMPARE(atTitle.count, 1);
        QTest::mouseClick(w.lbl2, Qt::LeftButton);
        QTest::mouseClick(w.cmdAscolta, Qt::LeftButton);
        QTest::mouseClick(w.lblFont, Qt::LeftButton);
        QCOMPARE(atListen.count, 1);
        QCOMPARE(atWindow.count, 0);
        // Near the lower left corner, where the window's own background is clicked.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(5, w.height() - 5));
        QCOMPARE(atWindow.count, 1);
        QVERIFY(p.helpLoaded());
        // None of the clicks changed the size, so it is still 18.
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("18"));
    }

    void theWindow()
    {
        HelpProgram p;
        AIUTO &w = p.openHelp();
        QCOMPARE(w.windowTitle(), QStringLiteral("AIUTO!"));
        QCOMPARE(w.size(), QSize(634, 468));
        QCOMPARE(w.lbl1->Caption(), QStringLiteral("A i u t o !"));
        QCOMPARE(w.cmdAscolta->Caption(), QStringLiteral("&Ascolta..."));
        QCOMPARE(w.cmdContrasto->Caption(), QStringLiteral("Contrasto"));
        QVERIFY(w.txtAiuto->isReadOnly());
        QCOMPARE(w.txtAiuto->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The scheme's label lies under the contrast button, the frames under everything.
        QVERIFY(w.cmdContrasto->geometry().contains(w.lblColore->geometry()));
        const QObjectList children = w.children();
        // A lower child index means lower in the stacking order, so lblColore lies beneath
        // cmdContrasto.
        QVERIFY(children.indexOf(w.lblColore) < children.indexOf(w.cmdContrasto));
        // Every frame comes before lblFont, so each is drawn beneath it.
        for (Shape *f : frames(w))
            QVERIFY(children.indexOf(f) < children.indexOf(w.lblFont));
    }
};

MARELO_TEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
