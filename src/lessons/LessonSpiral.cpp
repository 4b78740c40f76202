/*
 * Places each lesson button on the winding road. SpiralCell picks the leg that holds the lesson
 * and walks the remaining steps along it. LessonButtonBox turns that cell into twips on a fixed
 * column and row pitch, and LessonFrameBox is derived from the button box. Captions and control
 * names come from the lesson number alone, and the track bands are a fixed list built on the first
 * call.
 */
#include "LessonSpiral.h"

#include "LessonCatalogue.h"

#include <array>

namespace {

// One straight leg of the road: its first lesson, the cell of that lesson and the step to the next.
struct Leg {
    int firstLesson;
    int column, row;
    int columnStep, rowStep;
};

// Legs must stay in rising firstLesson order, because SpiralCell keeps the last leg whose first
// lesson is not after the lesson. Each leg starts one step past the previous leg's end, in its new
// direction: lesson 11 ends row 0 at (11,0), so lesson 12 starts column 11 at (11,1).
constexpr std::array<Leg, 9> Legs{{
    {0, 0, 0, 1, 0},    // row 0, left to right
    {12, 11, 1, 0, 1},  // column 11, downwards
    {20, 10, 8, -1, 0}, // row 8, right to left
    {31, 0, 7, 0, -1},  // column 0, upwards
    {37, 1, 2, 1, 0},   // row 2, left to right
    {46, 9, 3, 0, 1},   // column 9, downwards
    {50, 8, 6, -1, 0},  // row 6, right to left
    {57, 2, 5, 0, -1},  // column 2, upwards
    {59, 3, 4, 1, 0},   // row 4, left to right
}};

constexpr int GridLeft = 420;
constexpr int GridTop = 1050;
constexpr int ColumnPitch = 735;
constexpr int RowPitch = 630;
constexpr int ButtonWidth = 645;
constexpr int ButtonHeight = 540;
constexpr int TallButton = 32;
constexpr int TallButtonHeight = 570;
constexpr int FrameMargin = 105;
constexpr int FrameWidth = 855;
constexpr int FrameHeight = 750;

} // namespace

namespace lessons {

GridCell SpiralCell(int lesson)
{
    Q_ASSERT(lesson >= FirstLesson && lesson <= LastLesson);
    const Leg *leg = &Legs.front();
    // Example: for lesson 25 the last leg starting at or before 25 is the one from 20 at (10,8),
    // stepping -1 column, so 5 steps give (5,8).
    for (const Leg &l : Legs)
        if (lesson >= l.firstLesson)
            leg = &l;
    const int steps = lesson - leg->firstLesson;
    return {leg->column + steps * leg->columnStep, leg->row + steps * leg->rowStep};
}

TwipsBox LessonButtonBox(int lesson)
{
    const GridCell cell = SpiralCell(lesson);
    // Example: lesson 32 is one step up the leg that starts at lesson 31 at (0,7), so it sits at
    // (0,6). Its box is left 420, top 1050 + 630 × 6 = 4830, 645 wide and 570 tall.
    return {GridLeft + ColumnPitch * cell.column, GridTop + RowPitch * cell.row, ButtonWidth,
            lesson == TallButton ? TallButtonHeight : ButtonHeight};
}

TwipsBox LessonFrameBox(int lesson)
{
    const TwipsBox button = LessonButtonBox(lesson);
    // 855 = 645 + 2 × 105 and 750 = 540 + 2 × 105, so the frame rings an ordinary button evenly.
    // The taller lesson 32 button keeps the same frame.
    return {button.left - FrameMargin, button.top - FrameMargin, FrameWidth, FrameHeight};
}

QString LessonButtonCaption(int lesson)
{
    const QString number = QString::number(lesson);
    // Only lessons 10, 20, … 60 get the "&" mark; the lesson > 0 test keeps lesson 0 a plain "0".
    return lesson > 0 && lesson % 10 == 0 ? QLatin1Char('&') + number : number;
}

QString LessonButtonName(int lesson)
{
    // Field width 2 with '0' fill: lesson 5 gives "cmd05" and lesson 42 gives "cmd42".
    return QStringLiteral("cmd%1").arg(lesson, 2, 10, QLatin1Char('0'));
}

QString LessonFrameName(int lesson)
{
    return QStringLiteral("shpContorno%1").arg(lesson);
}

const std::vector<TrackBand> &TrackBands()
{
    // The vector is a function-local static, so it is built once on the first call and every
    // caller gets the same object by reference.
    static const std::vector<TrackBand> bands{
        {QStringLiteral("Shape2(0)"), {315, 945, 8940, 750}},
        {QStringLiteral("Shape2(1)"), {8400, 1575, 855, 4425}},
        {QStringLiteral("Shape18"), {315, 5985, 8940, 750}},
        {QStringLiteral("Shape2(3)"), {315, 2625, 855, 3375}},
        {QStringLiteral("Shape4"), {315, 2205, 7470, 750}},
        {QStringLiteral("Shape11"), {6930, 2625, 855, 2115}},
        {QStringLiteral("Shape16"), {1785, 4725, 6000, 750}},
        {QStringLiteral("Shape13"), {1785, 4095, 855, 645}},
        {QStringLiteral("Shape9"), {1785, 3465, 3060, 750}},
    };
    return bands;
}

} // namespace lessons
