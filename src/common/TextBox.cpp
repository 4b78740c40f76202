#include "TextBox.h"

#include "NoPaste.h"

#include <QContextMenuEvent>

#include <algorithm>

namespace {

// The end of the selection away from the caret; the caret itself when nothing is selected.
int Anchor(const QLineEdit &box)
{
    if (!box.hasSelectedText())
        return box.cursorPosition();
    return box.cursorPosition() == box.selectionStart() ? box.selectionEnd() : box.selectionStart();
}

} // namespace

TextBox::TextBox(QWidget *parent, const QString &name)
    : Control<QLineEdit>(parent, name),
      caret_(
          [this] {
              return KeptCaret::Place{cursorPosition(), Anchor(*this)};
          },
          [this](int position) {
              deselect();
              setCursorPosition(std::min(position, int(text().size())));
          })
{
    refusesPaste_ = true;
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A write or a key leaves the caret where it now stands.
        caret_.keep();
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

void TextBox::setCaretKeptForKeys(bool kept)
{
    caret_.setKept(kept);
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

void TextBox::keyPressEvent(QKeyEvent *e)
{
    caret_.handleKey(this, [this, e] { Control<QLineEdit>::keyPressEvent(e); });
}

void TextBox::contextMenuEvent(QContextMenuEvent *e)
{
    PopUpMenuWithoutPaste(this, e->globalPos());
}
