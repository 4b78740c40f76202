// The signal sounds and the one player: the files the build makes, the player's order of
// commands, a second sound cutting the first, and silence for a missing or broken file.
#include "SoundServer.h"
#include "TestSupport.h"
#include "pupils/PlaySoundFile.h"
#include "pupils/SFONDO8X6.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <sndfile.h>

namespace {
struct WavFacts {
    int rate = 0, channels = 0;
    double seconds = 0, peak = 0, rms = 0;
    double dominantHz = 0; // zero crossings per second / 2
};

WavFacts readWav(const QString &path)
{
    WavFacts w;
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return w;
    std::vector<double> s(size_t(info.frames * info.channels));
    sf_readf_double(f, s.data(), info.frames);
    sf_close(f);
    w.rate = info.samplerate;
    w.channels = info.channels;
    w.seconds = double(info.frames) / info.samplerate;
    double sum = 0;
    int crossings = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w.peak = std::max(w.peak, std::abs(s[i]));
        sum += s[i] * s[i];
        if (i && (s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    }
    w.rms = std::sqrt(sum / double(s.size()));
    w.dominantHz = crossings / w.seconds / 2;
    return w;
}

const QStringList kSounds = {"Avvio", "Conferma", "Avviso1", "Avviso2", "Errore"};

// Milliseconds of 16-bit PCM at 22050 Hz whose millisecond holds sound.
int SoundingMs(const QByteArray &pcm)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    int ms = 0;
    for (qsizetype from = 0; from + 22 <= n; from += 22) {
        int peak = 0;
        for (qsizetype i = from; i < from + 22; ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        ms += peak > 300;
    }
    return ms;
}

int SoundingMsOfFile(const QString &path)
{
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f || info.channels != 1 || info.samplerate != 22050)
        return -1;
    QByteArray pcm(qsizetype(info.frames) * 2, Qt::Uninitialized);
    sf_readf_short(f, reinterpret_cast<short *>(pcm.data()), info.frames);
    sf_close(f);
    return SoundingMs(pcm);
}

// The private server's sink as heard, 22050 Hz mono, from the moment it answers.
class SinkRecording {
public:
    SinkRecording()
    {
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), SoundServer::sinkName() + QStringLiteral(".monitor"),
                      QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=5")});
        started_ = parec_.waitForStarted(30000) && parec_.waitForReadyRead(30000);
        parec_.readAllStandardOutput();
    }
    ~SinkRecording()
    {
        parec_.terminate();
        parec_.waitForFinished(3000);
    }
    bool started() const { return started_; }
    // Everything heard from now until at least soundingMs of it sounded (on a busy machine a sound
    // may start well after the one before it ended) and the sink has been silent for quietMs after.
    QByteArray untilHeard(int soundingMs, int quietMs)
    {
        QByteArray all = untilQuiet(quietMs);
        QElapsedTimer waited;
        waited.start();
        while (SoundingMs(all) < soundingMs && waited.elapsed() < 30000)
            all += untilQuiet(quietMs);
        return all;
    }
    // Everything heard from now until at least soundingMs of it sounded.
    QByteArray untilSounded(int soundingMs)
    {
        QByteArray all;
        QElapsedTimer waited;
        waited.start();
        while (SoundingMs(all) < soundingMs && waited.elapsed() < 30000)
            if (parec_.waitForReadyRead(1000))
                all += parec_.readAllStandardOutput();
        return all;
    }
    // Everything heard from now until the sink has been silent for quietMs.
    QByteArray untilQuiet(int quietMs)
    {
        QByteArray all;
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < quietMs && parec_.waitForReadyRead(quietMs)) {
            const QByteArray got = parec_.readAllStandardOutput();
            if (SoundingMs(got) > 0)
                quiet.restart();
            all += got;
        }
        return all;
    }

