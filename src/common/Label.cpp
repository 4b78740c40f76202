#include "Label.h"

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
    if (Change)
        Change();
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
