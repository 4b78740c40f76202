#pragma once
// A combo box with a text field to type in and a drop-down list. Its Change handler runs at every
// write of its text and after every edit by typing; its Click handler runs when a list row is
// chosen, by the mouse or by the arrow keys.
#include "Control.h"

#include <QComboBox>

class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent, const QString &name = QString());

    QString Text() const { return currentText(); }
    void setText(const QString &text);
    void AddItem(const QString &item) { addItem(item); }

    std::function<void()> Change;

protected:
    // Only a chosen list row is a click, not a click into the text field.
    bool clickOnRelease() const override { return false; }
};
