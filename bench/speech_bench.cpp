// Speech latency: how long SaySentence of a short text takes until the engine has the first
// audio sample of it, and how long one command's round trip to the engine takes; beside them, the
// same text spoken by starting the espeak-ng program as a process, for comparison.
//
// The engine writes its utterances as WAV files here (MARELO_SPEECH_WAV_DIR); a file is created
// the moment its first samples exist, which this program sees through inotify.
// Targets: first sample under 3 ms (median), round trip under 1 ms (median).
#include "app/f_SPK.h"
#include "common/Forms.h"
#include "common/MareloApp.h"
#include "common/SettingsStore.h"
#include "speech/EngineConversation.h"
#include "speech/Speech.h"
#include "speech/SpeechPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Report(const char *what, const std::vector<double> &ms, double target)
{
    const double median = Median(ms);
    std::printf("%-44s median %8.3f ms   p90 %8.3f ms   n=%zu", what, median, Percentile(ms, 0.9),
                ms.size());
    if (target > 0)
        std::printf("   target < %.0f ms: %s", target, median < target ? "met" : "MISSED");
    std::printf("\n");
}

// Waits until a file is created in the watched folder; false after timeoutMs.
bool WaitForCreation(int inotifyFd, int timeoutMs)
{
    pollfd p{inotifyFd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char buffer[4096];
    return ::read(inotifyFd, buffer, sizeof buffer) > 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime, config, wav;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("MARELO_SPEECH_WAV_DIR", wav.path().toUtf8());
    MareloApp app(argc, argv);

    const QString programFolder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin");
    SettingsStore settings;
    settings.SaveSetting(QStringLiteral("f_SPK"), QStringLiteral("Command1"), QStringLiteral("ON"));
    Forms forms(settings, programFolder);
    if (!forms.get<f_SPK>().lblSpegni->Caption().startsWith(QLatin1Char('1'))) {
        std::fprintf(stderr, "the engine %s/qrx did not start\n", qPrintable(programFolder));
        return 1;
    }

    const int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, QFile::encodeName(wav.path()).constData(), IN_CREATE);
    const QString text = QStringLiteral("Pulsante Esci.");

    std::vector<double> firstSample;
    for (int i = 0; i < 220; ++i) {
        QElapsedTimer clock;
        clock.start();
        SaySentence(forms, text);
        if (!WaitForCreation(watch, 2000)) {
            std::fprintf(stderr, "no audio from the engine\n");
            return 1;
        }
        if (i >= 20) // the first ones warm up
            firstSample.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    StopSpeech(forms);

    std::vector<double> roundTrip;
    EngineConversation conversation;
    if (!conversation.open(speech::SocketPath())) {
        std::fprintf(stderr, "no conversation\n");
        return 1;
    }
    for (int i = 0; i < 1000; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!conversation.execute(QStringLiteral("[vol 8]"))) {
            std::fprintf(stderr, "a command failed\n");
            return 1;
        }
        roundTrip.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    conversation.close();

    // The same text spoken by a new espeak-ng process each time: until its first sample arrives.
    std::vector<double> process;
    for (int i = 0; i < 30; ++i) {
        QProcess espeak;
        QElapsedTimer clock;
        clock.start();
        espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("it"),
                                                   QStringLiteral("--stdout"), text});
        qint64 got = 0;
        while (got <= 44 && espeak.waitForReadyRead(5000))
            got += espeak.readAllStandardOutput().size();
        if (got > 44)
            process.push_back(double(clock.nsecsElapsed()) / 1e6);
        espeak.waitForFinished();
    }

    std::printf("SaySentence(\"%s\") through qrx, 8 commands\n", qPrintable(text));
    Report("until the engine's first audio sample", firstSample, 3);
    Report("one command's round trip (1000 commands)", roundTrip, 1);
    Report("espeak-ng --stdout process, first sample", process, 0);

    forms.Unload(QStringLiteral("f_SPK"));
    ::close(watch);
    return 0;
}
