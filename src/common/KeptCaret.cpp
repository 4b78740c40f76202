/*
 * Holds a box's caret where its last key or write left it, putting any moved caret or selection
 * back before each key, then reading its new place.
 */
#include "KeptCaret.h"

#include <QPointer>

KeptCaret::KeptCaret(std::function<Place()> read, std::function<void(int)> put)
    : read_(std::move(read)), put_(std::move(put))
{
}

void KeptCaret::setKept(bool kept)
{
    kept_ = kept;
    keep();
}

void KeptCaret::keep()
{
    place_ = read_();
}

void KeptCaret::handleKey(QObject *box, const std::function<void()> &handle)
{
    if (!kept_) {
        handle();
        return;
    }
    if (read_() != place_)
        put_(place_.caret);
    const QPointer<QObject> alive(box);
    handle();
    // The key's handling may destroy the box, so the place is read again only while it still
    // exists.
    if (alive)
        keep();
}
