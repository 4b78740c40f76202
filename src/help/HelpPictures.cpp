#include "HelpPictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

// The picture drawn from its SVG at exactly its own size in pixels.
QPixmap picture(const QString &resource, int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

} // namespace

QPixmap ManualButtonPicture()
{
    return picture(QStringLiteral(":/help/manuale.svg"), 55, 70);
}

QPixmap ExitButtonPicture()
{
    return picture(QStringLiteral(":/help/esci.svg"), 55, 70);
}

QPixmap ZoomSmallerPicture()
{
    return picture(QStringLiteral(":/help/zoom_meno.svg"), 41, 27);
}

QPixmap ZoomLargerPicture()
{
    return picture(QStringLiteral(":/help/zoom_piu.svg"), 41, 27);
}
