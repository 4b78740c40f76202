#pragma once
// The exit confirmation: back to the main window, or the end of the program.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Navigation.h"
#include "common/Shape.h"

class METTIVIA : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "METTIVIA";
    explicit METTIVIA(Forms &forms);

    // Controls, front to back.
    CommandButton *cmdNo;
    CommandButton *cmdSi;
    Shape *shpContorno1;
    Shape *shpContorno0;
    Label *lbl1;
    Label *Label1;
    Shape *Shape3;
    Label *lblOpzioni;
    Shape *Shape1;

    Navigation *nav;

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;
    void Form_CloseRequest() override;
    void cmdNo_Click();
    void cmdSi_Click();
};
