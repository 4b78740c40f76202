#pragma once
// The start-up backdrop: a dark blue screen behind every other window of the program.
#include "common/Form.h"

class AVVIO : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "AVVIO";
    explicit AVVIO(Forms &forms);

    void Form_Activate() override;
    void Form_Unload() override;

private:
    bool splashShown_ = false;
};
