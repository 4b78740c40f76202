/*
 * Grows a dialog to at least the frame size of the visible window named beneath, shows it, and
 * moves it onto that window's top-left corner. When hiding, or with no visible window, it just
 * calls show.
 */
#include "DialogCover.h"

#include "common/Form.h"
#include "common/Forms.h"

#include <algorithm>

void ShowOverWindow(Form &dialog, const QString &beneath, bool visible,
                    const std::function<void(bool)> &show)
{
    Form *window = visible ? dialog.forms().find(beneath) : nullptr;
    if (!window || !window->isVisible()) {
        show(visible);
        return;
    }
    const QRect under = window->frameGeometry();
    dialog.setFixedSize(std::max(dialog.width(), under.width()),
                        std::max(dialog.height(), under.height()));
    show(true);
    dialog.move(under.topLeft());
}
