// What the program says in one sentence while the screen shows it on several lines or in several
// labels: each part is said apart from the next, after a pause, never run on into its first word.
// The commands are read by a stand-in for the speech engine on the real socket.
#include "exercises/SentenceTestSupport.h"
#include "pupils/SFONDO8X6.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Answers each message box that opens while it lives with its No button.
struct AnswerNo {
    QTimer poll;
    AnswerNo()
    {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String("No"))
                    b->click();
        });
        poll.start();
    }
};

} // namespace

class TestSpokenLines : public QObject {
    Q_OBJECT
private slots:
    void eachPartIsSaidApart_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("said");
        QTest::newRow("series result: greeting and result line")
            << QStringLiteral("PROSEGUIRE2")
            << QStringLiteral("Ok ANNA; 20 battute esatte su 20; ecco il dettaglio:; premi Invio "
                              "per continuare.");
        QTest::newRow("sentence result: results and praise")
            << QStringLiteral("PROSEGUIRE")
            << QStringLiteral("Ok ANNA; media:240, errori:0; Miglior risultato assoluto; premi "
                              "Invio per continuare.");
        QTest::newRow("removal warning: its two lines")
            << QStringLiteral("removal")
            << QStringLiteral("Stai per cancellare; ANNA; premi Invio per annullare l'operazione.");
        QTest::newRow("removal button: the slot's name")
            << QStringLiteral("removal button") << QStringLiteral("Pulsante: cancella ANNA.");
        QTest::newRow("rename box: the slot's number")
            << QStringLiteral("rename")
            << QStringLiteral("Casella di testo: modifica il nome numero 3:ANNA; Massimo 15 "
                              "caratteri più Invio.");
    }
    void eachPartIsSaidApart()
    {
        QFETCH(QString, window);
        QFETCH(QString, said);
        SentenceProgram d;
        d.speech(true, true);
        d.controlNamesSpoken(true);
        if (window == QLatin1String("PROSEGUIRE2")) {
            d.open();
            d.said();
            for (int i = 0; i < 20; ++i)
                d.typeTarget();
        } else if (window == QLatin1String("PROSEGUIRE")) {
            FORM1 &w = d.openLesson(QStringLiteral("2"));
            // The seconds go on only as the test counts them: one.
            w.tmrTempo1->setInterval(3600 * 1000);
            d.said();
            d.type(w.lblE->Caption());
        } else {
            SFONDO8X6 &a = d.forms.get<SFONDO8X6>();
            a.slotName(3).setCaption(QStringLiteral("ANNA"));
            a.Show();
            d.settle();
            d.said();
            // Edit mode on slot 3, as its button's click gives it: the rename box has the focus.
            QTest::mouseClick(&a.slotButton(3), Qt::LeftButton);
            d.settle();
            if (window == QLatin1String("removal button")) {
                d.said();
                a.cmdReset->setFocus();
            } else if (window == QLatin1String("removal")) {
                d.said();
                AnswerNo no;
                a.cmdReset_Click();
            }
        }
        d.settle();
        const QStringList commands = d.said();
        QVERIFY2(commands.contains(QStringLiteral("[synmem #") + said + QStringLiteral("# Id1]")),
                 qPrintable(commands.join(QLatin1Char('\n'))));
    }
};

MARELO_TEST_MAIN(TestSpokenLines)
#include "tst_spokenlines.moc"
