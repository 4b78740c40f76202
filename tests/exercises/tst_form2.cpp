// The character drill on real windows: keys judged and counted, the summary of the series, the
// end of a series at 20, the feedback of wrong and right keys, the per-pupil settings, the colour
// schemes, the views, the activation, the keys on the buttons and the commands.
#include "DrillTestSupport.h"
#include "app/PupilIdentification.h"
#include "exercises/DrillColourSchemes.h"
#include "keyboard/KeyboardPanel.h"

namespace {

const QString NoValue = QStringLiteral("<none>");

QRect Twips(int l, int t, int w, int h)
{
    return vb::TwipsRect(l, t, w, h);
}

} // namespace

// Each test function builds its own DrillProgram and opens the drill through it, so no window,
// setting or counter carries over from one test to the next.
class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    // A script of keys: "=" types the target shown, any other character is typed as it is and is
    // wrong (none of them can be a target of the lessons used).
    void keysAreJudgedCountedAndSummarised_data()
    {
        // lesson picks the lesson opened, script is typed key by key, lastWrong is the caption
        // expected in lblRipetitore and errorShown is whether the error labels are visible after
        // the last key.
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("lastWrong");
        QTest::addColumn<bool>("errorShown");

        QTest::newRow("all right") << "1"
                                   << "====="
                                   << "" << false;
        // A right key after a wrong one hides the error labels, but lblRipetitore keeps the wrong
        // character: the row expects "X" with errorShown false.
        QTest::newRow("a wrong first key") << "1"
                                           << "X="
                                           << "X" << false;
        // Both wrong keys come after one right key, so they mark the single red box 2 (right 1
        // plus 1), and the repeater shows the later one, "Q".
        QTest::newRow("two wrong keys for one target") << "1"
                                                       << "=XQ="
                                                       << "Q" << false;
        // The error labels are visible only in rows whose script ends on a wrong key.
        QTest::newRow("ending on a wrong key") << "1"
                                               << "==X"
                                               << "X" << true;
        QTest::newRow("a capital for a small letter") << "1"
                                                      << "A"
                                                      << "A" << true;
        QTest::newRow("& is judged like any other key") << "1"
                                                        << "&"
                                                        << "&" << true;
        QTest::newRow("Enter where it is not the target")
            << "1" << QStringLiteral("®") << QStringLiteral("®") << true;
        // Lessons 28 and 51 open on a first target that the row name describes, and "=" still
        // types it as shown.
        QTest::newRow("lesson 28 starts on Enter") << "28"
                                                   << "="
                                                   << "" << false;
        QTest::newRow("lesson 51 starts on &") << "51"
                                               << "=|="
                                               << "|" << false;
        QTest::newRow("an accented letter") << "18"
                                            << "="
                                            << "" << false;
    }
    void keysAreJudgedCountedAndSummarised()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, script);
        QFETCH(QString, lastWrong);
        QFETCH(bool, errorShown);

        // Every counter starts at zero here, because each row gets a fresh program.
        DrillProgram d;
        FORM2 &w = d.open(lesson);
        // The drill opens with the focus in txtO, the box the pupil types into, so every d.type
        // below lands there.
        QCOMPARE(d.focused(), w.txtO);
        // The summary has 20 boxes. In these scripts a right key's target is expected in the box
        // at its position among all keys typed, so a wrong key leaves its box empty.
        QStringList expectedBoxes(20, QString());
        QList<int> expectedRed;
        int right = 0, wrong = 0, position = 0;
        for (QChar step : script) {
            ++position;
            if (step == QLatin1Char('=')) {
                const QString target = d.typeTarget();
                expectedBoxes[position - 1] = target;
                ++right;
            } else {
                // This guards the data: a "wrong" character that equals the shown target would be
                // counted as right and spoil the expected numbers.
                QVERIFY(w.txtE->Text() != QString(step));
                d.type(step);
                // A wrong key marks the box after the right keys so far, and only once per target.
                // For "=XQ=" both X and Q come with right = 1, so the list is {2}.
                if (!expectedRed.contains(right + 1))
                    expectedRed << right + 1;
                ++wrong;
            }
        }
        // Keys typed are right plus wrong, and txtO keeps every typed character, so its length
        // matches the script.
        QCOMPARE(w.lblNBattute->Caption(), QString::number(right + wrong));
        QCOMPARE(w.lblNGiuste->Caption(), QString::number(right));
        QCOMPARE(w.lblNErrori->Caption(), QString::number(wrong));
        QCOMPARE(w.lblRipetitore->Caption(), lastWrong);
        QCOMPARE(w.lblRipetitore->isVisible(), errorShown);
        QCOMPARE(w.lblErrore->isVisible(), errorShown);
        QCOMPARE(w.txtO->Text().size(), script.size());
        // The summary dialog waits hidden with the series so far.
        QVERIFY(d.loaded("PROSEGUIRE2"));
        // The summary is loaded but stays hidden, because no script reaches the twentieth right
        // key.
        QVERIFY(!d.summary().isVisible());
        QCOMPARE(d.boxes(), expectedBoxes);
        QCOMPARE(d.redBoxes(), expectedRed);
    }

    // Target "a": "s" wrong, "a" right, then "s" right for the target "s".
    void theSummaryFollowsPositionsAndTheMarksFollowTheCount()
    {
        DrillProgram d;
        FORM2 &w = d.open();
        // Setting txtE by hand fixes the target, so the test knows which typed character is right
        // without calling typeTarget.
        w.txtE->setText(QStringLiteral("a"));
        d.type(QStringLiteral("sa"));
        w.txtE->setText(QStringLiteral("s"));
        d.type(QStringLiteral("s"));
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("3"));
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("2"));
        QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("1"));
        // The expected boxes are "s", "a" and empty, not the targets by position. The red mark is
        // box 1, because the wrong "s" came when the right count was 0.
        QCOMPARE(d.boxes().mid(0, 3), (QStringList{"s", "a", ""}));
        QCOMPARE(d.redBoxes(), QList<int>{1});
    }

    void onlyTypedCharactersAreKeys()
    {
        DrillProgram d;
        FORM2 &w = d.open();
        d.typeTarget();
        d.type(QChar(u'X'));
        // Backspace shortens txtO but is not a key of the drill: the counters below still read two
        // keys.
        d.key(Qt::Key_Backspace);
        QCOMPARE(w.txtO->Text().size(), 1);
        d.key(Qt::Key_Backspace);
        QCOMPARE(w.txtO->Text(), QString());
        // Clearing the box from code must not count as a key either.
        w.txtO->setText(QString()); // emptied by the program
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("2"));
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("1"));
        QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("1"));
        // The error stays shown: nothing was judged since.
        QVERIFY(w.lblRipetitore->isVisible());
        // The key typed is judged by the box's last character.
        w.txtE->setText(QStringLiteral("a"));
        d.type(QChar(u's'));
        // Home puts the caret before "s", so the new "a" makes the text "as". Its last character
        // is "s", which is not the target "a", so this right-looking key is counted wrong and the
        // errors reach 3.
        d.key(Qt::Key_Home);
        d.type(QChar(u'a'));
        QCOMPARE(w.txtO->Text(), QStringLiteral("as"));
        QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("3"));
    }

    void aSeriesEndsOnceAtTheTwentiethCorrectKey()
    {
        DrillProgram d;
        // Sound signals are off so the summary dialog can open without waiting on a sound.
        d.soundSignals(false);
        FORM2 &w = d.open(QStringLiteral("12"));
        QStringList targets;
        // Wrong keys after right keys 5, 11 and 19 mark boxes 6, 12 and 20, and bring the total to
        // 20 right out of 23 keys once the last target is typed.
        for (int i = 1; i <= 19; ++i) {
            targets << d.typeTarget();
            if (i == 5 || i == 11 || i == 19)
                d.type(QChar(u'Z'));
        }
        d.settle();
        // After 19 right keys the series is still open and the drill stays the active form.
        QVERIFY(!d.summary().isVisible());
        QCOMPARE(d.active(), QStringLiteral("FORM2"));
        targets << d.typeTarget();
        // The next target is chosen before the dialog opens.
        QCOMPARE(w.txtE->Text().size(), 1);
        QVERIFY(d.summary().isVisible());
        QCOMPARE(d.summary().lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su 23; ecco il dettaglio:"));
        QCOMPARE(d.redBoxes(), (QList<int>{6, 12, 20}));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE2"));
        // The pointer is expected to read 99 once the dialog is active.
        QCOMPARE(d.forms.mousePointer(), 99);

        // Back in the drill, keys go on being counted; the dialog does not come again.
        w.Show();
        d.settle();
        d.typeTarget();
        d.type(QChar(u'Z'));
        d.typeTarget();
        // Counting goes on past the series: 20 + 2 right keys and 23 + 3 keys in all. The red
        // boxes and the message still describe the first 20.
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("22"));
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("26"));
        QCOMPARE(d.redBoxes(), (QList<int>{6, 12, 20}));
        QCOMPARE(d.summary().lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su 23; ecco il dettaglio:"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM2"));
    }

    // The same keys give the same targets at every start of the program.
    void everyStartGivesTheSameTargets()
    {
        // Each call builds a fresh program, so comparing two calls shows what a new start of the
        // program gives.
        auto targetsOfOneStart = [] {
            DrillProgram d;
            // The program's own stream instead of the test's seeded one.
            delete &TargetRandom::For(d.forms);
            d.open(QStringLiteral("40"));
            QStringList targets{d.drill().txtE->Text()};
            // The first target plus 19 more gives 20 targets, the length of one series.
            for (int i = 0; i < 19; ++i) {
                d.typeTarget();
                targets << d.drill().txtE->Text();
            }
            return targets;
        };
        const QStringList first = targetsOfOneStart();
        QCOMPARE(first.front(), QStringLiteral("2"));
        // More than five distinct targets show the targets vary within a series, so the equal
        // second run is not a constant target repeated.
        QVERIFY(QSet<QString>(first.cbegin(), first.cend()).size() > 5);
        QCOMPARE(targetsOfOneStart(), first);
    }

    void aSeriesWithoutErrorsShowsItsTargetsInOrder()
    {
        DrillProgram d;
        FORM2 &w = d.open(QStringLiteral("40"));
        QStringList targets;
        for (int i = 0; i < 20; ++i)
            targets << d.typeTarget();
        // With no wrong key, boxes and typing positions line up, so the boxes read the targets in
        // the order typed.
        QCOMPARE(d.boxes(), targets);
        QVERIFY(d.redBoxes().isEmpty());
        QCOMPARE(d.summary().lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su 20; ecco il dettaglio:"));
        QVERIFY(!w.lblRipetitore->isVisible());
    }

    // With speech off every wrong key plays the error sound, whatever the switches; a right key
    // beeps with the character beep option.
    void feedbackOfWrongAndRightKeys_data()
    {
        // speech and soundSignals are program settings, pronunciation and beepOption are the two
        // audio menu items, errorSound is whether a wrong key plays the error sound, and beeps is
        // how many beeps one right key gives.
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("pronunciation");
        QTest::addColumn<bool>("beepOption");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<bool>("errorSound");
        QTest::addColumn<int>("beeps");

        QTest::newRow("speech off, nothing ticked") << false << false << false << true << true << 0;
        QTest::newRow("speech off, signals off") << false << false << false << false << true << 0;
        QTest::newRow("speech off, pronunciation") << false << true << false << true << true << 0;
        QTest::newRow("speech off, beep option") << false << false << true << false << true << 1;
        // Only speech on with pronunciation ticked silences the error sound. The two speech-off
        // rows that differ only in signals both expect the sound, so signals do not affect it.
        QTest::newRow("speech on, pronunciation: spoken")
            << true << true << false << true << false << 0;
        // A right key beeps when the beep option is ticked, except with speech on and
        // pronunciation also ticked.
        QTest::newRow("speech on, beep option") << true << false << true << true << true << 1;
        QTest::newRow("speech on, both ticked") << true << true << true << true << false << 0;
    }
    void feedbackOfWrongAndRightKeys()
    {
        QFETCH(bool, speech);
        QFETCH(bool, pronunciation);
        QFETCH(bool, beepOption);
        QFETCH(bool, soundSignals);
        QFETCH(bool, errorSound);
        QFETCH(int, beeps);

        DrillProgram d;
        d.speech(speech);
        d.soundSignals(soundSignals);
        FORM2 &w = d.open();
        w.mnuAudioPronCar->setChecked(pronunciation);
        w.mnuAudioSegAcu->setChecked(beepOption);
        // d.orders() records the commands sent for sounds. The wrong key must add exactly the play
        // of Errore.WAV, or nothing at all.
        const QStringList before = d.orders();
        d.type(QChar(u'X'));
        if (errorSound) {
            QCOMPARE(d.lastSound(), QStringLiteral("\\Errore.WAV"));
            QCOMPARE(d.orders().last(), QStringLiteral("Command=Play"));
        } else {
            QCOMPARE(d.orders(), before);
        }
        const int beepsBefore = d.forms.beepCount();
        const QStringList afterWrong = d.orders();
        d.typeTarget();
        QCOMPARE(d.forms.beepCount() - beepsBefore, beeps);
        // A right key sends no sound command, whatever the row; its only feedback counted here is
        // the beep.
        QCOMPARE(d.orders(), afterWrong);
    }

    void perPupilSettingsRoundTrip_data()
    {
        QTest::addColumn<QString>("slot");
        // The four stored values are, in order, the view flag, pronunciation, beep option and
        // colour scheme; written is what the store must hold after the close.
        QTest::addColumn<QStringList>("stored"); // view, proncar, segacu, colori; "-" absent
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("pronunciation");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<QString>("colourItem");
        QTest::addColumn<QStringList>("written");

        const QStringList absent{"-", "-", "-", "-"};
        // With nothing stored the defaults are the normal view, pronunciation on, beep off and the
        // predefiniti scheme, and all four are written at the close.
        QTest::newRow("nothing stored")
            << "3" << absent << "N" << true << false << "mnuColoriPredefiniti"
            << QStringList{"N", "on", "off", "predefiniti"};
        QTest::newRow("zoom, fucsia, beep")
            << "3" << QStringList{"Z", "off", "on", "fucsia"} << "Z" << false << true
            << "mnuColoriFucsia" << QStringList{"Z", "off", "on", "fucsia"};
        QTest::newRow("slot 10, grey")
            << "10" << QStringList{"N", "on", "off", "standard"} << "N" << true << false
            << "mnucoloriStandard" << QStringList{"N", "on", "off", "standard"};
        QTest::newRow("both options on stay on")
            << "1" << QStringList{"N", "on", "on", "nero"} << "N" << true << true << "mnuColoriNero"
            << QStringList{"N", "on", "on", "nero"};
        // Matching is exact and case-sensitive. A value that matches nothing applies nothing, but
        // it also turns pronunciation off, unlike an absent key, which leaves it on.
        QTest::newRow("values in another case apply nothing")
            << "3" << QStringList{"z", "ON", "On", "Predefiniti"} << "N" << false << false
            << "mnuColoriPredefiniti" << QStringList{"N", "off", "off", "predefiniti"};
        // Leading or trailing blanks make a value unrecognised, and an empty value counts as
        // present but unrecognised.
        QTest::newRow("blanks and empty values apply nothing")
            << "3" << QStringList{" Z", "", "on ", "rosa "} << "N" << false << false
            << "mnuColoriPredefiniti" << QStringList{"N", "off", "off", "predefiniti"};
    }
    void perPupilSettingsRoundTrip()
    {
        QFETCH(QString, slot);
        QFETCH(QStringList, stored);
        QFETCH(QString, flag);
        QFETCH(bool, pronunciation);
        QFETCH(bool, beep);
        QFETCH(QString, colourItem);
        QFETCH(QStringList, written);

        // The program is started for the pupil in this slot, and every key is named "T", then the
        // slot, then the setting, as in T3colori.
        DrillProgram d(slot);
        const QStringList keys{"lblInterruttore", "proncar", "segacu", "colori"};
        for (int i = 0; i < 4; ++i)
            if (stored[i] != QLatin1String("-"))
                d.store(QStringLiteral("T") + slot + keys[i], stored[i]);
        FORM2 &w = d.open();
        QCOMPARE(w.lblInterruttore->Caption(), flag);
        QCOMPARE(w.mnuVisualizzaZoom->isChecked(), flag == QLatin1String("Z"));
        QCOMPARE(w.mnuVisualizzaNormale->isChecked(), flag == QLatin1String("N"));
        // The layout goes with the flag.
        QCOMPARE(w.keyboard->KeyboardVisible(), flag == QLatin1String("N"));
        QCOMPARE(w.txtE->geometry(), flag == QLatin1String("Z") ? Twips(105, 105, 5500, 6350)
                                                                : Twips(105, 105, 2745, 3060));
        QCOMPARE(w.mnuAudioPronCar->isChecked(), pronunciation);
        QCOMPARE(w.mnuAudioSegAcu->isChecked(), beep);
        // Exactly one colour item is checked: the one matching the stored scheme, or predefiniti
        // when nothing valid is stored.
        for (const drill::ColourScheme &s : drill::ColourSchemes())
            QCOMPARE(w.colourItem(QString::fromLatin1(s.item))->isChecked(),
                     colourItem == QLatin1String(s.item));
        // With a pupil identified, the hit-parade item is enabled; the test without a pupil
        // expects the opposite.
        QVERIFY(w.mnuVisualizzaRecord->isEnabled());

        // Esc from the typing box closes the drill, and the close writes all four values back,
        // normalised as in the written column.
        d.key(Qt::Key_Escape);
        QVERIFY(!d.loaded("FORM2"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(d.stored(QStringLiteral("T") + slot + keys[i]), written[i]);
        // Another slot's keys are never touched.
        const QString other =
            slot == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        for (const QString &k : keys)
            QCOMPARE(d.stored(QStringLiteral("T") + other + k), NoValue);
    }

    void choicesMadeInTheWindowAreStoredAtTheClose()
    {
        DrillProgram d;
        d.speech(true);
        FORM2 &w = d.open();
        // F6 picks the zoom view, Shift+F7 the azzurrino scheme, and triggering the beep item
        // turns the beep on and pronunciation off.
        d.key(Qt::Key_F6);
        d.key(Qt::Key_F7, Qt::ShiftModifier);
        w.mnuAudioSegAcu->trigger();
        // Closing with the window's close box writes the settings just as Esc does.
        w.close(); // the close box
        QVERIFY(!d.loaded("FORM2"));
        QCOMPARE(d.stored("T3lblInterruttore"), QStringLiteral("Z"));
        QCOMPARE(d.stored("T3proncar"), QStringLiteral("off"));
        QCOMPARE(d.stored("T3segacu"), QStringLiteral("on"));
        QCOMPARE(d.stored("T3colori"), QStringLiteral("azzurrino"));
        // The next opening shows them again.
        FORM2 &again = d.open();
        QCOMPARE(again.lblInterruttore->Caption(), QStringLiteral("Z"));
        QVERIFY(!again.keyboard->KeyboardVisible());
        QVERIFY(again.mnuColoriAzzurrino->isChecked());
        QCOMPARE(again.BackColor(), 0x00FFFFC0u);
    }

    void withoutAPupilNothingIsAppliedOrStoredAndTheHitParadeIsOff()
    {
        // Empty strings give a program with no pupil; the stored T3 value must neither be applied
        // nor be joined by any new key.
        DrillProgram d{QString(), QString()};
        d.store(QStringLiteral("T3lblInterruttore"), QStringLiteral("Z"));
        // The start-up without a name loads the drill hidden; the first opening shows that one.
        DisableHitParade(d.forms);
        QVERIFY(d.loaded("FORM2"));
        FORM2 *hidden = &d.drill();
        QVERIFY(!hidden->isVisible());
        QVERIFY(!hidden->mnuVisualizzaRecord->isEnabled());
        // The first opening reuses the hidden form, and the second opens a new one after F4
        // unloaded it; both must ignore the stored zoom flag.
        for (int opening = 0; opening < 2; ++opening) {
            FORM2 &w = d.open();
            if (opening == 0)
                QCOMPARE(&w, hidden);
            QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("N"));
            QVERIFY(!w.mnuAudioPronCar->isChecked());
            QVERIFY(w.mnuColoriPredefiniti->isChecked());
            // The design places, until a view is chosen.
            QCOMPARE(w.txtO->geometry(), Twips(7455, 1050, 180, 165));
            QCOMPARE(w.lblLezCor->geometry(), Twips(6615, 210, 2010, 435));
            QVERIFY(!w.mnuVisualizzaRecord->isEnabled());
            d.key(Qt::Key_F8);
            // F8 must not show the hit-parade: either the statistics form is not loaded, or it is
            // loaded but hidden.
            QVERIFY(!d.loaded("STATISTICHE") || !d.forms.find("STATISTICHE")->isVisible());
            // F6 would be a stored choice with a pupil. F4 then closes the drill, and the check
            // below shows nothing was written at the close.
            d.key(Qt::Key_F6);
            d.key(Qt::Key_F4);
            QVERIFY(!d.loaded("FORM2"));
        }
        // A second SettingsStore over the same file reads what actually reached disk. It collects
        // every drill key of slots 1 to 10 that holds a value.
        const QStringList groups = [&] {
            SettingsStore again(d.p.settings->filePath());
            QStringList keys;
            for (int n = 1; n <= 10; ++n)
                for (const char *k : {"lblInterruttore", "proncar", "segacu", "colori"})
                    if (!again.GetSetting("FORM2", QStringLiteral("T%1%2").arg(n).arg(k)).isEmpty())
                        keys << QStringLiteral("T%1%2").arg(n).arg(k);
            return keys;
        }();
        // Only the value the test stored itself is found, so neither opening nor either close
        // wrote anything.
        QCOMPARE(groups, QStringList{"T3lblInterruttore"});
    }

    void colourSchemesByShiftAndAFunctionKey_data()
    {
        QTest::addColumn<int>("fkey");
        QTest::addColumn<QString>("item");
        // One row per scheme, so adding a scheme to drill::ColourSchemes adds its test.
        for (const drill::ColourScheme &s : drill::ColourSchemes())
            QTest::addRow("Shift+F%d", s.shiftFKey) << s.shiftFKey << QString::fromLatin1(s.item);
    }
    void colourSchemesByShiftAndAFunctionKey()
    {
        QFETCH(int, fkey);
        QFETCH(QString, item);
        DrillProgram d;
        FORM2 &w = d.open();
        // Shift+F1 picks the scheme already in use at opening, so the test first moves to another
        // scheme to make Shift+F1 a real change.
        if (fkey == 1)
            d.key(Qt::Key_F3, Qt::ShiftModifier); // start elsewhere
        // Qt numbers the function keys in sequence, so Key_F1 plus fkey minus 1 is the key named
        // by the row.
        d.key(Qt::Key(Qt::Key_F1 + fkey - 1), Qt::ShiftModifier);
        const drill::ColourScheme *scheme = nullptr;
        // Exactly one item is checked, and the loop also finds the scheme whose colours are
        // checked below.
        for (const drill::ColourScheme &s : drill::ColourSchemes()) {
            QCOMPARE(w.colourItem(QString::fromLatin1(s.item))->isChecked(),
                     item == QLatin1String(s.item));
            if (item == QLatin1String(s.item))
                scheme = &s;
        }
        const drill::DrillColours &c = scheme->colours;
        QCOMPARE(w.BackColor(), c.window);
        QCOMPARE(w.txtE->ForeColor(), c.targetText);
        QCOMPARE(w.txtE->BackColor(), c.targetBox);
        QCOMPARE(w.lblLezione->BackColor(), c.lessonBox);
        QCOMPARE(w.shpPannello->fillColor, c.panelFill);
        QCOMPARE(w.shpPannello->borderColor, c.panelBorder);
        QCOMPARE(w.lblPannBattute->ForeColor(), c.panelTitle);
        QCOMPARE(w.lblSu->ForeColor(), c.su);
        QCOMPARE(w.shpLezCorr->borderColor, c.lessonFrame);
        QCOMPARE(w.lblLezCor->ForeColor(), c.lessonCaption);
        QCOMPARE(w.keyboard->shpTastiera->fillColor, c.keyboardFill);
        QCOMPARE(w.keyboard->shpTastiera->borderColor, c.keyboardBorder);
        // Outside the scheme: the typing box and the counters keep their colours; the focus stays.
        QCOMPARE(w.txtO->BackColor(), 0x00000080u);
        QCOMPARE(w.lblNGiuste->BackColor(), vb::vbWhite);
        QCOMPARE(w.lblNBattute->BackColor(), vb::vbWhite);
        QCOMPARE(d.focused(), w.txtO);
    }

    void shiftF10ChoosesNoSchemeAndMareloRestoresTheDesign()
    {
        DrillProgram d;
        FORM2 &w = d.open();
        d.key(Qt::Key_F3, Qt::ShiftModifier);
        QVERIFY(w.mnuColoriNero->isChecked());
        // Shift+F10 belongs to no scheme, so the nero scheme stays chosen.
        d.key(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(w.mnuColoriNero->isChecked());
        d.key(Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(w.mnuColoriPredefiniti->isChecked());
        // Shift+F1 puts back the predefiniti scheme, whose colours are compared here with fixed
        // values.
        QCOMPARE(w.BackColor(), vb::vbBlack);
        QCOMPARE(w.txtE->BackColor(), 0x00008000u);
        QCOMPARE(w.txtE->ForeColor(), vb::vbYellow);
        QCOMPARE(w.keyboard->shpTastiera->fillColor, 0x00404040u);
        // F1 without Shift is help, not a scheme.
        d.key(Qt::Key_F1);
        QVERIFY(d.loaded("AIUTO"));
        QVERIFY(w.mnuColoriPredefiniti->isChecked());
    }

    void viewsMoveTheWindowAndTheLampsFollowTheTarget()
    {
        DrillProgram d;
        FORM2 &w = d.open(QStringLiteral("1"));
        KeyboardPanel &k = *w.keyboard;
        // At the activation the first target's key lamps are lit on the keyboard.
        QVERIFY(!k.LitLamps().isEmpty()); // "f" lit at the activation
        d.type(QChar(u'X'));              // an error shown
        d.key(Qt::Key_F6);
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("Z"));
        QVERIFY(w.mnuVisualizzaZoom->isChecked());
        QVERIFY(!w.mnuVisualizzaNormale->isChecked());
        // The zoom view enlarges the target font and moves the labels, buttons and typing box to
        // their zoom places.
        QCOMPARE(w.txtE->font().pixelSize(), vb::Font("Arial", 280, true).pixelSize());
        QCOMPARE(w.txtE->geometry(), Twips(105, 105, 5500, 6350));
        QCOMPARE(w.lblRipetitore->geometry(), Twips(6000, 105, 3165, 3060));
        QCOMPARE(w.cmdEsci->geometry(), Twips(7835, 5300, 855, 1065));
        QCOMPARE(w.shpContorno4->geometry(), Twips(7730, 5195, 1065, 1275));
        QCOMPARE(w.txtO->geometry(), Twips(7000, 4300, 180, 180));
        // The zoom view hides the keyboard and turns off its lamps, but the error shown before the
        // switch stays visible and the focus stays in txtO.
        QVERIFY(!k.KeyboardVisible());
        QVERIFY(k.LitLamps().isEmpty());
        QVERIFY(w.lblRipetitore->isVisible());
        QCOMPARE(d.focused(), w.txtO);
        // A target written in the zoom view lights nothing, but names itself.
        d.typeTarget();
        QVERIFY(k.LitLamps().isEmpty());
        // In zoom a new target lights no lamp, yet lblSpeech still gets a caption for it.
        QVERIFY(!w.lblSpeech->Caption().isEmpty());
        // The normal view again: the keyboard back, dark until the next target.
        d.key(Qt::Key_F5);
        QCOMPARE(w.lblInterruttore->Caption(), QStringLiteral("N"));
        QCOMPARE(w.txtE->font().pixelSize(), vb::Font("Arial", 130, true).pixelSize());
        QCOMPARE(w.txtE->geometry(), Twips(105, 105, 2745, 3060));
        QCOMPARE(w.lblLezCor->geometry(), Twips(6615, 210, 2115, 435));
        QVERIFY(k.KeyboardVisible());
        QVERIFY(k.LitLamps().isEmpty());
        // Choosing the view shown sets the same again.
        d.key(Qt::Key_F5);
        QVERIFY(w.mnuVisualizzaNormale->isChecked());
        d.typeTarget();
        QVERIFY(!k.LitLamps().isEmpty());
    }

    void activationUpdatesTheAudioItemsLightsTheTargetAndSounds_data()
    {
        QTest::addColumn<bool>("speech");
        // keyboardOnly is the keyboard-only navigation switch passed with speech, and sound is
        // whether the activation plays Conferma.WAV.
        QTest::addColumn<bool>("keyboardOnly");
        QTest::addColumn<bool>("soundSignals");
        QTest::addColumn<bool>("sound");
        QTest::newRow("speech off, signals on") << false << false << true << true;
        QTest::newRow("speech off, signals off") << false << false << false << false;
        QTest::newRow("speech on, mixed navigation") << true << false << true << true;
        // With speech on and keyboard-only navigation the activation plays no sound, and no sound
        // command is sent.
        QTest::newRow("speech on, keyboard only: announced") << true << true << true << false;
    }
    void activationUpdatesTheAudioItemsLightsTheTargetAndSounds()
    {
        QFETCH(bool, speech);
        QFETCH(bool, keyboardOnly);
        QFETCH(bool, soundSignals);
        QFETCH(bool, sound);
        DrillProgram d;
        d.speech(speech, keyboardOnly);
        d.soundSignals(soundSignals);
        // The pointer is set to 11 before opening; the activation must leave it at 99.
        d.forms.setMousePointer(11);
        const QStringList before = d.orders();
        FORM2 &w = d.open(QStringLiteral("26")); // "F": the F key with the right Shift
        if (sound)
            QCOMPARE(d.lastSound(), QStringLiteral("\\Conferma.WAV"));
        else
            QCOMPARE(d.orders(), before);
        // Both speech items are enabled only with speech on; the beep item is enabled either way.
        QCOMPARE(w.mnuAudioPronCar->isEnabled(), speech);
        QCOMPARE(w.mnuAudioScritto->isEnabled(), speech);
        QVERIFY(w.mnuAudioSegAcu->isEnabled());
        QCOMPARE(w.lblSpeech->Caption().isEmpty(), false);
        // The target of lesson 26 lights two lamps, and lamp 53 is one of them.
        QCOMPARE(w.keyboard->LitLamps().size(), 2);
        QVERIFY(w.keyboard->LitLamps().contains(53));
        QCOMPARE(d.forms.mousePointer(), 99);
        QCOMPARE(d.focused(), w.txtO);
    }

    void audioOptionsExcludeEachOther()
    {
        DrillProgram d;
        d.speech(true);
        FORM2 &w = d.open();
        // Pronunciation is on by default for a pupil with nothing stored, as in the settings round
        // trip.
        QVERIFY(w.mnuAudioPronCar->isChecked()); // the default of a pupil with nothing stored
        // Turning one audio option on turns the other off.
        w.mnuAudioSegAcu->trigger();
        QVERIFY(w.mnuAudioSegAcu->isChecked());
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        // F9 switches pronunciation and clears the beep option; a second F9 leaves both off.
        d.key(Qt::Key_F9);
        QVERIFY(w.mnuAudioPronCar->isChecked());
        QVERIFY(!w.mnuAudioSegAcu->isChecked());
        d.key(Qt::Key_F9);
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        QVERIFY(!w.mnuAudioSegAcu->isChecked());
        // Two triggers of the beep item switch it on and then off, leaving both options off.
        w.mnuAudioSegAcu->trigger();
        w.mnuAudioSegAcu->trigger();
        QVERIFY(!w.mnuAudioSegAcu->isChecked());
        QVERIFY(!w.mnuAudioPronCar->isChecked());

        // With speech off F9 does nothing; the beep option still switches.
        d.speech(false);
        // Showing and then unloading another form makes the drill active again, and the activation
        // sets the speech items from speech now off.
        d.forms.bare(QStringLiteral("COPERTURA")).Show();
        d.settle();
        d.forms.Unload(QStringLiteral("COPERTURA"));
        d.settle();
        QVERIFY(!w.mnuAudioPronCar->isEnabled());
        // With the pronunciation item disabled, F9 cannot check it, but the beep option still
        // switches.
        d.key(Qt::Key_F9);
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        w.mnuAudioSegAcu->trigger();
        QVERIFY(w.mnuAudioSegAcu->isChecked());
    }

    void aKeyOnAButtonIsTypedIntoTheDrill()
    {
        DrillProgram d;
        FORM2 &w = d.open();
        // Two right keys fill txtO, so the test below can see the key replace that text instead of
        // adding to it.
        d.typeTarget();
        d.typeTarget();
        for (CommandButton *b : {w.cmdGuidaTasti, w.cmdGuida, w.cmdEsci}) {
            b->setFocus();
            // Of the three buttons, only cmdGuidaTasti shows shpContorno1 when it has the focus.
            QVERIFY(w.shpContorno1->isVisible() == (b == w.cmdGuidaTasti));
            const QString target = w.txtE->Text();
            const QString before = w.lblNGiuste->Caption();
            // A character typed on a focused button is a key of the drill: the focus returns to
            // txtO, the text becomes that key and the right count rises by one.
            d.type(target.at(0));
            QCOMPARE(d.focused(), w.txtO);
            QCOMPARE(w.txtO->Text(), target); // the series' text replaced by the key
            QCOMPARE(w.lblNGiuste->Caption(), QString::number(before.toInt() + 1));
            // The key hides every button outline, since no button keeps the focus.
            QVERIFY(!w.shpContorno1->isVisible() && !w.shpContorno3->isVisible() &&
                    !w.shpContorno4->isVisible());
        }
        // The space bar is a key of the drill too, not a press of the button.
        w.cmdEsci->setFocus();
        // Space on cmdEsci would press it and close the drill; here it becomes a typed space and
        // the drill stays loaded.
        d.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QVERIFY(d.loaded("FORM2"));
        QCOMPARE(w.txtO->Text(), QStringLiteral(" "));
        // Esc on a button only brings the pupil back to the typing box.
        w.cmdGuida->setFocus();
        const QString keys = w.lblNBattute->Caption();
        // Esc on a button moves the focus back and counts no key; only Esc in the typing box
        // closes the drill.
        d.key(Qt::Key_Escape);
        QCOMPARE(d.focused(), w.txtO);
        QCOMPARE(w.lblNBattute->Caption(), keys);
        QVERIFY(d.loaded("FORM2"));
        // Enter presses the button.
        w.cmdGuida->setFocus();
        // Enter is what presses a button: cmdGuida opens the help window, and still no key is
        // counted.
        d.key(Qt::Key_Return);
        QVERIFY(d.loaded("AIUTO"));
        QCOMPARE(w.lblNBattute->Caption(), keys);
    }

    void escLeavesOnlyFromTheTypingBox()
    {
        DrillProgram d;
        FORM2 &w = d.open();
        w.txtE->setFocus();
        // Esc in the target box does not close the drill, and the "f" that follows is not counted
        // either.
        d.key(Qt::Key_Escape);
        d.type(QChar(u'f'));
        QVERIFY(d.loaded("FORM2"));
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("0"));
        w.txtO->setFocus();
        // Esc in txtO unloads the drill, and the pointer reads 11 again.
        d.key(Qt::Key_Escape);
        QVERIFY(!d.loaded("FORM2"));
        QCOMPARE(d.forms.mousePointer(), 11);
    }

    void commandsOpenTheirWindowsAboveTheDrill_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F1 help") << int(Qt::Key_F1) << "AIUTO";
        QTest::newRow("F2 manual") << int(Qt::Key_F2) << "GUIDA";
        QTest::newRow("F3 key-finger") << int(Qt::Key_F3) << "TASTIERA";
        QTest::newRow("F8 hit-parade") << int(Qt::Key_F8) << "STATISTICHE";
    }
    void commandsOpenTheirWindowsAboveTheDrill()
    {
        QFETCH(int, key);
        QFETCH(QString, window);
        DrillProgram d;
        FORM2 &w = d.open();
        d.typeTarget();
        // The command key is pressed after one right key, so the check below shows the count
        // survives the command.
        d.key(Qt::Key(key));
        // The pointer reads 11 while the command's window is shown.
        QCOMPARE(d.forms.mousePointer(), 11);
        QVERIFY(d.forms.isLoaded(window));
        QVERIFY(d.forms.find(window)->isVisible());
        d.settle();
        // After events settle, the command's window is the active form, with the drill still
        // visible beneath it.
        QCOMPARE(d.active(), window);
        QVERIFY(w.isVisible());
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("1"));
    }

    void helpTopicOfTheDrill()
    {
        QCOMPARE(FORM2::HelpTopicTitle(), QStringLiteral("ESERCIZI SUI CARATTERI"));
        // The help text is made of paragraphs joined by CR LF, seven of them.
        const QStringList paragraphs = FORM2::HelpTopicText().split(QStringLiteral("\r\n"));
        QCOMPARE(paragraphs.size(), 7);
        QCOMPARE(paragraphs.first(),
                 QStringLiteral("Questa finestra ti propone la prima fase dell'esercitazione "
                                "prevista per ciascuna lezione: la digitazione di singoli "
                                "caratteri."));
        QCOMPARE(paragraphs.last(),
                 QStringLiteral("In caso di difficoltà nella scrittura di @, #, [, e ], consulta "
                                "il manuale (F2), paragrafo \"Finestra Tasto = dito\"."));
        // The third paragraph quotes the question that the summary dialog asks.
        QVERIFY(paragraphs[2].contains(QStringLiteral("\"Vuoi proseguire?\"")));
    }

    // A menu opened from the keyboard and closed with Esc leaves the keyboard to the typing box:
    // the next letter is a key of the drill, not a menu's access key.
    void aClosedMenuGivesTheKeyboardBackToTheTypingBox_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::newRow("Alt+V") << int(Qt::Key_V);
        QTest::newRow("Alt+C") << int(Qt::Key_C);
        QTest::newRow("Alt+A") << int(Qt::Key_A);
    }
    void aClosedMenuGivesTheKeyboardBackToTheTypingBox()
    {
        QFETCH(int, menuKey);
        DrillProgram d;
        FORM2 &w = d.open();
        QCOMPARE(QApplication::focusWidget(), w.txtO);
        // The Alt key goes to txtO itself so the menu bar gets it as a real menu shortcut; the
        // waits allow up to 30 seconds for the popup to open and close.
        QTest::keyClick(w.txtO, Qt::Key(menuKey), Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), 30000);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 30000);
        d.settle();
        // Focus may return only after events settle, so the test waits for it on txtO before
        // checking.
        WaitForFocusOn(w.txtO);
        QCOMPARE(QApplication::focusWidget(), w.txtO);
        // "f" would open the File menu if the bar still held the keyboard.
        d.type(QChar(u'f'));
        d.settle();
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("1"));
        // A target typed afterwards is counted too, so the drill goes on working after the menu.
        d.typeTarget();
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("2"));
    }

    void theMouseOverTheTargetBringsTheFocusBack()
    {
        DrillProgram d;
        FORM2 &w = d.open();
        w.cmdEsci->setFocus();
        // Moving the mouse over the target box takes the focus from a button back to txtO.
        MouseMoveOver(w.txtE, QPoint(10, 10));
        QCOMPARE(d.focused(), w.txtO);
        // In keyboard-only navigation the buttons do not take the focus from the mouse.
        d.speech(false, true);
        MouseMoveOver(w.cmdGuida, QPoint(5, 5));
        QCOMPARE(d.focused(), w.txtO);
        d.speech(false, false);
        MouseMoveOver(w.cmdGuida, QPoint(6, 6));
        QCOMPARE(d.focused(), w.cmdGuida);
        QVERIFY(w.shpContorno3->isVisible());
    }
};

MARELO_TEST_MAIN(TestForm2)
#include "tst_form2.moc"
