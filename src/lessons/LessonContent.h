#pragma once
// What each lesson teaches, for the exercises: the lesson's new character, and the characters that
// lessons 1 up to it have introduced, held as one order of 96 characters (positions 32 to 127, in
// the order the lessons add them) and, per lesson, the last position it has reached.
//
// "®" stands for the Enter key inside lesson texts. Lesson 0 (free writing) teaches nothing.
#include <QString>

namespace lessons {

constexpr int FirstPosition = 32;
constexpr int LastPosition = 127;

// The character at a position of the order, 32 to 127; the empty text elsewhere.
QString CharacterAt(int position);
// The whole order, position 32 first (96 characters).
QString CharacterOrder();

// The last position (inclusive) that lesson 1 to 61 has reached, 37 to 127; 0 for any other
// lesson.
int LessonBound(int lesson);

// The lesson's new character when the lesson starts; the empty text outside 1 to 61.
QString NewCharacter(int lesson);
// The lesson's new character when an exercise draws it again. It equals NewCharacter() for every
// lesson but 53, which starts with "<" and draws ">" again.
QString NewCharacterDrawnAgain(int lesson);

// The characters lessons 1 to the given one have introduced, in position order (positions 32 to
// LessonBound); the empty text outside 1 to 61.
QString CharactersLearnt(int lesson);
// The characters this lesson adds to those of the lesson before it, in position order.
QString CharactersAdded(int lesson);
// The lesson that adds a character of the order, or 0 when none does.
int LessonIntroducing(QChar c);

} // namespace lessons
