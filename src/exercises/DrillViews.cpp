/*
 * Holds the drill window's two layouts, normal and zoom, as tables of control places, and applies
 * one of them. Applying a layout sets the view flag, both menu check marks, the target box font,
 * the geometry of each named control, and whether the keyboard shows.
 */
#include "DrillViews.h"

#include "common/Label.h"
#include "common/TextBox.h"
#include "keyboard/KeyboardPanel.h"

#include <QAction>

namespace drill {

const DrillView &NormalView()
{
    // The table is built once on the first call and returned by reference. Places are left, top,
    // width and height in twips. Each shpContorno here exceeds its button by 105 on every side,
    // e.g. shpContorno1 (7245, 840, 1380, 1065) around cmdGuidaTasti (7350, 945, 1170, 855), and
    // txtO shares that button's corner.
    static const DrillView view{"N",
                                130,
                                true,
                                {{{"txtE", 105, 105, 2745, 3060},
                                  {"lblRipetitore", 3150, 105, 3165, 3060},
                                  {"lblErrore", 3150, 0, 3165, 435},
                                  {"shpPannello", 3150, 840, 3165, 1590},
                                  {"lblPannBattute", 3465, 1050, 2535, 435},
                                  {"lblNGiuste", 3465, 1575, 855, 540},
                                  {"lblSu", 4305, 1575, 855, 540},
                                  {"lblNBattute", 5145, 1575, 855, 540},
                                  {"txtO", 7350, 945, 180, 180},
                                  {"shpLezCorr", 6510, 105, 2850, 645},
                                  {"lblLezCor", 6615, 210, 2115, 435},
                                  {"lblLezione", 8610, 210, 645, 435},
                                  {"cmdGuidaTasti", 7350, 945, 1170, 855},
                                  {"cmdGuida", 6930, 1995, 855, 1065},
                                  {"cmdEsci", 8085, 1995, 855, 1065},
                                  {"shpContorno1", 7245, 840, 1380, 1065},
                                  {"shpContorno3", 6825, 1890, 1065, 1275},
                                  {"shpContorno4", 7980, 1890, 1065, 1275}}}};
    return view;
}

const DrillView &ZoomView()
{
    // The zoom view enlarges the target box from 2745 by 3060 to 5500 by 6350, with a 280-point
    // font instead of 130. It moves the side controls right and down and leaves the keyboard
    // hidden.
    static const DrillView view{"Z",
                                280,
                                false,
                                {{{"txtE", 105, 105, 5500, 6350},
                                  {"lblRipetitore", 6000, 105, 3165, 3060},
                                  {"lblErrore", 6000, 0, 3165, 435},
                                  {"shpPannello", 6000, 840, 3165, 1590},
                                  {"lblPannBattute", 6315, 1050, 2535, 435},
                                  {"lblNGiuste", 6315, 1575, 855, 540},
                                  {"lblSu", 7155, 1575, 855, 540},
                                  {"lblNBattute", 7995, 1575, 855, 540},
                                  {"txtO", 7000, 4300, 180, 180},
                                  {"shpLezCorr", 6150, 3500, 2850, 645},
                                  {"lblLezCor", 6250, 3600, 2115, 435},
                                  {"lblLezione", 8250, 3600, 645, 435},
                                  {"cmdGuidaTasti", 7000, 4300, 1170, 855},
                                  {"cmdGuida", 6580, 5300, 855, 1065},
                                  {"cmdEsci", 7835, 5300, 855, 1065},
                                  {"shpContorno1", 6900, 4195, 1380, 1065},
                                  {"shpContorno3", 6475, 5195, 1065, 1275},
                                  {"shpContorno4", 7730, 5195, 1065, 1275}}}};
    return view;
}

void ApplyView(QWidget &window, const DrillView &view, Label &flag, QAction &normalItem,
               QAction &zoomItem, TextBox &bigBox, KeyboardPanel &keyboard)
{
    flag.setCaption(QString::fromLatin1(view.flag));
    // The keyboard flag sets both check marks, so exactly one of the two items ends checked.
    const bool normal = view.keyboardShown;
    normalItem.setChecked(normal);
    zoomItem.setChecked(!normal);
    bigBox.setFontVb(QStringLiteral("Arial"), view.targetPoints, true);
    // Controls are found by object name among the window's descendants. A name with no such child
    // is skipped without error.
    for (const ControlPlace &p : view.places)
        if (QWidget *w = window.findChild<QWidget *>(QString::fromLatin1(p.control)))
            w->setGeometry(vb::TwipsRect(p.left, p.top, p.width, p.height));
    // In the zoom view bigBox keeps whatever visibility it had; only the keyboard is hidden.
    if (normal) {
        bigBox.show();
        keyboard.ShowKeyboard();
    } else {
        keyboard.HideKeyboard();
    }
}

} // namespace drill
