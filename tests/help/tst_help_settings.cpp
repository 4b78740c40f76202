// Each pupil's help text size and colour scheme: applied when the help window loads, stored when
// it unloads, for slots "1" to "10" only, and only values of their sets.
#include "HelpTestSupport.h"
#include "help/HelpTextSettings.h"

// Drives HelpProgram through the help window's load and unload, checking what is read from and
// written to the help section for each pupil slot.
class TestHelpSettings : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a pupil slot, the keys stored before opening, and the scheme caption, size
    // caption and text box background the window must then show. A rejected value falls back for
    // its own key only, so the scheme and the size are judged apart.
    void load_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<Section>("stored");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("size");
        QTest::addColumn<quint32>("background");
        // Background expected whenever the scheme caption is "Win."; theContrastCycle expects the
        // same value for that scheme.
        const quint32 system = 0x80000005;
        QTest::newRow("slot 3, N/G and 52")
            << "3" << Section{{"contrasto3", "N/G"}, {"font3", "52"}} << "N/G"
            << "52" << vb::vbGrey;
        // A pupil with no keys at all gets 14, while the no-pupil rows get 18. Compare the rows
        // below where a stored size is rejected: they also give 18, not 14.
        QTest::newRow("slot 3, nothing stored: Win. and 14") << "3" << Section{} << "Win."
                                                             << "14" << system;
        // With an empty slot, both the unsuffixed keys and slot 1's keys are ignored.
        QTest::newRow("no pupil: the design state whatever is stored")
            << ""
            << Section{{"contrasto1", "B/N"}, {"font1", "80"}, {"contrasto", "B/N"}, {"font", "80"}}
            << "Win."
            << "18" << system;
        // Slot 2 finds only slot 1's keys, so it gets the pupil defaults Win. and 14, not B/N and
        // 80.
        QTest::newRow("another slot's values never reach the window")
            << "2" << Section{{"contrasto1", "B/N"}, {"font1", "80"}} << "Win."
            << "14" << system;
        // Keys are matched whole: contrasto10 and font10 are read, while contrasto1 and font1,
        // their prefixes, are not.
        QTest::newRow("slot 10 reads its own keys") << "10"
                                                    << Section{{"contrasto1", "B/N"},
                                                               {"font1", "80"},
                                                               {"contrasto10", "N/B"},
                                                               {"font10", "24"}}
                                                    << "N/B"
                                                    << "24" << vb::vbWhite;
        // The slot text must be exactly one of "1" to "10". A leading zero counts as no pupil, so
        // this row gets 18 rather than slot 1's stored 80.
        QTest::newRow("slot 01 is no pupil")
            << "01" << Section{{"contrasto1", "B/N"}, {"font1", "80"}} << "Win."
            << "18" << system;
        // 0 is below the range: no pupil, even though its own keys are stored.
        QTest::newRow("slot 0 is no pupil")
            << "0" << Section{{"contrasto0", "B/N"}, {"font0", "80"}} << "Win."
            << "18" << system;
        // 11 is above the range, so its own keys are not read either.
        QTest::newRow("slot 11 is no pupil")
            << "11" << Section{{"contrasto11", "B/N"}, {"font11", "80"}} << "Win."
            << "18" << system;
        // Matching is case sensitive: n/g is not N/G, so the scheme falls back to Win. while the
        // valid size 20 is still applied.
        QTest::newRow("scheme in small letters ignored, size kept")
            << "5" << Section{{"contrasto5", "n/g"}, {"font5", "20"}} << "Win."
            << "20" << system;
        // Sizes are compared as exact text, so "52 " is rejected. The size stays at the design 18
        // rather than becoming a pupil's 14, and B/N still gives a black background.
        QTest::newRow("size with a trailing blank ignored, scheme kept")
            << "5" << Section{{"contrasto5", "B/N"}, {"font5", "52 "}} << "B/N"
            << "18" << vb::vbBlack;
        // 15 falls between listed sizes, so it is rejected like any other text.
        QTest::newRow("size outside the list ignored") << "5" << Section{{"font5", "15"}} << "Win."
                                                       << "18" << system;
        // Empty values count as present but invalid: the design state stays, with 18 and Win.
        QTest::newRow("empty size ignored")
            << "5" << Section{{"contrasto5", ""}, {"font5", ""}} << "Win."
            << "18" << system;
    }
    // Stores the row's keys, opens the window, checks the captions and the text box size and
    // colours that follow from them, checks the topic title, and finally checks that the section
    // was left untouched.
    void load()
    {
        QFETCH(QString, slot);
        QFETCH(Section, stored);
        QFETCH(QString, scheme);
        QFETCH(QString, size);
        QFETCH(quint32, background);
        HelpProgram p;
        p.setPupilSlot(slot);
        for (const auto &[key, value] : stored)
            p.store(key, value);
        // With no argument, openHelp shows the main window's topic, as the title check below
        // expects.
        AIUTO &w = p.openHelp();
        QCOMPARE(w.lblColore->Caption(), scheme);
        QCOMPARE(w.lblFont->Caption(), size);
        // The topic written after the load shows in what the load applied.
        QCOMPARE(w.txtAiuto->FontSize(), size.toDouble());
        QCOMPARE(w.txtAiuto->BackColor(), background);
        // The text colour comes from HelpColoursOf for the expected scheme, so this checks that
        // the two agree rather than checking a fixed value.
        QCOMPARE(w.txtAiuto->ForeColor(), HelpColoursOf(scheme).text);
        QCOMPARE(w.lbl2->Caption(), QStringLiteral("FINESTRA PRINCIPALE"));
        // Loading reads, and never writes.
        QCOMPARE(p.helpSection(), stored);
    }

    // Each row gives the slot, the section before opening, the keys pressed in the window, and the
    // whole section expected once Escape has unloaded the window.
    void save_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<Section>("before");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<Section>("after");
        // Slot 3 starts from 48 and Win. F6 steps the size to 52 and F7 steps the scheme to N/B,
        // and both keys are written.
        QTest::newRow("slot 3: scheme and size changed")
            << "3" << Section{{"font3", "48"}} << QList<int>{Qt::Key_F6, Qt::Key_F7}
            << Section{{"contrasto3", "N/B"}, {"font3", "52"}};
        // F5 at the pupil default 14 only beeps. The unchanged 14 and Win. are written under slot
        // 10's keys, and slot 1's keys stay as they were.
        QTest::newRow("slot 10 writes its own keys only")
            << "10" << Section{{"contrasto1", "B/N"}, {"font1", "80"}} << QList<int>{Qt::Key_F5}
            << Section{{"contrasto1", "B/N"},
                       {"font1", "80"},
                       {"contrasto10", "Win."},
                       {"font10", "14"}};
        // The reverse of the row above: slot 1 writes contrasto1 and font1 and leaves slot 10's
        // keys alone.
        QTest::newRow("slot 1 is not slot 10")
            << "1" << Section{{"contrasto10", "B/N"}, {"font10", "80"}} << QList<int>{}
            << Section{{"contrasto10", "B/N"},
                       {"font10", "80"},
                       {"contrasto1", "Win."},
                       {"font1", "14"}};
        // A pupil's unload writes both keys every time, even when nothing was changed.
        QTest::newRow("first close without a change stores the defaults")
            << "7" << Section{} << QList<int>{} << Section{{"contrasto7", "Win."}, {"font7", "14"}};
        // With no pupil, F6 and F7 change the window, yet nothing is written and the stored
        // contrasto1 stays.
        QTest::newRow("no pupil: a change is lost")
            << "" << Section{{"contrasto1", "N/G"}} << QList<int>{Qt::Key_F6, Qt::Key_F7}
            << Section{{"contrasto1", "N/G"}};
        // An invalid slot writes nothing either, so the empty section stays empty.
        QTest::newRow("slot 01 writes nothing")
            << "01" << Section{} << QList<int>{Qt::Key_F7} << Section{};
        // WIN. and 15 are rejected at load, so the window keeps its design Win. and 18, and these
        // are the values that unloading writes back.
        QTest::newRow("values outside the sets are replaced by the design state")
            << "6" << Section{{"contrasto6", "WIN."}, {"font6", "15"}} << QList<int>{}
            << Section{{"contrasto6", "Win."}, {"font6", "18"}};
    }
    void save()
    {
        QFETCH(QString, slot);
        QFETCH(Section, before);
        QFETCH(QList<int>, keys);
        QFETCH(Section, after);
        HelpProgram p;
        p.setPupilSlot(slot);
        for (const auto &[key, value] : before)
            p.store(key, value);
        AIUTO &w = p.openHelp();
        for (int key : keys)
            QTest::keyClick(w.txtAiuto, Qt::Key(key));
        QCOMPARE(p.helpSection(), before); // nothing is stored while the window is open
        // Escape unloads the window, and the slot's keys are written at that point.
        QTest::keyClick(w.txtAiuto, Qt::Key_Escape);
        QVERIFY(!p.helpLoaded());
        QCOMPARE(p.helpSection(), after);
    }

    // Slot 3 leaves the window at 24 and B/N. A later opening with another topic must bring back
    // both values, and other slots must not see them.
    void eachPupilFindsTheTextAsHeLeftIt()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("3"));
        AIUTO &w = p.openHelp();
        // Four steps up from the pupil default: 14, 16, 18, 20, 24.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(w.txtAiuto, Qt::Key_F6); // 14 -> 24
        // From Win., the first F7 gives N/B and the second gives B/N.
        QTest::keyClick(w.txtAiuto, Qt::Key_F7);
        QTest::keyClick(w.txtAiuto, Qt::Key_F7); // B/N
        // The exit button unloads the window, which stores slot 3's keys before the window is
        // opened again.
        QTest::mouseClick(w.cmdEsci, Qt::LeftButton);
        p.settle();

        AIUTO &again = p.openHelp(SpeechSettingsHelpTopic());
        QCOMPARE(again.lblFont->Caption(), QStringLiteral("24"));
        QCOMPARE(again.txtAiuto->FontSize(), 24.0);
        QCOMPARE(again.lblColore->Caption(), QStringLiteral("B/N"));
        QCOMPARE(again.txtAiuto->BackColor(), vb::vbBlack);
        QCOMPARE(again.txtAiuto->ForeColor(), vb::vbWhite);
        QCOMPARE(again.lbl2->Caption(), QStringLiteral("SINTESI VOCALE"));
        QTest::keyClick(again.txtAiuto, Qt::Key_F4);

        // Another pupil, and no pupil, start from their own state.
        p.setPupilSlot(QStringLiteral("4"));
        // Slot 4 has nothing stored, so it starts at 14. E then closes the window, which writes
        // slot 4's defaults.
        QCOMPARE(p.openHelp().lblFont->Caption(), QStringLiteral("14"));
        QTest::keyClick(p.forms->get<AIUTO>().txtAiuto, Qt::Key_E);
        // No pupil starts at the design 18 and writes nothing on close, so the section ends with
        // slots 3 and 4 only.
        p.setPupilSlot(QString());
        QCOMPARE(p.openHelp().lblFont->Caption(), QStringLiteral("18"));
        QTest::keyClick(p.forms->get<AIUTO>().txtAiuto, Qt::Key_E);
        QCOMPARE(
            p.helpSection(),
            (Section{
                {"contrasto3", "B/N"}, {"font3", "24"}, {"contrasto4", "Win."}, {"font4", "14"}}));
    }

    // When a caption is edited to a value outside its set, unloading skips that key and writes
    // only the other one.
    void aCaptionOutsideItsSetWritesOnlyTheOtherKey()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("8"));
        AIUTO &w = p.openHelp();
        // 15 is no size, so font8 is not written; contrasto8 still gets Win.
        w.lblFont->setCaption(QStringLiteral("15"));
        p.forms->Unload(QStringLiteral("AIUTO"));
        QCOMPARE(p.helpSection(), (Section{{"contrasto8", "Win."}}));

        // On reopening, font8 is absent, so the size becomes 14. "Win" without the dot is no
        // scheme, so only font8 is added and contrasto8 keeps Win.
        AIUTO &again = p.openHelp();
        again.lblColore->setCaption(QStringLiteral("Win"));
        p.forms->Unload(QStringLiteral("AIUTO"));
        QCOMPARE(p.helpSection(), (Section{{"contrasto8", "Win."}, {"font8", "14"}}));
    }

    // Deleting the keys while the window is open does not lose them, because unloading writes back
    // the values the window loaded, N/G and 40.
    void aKeyRemovedWhileTheWindowIsOpenIsWrittenAgain()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("9"));
        p.store(QStringLiteral("contrasto9"), QStringLiteral("N/G"));
        p.store(QStringLiteral("font9"), QStringLiteral("40"));
        p.openHelp();
        p.settings->DeleteSetting(QStringLiteral("AIUTO"), QStringLiteral("contrasto9"));
        p.settings->DeleteSetting(QStringLiteral("AIUTO"), QStringLiteral("font9"));
        p.forms->Unload(QStringLiteral("AIUTO"));
        QCOMPARE(p.helpSection(), (Section{{"contrasto9", "N/G"}, {"font9", "40"}}));
    }

    // Reading the slot loads the archive window again when it was closed; its slot is then empty.
    void theArchiveWindowClosedMeansNoPupil()
    {
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("3"));
        p.store(QStringLiteral("font3"), QStringLiteral("60"));
        AIUTO &w = p.openHelp();
        QCOMPARE(w.lblFont->Caption(), QStringLiteral("60"));
        // F6 changes the size in the window only; it must not reach the store below.
        QTest::keyClick(w.txtAiuto, Qt::Key_F6);
        // The archive window is unloaded first. Reading the slot at help's unload loads the
        // archive again, hidden and with an empty slot, so nothing is written and font3 keeps 60.
        p.forms->Unload(QStringLiteral("SFONDO8X6"));
        p.forms->Unload(QStringLiteral("AIUTO"));
        QVERIFY(p.forms->isLoaded(QStringLiteral("SFONDO8X6")));
        QVERIFY(!p.forms->get<SFONDO8X6>().isVisible());
        QCOMPARE(p.helpSection(), (Section{{"font3", "60"}}));

        // This time the reload happens when help loads, so the window starts as no pupil, at 18,
        // even though font3 is stored.
        p.forms->Unload(QStringLiteral("SFONDO8X6"));
        QCOMPARE(p.openHelp().lblFont->Caption(), QStringLiteral("18"));
        QVERIFY(p.forms->isLoaded(QStringLiteral("SFONDO8X6")));
    }
};

MARELO_TEST_MAIN(TestHelpSettings)
#include "tst_help_settings.moc"
