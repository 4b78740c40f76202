#pragma once
// What the menus of the typing windows share: named items with their shortcuts, check marks that
// change only through the window's handlers, the eleven colour items, the two audio options that
// never stay both checked, and the per-pupil words they are stored under.
#include "DrillColourSchemes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <array>
#include <functional>

class Forms;

using ColourItems = std::array<QAction *, drill::ColourSchemeCount>;

// An item named `name` with its caption and shortcut, acting while its window is active.
QAction *MenuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut = {});
// The item's handler. A checkable item keeps its check mark: the handler alone changes it.
void OnClick(QAction *item, std::function<void()> handler);
// The eleven colour items in menu order, a separator after the fourth, each running apply with
// its scheme; the first checked.
ColourItems AddColourItems(QMenu *menu, std::function<void(const drill::ColourScheme &)> apply);
// The check mark on the scheme's item and off the ten others.
void CheckColourItem(const ColourItems &items, const drill::ColourScheme &scheme);
// The scheme of the first checked item, taken in the order the stored words are compared.
const drill::ColourScheme *CheckedScheme(const ColourItems &items);

// The audio options' Click: checking one clears the other; the change is said when speech is on.
void ToggleCharacterPronunciation(Forms &forms, QAction *pronunciation, QAction *beep);
void ToggleCharacterBeep(Forms &forms, QAction *beep, QAction *pronunciation);

// "on" checks, "off" clears, any other value leaves the check mark as it is.
void ApplyOnOff(QAction *option, const QString &value);
QString OnOff(const QAction *option);
