#pragma once
// The main window: the greeting, four big buttons and the menus from which every other window is
// opened. It holds two program-wide switches in its menu check marks: the keyboard layout and the
// sound signals.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Navigation.h"
#include "common/Shape.h"

#include <QAction>

class CORVINALE : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "CORVINALE";
    explicit CORVINALE(Forms &forms);

    // Controls, front to back.
    CommandButton *cmdImpara;
    CommandButton *cmdRecord;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    Shape *Shape2;
    Label *lblCosaFare;
    Shape *Shape1;
    Shape *shpContorno4;
    Shape *shpContorno3;
    Shape *shpContorno2;
    Shape *shpContorno1;
    Label *lblRipetitore;
    Shape *shpPannello2;
    Label *lblCiao;

    // Menus.
    QAction *mnuFileT1;      // keyboard layout 1
    QAction *mnuFileT2;      // keyboard layout 2
    QAction *mnuFileArchivio;
    QAction *mnuFileEsci;
    QAction *mnuVisualizzaLezioni;
    QAction *mnuVisualizzaRecord;
    QAction *mnuAudioSintesi;
    QAction *mnuAudioSegAcu; // sound signals switch
    QAction *mnuGuidaAiuto;
    QAction *mnuGuidaGuida;
    QAction *mnuGuidaTastiera;
    QAction *mnuGuidaSR;
    QAction *mnuGuidaInfo;

    Navigation *nav;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;
    void Form_CloseRequest() override;

    void cmdImpara_Click();
    void cmdRecord_Click();
    void cmdGuida_Click();
    void cmdEsci_Click();
    void mnuFileT_Click(int layout);
    void mnuFileArchivio_Click();
    void mnuAudioSintesi_Click();
    void mnuAudioSegAcu_Click();
    void mnuGuidaGuida_Click();
    void mnuGuidaTastiera_Click();
    void mnuGuidaInfo_Click();

private:
    void RefreshGreeting();
    void ApplyStoredKeyboardLayout();
    void ApplyStoredSoundSignals();
    void StoreSwitches();
    QString SoundSignalsKey();
    void OpenExitConfirmation();
    void OpenLessonChoice();
    void buildMenus();
    QAction *item(QMenu *menu, const QString &name, const QString &caption,
                  const QKeySequence &shortcut = {});
};
