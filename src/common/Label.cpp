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
