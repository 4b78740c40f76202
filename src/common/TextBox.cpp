#include "TextBox.h"

#include "NoPaste.h"

#include <QContextMenuEvent>
#include <QPointer>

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

TextBox::TextBox(QWidget *parent, const QString &name) : Control<QLineEdit>(parent, name)
{
    refusesPaste_ = true;
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A write or a key leaves the caret where it now stands.
        keepCaret();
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
    caretKept_ = kept;
    keepCaret();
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

void TextBox::keepCaret()
{
    keptCaret_ = cursorPosition();
    keptAnchor_ = Anchor(*this);
}

void TextBox::restoreKeptCaret()
{
    if (cursorPosition() == keptCaret_ && Anchor(*this) == keptAnchor_)
        return;
    deselect();
    setCursorPosition(std::min(keptCaret_, int(text().size())));
}

void TextBox::keyPressEvent(QKeyEvent *e)
{
    if (!caretKept_) {
        Control<QLineEdit>::keyPressEvent(e);
        return;
    }
    restoreKeptCaret();
    const QPointer<TextBox> self(this);
    Control<QLineEdit>::keyPressEvent(e);
    // The pupil's keys move the caret as they do in any box (arrows, Home, End).
    if (self)
        keepCaret();
}

void TextBox::contextMenuEvent(QContextMenuEvent *e)
{
    PopUpMenuWithoutPaste(this, e->globalPos());
}
