#pragma once
// The two views of the character drill: the normal view with the drawn keyboard, and the zoom
// view with a very large character on the left and everything else in a column on the right.
// Each view writes its flag, sets its check marks and the target's font size, places eighteen
// controls and shows or hides the keyboard.
#include <QString>
#include <array>

namespace drill {

struct ControlPlace {
    const char *control;
    int left, top, width, height; // twips
};

struct DrillView {
    const char *flag;    // "N" or "Z"
    double targetPoints; // txtE font size
    bool keyboardShown;
    std::array<ControlPlace, 18> places; // in the order they are set
};

const DrillView &NormalView();
const DrillView &ZoomView();

} // namespace drill
