/*
 * Copies a drill scheme's colours onto the sentence window's eleven targets, the zoom pair reusing
 * targetText and window; for the word "standard", nextCharBox takes ButtonFace.
 */
#include "SentenceColours.h"

#include <cstring>

namespace sentence {

SentenceColours ColoursOf(const drill::ColourScheme &scheme)
{
    const drill::DrillColours &c = scheme.colours;
    const bool grey = std::strcmp(scheme.word, "standard") == 0;
    return {c.window,      c.targetText,    grey ? ButtonFace : c.targetBox,
            c.lessonBox,   c.lessonCaption, c.panelFill,
            c.panelBorder, c.keyboardFill,  c.keyboardBorder,
            c.targetText,  c.window};
}

} // namespace sentence
