#include "TextBox.h"

#include "NoPaste.h"

#include <QContextMenuEvent>

TextBox::TextBox(QWidget *parent, const QString &name) : Control<QLineEdit>(parent, name)
{
    refusesPaste_ = true;
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (Change)
            Change();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (showsStart_ && now != 0)
            setCursorPosition(0);
    });
}

void TextBox::setShowsStart(bool showsStart)
{
    showsStart_ = showsStart;
    if (showsStart_)
        setCursorPosition(0);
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

void TextBox::contextMenuEvent(QContextMenuEvent *e)
{
    PopUpMenuWithoutPaste(this, e->globalPos());
}
