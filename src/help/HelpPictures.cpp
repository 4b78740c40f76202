/*
 * Draws each help button's picture from its SVG resource at a fixed size, one size for each pair
 * of buttons.
 */
#include "HelpPictures.h"

#include "common/SvgPicture.h"

QPixmap ManualButtonPicture()
{
    return SvgPicture(QStringLiteral(":/help/manuale.svg"), 55, 70);
}

QPixmap ExitButtonPicture()
{
    return SvgPicture(QStringLiteral(":/help/esci.svg"), 55, 70);
}

QPixmap ZoomSmallerPicture()
{
    return SvgPicture(QStringLiteral(":/help/zoom_meno.svg"), 41, 27);
}

QPixmap ZoomLargerPicture()
{
    return SvgPicture(QStringLiteral(":/help/zoom_piu.svg"), 41, 27);
}
