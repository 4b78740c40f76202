// The windows on the road of a lesson: the choice dialog, the series-continue dialog with its two
// stages and its ways out, the return to the lesson choice, and the whole road from the main
// window through a series and back, typed key by key.
#include "FingertipSupport.h"
#include "SentenceTestSupport.h"
#include "app/UnloadAllForms.h"
#include "exercises/SCELTA1o2.h"
#include "lessons/LEZIONI.h"
#include "lessons/LessonCatalogue.h"
#include "lessons/LessonContent.h"

namespace {

// Sound names as lastSound reports them: the path prefix and the file name.
const QString Conferma = QStringLiteral("\\Conferma.WAV");
const QString Avviso2 = QStringLiteral("\\Avviso2.WAV");

// The lesson choice open with the choice dialog over it for the lesson given.
SCELTA1o2 &OpenChoice(DrillProgram &d, int lesson)
{
    // Shows the lesson choice and settles it before touching its buttons. It then focuses and
    // clicks the button of the given lesson and settles again, so the choice dialog is loaded and
    // active when it is returned.
    LEZIONI &choice = d.forms.get<LEZIONI>();
    choice.Show();
    d.settle();
    choice.lessonButton(lesson).setFocus();
    choice.lessonButton(lesson).click();
    d.settle();
    return d.forms.get<SCELTA1o2>();
}

// A series of 20 correct keys typed in the drill, with the given wrong keys after the first one.
void TypeSeries(DrillProgram &d, const QString &wrongKeys = QString())
{
    // Twenty right keys, the wrong keys typed right after the first one, that is, while the second
    // target is shown. With one wrong key, a series of this helper has 21 keys.
    for (int i = 0; i < 20; ++i) {
        d.typeTarget();
        if (i == 0)
            d.type(wrongKeys);
    }
    // settle lets the summary come up after the twentieth right key.
    d.settle();
}

} // namespace

