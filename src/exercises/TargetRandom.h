#pragma once
// The random source of the character drill's next target: values spread evenly in [0, 1), one
// stream for the whole run of the program. It starts from the same fixed state at every start, so
// the same actions of the pupil give the same targets; tests seed it with a number of their own.
#include <QObject>
#include <cstdint>
#include <random>

class Forms;

class TargetRandom : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t FixedStart = 5489; // the generator's own default seed
    explicit TargetRandom(std::uint32_t seed, QObject *parent = nullptr);

    // The program's one stream, made at the first call from the fixed start and kept by forms.
    static TargetRandom &For(Forms &forms);

    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // The next value u, 0 <= u < 1.
    double next();

private:
    std::mt19937 engine_;
};
