#pragma once
// The pictures of the hit-parade window's three buttons, 55 x 70 pixels each.
#include <QPixmap>

QPixmap HitParadeHelpPicture();  // a yellow question mark on blue
QPixmap HitParadeExitPicture();  // an open grey door on red
QPixmap HitParadeResetPicture(); // an exclamation mark in a red-edged yellow triangle
