#pragma once
// A push button: pressed by a click, by Enter or by the space bar while it has the focus.
#include "Control.h"

#include <QPushButton>

class CommandButton : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent, const QString &name = QString(),
                           const QString &caption = QString());

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    void setToolTipText(const QString &tip) { setToolTip(tip); }
    // A picture filling the button but for a small margin.
    void setPicture(const QString &resource);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool clickOnRelease() const override { return false; }
};
