#include "ComboBox.h"

#include <QLineEdit>

ComboBox::ComboBox(QWidget *parent, const QString &name) : Control<QComboBox>(parent, name)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(10);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (Change)
            Change();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (Click)
            Click();
    });
}

void ComboBox::setText(const QString &text)
{
    if (text == currentText()) {
        if (Change)
            Change();
        return;
    }
    setEditText(text);
}
