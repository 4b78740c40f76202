#pragma once
// Which character the character drill asks for: the lesson's new character when the lesson
// starts, and after every correct key a draw: one time in three the new character again,
// otherwise any character that lessons 1 up to the current one have introduced, each with the
// same chance.
#include <QString>

class TargetRandom;

namespace drill {

// The first target of the lesson whose number the text names exactly ("1" to "61"); nothing
// (a null text) for any other text, which leaves the target as it is.
QString FirstTarget(const QString &lessonText);

// The draw for lesson 1 to 61 (0 for any other text) from the two values u1 and u2 in [0, 1):
// Int(3 * u1) = 0 gives the new character as drawn again; otherwise the character at position
// Int((bound - 31) * u2 + 32) of the lessons' order, or the empty text outside that order.
QString TargetFor(int lesson, double u1, double u2);
// Whether the draw needs a second value: false when u1 alone picks the new character.
bool NeedsSecondValue(double u1);

// The next target of the lesson named by the text, drawing one or two values from the stream
// (always u1 before u2).
QString DrawNextTarget(const QString &lessonText, TargetRandom &random);

} // namespace drill
