#pragma once
// A drawn shape: rectangle or rounded rectangle, filled or transparent, with an outline of a given
// colour and width. Focus frames are cyan-filled rectangles behind a control.
#include "Control.h"

#include <QWidget>

class Shape : public Control<QWidget> {
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundedRectangle };
    explicit Shape(QWidget *parent, const QString &name = QString());

    Kind kind = Kind::Rectangle;
    bool filled = true;
    quint32 fillColor = vb::vbCyan;
    quint32 borderColor = vb::vbBlack;
    int borderWidth = 1; // pixels; 0 for none

    quint32 FillColor() const { return fillColor; }
    void setFillColor(quint32 bgr)
    {
        fillColor = bgr;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override;
};

// A focus frame: a cyan-filled rectangle 105 twips larger than its control on every side, put
// behind it, hidden until the control has the focus.
Shape *MakeFocusFrame(QWidget *control, const QString &name, int outlineWidth = 1,
                      quint32 outlineColor = vb::vbBlack, int marginTwips = 105);
// Shows the frame while the control has the focus (used by windows that need nothing else on
// focus; the navigation scheme binds frames the same way).
void BindFocusFrame(QWidget *control, Shape *frame);
