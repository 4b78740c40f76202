#pragma once
// The splash: the logo, a drawn keyboard on which seven lamps spell the product's name, the
// start sound, and the hand-over to the name entry.
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/Timer.h"

#include <array>

class QSvgWidget;

class LOGO : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "LOGO";
    explicit LOGO(Forms &forms);

    // Controls, front to back.
    Label *lblLogo2;
    // The seven lamps in the order they light: m, a, space bar, r, e, l, o.
    std::array<Label *, 7> lamps{};
    Label *lblLogo1;
    Shape *Shape1;
    Label *lblAutori;
    Label *Label2;
    Label *lblSponsor;
    Shape *shpTastiera;
    std::array<Shape *, 62> shp{};
    Label *lblVersione;
    QSvgWidget *Image1;
    Timer *tmrTempo1;

    void Form_Load() override;
    void Form_KeyPress(int &keyAscii) override;
    void tmrTempo1_Timer();
    void lblLogo1_Change();

    // The lamp lit now, 0 to 6, or -1.
    int litLamp() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void LoadNameEntry();
    bool painted_ = false;
};
