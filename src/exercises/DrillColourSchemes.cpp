/*
 * Holds the eleven colour schemes of the character drill as a static table and builds the Colori
 * menu from it. A lookup by stored word scans an alphabetical word list, then matches the table
 * entry by string. The menu items keep references into the table for their click handlers.
 */
#include "DrillColourSchemes.h"

#include "common/MenuItem.h"

#include <QMenuBar>

#include <cstring>

namespace drill {

namespace {
constexpr quint32 K = 0x000000; // black
constexpr quint32 W = 0xFFFFFF; // white

// A light scheme: the window, the panel and the keyboard in one colour, the target box in a
// stronger one, the lesson box white, every text and border black.
constexpr DrillColours Light(quint32 ground, quint32 box)
{
    return {ground, K, box, W, ground, K, K, K, K, K, ground, K};
}

// The table order is the menu order, but the F-key numbers do not follow it. Nero uses Shift+F3,
// Grigio uses Shift+F2, and no scheme uses F10.
const std::array<ColourScheme, ColourSchemeCount> Schemes{{
    {"mnuColoriPredefiniti",
     "Ma&relo",
     1,
     "predefiniti",
     {0x000000, 0x00FFFF, 0x008000, 0x00FFFF, 0x000080, 0x00FFFF, 0x00FFFF, W, W, W, 0x404040, W}},
    {"mnuColoriNero", "&Nero", 3, "nero", {K, W, K, W, K, W, W, W, W, W, K, W}},
    {"mnucoloriStandard", "&Grigio", 2, "standard", Light(0xC0C0C0, 0xC0C0C0)},
    {"mnuColoriBianco", "&Bianco", 4, "bianco", {W, K, W, W, W, K, K, K, K, K, W, K}},
    {"mnuColoriGiallino", "Gia&llino", 5, "giallino", Light(0xC0FFFF, 0x00FFFF)},
    {"mnuColoriVerdino", "Ve&rdino", 6, "verdino", Light(0xC0FFC0, 0x00FF00)},
    {"mnuColoriAzzurrino", "&Azzurrino", 7, "azzurrino", Light(0xFFFFC0, 0xFFFF00)},
    {"mnuColoriRosa", "&Rosa", 8, "rosa", Light(0xC0C0FF, 0x0000FF)},
    {"mnuColoriPesca", "&Pesca", 9, "pesca", Light(0xC0E0FF, 0x00FFFF)},
    {"mnuColoriFucsia", "&Fucsia", 11, "fucsia", Light(0xFFC0FF, 0xFF00FF)},
    {"mnuColoriVioletto", "Viole&tto", 12, "violetto", Light(0xFFC0C0, 0xFF0000)},
}};

const std::array<const char *, ColourSchemeCount> WordOrder{
    "azzurrino",   "bianco", "fucsia",   "giallino", "nero",    "pesca",
    "predefiniti", "rosa",   "standard", "verdino",  "violetto"};
} // namespace

const std::array<ColourScheme, ColourSchemeCount> &ColourSchemes()
{
    return Schemes;
}

const std::array<const char *, ColourSchemeCount> &SchemeWordOrder()
{
    return WordOrder;
}

const ColourScheme *SchemeForWord(const QString &word)
{
    // The comparison is exact and case-sensitive, so "Nero" or " nero" find nothing. Each word
    // appears once, so at most one entry matches, and strcmp finds the table entry carrying that
    // word.
    for (const char *w : WordOrder) {
        if (word != QLatin1String(w))
            continue;
        for (const ColourScheme &s : Schemes)
            if (std::strcmp(s.word, w) == 0)
                return &s;
    }
    return nullptr;
}

const ColourScheme &DesignScheme()
{
    return Schemes.front();
}

std::array<QAction *, ColourSchemeCount>
AddColourMenu(QMenuBar &bar, const std::function<QString(const ColourScheme &)> &itemName,
              const std::function<void(const ColourScheme &)> &apply)
{
    QMenu *colours = bar.addMenu(QStringLiteral("&Colori"));
    colours->setObjectName(QStringLiteral("mnuColori"));
    std::array<QAction *, ColourSchemeCount> items{};
    size_t i = 0;
    for (const ColourScheme &scheme : Schemes) {
        // Qt's F-key codes are consecutive, so Key_F1 + shiftFKey - 1 gives Shift+F11 for Fucsia
        // (11).
        QAction *a =
            MakeMenuItem(colours, itemName(scheme), QString::fromUtf8(scheme.caption),
                         QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_F1 + scheme.shiftFKey - 1)));
        a->setCheckable(true);
        // The lambda keeps a reference into the static table, which lives for the whole program,
        // and its own copy of apply.
        OnMenuClick(a, [apply, &scheme] { apply(scheme); });
        items[i++] = a;
        // i has already advanced, so 4 means the fourth item was just added.
        if (i == 4)
            colours->addSeparator()->setObjectName(QStringLiteral("mnuSepara3"));
    }
    // Only the design scheme starts checked. No item unchecks the others, so the caller must keep
    // the marks right.
    items.front()->setChecked(true);
    return items;
}

} // namespace drill
