#pragma once
// The about box: the program's name, version and purpose, and a button that starts the
// desktop's system information program. The main window takes no input while it is open.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Navigation.h"
#include "common/Shape.h"

class INFORMAZIONISU : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "INFORMAZIONISU";
    explicit INFORMAZIONISU(Forms &forms);

    // The program's version.
    static constexpr int Major = 2;
    static constexpr int Minor = 0;
    static constexpr int Revision = 0;

    // Controls, in the order of the window's description.
    Shape *Shape1;
    Label *picIcon; // the program's icon; takes the focus on Tab, silently
    Label *lblTitolo;
    Label *lblVersion;
    Label *lblDescription;
    Label *lblPer;
    Shape *Line1;
    Label *lblDisclaimer;
    CommandButton *cmdOK; // default and cancel button: Enter and Esc
    CommandButton *cmdSysInfo;

    Navigation *nav;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system information program, or says that there is none.
    void StartSysInfo();

    static QString VersionLine();
    static QString DescriptionText();
    static QString OwnerLine();
    static QString SysInfoUnavailableText();

private:
    // The main window takes no input while the box is active, and takes it back when the box
    // goes. A main window that is not loaded (the exit has unloaded it) is left alone.
    void BlockMainWindow(bool block);
};
