#pragma once
// A label. Writing its caption runs its Change handler at once, inside the write, every time it
// is written (also with the caption it already has), so a window can start work in another one
// by writing one of its labels.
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

    std::function<void()> Change;

protected:
    // A click on a label is the label's own: it never goes on to the window beneath.
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool accessKeyMarks_ = false;
};
