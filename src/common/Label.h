#pragma once
// A label. Writing its caption runs its Change handler at once, inside the write, every time it
// is written (also with the caption it already has), so a window can start work in another one
// by writing one of its labels.
//
// A label not sized to its caption (every label, unless its window says otherwise) wraps the
// caption at word boundaries inside its box, so that a long caption is never cut at the label's
// width. A label sized to its caption widens to hold it on one line. A label with its lines kept
// (one that shows a pupil's name, of any length) never wraps: a line too wide for it is drawn
// shortened. Wrapping follows from these choices alone: a window never switches it off on its own.
#include "Control.h"

#include <QLabel>

class Label : public Control<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget *parent, const QString &name = QString(),
                   const QString &caption = QString());

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);

    // Centred, left or right alignment of the caption, as the windows describe it.
    void setCentred() { setAlignment(Qt::AlignCenter); }
    // The caption's "&" marks an access key, drawn underlined and not itself; "&&" draws one "&".
    // Captions are otherwise drawn exactly as written.
    void setAccessKeyMarks(bool on)
    {
        accessKeyMarks_ = on;
        update();
    }
    // The label widens to hold its caption on one line in this desktop's font, from its left
    // edge; it never becomes narrower than its place.
    void setSizedToCaption(bool on);
    // Each line of the caption stays one line of the label: one wider than the label is drawn
    // cut short with "…" at its end, so that it never takes a second line or pushes the lines
    // below it away. The caption itself keeps the whole text (it is what is read and said).
    void setLinesKept(bool on);
    // The caption as drawn.
    QString ShownCaption() const;

    std::function<void()> Change;

protected:
    // A click on a label is the label's own: it never goes on to the window beneath.
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    using QLabel::setWordWrap;
    void fitToCaption();
    QRect textArea() const;

    bool accessKeyMarks_ = false;
    bool sizedToCaption_ = false;
    bool linesKept_ = false;
};
