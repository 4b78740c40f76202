#pragma once
// What an assistive technology (a screen reader on the desktop's accessibility bus) is told about
// a one-line box of the program, and what it may do with it. Every one-line box gets it, through
// the factory that the application installs when it starts.
//
// It answers as the toolkit's own interface for a line edit does, with these differences:
// - The stretches of text around an offset (by character, word, sentence, line) are found by a
//   walk over the text's boundaries that always ends. The toolkit's walk spins for ever on some
//   word and sentence questions (the word at the start of "(ciao).", the word at the end of
//   "ANNA", the sentence at the end of any text), which froze the program for good while a
//   screen reader listened.
// - No box is edited through it, neither written into nor deleted from: only keys typed by the
//   pupil go into a box (the program never pastes either).
// - The look of the text (its attributes, none) is one run over the whole text. The toolkit's
//   empty run at each offset made Orca speak a box's text without its last character.
// A box whose echo mode hides its text tells no text, only its length in stars, as the toolkit's.
#include <QAccessibleWidget>
#include <QString>

class QLineEdit;

// A stretch of a text: its characters and where they start and end (in QString units, as every
// offset of the accessibility interface). No stretch is an empty text from -1 to -1.
struct TextStretch {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const TextStretch &) const = default;
};

// Which stretch around an offset: the one that holds it, the one before it or the one after it.
enum class StretchSide { Before, At, After };

// The stretch of `text` on `side` of `offset` (-1: the end of the text) by `boundary`, as the
// toolkit's text interface gives it where it answers. A word or a sentence starts or ends where
// the text's boundary finder puts the start or the end of an item; a stretch runs from one such
// place to the next, the start and the end of the text counting as such places; at the end of a
// text where a word or a sentence ends, the stretch at the end is that word or sentence, as the
// multi-line boxes answer. A line ends after its line feed. Every step moves the walk on, and at
// most one step is taken per character.
TextStretch StretchOfText(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                          StretchSide side);

class OneLineBoxAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit OneLineBoxAccessible(QLineEdit *box);

    // The factory the application installs (QAccessible::installFactory): this interface for
    // every one-line box, none for anything else.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    // The text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Editing.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *box() const;
    bool showsText() const;
    QString stretch(int offset, QAccessible::TextBoundaryType boundaryType, StretchSide side,
                    int *startOffset, int *endOffset) const;
};
