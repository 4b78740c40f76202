#pragma once
// The eleven colour schemes of the character drill: each a menu item with its caption, its
// Shift+F-key, the word stored for the pupil, and the twelve colours it gives the window.
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QMenuBar;

namespace drill {

// The twelve colours of a scheme, in the order they are set (&H00BBGGRR&).
struct DrillColours {
    quint32 window;         // the window's background
    quint32 targetText;     // txtE fore colour
    quint32 targetBox;      // txtE back colour
    quint32 lessonBox;      // lblLezione back colour
    quint32 panelFill;      // shpPannello fill
    quint32 panelBorder;    // shpPannello border
    quint32 panelTitle;     // lblPannBattute fore colour
    quint32 su;             // lblSu fore colour
    quint32 lessonFrame;    // shpLezCorr border
    quint32 lessonCaption;  // lblLezCor fore colour
    quint32 keyboardFill;   // shpTastiera fill
    quint32 keyboardBorder; // shpTastiera border

    bool operator==(const DrillColours &) const = default;
};

struct ColourScheme {
    const char *item; // the menu item's name
    const char *caption;
    int shiftFKey;    // Shift with F1 to F12
    const char *word; // stored per pupil
    DrillColours colours;
};

constexpr int ColourSchemeCount = 11;
// The menu's items, in menu order; a separator stands after the fourth.
const std::array<ColourScheme, ColourSchemeCount> &ColourSchemes();
// The scheme stored under a word, compared exactly; nothing for any other text.
const ColourScheme *SchemeForWord(const QString &word);
// The words in the order a stored value is compared with them.
const std::array<const char *, ColourSchemeCount> &SchemeWordOrder();
// The design look, "Ma&relo".
const ColourScheme &DesignScheme();

// The menu "&Colori" added to a window's menu bar: the eleven schemes in menu order, checkable,
// on Shift with their F-key, a separator after the fourth; each item runs apply with its scheme
// and changes no check mark itself. itemName gives the item's name in that window. Returns the
// items in menu order, "Ma&relo" checked.
std::array<QAction *, ColourSchemeCount>
AddColourMenu(QMenuBar &bar, const std::function<QString(const ColourScheme &)> &itemName,
              const std::function<void(const ColourScheme &)> &apply);

} // namespace drill
