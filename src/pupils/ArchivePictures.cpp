#include "ArchivePictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
constexpr int Side = 55;

// The picture drawn from its SVG at exactly the buttons' size in pixels.
QPixmap picture(const QString &resource)
{
    QPixmap pm(Side, Side);
    pm.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}
} // namespace

QPixmap HelpPicture()
{
    return picture(QStringLiteral(":/pupils/aiuto.svg"));
}

QPixmap DoorPicture()
{
    return picture(QStringLiteral(":/pupils/porta.svg"));
}

QPixmap DeletePicture()
{
    return picture(QStringLiteral(":/pupils/cancella.svg"));
}
