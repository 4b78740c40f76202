/*
 * Implements the label: writing a caption resizes it when it is sized to its caption and then runs
 * Change. Wrapping is derived from the two sizing choices together. The label draws the text
 * itself only when access-key marks or kept lines are on, with kept lines elided to the same text
 * area used for drawing.
 */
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
    // Widened before Change runs, so the handler already sees the new width.
    fitToCaption();
    if (Change)
        Change();
}

void Label::setSizedToCaption(bool on)
{
    sizedToCaption_ = on;
    // Wraps only when neither sizing choice is on; each setter checks the other flag.
    setWordWrap(!on && !linesKept_);
    fitToCaption();
}

void Label::setLinesKept(bool on)
{
    linesKept_ = on;
    setWordWrap(!on && !sizedToCaption_);
    update();
}

QString Label::ShownCaption() const
{
    if (!linesKept_)
        return text();
    const QFontMetrics metrics = fontMetrics();
    const int width = textArea().width();
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // A CRLF caption would otherwise keep a trailing carriage return in each measured line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines.join(QLatin1Char('\n'));
}

QRect Label::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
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
    // Accepted after the base handler so the click does not propagate to the parent.
    e->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *e)
{
    Control<QLabel>::mouseReleaseEvent(e);
    e->accept();
}

void Label::paintEvent(QPaintEvent *e)
{
    // Pixmaps and plain captions keep QLabel's own painting.
    if ((!accessKeyMarks_ && !linesKept_) || !pixmap().isNull()) {
        Control<QLabel>::paintEvent(e);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (accessKeyMarks_)
        flags |= Qt::TextShowMnemonic;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, textArea(), flags, palette(), isEnabled(), ShownCaption(),
                          foregroundRole());
}
