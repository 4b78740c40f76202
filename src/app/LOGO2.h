#pragma once
// The name entry: "Ti conosco?" The pupil types a name or picks one of the ten registered names;
// Enter identifies the pupil (or starts the run without one) and opens the main window.
#include "common/ComboBox.h"
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Navigation.h"
#include "common/Shape.h"

class QSvgWidget;

class LOGO2 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "LOGO2";
    explicit LOGO2(Forms &forms);

    // Controls, front to back.
    QSvgWidget *Image1;
    Label *lblVersione;
    Label *Label2;
    Label *Label1;
    ComboBox *Combo1;
    CommandButton *cmdRiscrivi;
    CommandButton *cmdOk;
    Label *lblNota;
    Shape *Shape1;
    Label *lblOpzioni;
    Shape *shpContorno0;
    Shape *shpContorno1;
    Shape *shpContorno2;
    Shape *Shape3;

    Navigation *nav;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_MouseMove() override;

    void Combo1_KeyPress(int &keyAscii);
    void Combo1_Change();
    void Combo1_Click();
    void Combo1_GotFocus();
    void cmdRiscrivi_Click();
    void cmdOk_Click();

private:
    void focusComboInMixedNavigation();
};
