#include "Label.h"

Label::Label(QWidget *parent, const QString &name, const QString &caption)
    : Control<QLabel>(parent, name)
{
    setWordWrap(true);
    QLabel::setText(caption);
}

void Label::setCaption(const QString &caption)
{
    QLabel::setText(caption);
    if (Change)
        Change();
}

void Label::mouseReleaseEvent(QMouseEvent *e)
{
    Control<QLabel>::mouseReleaseEvent(e);
    // A click on a label is the label's own: it never reaches the window beneath as a click.
    e->accept();
}
