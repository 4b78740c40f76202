/*
 * Picks the drill's targets from the lesson number and one or two random values, taking the second
 * value from the stream only when the draw needs it.
 */
#include "DrillTargets.h"

#include "TargetRandom.h"
#include "lessons/LessonCatalogue.h"
#include "lessons/LessonContent.h"

#include <cmath>

namespace drill {

namespace {
int LessonOf(const QString &text)
{
    return lessons::LessonFromText(text, 1, lessons::LastLesson).value_or(0);
}
} // namespace

QString FirstTarget(const QString &lessonText)
{
    const int lesson = LessonOf(lessonText);
    return lesson ? lessons::NewCharacter(lesson) : QString();
}

bool NeedsSecondValue(double u1)
{
    // floor(3 * u1) is 0, 1 or 2, and only u1 below 1/3 gives 0: u1 = 0.2 picks the new character,
    // while u1 = 0.5 needs u2.
    return int(std::floor(3.0 * u1)) != 0;
}

QString TargetFor(int lesson, double u1, double u2)
{
    if (!NeedsSecondValue(u1)) {
        const QString again = lessons::NewCharacterDrawnAgain(lesson);
        return again.isNull() ? QStringLiteral("") : again;
    }
    const int bound = lessons::LessonBound(lesson);
    // There are bound - 31 equally likely positions, from 32 to bound. For example, bound 40 with
    // u2 = 0.5 gives floor(9 * 0.5 + 32) = 36.
    const int position = int(std::floor(double(bound - 32 + 1) * u2 + 32.0));
    const QString c = lessons::CharacterAt(position);
    return c.isNull() ? QStringLiteral("") : c;
}

QString DrawNextTarget(const QString &lessonText, TargetRandom &random)
{
    const double u1 = random.next();
    // When u1 alone decides, no second value is taken, so the next draw starts on the following
    // value.
    const double u2 = NeedsSecondValue(u1) ? random.next() : 0.0;
    return TargetFor(LessonOf(lessonText), u1, u2);
}

} // namespace drill
