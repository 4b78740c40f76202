#include "Shape.h"

#include <QPainter>

Shape::Shape(QWidget *parent, const QString &name) : Control<QWidget>(parent, name)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, kind == Kind::RoundedRectangle);
    const int w = borderWidth;
    QRectF r = QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
    p.setBrush(filled ? QBrush(vb::Color(fillColor)) : Qt::NoBrush);
    if (w > 0)
        p.setPen(QPen(vb::Color(borderColor), w));
    else
        p.setPen(Qt::NoPen);
    if (kind == Kind::RoundedRectangle) {
        const qreal radius = qMin(r.width(), r.height()) / 6.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

Shape *MakeFocusFrame(QWidget *control, const QString &name, int outlineWidth,
                      quint32 outlineColor, int marginTwips)
{
    auto *frame = new Shape(control->parentWidget(), name);
    const int m = vb::Twips(marginTwips);
    frame->setGeometry(control->geometry().adjusted(-m, -m, m, m));
    frame->fillColor = vb::vbCyan;
    frame->borderColor = outlineColor;
    frame->borderWidth = outlineWidth;
    frame->stackUnder(control);
    frame->hide();
    return frame;
}

namespace {
class FrameBinder : public QObject {
public:
    FrameBinder(QWidget *control, Shape *frame) : QObject(control), frame_(frame) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            frame_->show();
        else if (e->type() == QEvent::FocusOut)
            frame_->hide();
        return false;
    }

private:
    Shape *frame_;
};
} // namespace

void BindFocusFrame(QWidget *control, Shape *frame)
{
    control->installEventFilter(new FrameBinder(control, frame));
}
