#include "HelpPictures.h"

#include "common/Geometry.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap canvas(int w, int h, const QColor &ground)
{
    QPixmap pm(w, h);
    pm.fill(ground);
    return pm;
}

QPixmap zoomPicture(bool pointsLeft, const QColor &fill)
{
    QPixmap pm = canvas(41, 27, QColor(0, 160, 0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal tip = pointsLeft ? 6 : 35;
    const qreal base = pointsLeft ? 33 : 8;
    QPolygonF triangle{QPointF(tip, 13.5), QPointF(base, 3), QPointF(base, 24)};
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(triangle);
    p.setPen(QPen(Qt::yellow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPolygon(triangle);
    return pm;
}

} // namespace

QPixmap ManualButtonPicture()
{
    QPixmap pm = canvas(55, 70, vb::Color(vb::vbButtonFace));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::yellow);
    p.drawRoundedRect(QRectF(7.5, 3.5, 40, 44), 4, 4);
    p.setPen(Qt::red);
    p.setFont(vb::Font(QStringLiteral("Arial Black"), 27));
    p.drawText(QRectF(7, 3, 41, 44), Qt::AlignCenter, QStringLiteral("?"));
    p.setPen(Qt::blue);
    p.setFont(vb::Font(QStringLiteral("Arial"), 9, true));
    p.drawText(QRectF(0, 50, 55, 18), Qt::AlignCenter, QStringLiteral("GUIDA"));
    return pm;
}

QPixmap ExitButtonPicture()
{
    QPixmap pm = canvas(55, 70, Qt::red);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The door frame, dark inside where the door stands open.
    const QRectF frame(12, 8, 31, 56);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(frame);
    // The door, hinged on the left and swung towards the viewer.
    QPainterPath door;
    door.moveTo(frame.left(), frame.top());
    door.lineTo(frame.left() + 20, frame.top() - 5);
    door.lineTo(frame.left() + 20, frame.bottom() + 5);
    door.lineTo(frame.left(), frame.bottom());
    door.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(150, 150, 150));
    p.drawPath(door);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(frame.left() + 16, frame.center().y()), 1.8, 1.8);
    return pm;
}

QPixmap ZoomSmallerPicture()
{
    return zoomPicture(true, Qt::red);
}

QPixmap ZoomLargerPicture()
{
    return zoomPicture(false, Qt::blue);
}
