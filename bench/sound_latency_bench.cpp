// What a pupil hears after a key, end to end: the real marelo and its speech engine qrx on an X
// server of their own (Xvfb), playing into a PulseAudio daemon of their own whose only output is a
// null sink. The sink's monitor is recorded in 1 ms fragments, each stamped as it arrives; keys are
// pressed through XTest in the character drill, the clock read just before each press.
//
//   (a) key -> the next target spoken (speech on, correct keys)
//   (b) key -> the error sound "\Errore.WAV" (speech off, wrong keys)
//   (c) the espeak-ng program started as a new process -> its first sample at the sink
//   (d) how long each spoken target lasted at the sink against the length of its sound (from its
//       first sample above the quiet to its last, as the engine logs it, without the pause that
//       espeak-ng closes every utterance with), so that speech that comes out chopped and
//       stretched shows; first a self-check plays a known sound whole and with a stall in it, and
//       the check must pass the one and catch the other
//
// Targets: (a) and (b) median under 10 ms and p90 under 20 ms, every key heard, no utterance
// heard 50 ms or more longer than its sound. Needs pulseaudio, pulseaudio-utils (parec, pacat),
// espeak-ng and Xvfb; a benchmark, not a test. Arguments: the number of keys (60), and the X
// display number to use (the first free one of 90 to 99).
#include "SoundServer.h"
#include "keyboard/CharacterNameTable.h"
#include "speech/engine/SpeechOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The sink's monitor, 44100 Hz mono, read by parec in 1 ms fragments; for each fragment the time
// it arrived and whether it held sound.
class Recorder {
public:
    explicit Recorder(const QString &source)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const QByteArray device = source.toUtf8();
        const char *args[] = {"parec",
                              "-d",
                              device.constData(),
                              "--raw",
                              "--format=s16le",
                              "--rate=44100",
                              "--channels=1",
                              "--latency-msec=1",
                              "--process-time-msec=1",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const bool started = posix_spawnp(&pid_, "parec", &actions, nullptr,
                                          const_cast<char **>(args), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (!started) {
            ::close(fds[0]);
            pid_ = 0;
            return;
        }
        fd_ = fds[0];
        reader_ = std::thread([this] { read(); });
    }
    ~Recorder()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            reader_.join();
            ::waitpid(pid_, nullptr, 0);
            ::close(fd_);
        }
    }
    bool ok() const { return pid_ > 0; }

    // When the first fragment with sound arrived after t, or nothing within timeoutMs.
    std::optional<Clock::time_point> onsetAfter(Clock::time_point t, int timeoutMs)
    {
        const auto deadline = t + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                auto first = std::upper_bound(loud_.begin(), loud_.end(), t, ArrivedAfter);
                if (first != loud_.end())
                    return first->arrived;
            }
            if (Clock::now() > deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Waits until the sink has been silent for quietMs; returns when the last fragment with sound
    // arrived.
    Clock::time_point lastSoundOnceQuiet(int quietMs, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                const auto last = loud_.empty() ? Clock::time_point() : loud_.back().arrived;
                if (Clock::now() - last > std::chrono::milliseconds(quietMs) ||
                    Clock::now() > deadline)
                    return last;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // How long the sound lasted from the fragment that arrived at onset to the one that arrived
    // at last: from the first sample above the quiet in one to the last in the other, each placed
    // by its distance from its fragment's end (44100 samples a second), so that the length is
    // exact to the sample, however the fragments were cut.
    double soundedMs(Clock::time_point onset, Clock::time_point last)
    {
        std::lock_guard lock(mutex_);
        auto from =
            std::lower_bound(loud_.begin(), loud_.end(), onset,
                             [](const Fragment &f, Clock::time_point t) { return f.arrived < t; });
        auto to =
            std::lower_bound(loud_.begin(), loud_.end(), last,
                             [](const Fragment &f, Clock::time_point t) { return f.arrived < t; });
        if (from == loud_.end() || to == loud_.end())
            return 0;
        return Ms(to->lastSound - from->firstSound);
    }

private:
    struct Fragment {
        Clock::time_point arrived, firstSound, lastSound;
    };
    static bool ArrivedAfter(Clock::time_point t, const Fragment &f) { return t < f.arrived; }

    void read()
    {
        std::vector<short> buffer(441);
        for (;;) {
            const ssize_t got = ::read(fd_, buffer.data(), buffer.size() * sizeof(short));
            if (got <= 0)
                return;
            const auto now = Clock::now();
            const ssize_t samples = got / 2;
            ssize_t first = -1, last = -1;
            for (ssize_t i = 0; i < samples; ++i) {
                if (std::abs(int(buffer[size_t(i)])) > SpeechOutput::SoundingLevel) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            if (first >= 0) {
                auto at = [&](ssize_t i) {
                    return now -
                           std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(double(samples - 1 - i) / 44100.0));
                };
                std::lock_guard lock(mutex_);
                loud_.push_back({now, at(first), at(last)});
            }
        }
    }

    pid_t pid_ = 0;
    int fd_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<Fragment> loud_;
};

class Keyboard {
public:
    explicit Keyboard(const QByteArray &display) : d_(XOpenDisplay(display.constData())) {}
    ~Keyboard()
    {
        if (d_)
            XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }
    KeyCode code(const char *keysym) const { return XKeysymToKeycode(d_, XStringToKeysym(keysym)); }
    // Presses a key; the clock is read just before the press goes out.
    Clock::time_point press(KeyCode code)
    {
        const auto t0 = Clock::now();
        XTestFakeKeyEvent(d_, code, True, 0);
        XFlush(d_);
        XTestFakeKeyEvent(d_, code, False, 30);
        XFlush(d_);
        return t0;
    }
    void tap(const char *keysym, int thenWaitMs)
    {
        press(code(keysym));
        QThread::msleep(thenWaitMs);
    }

private:
    Display *d_;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Report(const char *what, const std::vector<double> &ms, int missing, bool target)
{
    const double median = Percentile(ms, 0.5), p90 = Percentile(ms, 0.9);
    std::printf("%-46s median %7.1f ms  p90 %7.1f ms  max %7.1f ms  n=%zu  silent=%d", what, median,
                p90, Percentile(ms, 1.0), ms.size(), missing);
    if (target)
        std::printf("  target (median<10, p90<20, none silent): %s",
                    median < 10 && p90 < 20 && missing == 0 ? "met" : "MISSED");
    std::printf("\n");
}

QStringList Lines(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
               : QStringList();
}

// The character whose spoken name is the text of the last memory command in the engine's log.
QChar LastTarget(const QString &commandLog)
{
    const QStringList lines = Lines(commandLog);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->startsWith(QLatin1String("[synmem #")))
            continue;
        QString name = it->mid(9, it->lastIndexOf(QLatin1String("# ")) - 9);
        // The window's own sentence (Ctrl) ends with the target's name.
        const QString said = QStringLiteral("scrivi:");
        if (name.contains(said))
            name = name.mid(name.lastIndexOf(said) + said.size());
        while (name.endsWith(QLatin1Char(',')) || name.endsWith(QLatin1Char('.')))
            name.chop(1);
        for (const CharacterNameRow &row : CharacterNameTable::Rows())
            if (row.name == name)
                return QChar(row.character);
        return {};
    }
    return {};
}