private:
    QProcess parec_;
    bool started_ = false;
};
} // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void theFiveSoundsAreShortAudibleAndDistinct()
    {
        const QString dir = QCoreApplication::applicationDirPath();
        QList<WavFacts> all;
        for (const QString &name : kSounds) {
            const WavFacts w = readWav(dir + "/" + name + ".WAV");
            QVERIFY2(w.rate > 0, qPrintable(name + ".WAV is missing or not a WAV file"));
            QCOMPARE(w.channels, 1);
            QVERIFY2(w.seconds > 0.1 && w.seconds < 1.2, qPrintable(name));
            QVERIFY2(w.peak > 0.2 && w.peak < 1.0, qPrintable(name)); // loud enough, never clipped
            QVERIFY2(w.rms > 0.03, qPrintable(name));
            all << w;
        }
        // No two sounds alike: each differs from every other in length or in pitch.
        for (int i = 0; i < all.size(); ++i)
            for (int j = i + 1; j < all.size(); ++j) {
                const bool length = std::abs(all[i].seconds - all[j].seconds) > 0.05;
                const bool pitch = std::abs(all[i].dominantHz - all[j].dominantHz) > 40;
                QVERIFY2(length || pitch, qPrintable(kSounds[i] + " vs " + kSounds[j]));
            }
        // The error sound is the low one.
        const double errorHz = all[kSounds.indexOf("Errore")].dominantHz;
        for (int i = 0; i < all.size(); ++i)
            if (kSounds[i] != "Errore")
                QVERIFY(errorHz < all[i].dominantHz);
    }

    void thePlayerTakesTheFixedOrderOfCommands()
    {
        TestProgram p;
        QVERIFY(!p.forms->isLoaded("SFONDO8X6"));
        PlaySoundFile(*p.forms, "\\Conferma.WAV");
        // The first sound loads the archive window, which holds the player.
        QVERIFY(p.forms->isLoaded("SFONDO8X6"));
        MMControl &player = *p.forms->get<SFONDO8X6>().MMControl1;
        const QString file = QCoreApplication::applicationDirPath() + "/Conferma.WAV";
        QCOMPARE(player.orders(),
                 (QStringList{"Command=close", "Notify=False", "Wait=True", "Shareable=False",
                              "DeviceType=WaveAudio", "FileName=" + file, "Command=Open",
                              "Command=Play"}));
        QCOMPARE(player.openedFile(), file);
        QVERIFY(player.openedFrames() > 1000);
    }

    void aSecondSoundCutsTheFirst()
    {
        TestProgram p;
        PlaySoundFile(*p.forms, "\\Avvio.WAV");
        MMControl &player = *p.forms->get<SFONDO8X6>().MMControl1;
        const qint64 first = player.openedFrames();
        PlaySoundFile(*p.forms, "\\Errore.WAV");
        QCOMPARE(player.openedFile(), QCoreApplication::applicationDirPath() + "/Errore.WAV");
        QVERIFY(player.openedFrames() != first);
        const QStringList orders = player.orders();
        QCOMPARE(orders.mid(8, 1), QStringList{"Command=close"});
        QCOMPARE(orders.size(), 16);
    }

    void aMissingOrBrokenFileIsSilentAndTheCallerGoesOn_data()
    {
        QTest::addColumn<QString>("content"); // empty: no file at all
        QTest::newRow("missing") << QString();
        QTest::newRow("not a WAV") << QString("this is not audio");
    }
    void aMissingOrBrokenFileIsSilentAndTheCallerGoesOn()
    {
        QFETCH(QString, content);
        QTemporaryDir programFolder;
        if (!content.isEmpty()) {
            QFile f(programFolder.path() + "/Errore.WAV");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        TestProgram p(programFolder.path());
        PlaySoundFile(*p.forms, "\\Errore.WAV");
        MMControl &player = *p.forms->get<SFONDO8X6>().MMControl1;
        QCOMPARE(player.openedFile(), QString());
        QVERIFY(!player.playing());
        QCOMPARE(player.orders().size(), 8);
    }

    // On a sound server of the test's own: a sound reaches the speakers whole, and a second sound
    // cuts the first, which is not heard any further.
    void theSoundsReachTheServerWholeAndTheSecondCutsTheFirst()
    {
        SoundServer server;
        QVERIFY2(server.ready(), "the private PulseAudio daemon did not start");
        SinkRecording sink;
        QVERIFY(sink.started());
        TestProgram p;
        const QString dir = QCoreApplication::applicationDirPath();
        const int errore = SoundingMsOfFile(dir + "/Errore.WAV");
        const int avvio = SoundingMsOfFile(dir + "/Avvio.WAV");
        QVERIFY(errore > 150 && avvio > errore + 200);

        PlaySoundFile(*p.forms, "\\Errore.WAV");
        const int whole = SoundingMs(sink.untilHeard(errore - 20, 300));
        QVERIFY2(std::abs(whole - errore) <= 20,
                 qPrintable(QStringLiteral("heard %1 ms of %2 ms").arg(whole).arg(errore)));

        // The second comes once the first has sounded a moment, well before its end (a machine
        // too busy for that is given another go): the start of the first, then the whole second,
        // never the rest of the first.
        bool inTime = false;
        for (int tries = 0; tries < 10 && !inTime; ++tries) {
            QElapsedTimer clock;
            clock.start();
            PlaySoundFile(*p.forms, "\\Avvio.WAV");
            QByteArray got = sink.untilSounded(50);
            PlaySoundFile(*p.forms, "\\Errore.WAV");
            const qint64 cutAfter = clock.elapsed();
            got += sink.untilHeard(errore - 20, 300);
            inTime = cutAfter < avvio / 2;
            const int heard = SoundingMs(got);
            QVERIFY2(!inTime || (heard >= errore - 20 && heard <= errore + cutAfter + 40),
                     qPrintable(
                         QStringLiteral("heard %1 ms; cut after %2 ms").arg(heard).arg(cutAfter)));
        }
        QVERIFY2(inTime, "the second sound never came while the first was heard");
    }

    void theSeriesDialogsCloseStopsWhatPlays()
    {
        TestProgram p;
        PlaySoundFile(*p.forms, "\\Avvio.WAV");
        MMControl &player = *p.forms->get<SFONDO8X6>().MMControl1;
        player.setCommand("Close");
        QCOMPARE(player.openedFile(), QString());
        QVERIFY(!player.playing());
    }
};

MARELO_TEST_MAIN(TestSounds)
#include "tst_sounds.moc"
