#pragma once
// The archive window: the ten pupil slots with their records tables, renaming and removing a
// pupil, the current pupil, and the program's one sound player.
//
// It is loaded at the first touch during start-up and stays loaded until the exit; its own keys,
// buttons and close box only hide it, so the current pupil it holds lasts the whole run.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/SettingsBatch.h"
#include "common/Shape.h"
#include "common/TextBox.h"
#include "pupils/MMControl.h"

#include <array>

class Navigation;

class SFONDO8X6 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "SFONDO8X6";
    explicit SFONDO8X6(Forms &forms);

    // Slot n, 1 to 10: its button, its name label and its row's focus frame.
    CommandButton &slotButton(int n) const { return *cmdN[size_t(n - 1)]; }
    Label &slotName(int n) const { return *lblSNn[size_t(n - 1)]; }
    Shape &slotFrame(int n) const { return *shpContornoRow[size_t(n - 1)]; }

    // Controls, in the order of the window's description.
    Shape *Shape1;
    Label *Label1;
    std::array<CommandButton *, 10> cmdN{};
    std::array<Label *, 10> lblSNn{};
    std::array<Shape *, 10> shpContornoRow{}; // shpContorno11 to shpContorno20
    Label *lblTabelle;
    Label *lblIstruzioni;
    Label *Label2;
    Label *lblModNome; // the slot being edited, "1" to "10"
    TextBox *txtModifica;
    CommandButton *cmdReset;
    Shape *shpContorno4;
    Shape *shpContorno1;
    CommandButton *cmdAiuto;
    Shape *shpContorno3;
    CommandButton *cmdTorna;
    Shape *shpContorno2;
    Label *lblSN;   // current pupil's slot, "1" to "10", or empty
    Label *lblNome; // current pupil's name
    MMControl *MMControl1;

    Navigation *nav;

    // The notice left in the records table after a name was stored.
    static const QString StoredNotice;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;
    void Form_CloseRequest() override;

    void LoadPupilRegister();
    void SavePupilRegister();
    void ShowRecordsTable(int slot);
    void HideArchive();

    void cmdN_GotFocus(int slot);
    void cmdN_Click(int slot);
    void cmdN_LostFocus(int slot);
    void txtModifica_KeyPress(int &keyAscii);
    void StoreSlotName();
    void cmdReset_Click();
    void cmdAiuto_Click();
    void cmdTorna_Click();

private:
    void buildSlotRows();
    void buildEditMode();
    void buildButtons();
    void buildNavigation();
    void leaveEditMode();
    bool moveFocusByArrow(QKeyEvent *event);
    int currentSlot() const;
    void storeSlotName(int slot, const QString &name, SettingsBatch changes = {});
    bool RemovePupilSlot(int slot);
};
