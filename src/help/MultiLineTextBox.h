#pragma once
// A text box of several lines with a vertical scroll bar. Its text is kept exactly as written,
// line breaks as CR LF; the box shows each line as a paragraph and breaks long lines at its
// width. Its Change handler runs at every write of its text (also an unchanged one) and after
// every edit by typing. A locked box cannot be edited but can be scrolled and read. It never
// pastes, nor takes what is dropped on it.
#include "common/Control.h"
#include "common/KeptCaret.h"

#include <QPlainTextEdit>

class MultiLineTextBox : public Control<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent, const QString &name = QString());

    QString Text() const { return text_; }
    void setText(const QString &text);
    void setLocked(bool locked);

    // Face, points and weight; the size in points is remembered as given.
    void setFontVb(const QString &family, double points, bool bold = false);
    // Another size in points, same face and weight.
    void setFontSize(double points);
    double FontSize() const { return points_; }
    // A box the pupil types into: its caret is kept for the keys where the pupil's keys and the
    // program's writes left it (see KeptCaret).
    void setCaretKeptForKeys(bool kept);

    std::function<void()> Change;

protected:
    bool canInsertFromMimeData(const QMimeData *) const override { return false; }
    void insertFromMimeData(const QMimeData *) override {}
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString text_;
    double points_ = 0;
    bool writing_ = false;
    KeptCaret caret_;
};
