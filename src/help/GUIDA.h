#pragma once
// The manual viewer: the program's own manual, carried in its resources, in a large read-only
// text box on one of three backgrounds that the reader can switch and that the program keeps.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Navigation.h"
#include "common/Shape.h"

#include <QTextEdit>

class GUIDA : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "GUIDA";
    explicit GUIDA(Forms &forms);

    // Controls, in the order of the window's description.
    Label *lblGuida;
    Shape *Shape2; // the title's green frame
    CommandButton *cmdContrasto;
    Label *lblColore; // the background in use: "1", "2" or "3"
    Shape *shpContorno1;
    CommandButton *cmdEsci;
    Shape *shpContorno0;
    Shape *Shape1; // the yellow frame around the manual, filled with its background
    QTextEdit *RichTextBox1;

    Navigation *nav;

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;

    void cmdEsci_Click();
    // The background cycle; F7 runs it too, as the button's tool tip says.
    void cmdContrasto_Click();

    void LoadManualContrast();
    void SaveManualContrast();

    static QString WindowSentence();
    static QString ActivationAnnouncement();
    static QString TextBoxSentence();
    // The manual as the program carries it (rich text).
    static QString StoredManual();

private:
    void buildLayout();
    void buildNavigation();
    void ApplyManualContrast();
};
