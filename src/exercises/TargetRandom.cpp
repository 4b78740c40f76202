/*
 * Keeps one random stream as a child of the Forms object and turns each 32-bit draw of its
 * Mersenne Twister into a double in [0, 1).
 */
#include "TargetRandom.h"

#include "common/Forms.h"

namespace {
const char *const StreamName = "TargetRandom";
}

TargetRandom::TargetRandom(std::uint32_t seed, QObject *parent) : QObject(parent), engine_(seed)
{
    setObjectName(QString::fromLatin1(StreamName));
}

TargetRandom &TargetRandom::For(Forms &forms)
{
    // The lookup matches the object name the constructor sets; a new stream is owned by forms, so
    // every later call finds that same one.
    if (auto *stream = forms.findChild<TargetRandom *>(QString::fromLatin1(StreamName),
                                                       Qt::FindDirectChildrenOnly))
        return *stream;
    return *new TargetRandom(FixedStart, &forms);
}

double TargetRandom::next()
{
    // 32 random bits over 2^32: the largest value is 1 - 2^-32, never 1.
    return double(engine_()) / 4294967296.0;
}
