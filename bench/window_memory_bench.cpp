// What a window leaves behind: the manual viewer and the lesson choice are opened and closed many
// times, as a pupil does over a morning, and the program must not grow with them. For each window,
// after a few openings to warm up, N openings (200 unless given as the first argument) are
// measured twice:
//   - as the program runs: the process's resident memory (RSS) and the heap in use (malloc's own
//     count), after free memory went back to the system;
//   - with the toolkit's pixmap cache turned off: the same, and the QObjects alive and top-level
//     widgets, with the classes and names of any objects there are more of afterwards.
// The style keeps the pictures it draws in that cache up to its limit (10 MB), so the first
// measure grows until the cache is full and then stays; the second is what the window itself
// leaves. Target: no object left, and under 1 KB of heap per opening without the cache. The
// offscreen platform unless QT_QPA_PLATFORM says otherwise; a benchmark, not a test.
#include "LiveObjects.h"
#include "common/Forms.h"
#include "common/MareloApp.h"
#include "common/SettingsStore.h"
#include "help/GUIDA.h"
#include "lessons/LEZIONI.h"
#include "pupils/SFONDO8X6.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int WarmUpOpenings = 10;
constexpr double HeapTargetBytes = 1024;

struct Sample {
    double rssKb = 0;
    double heapKb = 0;
    qsizetype objects = 0;
    int topLevels = 0;
};

double RssKb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Lets queued work run: the activation, its sound and the deferred deletion of a closed window.
void Settle(Forms &forms)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (!forms.activationSettled() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Lets the timers the last openings started run out (the runtime waits up to 300 ms for the
// desktop to activate a window).
void Quiet()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Sample Measure(const LiveObjects &live)
{
    Quiet();
    Sample s;
    malloc_trim(0);
    s.rssKb = RssKb();
    const struct mallinfo2 m = mallinfo2();
    s.heapKb = double(m.uordblks + m.hblkhd) / 1024.0;
    s.objects = live.count();
    s.topLevels = LiveObjects::topLevelWidgets();
    return s;
}

void OpenAndClose(Forms &forms, int times, const std::function<void()> &openAndClose)
{
    for (int i = 0; i < times; ++i) {
        openAndClose();
        Settle(forms);
    }
}

void Run(const char *what, Forms &forms, const LiveObjects &live, int openings,
         const std::function<void()> &openAndClose)
{
    std::printf("%s, %d openings:\n", what, openings);

    // As the program runs.
    OpenAndClose(forms, WarmUpOpenings, openAndClose);
    QPixmapCache::clear();
    const Sample a = Measure(live);
    OpenAndClose(forms, openings, openAndClose);
    const Sample b = Measure(live);
    std::printf("    as the program runs:     RSS %6.1f -> %6.1f MB %+7.2f KB each, "
                "heap %6.1f -> %6.1f MB %+7.2f KB each\n",
                a.rssKb / 1024, b.rssKb / 1024, (b.rssKb - a.rssKb) / openings, a.heapKb / 1024,
                b.heapKb / 1024, (b.heapKb - a.heapKb) / openings);

    // The style keeps a picture of every bevel it drew, keyed by size, state and palette, in the
    // toolkit's pixmap cache (up to its limit): a window opened again has new palettes, so new
    // pictures. With that cache off, what is left is what the window itself leaves behind.
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(0);
    OpenAndClose(forms, WarmUpOpenings, openAndClose);
    const Sample c = Measure(live);
    const LiveObjects::Census before = live.census();
    OpenAndClose(forms, openings, openAndClose);
    const Sample d = Measure(live);
    QPixmapCache::setCacheLimit(limit);
    const double heapPer = (d.heapKb - c.heapKb) * 1024.0 / openings;
    std::printf("    without the pixmap cache: RSS %6.1f -> %6.1f MB %+7.2f KB each, "
                "heap %6.1f -> %6.1f MB %+7.0f bytes each\n",
                c.rssKb / 1024, d.rssKb / 1024, (d.rssKb - c.rssKb) / openings, c.heapKb / 1024,
                d.heapKb / 1024, heapPer);
    std::printf("    QObjects %lld -> %lld, top-level widgets %d -> %d\n", qlonglong(c.objects),
                qlonglong(d.objects), c.topLevels, d.topLevels);
    const LiveObjects::Census left = LiveObjects::grown(before, live.census());
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        std::printf("    left behind: %5d x %s\n", it.value(), qPrintable(it.key()));
    const bool met = left.isEmpty() && d.topLevels == c.topLevels && heapPer < HeapTargetBytes;
    std::printf("    target (nothing left, heap without the pixmap cache < %.0f bytes each): %s\n",
                HeapTargetBytes, met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime, config;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    LiveObjects live;
    MareloApp app(argc, argv);
    if (!LiveObjects::available())
        std::fprintf(stderr, "this toolkit has no object hooks: objects are not counted\n");
    const int openings = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 200;

    const QString programFolder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin");
    SettingsStore settings;
    Forms forms(settings, programFolder);
    // The archive window is loaded all along while the program runs: it plays the windows'
    // activation sound.
    forms.get<SFONDO8X6>();

    std::printf("windows opened and closed on the %s platform, after %d openings to warm up\n",
                qPrintable(QGuiApplication::platformName()), WarmUpOpenings);
    Run("manual (GUIDA)", forms, live, openings, [&] {
        forms.get<GUIDA>().Show();
        Settle(forms);
        forms.get<GUIDA>().cmdEsci_Click();
        forms.setMousePointer(99);
    });
    Run("lesson choice", forms, live, openings, [&] {
        forms.get<LEZIONI>().Show();
        Settle(forms);
        forms.get<LEZIONI>().cmdEsci_Click();
        forms.setMousePointer(99);
    });
    return 0;
}
