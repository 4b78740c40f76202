#include "Label.h"

#include <QPainter>
#include <QStyle>

Label::Label(QWidget *parent, const QString &name, const QString &caption)
    : Control<QLabel>(parent, name)
{
    setWordWrap(true);
    // Captions are shown as written: a pupil's name is never read as markup.
    setTextFormat(Qt::PlainText);
    QLabel::setText(caption);
}

void Label::setCaption(const QString &caption)
{
    QLabel::setText(caption);
    fitToCaption();
    if (Change)
        Change();
}

void Label::setSizedToCaption(bool on)
{
    sizedToCaption_ = on;
    setWordWrap(!on);
    fitToCaption();
}

void Label::fitToCaption()
{
    if (sizedToCaption_)
        resize(qMax(width(), sizeHint().width()), height());
}

void Label::changeEvent(QEvent *e)
{
    Control<QLabel>::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fitToCaption();
}

void Label::mousePressEvent(QMouseEvent *e)
{
    Control<QLabel>::mousePressEvent(e);
    e->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *e)
{
    Control<QLabel>::mouseReleaseEvent(e);
    e->accept();
}

void Label::paintEvent(QPaintEvent *e)
{
    if (!accessKeyMarks_ || !pixmap().isNull()) {
        Control<QLabel>::paintEvent(e);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextShowMnemonic;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), text(), foregroundRole());
}
