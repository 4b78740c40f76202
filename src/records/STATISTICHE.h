#pragma once
// The hit-parade window: the current pupil's ten best sentence results in a grid that is only
// looked at. While the program runs its grid is the live table: finished sentences enter it
// whether the window is shown or not, so the window is loaded once and kept; leaving it only
// hides it. The table is read from the store when the window is loaded and written back each
// time it changes and when the window is unloaded.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "records/HitParadeTable.h"
#include "records/MSFlexGrid.h"

class Navigation;

class STATISTICHE : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "STATISTICHE";
    explicit STATISTICHE(Forms &forms);

    // Controls, back to front.
    Shape *Shape2;
    Shape *Shape1;
    Shape *Shape3;
    Shape *shpContorno0;
    Shape *shpContorno1;
    Shape *shpContorno2;
    MSFlexGrid *MSFlexGrid1;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    CommandButton *cmdReset;
    Label *lblTitolo;

    Navigation *nav;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;

    void cmdGuida_Click();
    void cmdEsci_Click();
    void cmdReset_Click();

    // The table in the grid: read, shown, emptied, and a result put in its place.
    void LoadHitParade();
    HitParadeTable Table() const;
    void ShowTable(const HitParadeTable &table);
    void ClearHitParade();
    void InsertResult(const HitParadeEntry &result);
    // Writes the table under the current pupil's slot; nothing without a pupil. False when the
    // store was not written (the store itself tells the pupil, once per run).
    bool SaveHitParade();

    static const QStringList Headers;

private:
    void WriteRanks();
};
