// One keystroke of the character drill, in process: from the key's arrival at the typing box
// through the judgement, the next target with its key lamps and spoken name, the counters and the
// spoken cue, until SaySentence has handed the cue to the speech engine.
//
// Speech is switched on with the pupil's character pronunciation, so every correct key speaks the
// next target's name and every wrong key speaks the error sentence. When the speech engine program
// is beside the executable it is started and the cue goes to it; the time then includes the
// engine's acknowledgement of every command.
// Target: median under 2 ms.
#include "BenchReport.h"
#include "app/Switches.h"
#include "app/f_SPK.h"
#include "common/Forms.h"
#include "common/MareloApp.h"
#include "common/SettingsStore.h"
#include "exercises/FORM2.h"
#include "exercises/PROSEGUIRE2.h"
#include "exercises/TargetRandom.h"
#include "pupils/SFONDO8X6.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The key press of one character as the keyboard delivers it; the time until it was handled.
double Press(QWidget *box, const QString &c)
{
    const bool enter = c == QStringLiteral("®");
    const QChar ch = c.at(0);
    const int key = enter           ? int(Qt::Key_Return)
                    : ch.isLetter() ? ch.toUpper().unicode()
                                    : ch.unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, enter ? QStringLiteral("\r") : c);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, enter ? QStringLiteral("\r") : c);
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::sendEvent(box, &press);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::sendEvent(box, &release);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime, config;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    MareloApp app(argc, argv);
    const int series = argc > 1 ? std::max(5, atoi(argv[1])) : 100;

    SettingsStore settings;
    settings.SaveSetting(QStringLiteral("f_SPK"), QStringLiteral("Command1"), QStringLiteral("ON"));
    Forms forms(settings, QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin"));
    SFONDO8X6 &archive = forms.get<SFONDO8X6>();
    archive.lblSN->setCaption(QStringLiteral("3"));
    archive.lblNome->setCaption(QStringLiteral("ANNA"));
    f_SPK &spk = forms.get<f_SPK>();
    const bool engine = spk.lblSpegni->Caption().startsWith(QLatin1Char('1'));
    spk.Command1->setEnabled(false); // speech on, with or without an engine
    TargetRandom::For(forms).seed(2024);

    FORM2 &drill = forms.get<FORM2>();
    drill.lblLezione->setCaption(QStringLiteral("61"));
    drill.mnuAudioPronCar->setChecked(true);
    drill.Show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (!SpeechOn(forms)) {
        std::fprintf(stderr, "speech is not on\n");
        return 1;
    }

    std::vector<double> right, wrong, last;
    for (int s = 0; s < series; ++s) {
        for (int k = 1; k <= 20; ++k) {
            const QString target = drill.txtE->Text();
            if (k % 5 == 0) // a wrong key now and then: the spoken error
                wrong.push_back(Press(drill.txtO, target == QStringLiteral("a")
                                                      ? QStringLiteral("s")
                                                      : QStringLiteral("a")));
            (k == 20 ? last : right).push_back(Press(drill.txtO, target));
        }
        if (!forms.get<PROSEGUIRE2>().isVisible()) {
            std::fprintf(stderr, "the series did not end at 20\n");
            return 1;
        }
        forms.get<PROSEGUIRE2>().NewSeries();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::printf("drill keystroke, lesson 61, speech on (%s), %d series\n",
                engine ? "the engine program" : "no engine program: speech client only", series);
    Report("correct key, next target spoken", right, 2);
    Report("wrong key, error spoken", wrong, 2);
    Report("20th key, series dialog shown", last, 0);
    forms.Unload(QStringLiteral("FORM2"));
    forms.Unload(QStringLiteral("f_SPK"));
    return 0;
}
