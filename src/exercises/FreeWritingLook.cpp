/*
 * Builds free writing's look from the drill's types. The two views are function-local statics,
 * made on first call and returned by reference, each with its flag letter, size, a switch and the
 * placement of ten named controls. ColoursOf reduces a drill colour scheme to the seven colours
 * that free writing paints. ItemName gives the scheme's menu item name as free writing spells it.
 */
#include "FreeWritingLook.h"

#include <cstring>

namespace freewriting {

const drill::DrillView &NormalView()
{
    // "N" is the flag letter of this view and 130 is its size. The ten entries place the two
    // boxes, the four buttons and the four focus frames around those buttons.
    static const drill::DrillView view{"N",
                                       130,
                                       true,
                                       {{"txtM", 105, 105, 2700, 3060},
                                        {"txtO", 3045, 105, 3270, 3060},
                                        {"cmdLezioni", 6615, 840, 1170, 855},
                                        {"cmdGuidaTasti", 8085, 840, 1170, 855},
                                        {"cmdGuida", 6825, 1995, 855, 1065},
                                        {"cmdEsci", 8190, 1995, 855, 1065},
                                        {"shpContorno0", 6510, 735, 1380, 1065},
                                        {"shpContorno1", 7980, 735, 1380, 1065},
                                        {"shpContorno3", 6720, 1890, 1065, 1275},
                                        {"shpContorno4", 8085, 1890, 1065, 1275}}};
    return view;
}

const drill::DrillView &ZoomView()
{
    // "Z" with size 280 and the switch off. The big box grows to 5500 by 6350, and the typing box
    // and buttons move into the right-hand column.
    static const drill::DrillView view{"Z",
                                       280,
                                       false,
                                       {{"txtM", 105, 105, 5500, 6350},
                                        {"txtO", 5800, 105, 3600, 3700},
                                        {"cmdLezioni", 6150, 4000, 1170, 855},
                                        {"cmdGuidaTasti", 7850, 4000, 1170, 855},
                                        {"cmdGuida", 6300, 5105, 855, 1065},
                                        {"cmdEsci", 8000, 5105, 855, 1065},
                                        {"shpContorno0", 6045, 3895, 1380, 1065},
                                        {"shpContorno1", 7745, 3895, 1380, 1065},
                                        {"shpContorno3", 6195, 5000, 1065, 1275},
                                        {"shpContorno4", 7895, 5000, 1065, 1275}}};
    return view;
}

Colours ColoursOf(const drill::ColourScheme &scheme)
{
    const drill::DrillColours &c = scheme.colours;
    // The typing box is white with black text in every scheme but the design one.
    const bool design = &scheme == &drill::DesignScheme();
    return {c.window,
            c.targetBox,
            c.targetText,
            design ? 0x00800000u : 0x00FFFFFFu,
            design ? 0x00FFFFFFu : 0x00000000u,
            c.keyboardFill,
            c.keyboardBorder};
}

// Only this one exact item name is rewritten. Every other name is converted from Latin-1
// unchanged, so an item name needs no non-Latin-1 characters.
QString ItemName(const drill::ColourScheme &scheme)
{
    // The drill's grey item keeps its lower-case "colori".
    if (std::strcmp(scheme.item, "mnucoloriStandard") == 0)
        return QStringLiteral("mnuColoriStandard");
    return QString::fromLatin1(scheme.item);
}

} // namespace freewriting