class TestExerciseFlow : public QObject {
    Q_OBJECT
private slots:
    void choiceDialogKeysActWhicheverButtonHasTheFocus_data()
    {
        // Each row gives a key with its modifiers, the button that holds the focus when it is
        // pressed, and the window expected to be active afterwards.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("opens"); // the window active afterwards
        const int none = Qt::NoModifier;
        // C and Shift+C open the characters drill even when cancel or the sentences button has the
        // focus. Letters act the same whichever button is focused.
        QTest::newRow("C") << int(Qt::Key_C) << none << "cmdAnnulla"
                           << "FORM2";
        QTest::newRow("Shift+C") << int(Qt::Key_C) << int(Qt::ShiftModifier) << "cmdFrasi"
                                 << "FORM2";
        QTest::newRow("F") << int(Qt::Key_F) << none << "cmdCaratteri"
                           << "FORM1";
        QTest::newRow("A") << int(Qt::Key_A) << none << "cmdCaratteri"
                           << "LEZIONI";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << "cmdFrasi"
                             << "LEZIONI";
        QTest::newRow("F4") << int(Qt::Key_F4) << none << "cmdCaratteri"
                            << "LEZIONI";
        // Enter and Space, unlike the letters, act on the focused button.
        QTest::newRow("Enter on the characters button")
            << int(Qt::Key_Return) << none << "cmdCaratteri"
            << "FORM2";
        QTest::newRow("Space on the sentences button") << int(Qt::Key_Space) << none << "cmdFrasi"
                                                       << "FORM1";
        QTest::newRow("Enter on cancel") << int(Qt::Key_Return) << none << "cmdAnnulla"
                                         << "LEZIONI";
    }
    void choiceDialogKeysActWhicheverButtonHasTheFocus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, opens);
        SentenceProgram d;
        SCELTA1o2 &dialog = OpenChoice(d, 7);
        QCOMPARE(d.active(), QStringLiteral("SCELTA1o2"));
        dialog.findChild<QWidget *>(focus)->setFocus();
        // Space needs the text " " to reach the button as a press. The other keys are sent without
        // text.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        d.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);
        // Right after the key, before anything settles, the pointer is 11 and the dialog is
        // already unloaded. The next window becomes active only after settle.
        QCOMPARE(d.forms.mousePointer(), 11);
        QVERIFY(!d.loaded("SCELTA1o2"));
        d.settle();
        QCOMPARE(d.active(), opens);
        const bool exercise = opens != QLatin1String("LEZIONI");
        // The lesson choice stays loaded only when the key leads back to it. Opening an exercise
        // unloads it.
        QCOMPARE(d.loaded("LEZIONI"), !exercise);
        // The lesson choice stored the lesson picked when it closed.
        QCOMPARE(d.p.stored("LEZIONI", "T3NumLez", "<none>"),
                 exercise ? QStringLiteral("7") : QStringLiteral("<none>"));
        if (opens == QLatin1String("FORM2")) {
            FORM2 &w = d.drill();
            QCOMPARE(w.lblLezione->Caption(), QStringLiteral("7"));
            // Lesson 7's first target is "p", and the typing box txtO receives the focus.
            QCOMPARE(w.txtE->Text(), QStringLiteral("p"));
            QCOMPARE(d.focused(), w.txtO);
        }
        if (opens == QLatin1String("LEZIONI")) {
            LEZIONI &choice = d.forms.get<LEZIONI>();
            QCOMPARE(d.focused(), &choice.lessonButton(7));
            // Going back focuses lesson 7's button, and the pointer is 99 again.
            QCOMPARE(d.forms.mousePointer(), 99);
        }
    }

    void aLessonThatIsNotOneOfTheLessonsStartsNothing_data()
    {
        // Captions that are not a lesson number written exactly: zero, empty, 62, a leading zero
        // and a trailing blank. None may be trimmed or parsed into a lesson.
        QTest::addColumn<QString>("lesson");
        QTest::newRow("0") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("62") << "62";
        QTest::newRow("leading zero") << "07";
        QTest::newRow("blank") << "7 ";
    }
    void aLessonThatIsNotOneOfTheLessonsStartsNothing()
    {
        QFETCH(QString, lesson);
        SentenceProgram d;
        SCELTA1o2 &dialog = OpenChoice(d, 9);
        // The dialog opened on lesson 9, and its caption is overwritten before C. What C reads is
        // only the caption's text.
        dialog.lblLezione->setCaption(lesson);
        d.key(Qt::Key_C);
        d.settle();
        // The drill still opens, but with no lesson number and no target. Both the choice and the
        // dialog are unloaded.
        QCOMPARE(d.active(), QStringLiteral("FORM2"));
        QCOMPARE(d.drill().lblLezione->Caption(), QString());
        QCOMPARE(d.drill().txtE->Text(), QString());
        QVERIFY(!d.loaded("LEZIONI"));
        QVERIFY(!d.loaded("SCELTA1o2"));
        // A key typed there is wrong, and counted.
        d.type(QChar(u'f'));
        QCOMPARE(d.drill().lblNErrori->Caption(), QStringLiteral("1"));
    }

    void choiceDialogFocusDescriptionsAndActivation()
    {
        // Both sound modes run in fresh programs. The beep count is taken before the dialog opens.
        for (const bool signalsOn : {true, false}) {
            SentenceProgram d;
            d.soundSignals(signalsOn);
            const int beeps = d.forms.beepCount();
            SCELTA1o2 &dialog = OpenChoice(d, 61);
            // With signals on, opening plays Avviso2 and does not beep. With signals off, there is
            // no sound and exactly one beep.
            QCOMPARE(d.lastSound(), signalsOn ? Avviso2 : QString());
            QCOMPARE(d.forms.beepCount() - beeps, signalsOn ? 0 : 1);
            // The focus starts on the characters button, with its outline and the note shown.
            QCOMPARE(d.focused(), dialog.cmdCaratteri);
            QVERIFY(dialog.shpContorno1->isVisible());
            QVERIFY(dialog.lblNota->isVisible());
            // Tab goes through sentences, cancel and back to characters. lblRipetitore describes
            // the focused button, and the outline moves with the focus.
            d.key(Qt::Key_Tab);
            QCOMPARE(d.focused(), dialog.cmdFrasi);
            QCOMPARE(dialog.lblRipetitore->Caption(), QStringLiteral("Esercizi sulle frasi"));
            QVERIFY(!dialog.shpContorno1->isVisible());
            QVERIFY(dialog.shpContorno2->isVisible());
            d.key(Qt::Key_Tab);
            QCOMPARE(dialog.lblRipetitore->Caption(), QStringLiteral("Cambia lezione"));
            d.key(Qt::Key_Tab);
            QCOMPARE(dialog.lblRipetitore->Caption(), QStringLiteral("Esercizi sui caratteri"));
            // The close box closes the dialog without the hourglass.
            d.forms.setMousePointer(99);
            dialog.close();
            QVERIFY(!d.loaded("SCELTA1o2"));
            QCOMPARE(d.forms.mousePointer(), 99);
            QVERIFY(d.loaded("LEZIONI"));
        }
    }

    // Lesson 51's finger label is written "&&" and draws one ampersand.
    void theAmpersandFingerShowsOneAmpersand()
    {
        DrillProgram d;
        // Lesson 51 is opened because its finger label's caption is "&&".
        SCELTA1o2 &dialog = OpenChoice(d, 51);
        QVERIFY(dialog.lblS2->isVisible());
        QCOMPARE(dialog.lblS2->Caption(), QStringLiteral("&&"));
        // Draws a plain Label that copies lblS2's size, font, palette, alignment and filled
        // background, with the given caption. shown must equal the drawing of "&" and differ from
        // the drawing of "&&".
        auto drawn = [&](const QString &caption) {
            Label plain(nullptr);
            plain.resize(dialog.lblS2->size());
            plain.setFont(dialog.lblS2->font());
            plain.setPalette(dialog.lblS2->palette());
            plain.setAutoFillBackground(true);
            plain.setAlignment(dialog.lblS2->alignment());
            plain.setCaption(caption);
            return plain.grab().toImage();
        };
        const QImage shown = dialog.lblS2->grab().toImage();
        QCOMPARE(shown, drawn(QStringLiteral("&")));
        QVERIFY(shown != drawn(QStringLiteral("&&")));
    }

    // Each finger label lies on its fingertip: the hand, not the ground around it, is under the
    // label's middle, and the ground shows just above the label. The label covers the tip and
    // sits across the finger: the finger's middle is the label's, through the label and just
    // under it; a thumb's label covers the tip of the thumb and sits across it.
    void theFingerLabelsLieOnTheFingertips()
    {
        DrillProgram d;
        SCELTA1o2 &dialog = OpenChoice(d, 1);
        // Both hands are grabbed once. The ground colour is read from pixel (1, 1) of the left
        // picture and is used for both hands.
        const QImage left = dialog.Image1->grab().toImage();
        const QImage right = dialog.Image2->grab().toImage();
        const QColor ground = left.pixelColor(1, 1);
        for (const char *name : {"lblS1", "lblS2", "lblS3", "lblS4", "lblS5", "lblD1", "lblD2",
                                 "lblD3", "lblD4", "lblD5"}) {
            Label *finger = dialog.fingerLabel(QString::fromLatin1(name));
            // name[3] picks the hand: 'S' is the left picture Image1 and any other letter is
            // Image2. name[4] == '1' marks the thumb.
            Label *hand = name[3] == 'S' ? dialog.Image1 : dialog.Image2;
            const QImage &picture = name[3] == 'S' ? left : right;
            // The label's centre is mapped from dialog coordinates into the hand picture's
            // coordinates before the pixel is read.
            const QPoint middle = hand->mapFrom(&dialog, finger->geometry().center());
            QVERIFY2(picture.pixelColor(middle) != ground, name);
            if (name[4] != '1') { // the fingers point up; the thumbs point aside
                // The point 4 pixels above the label's top edge, at its centre x.
                const QPoint above = hand->mapFrom(
                    &dialog, QPoint(finger->geometry().center().x(), finger->geometry().top() - 4));
                QVERIFY2(picture.pixelColor(above) == ground, name);
            }
            const QRect mark(hand->mapFrom(&dialog, finger->geometry().topLeft()), finger->size());
            // Thumbs go to ThumbMisplaced with a flag for the left hand, and the other fingers go
            // to FingerMisplaced. An empty result means the label is in place, and anything else
            // is printed with the label's name.
            const QString wrong =
                name[4] == '1' ? fingertip::ThumbMisplaced(picture, mark, ground, name[3] == 'S')
                               : fingertip::FingerMisplaced(picture, mark, ground);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString::fromLatin1(name) + ": " + wrong));
        }
    }

    void seriesDialogGreetsThePupil_data()
    {
        // The greeting is "Ok" followed by the pupil's name, or "Ok" alone when there is no pupil.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("a pupil") << "ANNA"
                                 << "Ok ANNA";
        QTest::newRow("no pupil") << ""
                                  << "Ok";
    }
    void seriesDialogGreetsThePupil()
    {
        QFETCH(QString, name);
        QFETCH(QString, greeting);
        // A named pupil uses slot "3". With no name, both the slot and the name are empty.
        SentenceProgram d(name.isEmpty() ? QString() : QStringLiteral("3"), name);
        d.open();
        // One right key is enough to load the summary, so lbl1 can be read before the series ends.
        d.typeTarget();
        QCOMPARE(d.summary().lbl1->Caption(), greeting);
    }

    void theResultStageWaitsForEnter()
    {
        for (const bool signalsOn : {true, false}) {
            SentenceProgram d;
            d.soundSignals(signalsOn);
            d.open(QStringLiteral("5"));
            // Lesson 5 with one wrong key. The loop runs for both sound modes.
            TypeSeries(d, QStringLiteral("Z"));
            PROSEGUIRE2 &s = d.summary();
            QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE2"));
            // Nothing of the drill, not even its menu bar, shows around the dialog.
            QVERIFY(s.frameGeometry().contains(d.drill().frameGeometry()));
            QVERIFY(s.lblAttesa->isVisible());
            QVERIFY(!s.cmdNSeire->isVisible());
            QVERIFY(!s.lblOpzioni->isVisible());
            QVERIFY(!s.choiceStage());
            // C, F and L wait for the choice stage.
            for (Qt::Key k : {Qt::Key_C, Qt::Key_F, Qt::Key_L})
                d.key(k);
            // C, F and L are ignored in the result stage: drill and summary stay loaded, and the
            // lesson choice is not opened.
            QVERIFY(d.loaded("PROSEGUIRE2"));
            QVERIFY(d.loaded("FORM2"));
            QVERIFY(!d.loaded("LEZIONI"));
            // Beeps are counted just before Enter. With signals on, Enter plays Conferma, and with
            // them off it beeps once.
            const int beeps = d.forms.beepCount();
            d.key(Qt::Key_Return);
            QVERIFY(s.choiceStage());
            QVERIFY(!s.lblAttesa->isVisible());
            for (QWidget *w :
                 std::initializer_list<QWidget *>{s.Shape1, s.lblProseguire, s.Shape2, s.cmdNSeire,
                                                  s.cmdFrasi, s.cmdNLezione, s.cmdGuida, s.cmdEsci})
                QVERIFY(w->isVisible());
            // The choice stage focuses "another series". lblOpzioni then describes each button in
            // turn as Tab steps through all five.
            QCOMPARE(d.focused(), s.cmdNSeire);
            QCOMPARE(s.lblOpzioni->Caption(), QStringLiteral("Scrivi altri caratteri"));
            QVERIFY(s.shpContorno[0]->isVisible());
            if (signalsOn)
                QCOMPARE(d.lastSound(), Conferma);
            else
                QCOMPARE(d.forms.beepCount() - beeps, 1);
            d.key(Qt::Key_Tab);
            QCOMPARE(s.lblOpzioni->Caption(), QStringLiteral("Vai agli esercizi sulle frasi"));
            d.key(Qt::Key_Tab);
            QCOMPARE(s.lblOpzioni->Caption(), QStringLiteral("Scegli una nuova lezione"));
            d.key(Qt::Key_Tab);
            QCOMPARE(s.lblOpzioni->Caption(), QStringLiteral("Aiuto!"));
            d.key(Qt::Key_Tab);
            QCOMPARE(s.lblOpzioni->Caption(), QStringLiteral("Torna alla finestra principale"));
        }
    }

    void anotherSeriesStartsFromAnEmptySummary()
    {
        SentenceProgram d;
        FORM2 &w = d.open(QStringLiteral("9"));
        // Lesson 9 with two wrong keys. The target showing at the series' end is kept for
        // comparison.
        TypeSeries(d, QStringLiteral("ZQ"));
        const QString target = w.txtE->Text();
        d.key(Qt::Key_Return);
        d.key(Qt::Key_C);
        // Enter then C unloads the summary at once. After settle the drill is back, with all three
        // counters at 0.
        QVERIFY(!d.loaded("PROSEGUIRE2"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM2"));
        QCOMPARE(d.forms.mousePointer(), 99);
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("0"));
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("0"));
        QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("0"));
        QCOMPARE(w.txtO->Text(), QString());
        QVERIFY(!w.lblRipetitore->isVisible());
        QVERIFY(!w.lblErrore->isVisible());
        QCOMPARE(w.lblLezione->Caption(), QStringLiteral("9"));
        // The new series keeps the target that was showing, so no new one is drawn.
        QCOMPARE(w.txtE->Text(), target); // the series goes on with the target chosen last
        QCOMPARE(d.focused(), w.txtO);
        // The reset is not a key: F12 has no last error to repeat, and nothing sounded.
        QCOMPARE(w.lblRipetitore->Caption(), QString());
        QVERIFY(d.orders().contains(QStringLiteral("Command=Close")));
        const QStringList orders = d.orders();
        const QStringList afterClose =
            orders.mid(orders.lastIndexOf(QStringLiteral("Command=Close")));
        QVERIFY(!afterClose.join(QLatin1Char(' ')).contains(QStringLiteral("Errore")));
        // The next key loads the summary again, with nothing but its own box.
        d.type(QChar(u'Z'));
        QVERIFY(d.loaded("PROSEGUIRE2"));
        QVERIFY(!d.summary().isVisible());
        QCOMPARE(d.boxes(), QStringList(20, QString()));
        QCOMPARE(d.redBoxes(), QList<int>{1});
        // Twenty right keys after the wrong Z give 21 keys, which the message reports.
        TypeSeries(d);
        QCOMPARE(d.summary().lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su 21; ecco il dettaglio:"));
    }

    void aDrillLeftMidSeriesLeavesNoSummaryBehind()
    {
        SentenceProgram d;
        // Leaving mid-series with Esc unloads the drill and the summary at once. Reopening lesson
        // 3 then starts a summary that holds only the new key, with no red box.
        d.open(QStringLiteral("3"));
        d.typeTarget();
        d.type(QChar(u'Z'));
        d.typeTarget();
        QVERIFY(d.loaded("PROSEGUIRE2"));
        d.key(Qt::Key_Escape);
        QVERIFY(!d.loaded("FORM2"));
        QVERIFY(!d.loaded("PROSEGUIRE2"));
        d.open(QStringLiteral("3"));
        const QString t = d.typeTarget();
        QStringList expected(20, QString());
        expected[0] = t;
        QCOMPARE(d.boxes(), expected);
        QVERIFY(d.redBoxes().isEmpty());
    }

    void theWaysOutOfTheSeriesDialog_data()
    {
        // Each row gives the way out, the window active afterwards, and whether the pointer is 11
        // right after the way. "Esc!" is Esc in the result stage, and every other way first
        // presses Enter to reach the choice stage.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("hourglass");
        QTest::newRow("F: sentences") << "F"
                                      << "FORM1" << true;
        QTest::newRow("sentences button") << "cmdFrasi"
                                          << "FORM1" << true;
        // The lesson choice's activation ends the hourglass (on a desktop it comes a moment later).
        QTest::newRow("L: lessons") << "L"
                                    << "LEZIONI" << false;
        QTest::newRow("lessons button") << "cmdNLezione"
                                        << "LEZIONI" << false;
        QTest::newRow("exit button") << "cmdEsci"
                                     << "CORVINALE" << true;
        QTest::newRow("E") << "E"
                           << "CORVINALE" << false;
        QTest::newRow("Esc in the result stage") << "Esc!"
                                                 << "CORVINALE" << false;
        QTest::newRow("F4") << "F4"
                            << "CORVINALE" << false;
    }
    void theWaysOutOfTheSeriesDialog()
    {
        QFETCH(QString, way);
        QFETCH(QString, active);
        QFETCH(bool, hourglass);
        SentenceProgram d;
        // The main window is shown first, so the exits have a window to land on.
        d.forms.get<CORVINALE>().Show();
        d.settle();
        FORM2 &w = d.open(QStringLiteral("14"));
        // F6 changes the view before the series. After every way out, T3lblInterruttore is stored
        // as "Z".
        d.key(Qt::Key_F6); // a view to store
        TypeSeries(d);
        PROSEGUIRE2 &s = d.summary();
        if (way != QLatin1String("Esc!"))
            d.key(Qt::Key_Return);
        // The pointer is set to 99 before the way out. hourglass rows expect 11 before any settle,
        // and the other rows settle first and expect 99.
        d.forms.setMousePointer(99);
        if (way.startsWith(QLatin1String("cmd")))
            s.findChild<CommandButton *>(way)->click();
        else if (way == QLatin1String("F4"))
            d.key(Qt::Key_F4);
        else if (way == QLatin1String("Esc!"))
            d.key(Qt::Key_Escape);
        else
            d.key(Qt::Key(way.at(0).unicode()));
        if (!hourglass)
            d.settle();
        QCOMPARE(d.forms.mousePointer(), hourglass ? 11 : 99);
        // The drill and the summary are unloaded at once, and still after settle. Closing the
        // summary does not bring the drill back.
        QVERIFY(!d.loaded("FORM2"));
        QVERIFY(!d.loaded("PROSEGUIRE2"));
        d.settle();
        // The dialog's closing did not bring the drill back.
        QVERIFY(!d.loaded("FORM2"));
        QCOMPARE(d.active(), active);
        QCOMPARE(d.stored("T3lblInterruttore"), QStringLiteral("Z"));
        Q_UNUSED(w);
        // Returning to the lessons focuses lesson 14's button with the pointer at 99.
        if (active == QLatin1String("LEZIONI")) {
            LEZIONI &choice = d.forms.get<LEZIONI>();
            QCOMPARE(d.focused(), &choice.lessonButton(14));
            QCOMPARE(d.forms.mousePointer(), 99);
        }
    }

    void helpFromEitherStageLeavesTheDialogAsItWas()
    {
        // Each stage is tried with both F1 and H in a fresh program. The boxes are saved to show
        // that help leaves them untouched.
        for (const bool choice : {false, true}) {
            for (Qt::Key k : {Qt::Key_F1, Qt::Key_H}) {
                SentenceProgram d;
                d.open();
                TypeSeries(d, QStringLiteral("X"));
                PROSEGUIRE2 &s = d.summary();
                if (choice)
                    d.key(Qt::Key_Return);
                const QStringList boxes = d.boxes();
                d.key(k);
                // The help key sets the pointer to 11 and loads AIUTO at once. Help becomes active
                // after settle.
                QCOMPARE(d.forms.mousePointer(), 11);
                QVERIFY(d.loaded("AIUTO"));
                d.settle();
                QCOMPARE(d.active(), QStringLiteral("AIUTO"));
                const QStringList before = d.orders();
                // Unloading help returns to the summary in the same stage. Its activation runs
                // again: new orders are sent and Avviso2 plays once more.
                d.forms.Unload(QStringLiteral("AIUTO"));
                d.settle();
                QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE2"));
                QCOMPARE(s.choiceStage(), choice);
                QCOMPARE(d.boxes(), boxes);
                // Its activation ran again.
                QVERIFY(d.orders() != before);
                QCOMPARE(d.lastSound(), Avviso2);
            }
        }
        // The help topic title, and a text of three lines split on CRLF.
        QCOMPARE(PROSEGUIRE2::HelpTopicTitle(), QStringLiteral("VUOI PROSEGUIRE - CARATTERI"));
        QCOMPARE(PROSEGUIRE2::HelpTopicText().split(QStringLiteral("\r\n")).size(), 3);
    }

    void theDrillClosedUnderAnOpenDialogTakesTheDialogAlong()
    {
        SentenceProgram d;
        FORM2 &w = d.open();
        TypeSeries(d);
        // The drill is shown over the open summary. Esc then closes the drill and the summary
        // together, and settle does not reload the drill.
        w.Show();
        d.settle();
        d.key(Qt::Key_Escape);
        QVERIFY(!d.loaded("FORM2"));
        QVERIFY(!d.loaded("PROSEGUIRE2"));
        d.settle();
        QVERIFY(!d.loaded("FORM2"));
    }

    void returningToTheLessonsFocusesTheLessonPractised_data()
    {
        // Each row gives the pupil slot, the lesson practised and the lesson button expected to
        // have the focus. An empty lesson clears the drill's caption after the series.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("focused");
        QTest::newRow("pupil, lesson 1") << "3"
                                         << "1" << 1;
        QTest::newRow("pupil, lesson 61") << "3"
                                          << "61" << 61;
        QTest::newRow("no pupil, lesson 30") << ""
                                             << "30" << 30;
        QTest::newRow("no lesson any more: the remembered one") << "3"
                                                                << "" << 12;
    }
    void returningToTheLessonsFocusesTheLessonPractised()
    {
        QFETCH(QString, slot);
        QFETCH(QString, lesson);
        QFETCH(int, focused);
        SentenceProgram d(slot, slot.isEmpty() ? QString() : QStringLiteral("ANNA"));
        // T3NumLez is set to "12" before opening. A drill whose caption is empty falls back to
        // this remembered lesson.
        d.p.settings->SaveSetting(QStringLiteral("LEZIONI"), QStringLiteral("T3NumLez"),
                                  QStringLiteral("12"));
        // An empty lesson opens lesson 5 to get a series and clears its caption afterwards.
        FORM2 &w = d.open(lesson.isEmpty() ? QStringLiteral("5") : lesson);
        TypeSeries(d);
        if (lesson.isEmpty())
            w.lblLezione->setCaption(QString());
        d.key(Qt::Key_Return);
        d.key(Qt::Key_L);
        d.settle();
        LEZIONI &choice = d.forms.get<LEZIONI>();
        QCOMPARE(d.active(), QStringLiteral("LEZIONI"));
        QCOMPARE(d.focused(), &choice.lessonButton(focused));
        // The focused lesson's frame is shown, and its description comes from the catalogue row.
        QVERIFY(choice.lessonFrame(focused).isVisible());
        QCOMPARE(choice.lblDescrizione->Caption(), lessons::CatalogueRow(focused).description);
        QVERIFY(!d.loaded("FORM2"));
        QVERIFY(!d.loaded("PROSEGUIRE2"));
    }

    void theExitWithASeriesUnderWayEndsTheProgram()
    {
        SentenceProgram d;
        d.forms.get<CORVINALE>().Show();
        d.open(QStringLiteral("20"));
        d.typeTarget();
        // One right key has loaded the summary. UnloadAllForms must leave no form loaded.
        QVERIFY(d.loaded("PROSEGUIRE2"));
        MMControl *player = d.forms.get<SFONDO8X6>().MMControl1;
        UnloadAllForms(d.forms);
        QVERIFY(d.forms.loadedNames().isEmpty());
        // The program's end may come later, so the test waits up to 30 seconds for ended to become
        // 1.
        QVERIFY(d.p.ended == 1 || QTest::qWaitFor([&] { return d.p.ended == 1; }, 30000));
        Q_UNUSED(player);
        // The pronunciation setting is stored "on" when the program ends.
        QCOMPARE(d.stored("T3proncar"), QStringLiteral("on"));
    }

    // The whole road on real windows, typed key by key.
    void theRoadFromTheMainWindowThroughTwoSeriesAndBack()
    {
        SentenceProgram d;
        d.soundSignals(true);
        CORVINALE &main = d.forms.get<CORVINALE>();
        main.Show();
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("CORVINALE"));

        // L opens the lesson choice from the main window.
        d.key(Qt::Key_L); // the lesson choice
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("LEZIONI"));
        // Typing "g" moves the focus to lesson 2, the lesson that introduces it. Enter then opens
        // the choice dialog, whose caption names the lesson and its character.
        d.type(QChar(u'g')); // to the lesson that introduces "g"
        LEZIONI &choice = d.forms.get<LEZIONI>();
        QCOMPARE(d.focused(), &choice.lessonButton(2));
        d.key(Qt::Key_Return);
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("SCELTA1o2"));
        QCOMPARE(d.forms.get<SCELTA1o2>().lbl1->Caption(), QStringLiteral("Lezione 2:  g"));

        // C opens the drill and unloads both the choice and the dialog. The drill shows "g",
        // lesson 2, and plays Conferma.
        d.key(Qt::Key_C); // characters
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM2"));
        QVERIFY(!d.loaded("LEZIONI"));
        QVERIFY(!d.loaded("SCELTA1o2"));
        FORM2 &w = d.drill();
        QCOMPARE(w.txtE->Text(), QStringLiteral("g"));
        QCOMPARE(w.lblLezione->Caption(), QStringLiteral("2"));
        QCOMPARE(d.lastSound(), Conferma);

        // A series with one wrong key.
        int keys = 0;
        // Every target must be one of lesson 2's learnt characters. The wrong "9" comes after the
        // eighth right key and plays Errore.WAV, for 21 keys in all.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(d.active(), QStringLiteral("FORM2"));
            const QString t = w.txtE->Text();
            QVERIFY(lessons::CharactersLearnt(2).contains(t));
            d.type(t.at(0));
            ++keys;
            if (i == 7) {
                d.type(QChar(u'9'));
                ++keys;
                QCOMPARE(d.lastSound(), QStringLiteral("\\Errore.WAV"));
            }
        }
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE2"));
        PROSEGUIRE2 &s = d.summary();
        QCOMPARE(s.lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su %1; ecco il dettaglio:").arg(keys));
        // The wrong key was typed while the ninth target was showing, so box 9 alone is red. The
        // summary's arrival plays Avviso2.
        QCOMPARE(d.redBoxes(), QList<int>{9});
        QCOMPARE(d.lastSound(), Avviso2);

        d.key(Qt::Key_Return);
        // Enter then C starts a second series. Twenty right keys leave no red box.
        d.key(Qt::Key_C); // another series
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM2"));
        for (int i = 0; i < 20; ++i)
            d.typeTarget();
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE2"));
        QCOMPARE(d.summary().lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su 20; ecco il dettaglio:"));
        QVERIFY(d.redBoxes().isEmpty());

        d.key(Qt::Key_Return);
        // L goes back to the lessons, with lesson 2 focused. The pronunciation setting and
        // T3NumLez "2" are stored.
        d.key(Qt::Key_L); // back to the lessons
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("LEZIONI"));
        QCOMPARE(d.focused(), &d.forms.get<LEZIONI>().lessonButton(2));
        QVERIFY(!d.loaded("FORM2"));
        QCOMPARE(d.stored("T3proncar"), QStringLiteral("on"));
        QCOMPARE(d.p.stored("LEZIONI", "T3NumLez"), QStringLiteral("2"));

        // Esc returns to the main window with the pointer at 99.
        d.key(Qt::Key_Escape); // and back to the main window
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("CORVINALE"));
        QCOMPARE(d.forms.mousePointer(), 99);
    }
};

MARELO_TEST_MAIN(TestExerciseFlow)
#include "tst_exerciseflow.moc"
