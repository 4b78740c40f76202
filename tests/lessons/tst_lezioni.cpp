// The lesson choice window on real windows: the remembered lesson per pupil at load, activation
// and unload, the typed-key map, the arrow keys and Tab along the road, the access keys, the hand
// over to the choice dialog, lesson 0, help and exit.
#include "EnginePeer.h"
#include "SpeechTestSupport.h"
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "app/f_SPK.h"
#include "exercises/SCELTA1o2.h"
#include "keyboard/CharacterNameTable.h"
#include "lessons/LEZIONI.h"
#include "lessons/LessonCatalogue.h"
#include "lessons/TypedKeyMap.h"
#include "pupils/SFONDO8X6.h"

#include <QSignalSpy>

namespace {

// A pupil as the archive window shows it: slot is written into lblSN and is also used to build the
// settings key T<slot>NumLez, so slot "10" reads and writes "T10NumLez". The rows below use an
// empty slot as the case of no pupil.
struct Pupil {
    QString slot;
    QString name;
};

// A program with a current pupil and, if given, a stored remembered lesson for that pupil.
struct LessonChoice {
    // Members are constructed in declaration order, so runtime is built before p, and p is
    // destroyed before runtime.
    TestRuntimeFolder runtime;
    // Empty until speechOn creates a peer. It is then kept for the rest of the fixture's life.
    std::unique_ptr<EnginePeer> engine;
    BoxWatcher boxes;
    TestProgram p;

    // Writes the pupil into the archive window's labels before any lesson choice window is loaded,
    // so the choice window reads them when it loads.
    explicit LessonChoice(const Pupil &pupil = {QStringLiteral("3"), QStringLiteral("ANNA")},
                          const QString &stored = QString())
    {
        SFONDO8X6 &archive = p.forms->get<SFONDO8X6>();
        archive.lblSN->setCaption(pupil.slot);
        archive.lblNome->setCaption(pupil.name);
        // A null QString stores nothing, while an empty one would store an empty value. The rows
        // use this to tell "nothing stored" apart from a stored text.
        if (!stored.isNull())
            p.settings->SaveSetting(QStringLiteral("LEZIONI"),
                                    QStringLiteral("T%1NumLez").arg(pupil.slot), stored);
    }
    // settle runs the pending events, so the marking, the focus and the captions set when the
    // window becomes active are in place before the caller checks them.
    LEZIONI &open()
    {
        p.forms->get<LEZIONI>().Show();
        p.settle();
        return window();
    }
    // get loads the window without showing it. The opening test reads lblRipetiNum this way before
    // calling open.
    LEZIONI &window() { return p.forms->get<LEZIONI>(); }
    bool loaded() const { return p.forms->isLoaded(QStringLiteral("LEZIONI")); }
    QString stored(const QString &slot = QStringLiteral("3")) const
    {
        return p.stored(QStringLiteral("LEZIONI"), QStringLiteral("T%1NumLez").arg(slot),
                        QStringLiteral("<none>"));
    }
    // Scans buttons 0 to LastLesson in ascending order, so the list comes out sorted. A single
    // entry means exactly one button carries the green mark.
    QList<int> greenLessons()
    {
        QList<int> green;
        for (int n = 0; n <= lessons::LastLesson; ++n)
            if (window().lessonButton(n).BackColor() == vb::vbGreen)
                green << n;
        return green;
    }
    // Collects the lesson frames that are currently shown, in the same ascending order as
    // greenLessons.
    QList<int> visibleFrames()
    {
        QList<int> shown;
        for (int n = 0; n <= lessons::LastLesson; ++n)
            if (window().lessonFrame(n).isVisible())
                shown << n;
        return shown;
    }
    QWidget *focused() { return window().focusWidget(); }
    // Another window of the program over the lesson choice, then gone again: the lesson choice
    // becomes active once more.
    void reactivate()
    {
        // The other window is shown and then unloaded, each followed by settle. The lesson choice
        // therefore loses activation and gets it back, and its activation handling runs again.
        p.forms->bare(QStringLiteral("COPERTURA")).Show();
        p.settle();
        p.forms->Unload(QStringLiteral("COPERTURA"));
        p.settle();
    }
    void type(QChar c)
    {
        // The key code comes from the upper-case character and the text keeps the typed case. For
        // 'a' the key is Qt::Key_A (65) and the text is "a", so 'a' and 'A' differ only in their
        // text.
        const int key = c.toUpper().unicode();
        // Press and release are sent separately, and focused() is read again for each one. If the
        // press moves the focus, the release goes to the newly focused widget.
        QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key(key), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, focused(), Qt::Key(key), QString(c), Qt::NoModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Sent to whatever holds the focus at the moment of the call, not to the window.
        QTest::keyClick(focused(), k, m);
    }
    void speechOn(bool keyboardOnly)
    {
        // Speech switched on as the speech settings window does it, with a peer as the engine.
        engine = std::make_unique<EnginePeer>();
        f_SPK &spk = p.forms->get<f_SPK>();
        spk.Command1_Click();
        // The keyboard-only choice is made by the colour of cmdFinestra alone. The test that calls
        // this sets the same colour directly when speech is off.
        spk.cmdFinestra->setBackColor(keyboardOnly ? vb::vbGreen : vb::vbGrey);
    }
    // The orders given to the archive window's MMControl1. The activation test looks among them
    // for a "FileName=" entry.
    QStringList played() { return p.forms->get<SFONDO8X6>().MMControl1->orders(); }
};

// Empty slot and empty name. Because the stored argument stays null, no setting is written for it.
const Pupil NoPupil{QString(), QString()};

} // namespace

