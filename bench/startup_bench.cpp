// Process start until the splash is on screen: starts the program again and again on the
// offscreen platform, with a settings folder of its own, and reports the median.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString marelo = QCoreApplication::applicationDirPath() + "/../bin/marelo";
    // The first argument sets the number of runs and is never taken below 3: "1" or a non-number
    // gives 3 runs, and no argument gives 15.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    // All runs share one settings folder, so every run after the first starts with whatever the
    // earlier runs saved there.
    QTemporaryDir config;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("MARELO_BENCH_SPLASH", "1");
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(marelo, {});
        bool seen = false;
        // Each wait lasts up to 10 s for more output, and the loop ends as soon as a chunk read
        // contains "splash".
        while (!seen && p.waitForReadyRead(10000))
            seen = p.readAllStandardOutput().contains("splash");
        // The time is taken before waitForFinished, so the program's own shutdown is not counted.
        const double elapsed = double(t.nsecsElapsed()) / 1e6;
        p.waitForFinished(10000);
        if (!seen) {
            std::fprintf(stderr, "run %d: the splash never showed\n", i + 1);
            return 1;
        }
        ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    // With an even count the upper of the two middle values is reported; with 15 runs, index 7 is
    // the 8th smallest.
    std::printf("start until splash on screen: median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), runs);
    std::printf("target: under 150 ms\n");
    return 0;
}
