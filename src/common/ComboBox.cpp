#include "ComboBox.h"

#include "NoPaste.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

ComboBox::ComboBox(QWidget *parent, const QString &name) : Control<QComboBox>(parent, name)
{
    setEditable(true);
    refusesPaste_ = true;
    lineEdit()->setAcceptDrops(false);
    lineEdit()->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(10);
    // A row too long for the list is cut short at its end, as every label is.
    view()->setTextElideMode(Qt::ElideRight);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (Change && !filling_)
            Change();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (Click && !notChosen_)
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

void ComboBox::AddItem(const QString &item)
{
    // The first row added to an empty list would become the current one and replace the text.
    const QScopedValueRollback<bool> quiet(filling_, true);
    const QString text = currentText();
    const int row = currentIndex();
    addItem(item);
    if (row < 0) {
        setCurrentIndex(-1);
        setEditText(text);
    }
}

// Leaving the box makes the toolkit select the row that holds the text typed and report it as
// activated: nothing was chosen from the list there.
void ComboBox::focusOutEvent(QFocusEvent *e)
{
    const QScopedValueRollback<bool> guard(notChosen_, true);
    awayWithWindow_ = e->reason() == Qt::ActiveWindowFocusReason;
    Control<QComboBox>::focusOutEvent(e);
}

// As on the desktop this program comes from, the box's text is selected when the box gets the
// focus from the keyboard or the program: a name typed then replaces the name offered. The focus
// that only comes back with its window (the desktop took the keyboard away for a while) finds the
// text as it was left, and what is typed next goes on from there.
void ComboBox::focusInEvent(QFocusEvent *e)
{
    const bool back = awayWithWindow_ && e->reason() == Qt::ActiveWindowFocusReason;
    awayWithWindow_ = false;
    Control<QComboBox>::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason && !back && lineEdit())
        lineEdit()->selectAll();
}

// The text field inside gets the mouse and may get the keys itself: it never pastes either.
bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != lineEdit())
        return Control<QComboBox>::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    case QEvent::KeyPress:
        return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste);
    case QEvent::ContextMenu:
        PopUpMenuWithoutPaste(lineEdit(), static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void ComboBox::contextMenuEvent(QContextMenuEvent *e)
{
    if (!lineEdit()) {
        Control<QComboBox>::contextMenuEvent(e);
        return;
    }
    PopUpMenuWithoutPaste(lineEdit(), e->globalPos());
    e->accept();
}
