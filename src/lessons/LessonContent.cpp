/*
 * Maps lessons to keyboard characters through three constant tables. Order lists the characters by
 * position, starting at FirstPosition. Bound gives, for each lesson from 1 to 61, the last
 * position that lesson reaches. Starting gives the character each lesson opens with.
 * CharactersLearnt and CharactersAdded cut slices out of Order between successive bounds, and
 * LessonIntroducing reverses the mapping by searching the bounds in ascending order.
 */
#include "LessonContent.h"

#include "LessonCatalogue.h"

#include <array>

namespace {

// Positions 32 to 127.
constexpr char16_t Order[] = u" asdflghioeprtuncmzqvbòàùèì,.'"
                             u"ASDFGZCVQERTBHLNMUIOP;:?"
                             u"®7890/()=654321\"!+-"
                             u"jJkKwWxXyY&%><*@#$£\\_[]";
// Ties the length of Order to the position range, so CharacterAt can index it without a further
// check.
static_assert(std::size(Order) - 1 == lessons::LastPosition - lessons::FirstPosition + 1);

// Lessons 1 to 61.
constexpr std::array<int, 61> Bound{37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,
                                    50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  73,
                                    85,  86,  87,  88,  89,  90,  91,  93,  94,  95,  96,  97,  98,
                                    99,  100, 101, 102, 103, 104, 106, 108, 110, 112, 114, 115, 116,
                                    118, 119, 120, 121, 122, 123, 124, 125, 127};

// Lessons 1 to 61, as the lesson starts.
constexpr char16_t Starting[] = u"fghioeprtuncmzqvbòàùèì,.'FL®7890/(=654321\"!+-jkwxy&%<*@#$£\\_[";
// One starting character per lesson from 1 to 61, indexed by lesson minus 1.
static_assert(std::size(Starting) - 1 == 61);

// For this lesson, NewCharacterDrawnAgain replaces the Starting character with ">".
constexpr int Lesson53 = 53;

// Lesson 0 and any number outside 1 to 61 have no bound or characters, so callers get 0 or an
// empty string for them.
bool exercised(int lesson)
{
    return lesson >= 1 && lesson <= lessons::LastLesson;
}

} // namespace

namespace lessons {

// Outside the position range the result is an empty string, not a null character.
QString CharacterAt(int position)
{
    if (position < FirstPosition || position > LastPosition)
        return QString();
    return QString(QChar(Order[position - FirstPosition]));
}

QString CharacterOrder()
{
    return QString::fromUtf16(Order);
}

// The bound for lesson 1 is Bound[0] = 37 and for lesson 61 it is Bound[60] = 127. The bounds rise
// strictly, which LessonIntroducing relies on.
int LessonBound(int lesson)
{
    return exercised(lesson) ? Bound[size_t(lesson - 1)] : 0;
}

QString NewCharacter(int lesson)
{
    return exercised(lesson) ? QString(QChar(Starting[lesson - 1])) : QString();
}

QString NewCharacterDrawnAgain(int lesson)
{
    if (lesson == Lesson53)
        return QStringLiteral(">");
    return NewCharacter(lesson);
}

// Counts every position from FirstPosition up to the lesson's bound. With FirstPosition 32, lesson
// 1 gives left(37 - 32 + 1), which is the first 6 characters of Order.
QString CharactersLearnt(int lesson)
{
    if (!exercised(lesson))
        return QString();
    return CharacterOrder().left(LessonBound(lesson) - FirstPosition + 1);
}

QString CharactersAdded(int lesson)
{
    if (!exercised(lesson))
        return QString();
    // Lesson 1 starts at FirstPosition, and every later lesson starts just after the previous
    // lesson's bound. For lesson 26, from = 61 + 1 = 62 and the length is 73 - 62 + 1 = 12. For
    // lesson 2, from = 38 and the length is 1.
    const int from = lesson == 1 ? FirstPosition : LessonBound(lesson - 1) + 1;
    return CharacterOrder().mid(from - FirstPosition, LessonBound(lesson) - from + 1);
}

// Returns the first lesson whose bound reaches the character's position. With FirstPosition 32,
// position 38 gives lesson 2, because 38 > 37 but 38 <= 38. A character that is not in Order gives
// 0. indexOf returns the first occurrence of the character.
int LessonIntroducing(QChar c)
{
    const int at = CharacterOrder().indexOf(c);
    if (at < 0)
        return 0;
    const int position = at + FirstPosition;
    for (int lesson = 1; lesson <= LastLesson; ++lesson)
        if (position <= LessonBound(lesson))
            return lesson;
    return 0;
}

} // namespace lessons
