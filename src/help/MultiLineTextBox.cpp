/*
 * Wraps a QPlainTextEdit so that Text() returns the text exactly as written, while the widget
 * shows LF paragraphs. The writing_ flag tells program writes apart from typing. After either kind
 * of change the box updates KeptCaret, which reads and sets the caret through the two lambdas, and
 * then runs Change. Key presses pass through KeptCaret before they reach the editor.
 */
#include "MultiLineTextBox.h"

#include <QTextCursor>

#include <algorithm>

MultiLineTextBox::MultiLineTextBox(QWidget *parent, const QString &name)
    : Control<QPlainTextEdit>(parent, name),
      caret_(
          [this] {
              const QTextCursor c = textCursor();
              return KeptCaret::Place{c.position(), c.anchor()};
          },
          [this](int position) {
              QTextCursor c = textCursor();
              // QTextDocument counts a final paragraph separator, so the last caret position is
              // characterCount() - 1. For "ab" the count is 3 and the largest position is 2; any
              // larger kept position is clamped to it.
              c.setPosition(std::min(position, document()->characterCount() - 1));
              setTextCursor(c);
          })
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
        // setPlainText emits textChanged. The flag stops that signal from overwriting text_ with
        // the converted form, and from running Change twice.
        if (writing_)
            return;
        // Typed by the pupil: keep the text in the box's own form.
        text_ = toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        caret_.keep();
        if (Change)
            Change();
    });
}

void MultiLineTextBox::setText(const QString &text)
{
    text_ = text;
    QString shown = text;
    // CR LF must be replaced before a lone CR. In the other order "a\r\nb" would become "a\n\nb"
    // and show an empty line. Only the shown copy changes; text_ keeps any lone CR as given.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    writing_ = true;
    setPlainText(shown);
    writing_ = false;
    caret_.keep();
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
    // Keeps the face, weight and other attributes and only takes the pixel size that vb::Font
    // gives for these points.
    f.setPixelSize(vb::Font(f.family(), points).pixelSize());
    setFont(f);
}

void MultiLineTextBox::setCaretKeptForKeys(bool kept)
{
    caret_.setKept(kept);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *e)
{
    caret_.handleKey(this, [this, e] { Control<QPlainTextEdit>::keyPressEvent(e); });
}
