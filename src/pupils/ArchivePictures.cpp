#include "ArchivePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int Side = 55;

QPixmap canvas(const QColor &ground)
{
    QPixmap pm(Side, Side);
    pm.fill(ground);
    return pm;
}
} // namespace

QPixmap HelpPicture()
{
    QPixmap pm = canvas(QColor(0, 0, 0xC0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xFF, 0xFF, 0));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

QPixmap DoorPicture()
{
    QPixmap pm = canvas(QColor(0xC0, 0, 0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The door frame, dark inside, and the door swung open towards the viewer.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(16, 8, 24, 40);
    QPainterPath door;
    door.moveTo(16, 8);
    door.lineTo(30, 13);
    door.lineTo(30, 52);
    door.lineTo(16, 48);
    door.closeSubpath();
    p.setBrush(QColor(0xC0, 0x80, 0x40));
    p.drawPath(door);
    p.setBrush(Qt::yellow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(27, 31), 2, 2);
    return pm;
}

QPixmap DeletePicture()
{
    QPixmap pm = canvas(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0xA0, 0));
    p.drawRect(6, 6, 43, 43);
    p.setPen(QPen(QColor(0xE0, 0, 0), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(15, 15, 40, 40);
    p.drawLine(40, 15, 15, 40);
    return pm;
}