class TestLezioni : public QObject {
    Q_OBJECT
private slots:
    // focusedLesson -1 means no button should be marked, and description is then unused.
    // remembered is the text expected in lblNumLez.
    void theRememberedLessonIsMarkedAndFocusedAtOpening_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<int>("focusedLesson");
        QTest::addColumn<QString>("description");

        QTest::newRow("slot 3, lesson 12") << "3"
                                           << "12"
                                           << "12" << 12 << "12:  lettera  c";
        QTest::newRow("slot 10, lesson 61") << "10"
                                            << "61"
                                            << "61" << 61 << "61:  parentesi quadre  [...]";
        QTest::newRow("slot 1, lesson 0") << "1"
                                          << "0"
                                          << "0" << 0 << "0:  scrivi liberamente";
        // With no stored key, the remembered lesson reads "0" and lesson 0 is marked.
        QTest::newRow("nothing stored reads 0")
            << "3" << QString() << "0" << 0 << "0:  scrivi liberamente";
        // An empty slot gives an empty caption, yet the focus still lands on lesson 0.
        QTest::newRow("no pupil") << "" << QString() << "" << 0 << "0:  scrivi liberamente";
        // The caption keeps "07" as stored, but the text is read as the number 7. Button 7 is
        // marked and lblRipetiNum shows "7".
        QTest::newRow("read as a number") << "3"
                                          << "07"
                                          << "07" << 7 << "7:  lettera  p";
        // A stored text that reads as no lesson is kept as it is and marks no button.
        QTest::newRow("beyond the last lesson") << "3"
                                                << "62"
                                                << "62" << -1 << QString();
        // "abc" does not read as a lesson number, so it takes the unmarked branch like "62" does.
        QTest::newRow("not a number") << "3"
                                      << "abc"
                                      << "abc" << -1 << QString();
        // The fixture stores under "T 3NumLez", and the test body also stores under "T3NumLez".
        // The expected empty caption shows that the leading blank is treated as no pupil and
        // neither key is read.
        QTest::newRow("a blank before the slot is no pupil") << " 3"
                                                             << "12"
                                                             << "" << 0 << "0:  scrivi liberamente";
    }
    void theRememberedLessonIsMarkedAndFocusedAtOpening()
    {
        QFETCH(QString, slot);
        QFETCH(QString, stored);
        QFETCH(QString, remembered);
        QFETCH(int, focusedLesson);
        QFETCH(QString, description);

        // The slot and stored value from the row become the fixture's pupil and setting before
        // anything is loaded.
        LessonChoice c({slot, QStringLiteral("ANNA")}, stored);
        if (slot == QLatin1String(" 3")) // stored under the real slot, read under none
            c.p.settings->SaveSetting("LEZIONI", "T3NumLez", stored);
        // Loaded, the big number shows the remembered lesson as it is.
        QCOMPARE(c.window().lblRipetiNum->Caption(), remembered);
        LEZIONI &w = c.open();
        QCOMPARE(w.lblNumLez->Caption(), remembered);
        // Opening leaves the shared mouse pointer at 99 in every row, including the unmarked ones.
        QCOMPARE(c.p.forms->mousePointer(), 99);
        if (focusedLesson < 0) {
            // No button is marked: the focus stays where it is, at every activation.
            w.lessonButton(20).setFocus();
            c.reactivate();
            QCOMPARE(c.focused(), &w.lessonButton(20));
            QCOMPARE(c.greenLessons(), QList<int>{20});
            QCOMPARE(w.lblNumLez->Caption(), remembered);
            return;
        }
        QCOMPARE(w.lblDescrizione->Caption(), description);
        // Exactly one green button and one visible frame, both for the remembered lesson.
        QCOMPARE(c.greenLessons(), QList<int>{focusedLesson});
        QCOMPARE(c.visibleFrames(), QList<int>{focusedLesson});
        QCOMPARE(c.focused(), &w.lessonButton(focusedLesson));
        // lblRipetiNum shows the number as a number, so "07" becomes "7" here while lblNumLez
        // keeps "07".
        QCOMPARE(w.lblRipetiNum->Caption(), QString::number(focusedLesson));
    }

    void eachWayOutStoresWhatTheRulesSay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("expected");

        // Stored before: "12"; "<none>": the close stored nothing.
        QTest::newRow("Esc, named pupil") << "ANNA"
                                          << "Esc"
                                          << "12";
        QTest::newRow("F4, named pupil") << "ANNA"
                                         << "F4"
                                         << "12";
        QTest::newRow("Shift+Esc acts as Esc") << "ANNA"
                                               << "Shift+Esc"
                                               << "12";
        QTest::newRow("close box") << "ANNA"
                                   << "close"
                                   << "12";
        // The exit button writes nothing, even after a lesson was clicked and cancelled (see the
        // row "lesson 7, cancel, exit button").
        QTest::newRow("exit button") << "ANNA"
                                     << "cmdEsci"
                                     << "<none>";
        QTest::newRow("lesson 0") << "ANNA"
                                  << "cmd00"
                                  << "12";
        // Clicking 7 makes 7 the remembered lesson. The dialog is cancelled and Esc then writes
        // "7" instead of the old "12".
        QTest::newRow("lesson 7, cancel, Esc") << "ANNA"
                                               << "7 cancel Esc"
                                               << "7";
        QTest::newRow("lesson 7, cancel, exit button") << "ANNA"
                                                       << "7 cancel cmdEsci"
                                                       << "<none>";
        QTest::newRow("lesson 7, cancel, lesson 0") << "ANNA"
                                                    << "7 cancel cmd00"
                                                    << "7";
        QTest::newRow("lesson 61 chosen") << "ANNA"
                                          << "61 chosen"
                                          << "61";
        QTest::newRow("typed z, Esc") << "ANNA"
                                      << "z Esc"
                                      << "12";
        // Without a name, Esc and F4 write nothing. A lesson chosen in the dialog is still written
        // ("9").
        QTest::newRow("Esc, empty name") << ""
                                         << "Esc"
                                         << "<none>";
        QTest::newRow("F4, empty name") << ""
                                        << "F4"
                                        << "<none>";
        QTest::newRow("lesson 9 chosen, empty name") << ""
                                                     << "9 chosen"
                                                     << "9";
    }
    void eachWayOutStoresWhatTheRulesSay()
    {
        QFETCH(QString, name);
        QFETCH(QString, way);
        QFETCH(QString, expected);

        // Every row starts from slot "3" with "12" stored. Only the name and the steps vary.
        LessonChoice c({QStringLiteral("3"), name}, QStringLiteral("12"));
        LEZIONI &w = c.open();
        // The stored value is rewritten only by a close: clear it to see whether one wrote.
        c.p.settings->DeleteSetting("LEZIONI", "T3NumLez");
        // Each step is one action followed by settle, so "7 cancel Esc" runs as three separate
        // actions.
        const QStringList steps = way.split(QLatin1Char(' '));
        for (const QString &step : steps) {
            bool isNumber = false;
            // Numeric steps such as "7", "61" or "9" click that lesson's button. "z" fails toInt
            // and falls to the typed branch at the end.
            const int lesson = step.toInt(&isNumber);
            if (isNumber) {
                c.window().lessonButton(lesson).click();
            } else if (step == QLatin1String("cancel")) {
                c.p.forms->Unload(QStringLiteral("SCELTA1o2"));
                c.p.settle();
                // Each row with "cancel" clicks lesson 7 first, so after cancelling the focus is
                // expected back on button 7.
                QCOMPARE(c.focused(), &c.window().lessonButton(7));
            } else if (step == QLatin1String("chosen")) {
                // What the dialog's exercise commands do with the lesson choice.
                c.p.forms->Unload(QStringLiteral("LEZIONI"));
                c.p.forms->Unload(QStringLiteral("SCELTA1o2"));
            } else if (step == QLatin1String("Esc")) {
                c.key(Qt::Key_Escape);
            } else if (step == QLatin1String("Shift+Esc")) {
                c.key(Qt::Key_Escape, Qt::ShiftModifier);
            } else if (step == QLatin1String("F4")) {
                c.key(Qt::Key_F4);
            } else if (step == QLatin1String("close")) {
                // w is the reference taken at open, which here is the same window as c.window().
                w.close();
            } else if (step == QLatin1String("cmdEsci")) {
                c.window().cmdEsci->click();
            } else if (step == QLatin1String("cmd00")) {
                c.window().lessonButton(0).click();
            } else {
                // Any other step is typed by its first character, for example "z".
                c.type(step.at(0));
            }
            c.p.settle();
        }
        // Whichever way was taken, the lesson choice ends unloaded. Only the stored value differs.
        QVERIFY(!c.loaded());
        QCOMPARE(c.stored(), expected);
    }

    // With no pupil, the window reads no key, shows an empty remembered lesson, and writes no key
    // when it closes.
    void withoutAPupilNothingIsReadOrStored()
    {
        LessonChoice c(NoPupil);
        // The key for slot 1 is written after construction. It must neither be read into lblNumLez
        // nor be overwritten by the unload.
        c.p.settings->SaveSetting("LEZIONI", "T1NumLez", "5");
        LEZIONI &w = c.open();
        QCOMPARE(w.lblNumLez->Caption(), QString());
        w.lessonButton(40).click();
        // Clicking a lesson sets lblNumLez even without a pupil, so 40 is remembered on screen but
        // never stored.
        QCOMPARE(w.lblNumLez->Caption(), QStringLiteral("40"));
        c.p.forms->Unload(QStringLiteral("LEZIONI"));
        // Checks every slot key from 1 to 10. Only the value placed by hand for slot 1 may be
        // present.
        for (int slot = 1; slot <= 10; ++slot)
            QCOMPARE(c.stored(QString::number(slot)),
                     slot == 1 ? QStringLiteral("5") : QStringLiteral("<none>"));
    }

    // "07" is read as lesson 7 at opening, yet Esc leaves the stored text "07" as it was instead
    // of writing "7".
    void aStoredValueThatNamesNoLessonIsNeverWrittenBack()
    {
        LessonChoice c({QStringLiteral("4"), QStringLiteral("LUCA")}, QStringLiteral("07"));
        c.open();
        c.key(Qt::Key_Escape);
        QCOMPARE(c.stored(QStringLiteral("4")), QStringLiteral("07"));
    }

    // On activation the focus goes to the lowest green button, unless the remembered lesson wins
    // as in the second half of the test.
    void activationFocusesTheFirstGreenButton()
    {
        LessonChoice c({QStringLiteral("3"), QStringLiteral("ANNA")}, QStringLiteral("12"));
        LEZIONI &w = c.open();

        // A lower button still green wins; the remembered one, which kept the focus while the
        // window was inactive, loses its marker when the focus moves on.
        w.lessonButton(5).setBackColor(vb::vbGreen);
        // Buttons 5 and 12 are both green, and the lower one, 5, takes the focus. Button 12 turns
        // grey when the focus leaves it, so 5 is the only green button.
        c.reactivate();
        QCOMPARE(c.focused(), &w.lessonButton(5));
        QCOMPARE(c.greenLessons(), (QList<int>{5}));
        QCOMPARE(w.lblRipetiNum->Caption(), QStringLiteral("5"));

        // A higher button with the focus loses it to the remembered lesson.
        c.key(Qt::Key_Tab); // 5 -> 6: button 5 grey again
        // Tab moved the focus from 5 to 6, and now it moves to 20. Only button 20 stays green
        // because the mark follows the focus.
        w.lessonButton(20).setFocus();
        QCOMPARE(c.greenLessons(), (QList<int>{20}));
        // With 12 grey and 20 as the only green button, activation still goes back to 12. Here the
        // remembered number decides, not the colour of button 12.
        w.lessonButton(12).setBackColor(vb::vbGrey);
        c.reactivate();
        QCOMPARE(c.focused(), &w.lessonButton(12));
        QCOMPARE(c.greenLessons(), QList<int>{12});
        QCOMPARE(c.visibleFrames(), QList<int>{12});
    }

    void cancellingTheDialogComesBackToTheClickedLesson()
    {
        LessonChoice c;
        LEZIONI &w = c.open();
        // The button is focused first so the click comes from the same button the focus is
        // expected to return to.
        w.lessonButton(9).setFocus();
        w.lessonButton(9).click();
        c.p.settle();
        QCOMPARE(c.p.forms->activeForm()->formName(), QStringLiteral("SCELTA1o2"));
        // Sets the pointer to 11 so the check afterwards shows that the return to the lesson
        // choice sets it to 99 again.
        c.p.forms->setMousePointer(11);
        c.p.forms->Unload(QStringLiteral("SCELTA1o2"));
        c.p.settle();
        // Unloading the dialog makes the lesson choice the active form again, with button 9
        // focused, marked and remembered.
        QCOMPARE(c.p.forms->activeForm(), &w);
        QCOMPARE(c.focused(), &w.lessonButton(9));
        QCOMPARE(c.greenLessons(), QList<int>{9});
        QCOMPARE(w.lblNumLez->Caption(), QStringLiteral("9"));
        QCOMPARE(c.p.forms->mousePointer(), 99);
    }

    // sound is the expected result. Of these rows, only speech on together with keyboard-only
    // navigation silences the sound at opening.
    void activationPlaysItsSoundOnlyWhenItDoesNotAnnounceItself_data()
    {
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<bool>("sound");

        QTest::newRow("speech off, signals on") << false << false << true << true;
        QTest::newRow("speech off, signals off") << false << false << false << false;
        QTest::newRow("mixed navigation, speech on") << true << false << true << true;
        QTest::newRow("keyboard only, speech on") << true << true << true << false;
        // Keyboard-only navigation without speech still plays the sound. Both conditions are
        // needed to silence it.
        QTest::newRow("keyboard only, speech off") << false << true << true << true;
    }
    void activationPlaysItsSoundOnlyWhenItDoesNotAnnounceItself()
    {
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, soundSignals);
        QFETCH(bool, sound);

        // Lesson 30 is stored so the marking and description checks below are the same in every
        // row.
        LessonChoice c({QStringLiteral("3"), QStringLiteral("ANNA")}, QStringLiteral("30"));
        if (speech)
            c.speechOn(keyboardOnly);
        else
            c.p.forms->get<f_SPK>().cmdFinestra->setBackColor(keyboardOnly ? vb::vbGreen
                                                                           : vb::vbGrey);
        // The checked state of this menu item is the sound-signals setting for the row.
        c.p.forms->get<CORVINALE>().mnuAudioSegAcu->setChecked(soundSignals);
        // Starts from 11 so the check after opening shows that opening sets the pointer to 99.
        c.p.forms->setMousePointer(11);
        LEZIONI &w = c.open();
        // The expected order names the file through programFile, the same way the program resolves
        // it.
        const QString opened =
            QStringLiteral("FileName=") + c.p.forms->programFile(QStringLiteral("\\Conferma.WAV"));
        QCOMPARE(c.played().contains(opened), sound);
        // Marking, focus and description are the same in every case.
        QCOMPARE(c.focused(), &w.lessonButton(30));
        QCOMPARE(w.lblDescrizione->Caption(), QStringLiteral("30:  numero  8"));
        QCOMPARE(c.p.forms->mousePointer(), 99);
    }

    void typedCharactersMoveTheFocusToTheLessonThatIntroducesThem()
    {
        LessonChoice c;
        LEZIONI &w = c.open();
        // Every character with a spoken name; the space presses the focused button instead.
        int typed = 0;
        // Each row is typed with button 0 focused. A character whose LessonForTypedCharacter is 0
        // leaves the focus on button 0 and is not checked further.
        for (const CharacterNameRow &row : CharacterNameTable::Rows()) {
            const QChar ch(row.character);
            // The space is skipped because it presses the focused button, which would open the
            // choice dialog.
            if (ch == QLatin1Char(' '))
                continue;
            ++typed;
            w.lessonButton(0).setFocus();
            c.type(ch);
            const int expected = lessons::LessonForTypedCharacter(ch);
            QCOMPARE(c.focused(), expected ? &w.lessonButton(expected) : &w.lessonButton(0));
            if (expected) {
                QCOMPARE(w.lblDescrizione->Caption(), lessons::CatalogueRow(expected).description);
                QCOMPARE(c.greenLessons(), QList<int>{expected});
            }
        }
        // Exactly 101 non-space characters were typed. A change in the size of the name table
        // shows up here.
        QCOMPARE(typed, 101);
        // Nothing was opened and the remembered lesson was not touched.
        QVERIFY(!c.p.forms->isLoaded(QStringLiteral("SCELTA1o2")));
        // Typing only moves the focus. The remembered lesson stays "0" and no dialog is loaded.
        QCOMPARE(w.lblNumLez->Caption(), QStringLiteral("0"));
    }

    void typedCharacterExamples_data()
    {
        // Each character in typed must lead to the same lesson. "wW" checks that both cases map to
        // 48, while "q" gives 15 and "Q" gives 26, so case can matter.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lesson");
        QTest::newRow("home row") << "asdfl" << 1;
        QTest::newRow("7 is taught in 29") << "7" << 29;
        QTest::newRow("0 is taught in 32") << "0" << 32;
        QTest::newRow("1 is taught in 41") << "1" << 41;
        QTest::newRow("q") << "q" << 15;
        QTest::newRow("Q with the right Shift") << "Q" << 26;
        QTest::newRow("U with the left Shift") << "U" << 27;
        QTest::newRow("B") << "B" << 27;
        QTest::newRow("é") << "é" << 27;
        QTest::newRow("w and W") << "wW" << 48;
        QTest::newRow("brackets") << "()" << 34;
        QTest::newRow("greater and less") << "><" << 53;
        QTest::newRow("square brackets") << "[]" << 61;
        QTest::newRow("the Enter sign") << "®" << 28;
        QTest::newRow("backslash") << "\\" << 59;
        QTest::newRow("double quote") << "\"" << 42;
    }
    void typedCharacterExamples()
    {
        QFETCH(QString, typed);
        QFETCH(int, lesson);
        LessonChoice c;
        LEZIONI &w = c.open();
        for (QChar ch : typed) {
            // The focus is put back on the help button before each character, so the map works
            // from outside the lesson buttons too.
            w.cmdGuida->setFocus(); // from the help button too
            c.type(ch);
            QCOMPARE(c.focused(), &w.lessonButton(lesson));
            // shpContorno62 is shown while help has the focus, so it must be hidden once a typed
            // character moves the focus to a lesson.
            QVERIFY(!w.shpContorno62->isVisible());
        }
    }

    void spaceAndEnterReachTheFocusedButton()
    {
        LessonChoice c;
        LEZIONI &w = c.open();
        w.lessonButton(5).setFocus();
        c.key(Qt::Key_Space);
        // Space presses button 5, and the dialog receives lesson "5".
        QCOMPARE(c.p.forms->get<SCELTA1o2>().lblLezione->Caption(), QStringLiteral("5"));
        // The dialog is unloaded between the two presses, so "6" comes from the second press and
        // not from a dialog left open.
        c.p.forms->Unload(QStringLiteral("SCELTA1o2"));
        c.p.settle();
        w.lessonButton(6).setFocus();
        c.key(Qt::Key_Return);
        QCOMPARE(c.p.forms->get<SCELTA1o2>().lblLezione->Caption(), QStringLiteral("6"));
    }

    void arrowsAndTabWalkTheRoadAndWrapAtItsEnds_data()
    {
        // The order is the road: cmd00 to cmd61, then cmdGuida, then cmdEsci, wrapping to cmd00.
        // Right and Down go forward, Left and Up go back.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");

        // Modifiers are stored as int so they fit a plain data column. They are cast back in the
        // test.
        const int none = Qt::NoModifier;
        QTest::newRow("Right along the road") << "cmd11" << int(Qt::Key_Right) << none << "cmd12";
        QTest::newRow("Down along the road, not down the grid")
            << "cmd11" << int(Qt::Key_Down) << none << "cmd12";
        QTest::newRow("Left back") << "cmd37" << int(Qt::Key_Left) << none << "cmd36";
        QTest::newRow("Up back") << "cmd37" << int(Qt::Key_Up) << none << "cmd36";
        QTest::newRow("Right from the last lesson")
            << "cmd61" << int(Qt::Key_Right) << none << "cmdGuida";
        QTest::newRow("Down from the last lesson")
            << "cmd61" << int(Qt::Key_Down) << none << "cmdGuida";
        QTest::newRow("Right from help") << "cmdGuida" << int(Qt::Key_Right) << none << "cmdEsci";
        QTest::newRow("Right from exit wraps")
            << "cmdEsci" << int(Qt::Key_Right) << none << "cmd00";
        QTest::newRow("Left from lesson 0 wraps")
            << "cmd00" << int(Qt::Key_Left) << none << "cmdEsci";
        QTest::newRow("Up from lesson 0 wraps") << "cmd00" << int(Qt::Key_Up) << none << "cmdEsci";
        QTest::newRow("Tab from the last lesson")
            << "cmd61" << int(Qt::Key_Tab) << none << "cmdGuida";
        QTest::newRow("Tab from exit wraps") << "cmdEsci" << int(Qt::Key_Tab) << none << "cmd00";
        QTest::newRow("Shift+Tab from lesson 0 wraps")
            << "cmd00" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "cmdEsci";
    }
    void arrowsAndTabWalkTheRoadAndWrapAtItsEnds()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        LessonChoice c;
        LEZIONI &w = c.open();
        // The start widget is found by its object name, for example "cmd37" or "cmdGuida".
        w.findChild<QWidget *>(from)->setFocus();
        c.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(c.focused()->objectName(), to);
        // Exactly one mark is shown after the move: either one lesson frame or the help or exit
        // shape. On cmdEsci, for example, only shpContorno63 is visible.
        QCOMPARE(c.visibleFrames().size() + int(w.shpContorno62->isVisible()) +
                     int(w.shpContorno63->isVisible()),
                 1);
        // Moving does not choose: the remembered lesson stays.
        QCOMPARE(w.lblNumLez->Caption(), QStringLiteral("0"));
    }

    // With focus on help or exit, no lesson is green and no frame is shown, but lblRipetiNum keeps
    // "12". shpContorno62 belongs to help and shpContorno63 to exit.
    void theFocusLeavesTheLessonMarksBehindOnlyInTheBigNumber()
    {
        LessonChoice c({QStringLiteral("3"), QStringLiteral("ANNA")}, QStringLiteral("12"));
        LEZIONI &w = c.open();
        w.cmdGuida->setFocus();
        QCOMPARE(w.lblDescrizione->Caption(), QStringLiteral("Aiuto!"));
        QCOMPARE(w.lblRipetiNum->Caption(), QStringLiteral("12"));
        QVERIFY(w.shpContorno62->isVisible());
        QVERIFY(c.greenLessons().isEmpty());
        QVERIFY(c.visibleFrames().isEmpty());
        w.cmdEsci->setFocus();
        QCOMPARE(w.lblDescrizione->Caption(), QStringLiteral("Esci"));
        QVERIFY(!w.shpContorno62->isVisible());
        QVERIFY(w.shpContorno63->isVisible());
    }

    void altWithADigitPressesTheTenthLessons_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("lesson"); // empty: nothing pressed
        // Alt+1 to Alt+6 expect lessons 10 to 60. These follow the "&10"-style captions checked in
        // the layout test.
        for (int d = 1; d <= 6; ++d)
            QTest::addRow("Alt+%d", d) << d << QString::number(d * 10);
        // Digits 7, 8, 9 and 0 have no "&" caption, so they expect nothing to be pressed.
        for (int d : {7, 8, 9, 0})
            QTest::addRow("Alt+%d", d) << d << QString();
    }
    void altWithADigitPressesTheTenthLessons()
    {
        QFETCH(int, digit);
        QFETCH(QString, lesson);
        LessonChoice c;
        LEZIONI &w = c.open();
        // When nothing should be pressed, any button would do for the spy. Button 10 is used so
        // the spy always has a sender.
        QSignalSpy pressed(lesson.isEmpty() ? &w.lessonButton(10) : &w.lessonButton(lesson.toInt()),
                           &QPushButton::clicked);
        c.key(Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
        if (lesson.isEmpty()) {
            // A 300 ms wait with no click counts as "nothing pressed".
            QVERIFY(!pressed.wait(300));
            // The focus stays on 0, so Alt+digit does not reach the typed-key map, which would
            // send "7" to 29 and "0" to 32.
            QCOMPARE(c.focused(), &w.lessonButton(0)); // no typed-key map either
            QVERIFY(!c.p.forms->isLoaded(QStringLiteral("SCELTA1o2")));
        } else {
            // The click may already have been delivered during keyClick. In that case count is
            // non-zero and no wait is needed.
            QVERIFY(pressed.count() > 0 || pressed.wait());
            QCOMPARE(c.p.forms->get<SCELTA1o2>().lblLezione->Caption(), lesson);
            QCOMPARE(w.lblNumLez->Caption(), lesson);
        }
    }

    void aLessonIsHandedToTheChoiceDialog_data()
    {
        QTest::addColumn<int>("lesson");
        // The lessons are a fixed sample. Each one is compared against its own catalogue row.
        for (int n : {1, 2, 26, 28, 34, 42, 46, 51, 53, 55, 59, 61})
            QTest::addRow("lesson %d", n) << n;
    }
    void aLessonIsHandedToTheChoiceDialog()
    {
        QFETCH(int, lesson);
        LessonChoice c;
        LEZIONI &w = c.open();
        // The catalogue row holds the expected title, sentence, finger marks and note flag for the
        // lesson.
        const LessonRow &row = lessons::CatalogueRow(lesson);
        w.lessonButton(lesson).click();
        // Directly after the click the pointer is 11. It becomes 99 only after settle (checked
        // below).
        QCOMPARE(c.p.forms->mousePointer(), 11);

        SCELTA1o2 &d = c.p.forms->get<SCELTA1o2>();
        QCOMPARE(d.lblLezione->Caption(), QString::number(lesson));
        QCOMPARE(d.lbl1->Caption(), row.title);
        QCOMPARE(d.lblSpeech->Caption(), row.sentence);
        // The lesson number and the sentence are set on the dialog but not shown.
        QVERIFY(!d.lblLezione->isVisible());
        QVERIFY(!d.lblSpeech->isVisible());
        QStringList shown;
        // Ten finger labels. A hidden label must have an empty caption, and a visible one is
        // collected as "name=caption".
        for (const char *name : {"lblS1", "lblS2", "lblS3", "lblS4", "lblS5", "lblD1", "lblD2",
                                 "lblD3", "lblD4", "lblD5"}) {
            Label *finger = d.fingerLabel(QString::fromLatin1(name));
            if (finger->isVisible())
                shown << finger->objectName() + QLatin1Char('=') + finger->Caption();
            else
                QCOMPARE(finger->Caption(), QString());
        }
        QStringList expected;
        for (const FingerMark &m : row.fingers)
            expected << m.label + QLatin1Char('=') + m.caption;
        // Both lists are sorted, so the order of the marks in the catalogue row does not matter.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        // lblNota is visible exactly when the row's note flag is set.
        QCOMPARE(d.lblNota->isVisible(), row.note);

        QCOMPARE(w.lblNumLez->Caption(), QString::number(lesson));
        QCOMPARE(w.lblRipetiNum->Caption(), QString::number(lesson));
        c.p.settle();
        // After settle the lesson choice stays visible behind the dialog, which is now the active
        // form.
        QVERIFY(w.isVisible());
        QCOMPARE(c.p.forms->activeForm(), &d);
        QCOMPARE(c.p.forms->mousePointer(), 99);
    }

    void aSecondLessonIntoAnOpenDialogAddsToWhatItShows()
    {
        LessonChoice c;
        LEZIONI &w = c.open();
        // The second click comes while the dialog from lesson 61 is still loaded and not yet
        // settled.
        w.lessonButton(61).click();
        w.lessonButton(34).click();
        SCELTA1o2 &d = c.p.forms->get<SCELTA1o2>();
        // The dialog now shows lesson 34: its title, the two marks on lblD2 and lblD3, and the
        // note.
        QCOMPARE(d.lblLezione->Caption(), QStringLiteral("34"));
        QCOMPARE(d.lbl1->Caption(), QStringLiteral("Lezione 34:  (...)"));
        QCOMPARE(d.lblD2->Caption(), QStringLiteral("("));
        QCOMPARE(d.lblD3->Caption(), QStringLiteral(")"));
        QVERIFY(d.lblNota->isVisible());
    }

    void lessonZeroOpensFreeWritingAndLeaves()
    {
        LessonChoice c({QStringLiteral("3"), QStringLiteral("ANNA")}, QStringLiteral("12"));
        LEZIONI &w = c.open();
        // Lesson 0 does not open the choice dialog. It opens FORM1b and unloads the lesson choice.
        w.lessonButton(0).click();
        QCOMPARE(c.p.forms->mousePointer(), 11);
        QVERIFY(!c.loaded());
        QVERIFY(c.p.forms->isLoaded(QStringLiteral("FORM1b")));
        QVERIFY(c.p.forms->find(QStringLiteral("FORM1b"))->isVisible());
        QVERIFY(!c.p.forms->isLoaded(QStringLiteral("SCELTA1o2")));
        // The stored value stays "12", which matches the "lesson 0" row of the exit test.
        QCOMPARE(c.stored(), QStringLiteral("12"));
    }

    void helpOpensFromTheButtonAndFromF1WithoutMovingTheFocus()
    {
        // Each way runs in a fresh fixture, so help opened by the button cannot affect the run by
        // key.
        for (const bool byKey : {false, true}) {
            LessonChoice c({QStringLiteral("3"), QStringLiteral("ANNA")}, QStringLiteral("12"));
            LEZIONI &w = c.open();
            if (byKey)
                c.key(Qt::Key_F1, Qt::ShiftModifier);
            else
                w.cmdGuida->click();
            QCOMPARE(c.p.forms->mousePointer(), 11);
            QVERIFY(c.p.forms->find(QStringLiteral("AIUTO"))->isVisible());
            // Help opens without moving the focus off the remembered lesson 12, and the lesson
            // choice stays loaded.
            QCOMPARE(w.focusWidget(), &w.lessonButton(12));
            QVERIFY(c.loaded());
        }
    }

    void theHelpTopicIsItsTitleAndEightParagraphs()
    {
        QCOMPARE(LEZIONI::HelpTopicTitle(), QStringLiteral("SCEGLI LEZIONE"));
        const QString text = LEZIONI::HelpTopicText();
        // Paragraphs are split on CR LF. There are eight of them, with no line break at the end
        // and no LF CR pair anywhere.
        const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 8);
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
        QVERIFY(!text.contains(QStringLiteral("\n\r")));
        QCOMPARE(paragraphs.first(),
                 QStringLiteral("Questa finestra ti permette di scegliere la lezione, ovvero i "
                                "tasti, su cui esercitarti."));
        QCOMPARE(paragraphs.at(1), QStringLiteral("Se hai già utilizzato Marelo, questa finbestra "
                                                  "si aprirà mostrandoti l'ultima lezione "
                                                  "affrontata."));
        QCOMPARE(paragraphs.last(),
                 QStringLiteral("Se utilizzi la sintesi vocale, procedi con cautela..."));
    }

    void aClickOnALabelStaysWithItAndTheShapesLetClicksThrough()
    {
        LessonChoice c;
        LEZIONI &w = c.open();
        // Counts mouse releases that reach the window itself. Returning false lets every event go
        // on as usual.
        struct Releases : QObject {
            int count = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                count += e->type() == QEvent::MouseButtonRelease;
                return false;
            }
        } releases;
        w.installEventFilter(&releases);
        // Clicks on these four labels must not reach the window, so the count stays 0.
        for (Label *spoken : {w.Label1, w.Label2, w.lblDescrizione, w.lblRipetiNum})
            QTest::mouseClick(spoken, Qt::LeftButton);
        QCOMPARE(releases.count, 0);
        // The frames of the title and of the description line leave their labels clickable.
        auto at = [&w](int left, int top) { return w.childAt(vb::Twips(left), vb::Twips(top)); };
        QCOMPARE(at(400, 200), w.Label2);
        QCOMPARE(at(1200, 5500), w.lblDescrizione);
        // Between two buttons on the track, and on the bottom band: the window itself.
        QCOMPARE(at(1110, 1300), nullptr);
        QCOMPARE(at(7720, 6300), nullptr);
        // A little further along the same row, the point is on button 1.
        QCOMPARE(at(1200, 1300), &w.lessonButton(1));
    }

    void theBoardIsLaidOutAsTheRoad()
    {
        LessonChoice c;
        LEZIONI &w = c.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("SCELTA DELLA LEZIONE"));
        QCOMPARE(w.size(), QSize(vb::Twips(9510), vb::Twips(6825)));
        for (int n = 0; n <= lessons::LastLesson; ++n) {
            CommandButton &b = w.lessonButton(n);
            // Button names are padded to two digits ("cmd07"), while frame names are not
            // ("shpContorno7").
            QCOMPARE(b.objectName(), QStringLiteral("cmd%1").arg(n, 2, 10, QLatin1Char('0')));
            QCOMPARE(w.lessonFrame(n).objectName(), QStringLiteral("shpContorno%1").arg(n));
            // Lessons 10 to 60 carry "&" before the number, so the first digit becomes the access
            // key: "&10" answers Alt+1. Lesson 0 is left plain because of n > 0.
            QCOMPARE(b.Caption(),
                     n % 10 == 0 && n > 0 ? QStringLiteral("&%1").arg(n) : QString::number(n));
            // Every frame stands out around its button.
            QVERIFY(w.lessonFrame(n).geometry().contains(b.geometry()));
            // The frame lies under its button, the button above the track.
            QVERIFY(w.childAt(b.geometry().center()) == &b);
        }
        // The buttons are not all the same height: button 32 is taller than button 31.
        QCOMPARE(w.lessonButton(32).height(), vb::Twips(570));
        QCOMPARE(w.lessonButton(31).height(), vb::Twips(540));
    }
};

MARELO_TEST_MAIN(TestLezioni)
#include "tst_lezioni.moc"
