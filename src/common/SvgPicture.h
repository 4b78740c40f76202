#pragma once
// A picture of the program's resources drawn from its SVG at exactly the given size in pixels,
// whatever the screen's pixel ratio, so that a button sized from it keeps its size.
#include <QPixmap>
#include <QString>

QPixmap SvgPicture(const QString &resource, int width, int height);
