#pragma once
// The road of the lesson choice: the 62 lesson buttons stand cell by cell on a grid of 12 columns
// and 9 rows, starting in the top-left corner and winding clockwise inwards along nine legs, with a
// red track under them. Places and sizes are in twips.
#include <QString>
#include <vector>

namespace lessons {

struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell &) const = default;
};

struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsBox &) const = default;
};

struct TrackBand {
    QString name; // "Shape2(0)", "Shape18", ...
    TwipsBox box;
};

// The cell of lesson 0 to 61 on the road.
GridCell SpiralCell(int lesson);
// The lesson button's place: its cell's corner, 645 x 540 (lesson 32: 645 x 570).
TwipsBox LessonButtonBox(int lesson);
// The button's focus frame: 105 twips out from the button's corner, 855 x 750 for every lesson.
TwipsBox LessonFrameBox(int lesson);
// The button's caption: the number, with an access-key mark before the multiples of ten ("&10").
QString LessonButtonCaption(int lesson);
// Control names: "cmd" and two digits ("cmd05"); "shpContorno" and the number ("shpContorno5").
QString LessonButtonName(int lesson);
QString LessonFrameName(int lesson);
// The nine red bands of the track, in the order they are listed for the window.
const std::vector<TrackBand> &TrackBands();

} // namespace lessons
