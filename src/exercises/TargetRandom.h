#pragma once
// The random source of the character drill's next target: values spread evenly in [0, 1), one
// stream for the whole run of the program. The program seeds it from the clock; tests seed it
// with a number of their own to get a known sequence.
#include <QObject>
#include <cstdint>
#include <random>

class Forms;

class TargetRandom : public QObject {
    Q_OBJECT
public:
    explicit TargetRandom(std::uint32_t seed, QObject *parent = nullptr);

    // The program's one stream, made at the first call (seeded from the clock) and kept by forms.
    static TargetRandom &For(Forms &forms);

    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // The next value u, 0 <= u < 1.
    double next();

private:
    std::mt19937 engine_;
};
