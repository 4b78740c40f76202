#pragma once
// The pictures of the help window's buttons, drawn from the SVG files in help/resources.
#include <QPixmap>

// 55 x 70: a red question mark on a yellow card above the word "GUIDA" in blue.
QPixmap ManualButtonPicture();
// 55 x 70: a half-open grey door in a black door frame, on red.
QPixmap ExitButtonPicture();
// 41 x 27: a triangle edged in yellow and black on a green field, red pointing left for the
// smaller size, blue pointing right for the larger.
QPixmap ZoomSmallerPicture();
QPixmap ZoomLargerPicture();
