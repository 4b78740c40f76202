#pragma once
// In the lesson choice a typed character finds the lesson that introduces it: 96 characters, each
// with its lesson, searched in a fixed order and compared exactly (letter case and accents count).
#include <QChar>
#include <utility>
#include <vector>

namespace lessons {

// The map's entries in search order: character and lesson 1 to 61.
const std::vector<std::pair<QChar, int>> &TypedKeyMap();
// The lesson whose button a typed character focuses, or 0 when the character is not in the map.
int LessonForTypedCharacter(QChar typed);

} // namespace lessons
