#pragma once
// The two views of the character drill: the normal view with the drawn keyboard, and the zoom
// view with a very large character on the left and everything else in a column on the right.
// Each view writes its flag, sets its check marks and the target's font size, places eighteen
// controls and shows or hides the keyboard. Free writing has views of the same kind
// (FreeWritingLook.h), applied by the same ApplyView.
#include <QString>
#include <vector>

class KeyboardPanel;
class Label;
class QAction;
class QWidget;
class TextBox;

namespace drill {

struct ControlPlace {
    const char *control;
    int left, top, width, height; // twips
};

struct DrillView {
    const char *flag;    // "N" or "Z"
    double targetPoints; // the big character box's font size
    bool keyboardShown;
    std::vector<ControlPlace> places; // in the order they are set
};

const DrillView &NormalView();
const DrillView &ZoomView();

// The view applied to a window: the flag written, the check mark on the view's item and off the
// other, the big box's font size, the controls placed (found by name in the window), then the
// big box and the keyboard shown (normal view) or the keyboard hidden with every lamp.
void ApplyView(QWidget &window, const DrillView &view, Label &flag, QAction &normalItem,
               QAction &zoomItem, TextBox &bigBox, KeyboardPanel &keyboard);

} // namespace drill
