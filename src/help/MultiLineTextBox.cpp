#include "MultiLineTextBox.h"

#include <QPointer>
#include <QTextCursor>

#include <algorithm>

MultiLineTextBox::MultiLineTextBox(QWidget *parent, const QString &name)
    : Control<QPlainTextEdit>(parent, name)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    refusesPaste_ = true;
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (writing_)
            return;
        // Typed by the pupil: keep the text in the box's own form.
        text_ = toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        keepCaret();
        if (Change)
            Change();
    });
}

void MultiLineTextBox::setText(const QString &text)
{
    text_ = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    writing_ = true;
    setPlainText(shown);
    writing_ = false;
    keepCaret();
    if (Change)
        Change();
}

void MultiLineTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MultiLineTextBox::setFontVb(const QString &family, double points, bool bold)
{
    points_ = points;
    setFont(vb::Font(family, points, bold));
}

void MultiLineTextBox::setFontSize(double points)
{
    points_ = points;
    QFont f = font();
    f.setPixelSize(vb::Font(f.family(), points).pixelSize());
    setFont(f);
}

void MultiLineTextBox::setCaretKeptForKeys(bool kept)
{
    caretKept_ = kept;
    keepCaret();
}

void MultiLineTextBox::keepCaret()
{
    const QTextCursor c = textCursor();
    keptCaret_ = c.position();
    keptAnchor_ = c.anchor();
}

void MultiLineTextBox::restoreKeptCaret()
{
    QTextCursor c = textCursor();
    if (c.position() == keptCaret_ && c.anchor() == keptAnchor_)
        return;
    c.setPosition(std::min(keptCaret_, document()->characterCount() - 1));
    setTextCursor(c);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *e)
{
    if (!caretKept_) {
        Control<QPlainTextEdit>::keyPressEvent(e);
        return;
    }
    restoreKeptCaret();
    const QPointer<MultiLineTextBox> self(this);
    Control<QPlainTextEdit>::keyPressEvent(e);
    // The pupil's keys move the caret as they do in any box (arrows, Home, End).
    if (self)
        keepCaret();
}
