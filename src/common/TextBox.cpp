#include "TextBox.h"

TextBox::TextBox(QWidget *parent, const QString &name) : Control<QLineEdit>(parent, name)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (Change)
            Change();
    });
}

void TextBox::setText(const QString &text)
{
    if (text == this->text()) {
        if (Change)
            Change();
        return;
    }
    QLineEdit::setText(text);
}
