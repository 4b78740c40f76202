#pragma once
// A combo box with a text field to type in and a drop-down list. Its Change handler runs at every
// write of its text and after every edit by typing; its Click handler runs when a list row is
// chosen, by the mouse or by the arrow keys, and at no other time: not when the list is filled,
// not when the box loses the focus holding the text of a row (as it does when Enter closes its
// window). Its text field never pastes. A list row too long for the list is drawn cut short at its
// end with "…", as a label draws a line too long for it.
#include "Control.h"

#include <QComboBox>

class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent, const QString &name = QString());

    QString Text() const { return currentText(); }
    void setText(const QString &text);
    // Appends a row; the text in the box stays as it is and nothing is selected.
    void AddItem(const QString &item);

    std::function<void()> Change;

protected:
    // Only a chosen list row is a click, not a click into the text field.
    bool clickOnRelease() const override { return false; }
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The menu of the Menu key, and of a right click beside the text field: the toolkit hands
    // it straight to the text field, past its filter.
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    // While set, the toolkit's own row matching at a focus loss is no click.
    bool notChosen_ = false;
    bool awayWithWindow_ = false; // the focus left with the window, not for another control
    // While set, the text is not being edited: its Change handler does not run.
    bool filling_ = false;
};
