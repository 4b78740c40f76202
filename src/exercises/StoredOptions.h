#pragma once
// The check marks of the exercise windows' colour and audio items as a pupil's settings store
// them: the checked colour scheme, and "on" or "off" for an audio option. (The menus themselves:
// common/MenuItem.h, DrillColourSchemes.h, AudioOptions.h.)
#include "DrillColourSchemes.h"

#include <QAction>
#include <array>

using ColourItems = std::array<QAction *, drill::ColourSchemeCount>;

// The check mark on the scheme's item and off the ten others.
void CheckColourItem(const ColourItems &items, const drill::ColourScheme &scheme);
// The scheme of the first checked item, taken in the order the stored words are compared.
const drill::ColourScheme *CheckedScheme(const ColourItems &items);

// "on" checks, "off" clears, any other value leaves the check mark as it is.
void ApplyOnOff(QAction *option, const QString &value);
QString OnOff(const QAction *option);
