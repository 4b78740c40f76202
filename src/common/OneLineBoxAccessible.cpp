#include "OneLineBoxAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {

// The boundaries of one kind in a text, walked from place to place. Each walk takes at most one
// step per character of the text and treats a finder that finds nothing more (-1) as the end of
// the text (forwards) or its start (backwards), so it always ends.
class BoundaryWalk {
public:
    BoundaryWalk(QTextBoundaryFinder::BoundaryType type, const QString &text)
        : finder_(type, text), length_(int(text.size()))
    {
    }

    // The nearest start or end of an item at or before `from` (`from` itself counting only when
    // `inclusive`); the start of the text when there is none.
    int itemEdgeAtOrBefore(int from, bool inclusive)
    {
        if (from <= 0)
            return 0;
        finder_.setPosition(from);
        if (inclusive && atItemEdge())
            return from;
        for (int steps = 0; steps <= length_; ++steps) {
            const int at = int(finder_.toPreviousBoundary());
            if (at <= 0)
                return 0;
            if (atItemEdge())
                return at;
        }
        return 0;
    }

    // The nearest start or end of an item after `from`; the end of the text when there is none.
    int itemEdgeAfter(int from)
    {
        if (from >= length_)
            return length_;
        finder_.setPosition(qMax(from, 0));
        for (int steps = 0; steps <= length_; ++steps) {
            const int at = int(finder_.toNextBoundary());
            if (at < 0 || at >= length_)
                return length_;
            if (atItemEdge())
                return at;
        }
        return length_;
    }

private:
    bool atItemEdge() const
    {
        return finder_.boundaryReasons() &
               (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    }

    QTextBoundaryFinder finder_;
    int length_;
};

TextStretch Stretch(const QString &text, int start, int end)
{
    return {text.mid(start, end - start), start, end};
}

// The line that holds `offset`: from after the line feed before it to after the next line feed
// from it (or the end of the text).
TextStretch LineAt(const QString &text, int offset)
{
    const int length = int(text.size());
    const int start = offset > 0 ? int(text.lastIndexOf(QChar::LineFeed, offset - 1)) + 1 : 0;
    const int feed = int(text.indexOf(QChar::LineFeed, qMin(offset, length - 1)));
    return Stretch(text, start, feed < 0 ? length : feed + 1);
}

TextStretch Line(const QString &text, int offset, StretchSide side)
{
    const int length = int(text.size());
    switch (side) {
    case StretchSide::At:
        return LineAt(text, offset);
    case StretchSide::After: {
        const int feed = int(text.indexOf(QChar::LineFeed, qMin(offset, length - 1)));
        return feed < 0 ? TextStretch{} : LineAt(text, feed + 1);
    }
    case StretchSide::Before: {
        const int feed = int(text.lastIndexOf(QChar::LineFeed, qMax(offset - 1, 0)));
        return feed < 0 ? TextStretch{} : LineAt(text, feed);
    }
    }
    return {};
}

} // namespace

TextStretch StretchOfText(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                          StretchSide side)
{
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (text.isEmpty() || offset < 0 || offset > length)
        return {};
    if ((side == StretchSide::Before && offset == 0) ||
        (side == StretchSide::After && offset == length))
        return {};

    QTextBoundaryFinder::BoundaryType type;
    switch (boundary) {
    case QAccessible::CharBoundary:
        if (side == StretchSide::At && offset == length)
            return {};
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return Line(text, offset, side);
    case QAccessible::NoBoundary:
        return side == StretchSide::At ? Stretch(text, 0, length) : TextStretch{};
    default:
        return {};
    }

    BoundaryWalk walk(type, text);
    switch (side) {
    case StretchSide::At: {
        const int start = walk.itemEdgeAtOrBefore(offset, true);
        // At the end of a text whose last word or sentence ends there, that word or sentence
        // (as the multi-line boxes answer).
        if (start == length)
            return Stretch(text, walk.itemEdgeAtOrBefore(length, false), length);
        return Stretch(text, start, walk.itemEdgeAfter(start));
    }
    case StretchSide::Before: {
        const int end = walk.itemEdgeAtOrBefore(offset, true);
        if (end == 0)
            return {};
        return Stretch(text, walk.itemEdgeAtOrBefore(end, false), end);
    }
    case StretchSide::After: {
        const int start = walk.itemEdgeAfter(offset);
        if (start >= length)
            return {};
        return Stretch(text, start, walk.itemEdgeAfter(start));
    }
    }
    return {};
}

