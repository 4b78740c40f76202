#pragma once
// The look of free writing: its two views and its colour schemes.
//
// The views are of the drill's kind (DrillViews.h): the normal view with the drawn keyboard under
// the big character box, the zoom view with a 280-point character on the left and the typing box
// and the four buttons in a column on the right.
//
// The colour schemes are the drill's eleven (DrillColourSchemes.h: items, captions, Shift keys and
// the colours they share); free writing sets seven colours of each: the window, the big box and
// its character, the typing box and its text, and the keyboard backdrop with its border.
#include "DrillColourSchemes.h"
#include "DrillViews.h"

namespace freewriting {

const drill::DrillView &NormalView();
const drill::DrillView &ZoomView();

struct Colours {
    quint32 window;
    quint32 bigBox;  // txtM back colour
    quint32 bigText; // txtM fore colour
    quint32 typingBox;
    quint32 typingText;
    quint32 keyboardFill;
    quint32 keyboardBorder;

    bool operator==(const Colours &) const = default;
};

Colours ColoursOf(const drill::ColourScheme &scheme);
// The scheme's menu item name in free writing ("mnuColoriStandard" for the grey scheme).
QString ItemName(const drill::ColourScheme &scheme);

} // namespace freewriting
