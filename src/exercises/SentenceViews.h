#pragma once
// The three views of the sentence window: the normal view (the next character in a big box, the
// sentence beside it, the buttons beneath, the drawn keyboard across the lower half), the zoom on
// the character (the next character filling the left part, everything else in a column on the
// right) and the zoom on the sentence (what is left to type across the middle, the sentence box
// along the top, the buttons in a row at the bottom). Each view writes its flag and places the
// same controls; only the normal view shows the keyboard.
#include "DrillViews.h"

#include <array>

namespace sentence {

struct SentenceView {
    const char *flag;      // "N", "ZC" or "ZF"
    double nextCharPoints; // txtM font size
    bool nextCharShown;    // txtM
    bool zoomShown;        // txtZoomFrase
    double sentencePoints; // the first 50 characters of the sentence box
    bool keyboardShown;
    bool showsGuidaTasti; // cmdGuidaTasti made visible (the zoom on the character leaves it)
    std::array<drill::ControlPlace, 21> places; // in the order they are set
};

const SentenceView &NormalView();
const SentenceView &ZoomCharacterView();
const SentenceView &ZoomSentenceView();
// The view of a flag; null for any other text.
const SentenceView *ViewForFlag(const QString &flag);

} // namespace sentence