// A free X display number of 90 to 99.
int FreeDisplay()
{
    for (int n = 90; n < 100; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return n;
    return -1;
}

// The target: no utterance heard 50 ms or more longer than its sound. The measure itself is good
// to a few milliseconds either way (the sink resamples, and each end is placed from the fragment
// it came in), so an utterance counts as stretched from 5 ms short of the target on: a stretch of
// 50 ms is caught however the measure errs.
constexpr double StretchTargetMs = 50;
constexpr double MeasureToleranceMs = 5;
bool Stretched(double heardMs, double soundMs)
{
    return heardMs - soundMs >= StretchTargetMs - MeasureToleranceMs;
}

// The stretch check checked: a sound of known length played into the sink by pacat, as it is and
// with a stall of StretchTargetMs in its middle (silence where the sound should go on, as when an
// output runs dry), measured as the utterances are. The first must pass and the second be caught.
bool StretchCheckCatchesAStall(Recorder &recorder)
{
    constexpr int Rate = 22050;
    auto tone = [](std::vector<qint16> &pcm, int ms) {
        for (int i = 0; i < Rate * ms / 1000; ++i)
            pcm.push_back(qint16(8000 * std::sin(2 * M_PI * 220 * i / Rate)));
    };
    auto silence = [](std::vector<qint16> &pcm, int ms) {
        pcm.insert(pcm.end(), size_t(Rate * ms / 1000), 0);
    };
    // Four syllables with short gaps, then a closing pause as espeak-ng makes one.
    auto utterance = [&](int stallMs) {
        std::vector<qint16> pcm;
        for (int syllable = 0; syllable < 4; ++syllable) {
            if (syllable == 2)
                silence(pcm, stallMs);
            tone(pcm, 90);
            if (syllable < 3)
                silence(pcm, 30);
        }
        silence(pcm, 250);
        return pcm;
    };
    // The sound as the engine measures it: from the first sample above the quiet to the last.
    auto soundMs = [](const std::vector<qint16> &pcm) {
        qsizetype first = -1, last = -1;
        for (size_t i = 0; i < pcm.size(); ++i) {
            if (std::abs(int(pcm[i])) > SpeechOutput::SoundingLevel) {
                if (first < 0)
                    first = qsizetype(i);
                last = qsizetype(i);
            }
        }
        return first < 0 ? 0.0 : double(last - first + 1) * 1000.0 / Rate;
    };
    auto heardMs = [&](const std::vector<qint16> &pcm) -> double {
        QProcess pacat;
        pacat.setStandardOutputFile(QProcess::nullDevice());
        pacat.start("pacat", {"--playback", "--raw", "--format=s16le", "--rate=22050",
                              "--channels=1", "--latency-msec=20"});
        if (!pacat.waitForStarted(3000))
            return -1;
        const auto t0 = Clock::now();
        pacat.write(reinterpret_cast<const char *>(pcm.data()), qint64(pcm.size() * 2));
        // No event loop runs here: hand the bytes over before closing.
        while (pacat.bytesToWrite() > 0 && pacat.waitForBytesWritten(3000)) {
        }
        pacat.closeWriteChannel();
        const auto onset = recorder.onsetAfter(t0, 3000);
        const auto last = recorder.lastSoundOnceQuiet(250, 5000);
        pacat.waitForFinished(5000);
        return onset ? recorder.soundedMs(*onset, last) : -1;
    };
    heardMs(utterance(0)); // the idle sink wakes up
    const std::vector<qint16> whole = utterance(0), stalled = utterance(int(StretchTargetMs));
    const double wholeHeard = heardMs(whole), stalledHeard = heardMs(stalled);
    const bool wholePasses = wholeHeard > 0 && !Stretched(wholeHeard, soundMs(whole));
    // Measured against the sound it should have been.
    const bool stallCaught = stalledHeard > 0 && Stretched(stalledHeard, soundMs(whole));
    std::printf("%-46s a %.1f ms sound heard for %.1f ms (%+.1f: %s); with a %.0f ms stall "
                "%.1f ms (%+.1f: %s)\n",
                "(d) self-check of the stretch check", soundMs(whole), wholeHeard,
                wholeHeard - soundMs(whole), wholePasses ? "passes" : "WRONGLY CAUGHT",
                StretchTargetMs, stalledHeard, stalledHeard - soundMs(whole),
                stallCaught ? "caught" : "MISSED");
    return wholePasses && stallCaught;
}

struct Marelo {
    QProcess process;
    QString commands, played;
    Marelo(const QString &folder, const QByteArray &display, bool speech)
    {
        QDir().mkpath(folder + "/config/Marelo");
        QDir().mkpath(folder + "/run");
        QFile ini(folder + "/config/Marelo/Marelo.ini");
        ini.open(QIODevice::WriteOnly);
        // A registered pupil, whose drill speaks the targets; the name entry offers that name.
        ini.write(speech ? "[f_SPK]\nCommand1=ON\n" : "[f_SPK]\nCommand1=OFF\n");
        ini.write("[SFONDO8X6]\nlblSN1=ANNA\n[LOGO2]\ntxtNome=ANNA\n");
        ini.close();
        commands = folder + "/commands.log";
        played = folder + "/played.log";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", folder + "/config");
        env.insert("XDG_RUNTIME_DIR", folder + "/run");
        env.insert("MARELO_SPEECH_LOG", commands);
        env.insert("MARELO_SPEECH_PLAYED_LOG", played);
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QCoreApplication::applicationDirPath() + "/../bin/marelo", {});
        process.waitForStarted();
    }
    ~Marelo()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(2000);
    }
    // Through the splash and the name entry, the lesson choice (the lesson of "g") and
    // the choice dialog (characters) into the drill.
    void intoTheDrill(Keyboard &keys)
    {
        QThread::msleep(2500);
        keys.tap("Return", 2000); // the splash ends
        keys.tap("Return", 2000); // ANNA: the main window
        keys.tap("l", 1500);
        keys.tap("g", 1000);
        keys.tap("Return", 3000);
        keys.tap("c", 3000);
    }
};

