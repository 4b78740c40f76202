#pragma once
// The eleven colour schemes as the sentence window paints them. The schemes, their menu items
// and stored words are the character drill's; the sentence window colours eleven targets of its
// own, taken from the same colours, but for the big box of "Grigio", which follows the desktop's
// button face here.
#include "DrillColourSchemes.h"

namespace sentence {

struct SentenceColours {
    quint32 window;         // the window's background
    quint32 nextCharText;   // txtM fore colour
    quint32 nextCharBox;    // txtM back colour
    quint32 lessonBox;      // lblLezione back colour
    quint32 lessonCaption;  // lblLezCorr fore colour
    quint32 panelFill;      // shpPannello fill
    quint32 panelBorder;    // shpPannello border
    quint32 keyboardFill;   // shpTastiera fill
    quint32 keyboardBorder; // shpTastiera border
    quint32 zoomText;       // txtZoomFrase fore colour
    quint32 zoomBox;        // txtZoomFrase back colour

    bool operator==(const SentenceColours &) const = default;
};

constexpr quint32 ButtonFace = 0x8000000F;

SentenceColours ColoursOf(const drill::ColourScheme &scheme);

} // namespace sentence
