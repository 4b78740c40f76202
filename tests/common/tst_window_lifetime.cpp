// A window opened and closed again leaves nothing of itself behind: no object of it, no connection
// or timer made for it on something that lives on, no top-level widget. Every QObject of the
// process is counted (by class and name) through the toolkit's object hooks, after one opening
// that loads what lives on anyway (the archive window that plays the sounds, the main window that
// holds the switches), and again after several more openings.
#include "LiveObjects.h"
#include "TestSupport.h"
#include "exercises/TASTIERA.h"
#include "help/AIUTO.h"
#include "help/GUIDA.h"
#include "help/INFORMAZIONISU.h"
#include "lessons/LEZIONI.h"
#include "records/STATISTICHE.h"

#include <QTest>
#include <functional>
#include <map>

namespace {

const std::map<QString, Opener> &Openers()
{
    static const std::map<QString, Opener> openers{
        {QStringLiteral("GUIDA"), OpenerOf<GUIDA>()},
        {QStringLiteral("LEZIONI"), OpenerOf<LEZIONI>()},
        {QStringLiteral("AIUTO"), OpenerOf<AIUTO>()},
        {QStringLiteral("INFORMAZIONISU"), OpenerOf<INFORMAZIONISU>()},
        {QStringLiteral("STATISTICHE"), OpenerOf<STATISTICHE>()},
        {QStringLiteral("TASTIERA"), OpenerOf<TASTIERA>()},
    };
    return openers;
}

// Runs what the closing left queued: the activation that follows it and the deferred deletions.
void RunOut(TestProgram &program)
{
    program.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString Listed(const LiveObjects::Census &census)
{
    QStringList lines;
    for (auto it = census.cbegin(); it != census.cend(); ++it)
        lines << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
    return lines.join(QStringLiteral(", "));
}

} // namespace

class TestWindowLifetime : public QObject {
    Q_OBJECT
    LiveObjects live;

private slots:
    void initTestCase() { QVERIFY2(LiveObjects::available(), "the toolkit has no object hooks"); }

    void aClosedWindowLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("window");
        for (const auto &[name, open] : Openers())
            QTest::newRow(qPrintable(name)) << name;
    }
    void aClosedWindowLeavesNothingBehind()
    {
        QFETCH(QString, window);
        const Opener &open = Openers().at(window);
        TestProgram program;
        Forms &forms = *program.forms;

        auto openAndClose = [&] {
            Form &f = open(forms);
            QCOMPARE(f.formName(), window);
            program.settle();
            QVERIFY(f.isVisible());
            forms.Unload(window);
            RunOut(program);
            QVERIFY(!forms.isLoaded(window));
        };
        openAndClose();
        const LiveObjects::Census before = live.census();
        const int topLevels = LiveObjects::topLevelWidgets();
        // A window's objects in a count show up as soon as it is loaded.
        open(forms);
        program.settle();
        QVERIFY(!LiveObjects::grown(before, live.census()).isEmpty());
        forms.Unload(window);
        RunOut(program);

        constexpr int Openings = 4;
        for (int i = 0; i < Openings; ++i)
            openAndClose();
        // What is on its way out goes first: on X each opening starts the runtime's wait for the
        // desktop to activate the window (up to 300 ms), a timer that runs out after the
        // activation it waited for and then deletes itself.
        LiveObjects::Census left;
        QTRY_VERIFY2_WITH_TIMEOUT((left = LiveObjects::grown(before, live.census())).isEmpty(),
                                  qPrintable(QStringLiteral("left behind: ") + Listed(left)), 5000);
        QTRY_COMPARE(LiveObjects::topLevelWidgets(), topLevels);
    }
};

MARELO_TEST_MAIN(TestWindowLifetime)
#include "tst_window_lifetime.moc"