int Measure(const QByteArray &display, int keys);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SoundServer server;
    if (!server.ready()) {
        std::fprintf(stderr, "no private PulseAudio daemon (is pulseaudio installed?)\n");
        return 1;
    }
    const int displayNumber = argc > 2 ? QByteArray(argv[2]).toInt() : FreeDisplay();
    const QByteArray display = ":" + QByteArray::number(displayNumber);
    QProcess xvfb;
    xvfb.setStandardOutputFile(QProcess::nullDevice());
    xvfb.setStandardErrorFile(QProcess::nullDevice());
    xvfb.start("Xvfb",
               {QString::fromLatin1(display), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    for (int i = 0;
         i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(displayNumber)); ++i)
        QThread::msleep(50);
    const int result = Measure(display, argc > 1 ? QByteArray(argv[1]).toInt() : 60);
    xvfb.terminate();
    xvfb.waitForFinished(3000);
    return result;
}

namespace {
int Measure(const QByteArray &display, int Keys)
{
    Keyboard keys(display);
    Recorder recorder(SoundServer::sinkName() + ".monitor");
    if (!keys.ok() || !recorder.ok()) {
        std::fprintf(stderr, "no X server or no recorder\n");
        return 1;
    }
    QTemporaryDir work;
    const bool stretchCheckWorks = StretchCheckCatchesAStall(recorder);

    // (a) and (d): correct keys with speech on.
    std::vector<double> spoken, stretch;
    int spokenSilent = 0, stretched = 0;
    {
        Marelo m(work.path() + "/speech", display, true);
        m.intoTheDrill(keys);
        recorder.lastSoundOnceQuiet(300, 5000);
        int correct = 0;
        // A series starts with the lesson's new character; after that the last name spoken is
        // the target.
        bool seriesStart = true;
        for (int i = 0; i < Keys; ++i) {
            const QChar target = seriesStart ? QChar(u'g') : LastTarget(m.commands);
            seriesStart = false;
            const QByteArray sym =
                target == QLatin1Char(' ') ? "space" : QString(target).toLatin1();
            const KeyCode code = target.isNull() ? 0 : keys.code(sym.constData());
            if (!code) {
                std::fprintf(
                    stderr, "no key for the target '%s'; the engine's last commands:\n%s\n",
                    qPrintable(QString(target)),
                    qPrintable(Lines(m.commands).mid(Lines(m.commands).size() - 12).join('\n')));
                break;
            }
            const int linesBefore = int(Lines(m.played).size());
            const auto t0 = keys.press(code);
            const auto onset = recorder.onsetAfter(t0, 1000);
            if (++correct % 20 == 0) {
                // The series summary: Enter, then another series.
                recorder.lastSoundOnceQuiet(300, 5000);
                keys.tap("Return", 800);
                keys.tap("c", 1500);
                recorder.lastSoundOnceQuiet(300, 5000);
                // Ctrl says the window's sentence, which names the new series' first target.
                keys.tap("Control_L", 300);
                recorder.lastSoundOnceQuiet(300, 8000);
                continue;
            }
            if (!onset) {
                ++spokenSilent;
                continue;
            }
            spoken.push_back(Ms(*onset - t0));
            const auto last = recorder.lastSoundOnceQuiet(250, 6000);
            QThread::msleep(50);
            const QStringList lines = Lines(m.played);
            // The engine's line for it: the sound itself, without espeak-ng's closing pause.
            if (lines.size() > linesBefore && lines.last().section(' ', 4, 4) == "whole") {
                const double soundMs = lines.last().section(' ', 5, 5).toDouble() / 44.1;
                const double heardMs = recorder.soundedMs(*onset, last);
                stretch.push_back(heardMs - soundMs);
                if (Stretched(heardMs, soundMs))
                    ++stretched;
            }
        }
    }

    // (b): wrong keys with speech off play the error sound.
    std::vector<double> error;
    int errorSilent = 0;
    {
        Marelo m(work.path() + "/silent", display, false);
        m.intoTheDrill(keys);
        recorder.lastSoundOnceQuiet(300, 5000);
        const KeyCode nine = keys.code("9");
        for (int i = 0; i < Keys; ++i) {
            const auto t0 = keys.press(nine);
            const auto onset = recorder.onsetAfter(t0, 1000);
            if (onset)
                error.push_back(Ms(*onset - t0));
            else
                ++errorSilent;
            recorder.lastSoundOnceQuiet(150, 3000);
        }
    }

    // (c): the espeak-ng program as a new process each time.
    std::vector<double> process;
    int processSilent = 0;
    for (int i = 0; i < 20; ++i) {
        QProcess espeak;
        espeak.setStandardOutputFile(QProcess::nullDevice());
        const auto t0 = Clock::now();
        espeak.start("espeak-ng", {"-v", "it", "esse"});
        const auto onset = recorder.onsetAfter(t0, 3000);
        if (onset)
            process.push_back(Ms(*onset - t0));
        else
            ++processSilent;
        espeak.waitForFinished(5000);
        recorder.lastSoundOnceQuiet(150, 3000);
    }

    std::printf("Marelo on PulseAudio (null sink), keys through XTest in the character drill\n");
    Report("(a) key -> next target spoken", spoken, spokenSilent, true);
    Report("(b) key -> error sound", error, errorSilent, true);
    Report("(c) espeak-ng process -> first sample", process, processSilent, false);
    std::printf("%-46s median %+7.1f ms  min %+7.1f ms  max %+7.1f ms  n=%zu  stretched (%.0f ms "
                "or more, %.0f less %.0f of measuring error): %d  target: %s\n",
                "(d) heard minus the sound's own length", Percentile(stretch, 0.5),
                Percentile(stretch, 0.0), Percentile(stretch, 1.0), stretch.size(),
                StretchTargetMs - MeasureToleranceMs, StretchTargetMs, MeasureToleranceMs,
                stretched, stretched == 0 && stretchCheckWorks ? "met" : "MISSED");
    if (!stretchCheckWorks)
        std::printf("    the stretch check did not tell a stalled sound from a whole one: (d) says "
                    "nothing\n");
    return 0;
}
} // namespace
