#pragma once
// The pictures of the archive window's three picture buttons, 55 x 55 pixels each, drawn from
// the SVG files in pupils/resources.
#include <QPixmap>

QPixmap HelpPicture();   // a yellow question mark on blue
QPixmap DoorPicture();   // an open door on red
QPixmap DeletePicture(); // a red X on a green square
