#pragma once
// The archive window: the ten pupil slots, the current pupil, and the program's one sound player.
#include "common/Form.h"
#include "common/Label.h"
#include "pupils/MMControl.h"

#include <array>

class SFONDO8X6 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "SFONDO8X6";
    explicit SFONDO8X6(Forms &forms);

    // The name label of slot n, 1 to 10.
    Label &slotName(int n) const { return *lblSNn[size_t(n - 1)]; }

    // Controls, in the order of the window's description.
    Label *lblTabelle;
    std::array<Label *, 10> lblSNn{};
    Label *lblSN;   // current pupil's slot, "1" to "10", or empty
    Label *lblNome; // current pupil's name
    MMControl *MMControl1;

    void Form_Load() override;
    void Form_Unload() override;

    void LoadPupilRegister();
    void SavePupilRegister();
};
