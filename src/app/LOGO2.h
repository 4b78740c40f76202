#pragma once
// The name entry, where the pupil gives a name.
#include "common/Form.h"

class LOGO2 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "LOGO2";
    explicit LOGO2(Forms &forms);

    void Form_Load() override;
    void Form_Activate() override;
};
