#pragma once
// A one-line text box. Its Change handler runs at every write of its text (also an unchanged
// one) and after every edit by typing, before the key's release is handled. It never pastes.
#include "Control.h"
#include "KeptCaret.h"

#include <QLineEdit>

class TextBox : public Control<QLineEdit> {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent, const QString &name = QString());

    QString Text() const { return text(); }
    void setText(const QString &text);
    void setLocked(bool locked) { setReadOnly(locked); }
    // A box that only shows a text longer than itself: its first character stays in view after
    // every write and whatever takes the caret (a write puts it at the end, Tab selects all).
    void setShowsStart(bool showsStart);
    // A box the pupil types into: its caret is kept for the keys where the pupil's keys and the
    // program's writes left it (see KeptCaret).
    void setCaretKeptForKeys(bool kept);

    std::function<void()> Change;

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool showsStart_ = false;
    KeptCaret caret_;
};
