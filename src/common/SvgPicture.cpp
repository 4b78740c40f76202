#include "SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap SvgPicture(const QString &resource, int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}