OneLineBoxAccessible::OneLineBoxAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QAccessibleInterface *OneLineBoxAccessible::create(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<QLineEdit *>(object))
        return new OneLineBoxAccessible(box);
    return nullptr;
}

QLineEdit *OneLineBoxAccessible::box() const
{
    return static_cast<QLineEdit *>(widget());
}

bool OneLineBoxAccessible::showsText() const
{
    return box()->echoMode() == QLineEdit::Normal;
}

void *OneLineBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString OneLineBoxAccessible::text(QAccessible::Text t) const
{
    QString said;
    if (t == QAccessible::Value) {
        if (showsText())
            said = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            said = QString(box()->text().size(), QLatin1Char('*'));
    }
    if (said.isEmpty())
        said = QAccessibleWidget::text(t);
    if (said.isEmpty() && t == QAccessible::Description)
        said = box()->placeholderText();
    return said;
}

void OneLineBoxAccessible::setText(QAccessible::Text, const QString &)
{
    // Only typed keys write into a box.
}

QAccessible::State OneLineBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (box()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    if (!showsText())
        s.passwordEdit = true;
    s.selectableText = true;
    return s;
}

void OneLineBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + int(box()->selectedText().size());
}

int OneLineBoxAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void OneLineBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void OneLineBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void OneLineBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int OneLineBoxAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void OneLineBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString OneLineBoxAccessible::text(int startOffset, int endOffset) const
{
    // Offsets an assistive program gives are held to the text first.
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    if (startOffset > endOffset)
        return QString();
    if (!showsText())
        return QString(endOffset - startOffset, QLatin1Char('*'));
    return box()->text().mid(startOffset, endOffset - startOffset);
}

QString OneLineBoxAccessible::stretch(int offset, QAccessible::TextBoundaryType boundaryType,
                                      StretchSide side, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (!showsText())
        return QString();
    // -2 is the caret.
    if (offset == -2)
        offset = cursorPosition();
    const TextStretch s = StretchOfText(box()->text(), offset, boundaryType, side);
    *startOffset = s.start;
    *endOffset = s.end;
    return s.text;
}

QString OneLineBoxAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    return stretch(offset, boundaryType, StretchSide::Before, startOffset, endOffset);
}

QString OneLineBoxAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int *startOffset, int *endOffset) const
{
    return stretch(offset, boundaryType, StretchSide::After, startOffset, endOffset);
}

QString OneLineBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    return stretch(offset, boundaryType, StretchSide::At, startOffset, endOffset);
}

int OneLineBoxAccessible::characterCount() const
{
    return int(box()->text().size());
}

QRect OneLineBoxAccessible::characterRect(int offset) const
{
    // The character's place on its line as the box lays the line out, at the top of the box. A
    // hidden text tells nothing of its characters' widths.
    if (!showsText() || offset < 0 || offset >= characterCount())
        return QRect();
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return QRect();
    const QFontMetrics metrics(box()->font());
    const int width = metrics.horizontalAdvance(character);
    QTextLayout layout(box()->displayText(), box()->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(box()->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int x = line.isValid() ? int(line.cursorToX(offset)) : 0;
    QRect place(x, box()->textMargins().top(), width, metrics.height());
    place.moveTo(box()->mapToGlobal(place.topLeft()));
    return place;
}

int OneLineBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void OneLineBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString OneLineBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A one-line box has one look for all its text: one run from its start to its end. (The
    // toolkit's empty run at each offset made Orca read a box without its last character.)
    const int length = characterCount();
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = offset;
        return QString();
    }
    *startOffset = 0;
    *endOffset = length;
    return QString();
}

void OneLineBoxAccessible::deleteText(int, int)
{
    // Only typed keys change a box.
}

void OneLineBoxAccessible::insertText(int, const QString &)
{
    // Only typed keys write into a box.
}

void OneLineBoxAccessible::replaceText(int, int, const QString &)
{
    // Only typed keys write into a box.
}
