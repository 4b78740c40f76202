#pragma once
// What the menus of the typing windows share besides the colour menu (DrillColourSchemes.h) and
// the audio switches (AudioOptions.h): named items with their shortcuts, check marks that change
// only through the window's handlers, and the per-pupil words the options are stored under.
#include "DrillColourSchemes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <array>
#include <functional>

using ColourItems = std::array<QAction *, drill::ColourSchemeCount>;

// An item named `name` with its caption and shortcut, acting while its window is active.
QAction *MenuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut = {});
// The item's handler. A checkable item keeps its check mark: the handler alone changes it.
void OnClick(QAction *item, std::function<void()> handler);
// The check mark on the scheme's item and off the ten others.
void CheckColourItem(const ColourItems &items, const drill::ColourScheme &scheme);
// The scheme of the first checked item, taken in the order the stored words are compared.
const drill::ColourScheme *CheckedScheme(const ColourItems &items);

// "on" checks, "off" clears, any other value leaves the check mark as it is.
void ApplyOnOff(QAction *option, const QString &value);
QString OnOff(const QAction *option);
