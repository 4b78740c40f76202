#include "MsgBox.h"

#include "Form.h"
#include "Forms.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <vector>

namespace vb {

int MsgBox(Forms &forms, const QString &prompt, int flags, const std::optional<QString> &title)
{
    QMessageBox box(forms.activeForm());
    box.setWindowTitle(title.value_or(QStringLiteral("Marelo")));
    box.setText(prompt);
    switch (flags & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
    }
    struct Choice {
        const char *text;
        QMessageBox::ButtonRole role;
        int result;
    };
    std::vector<Choice> choices;
    switch (flags & 0x7) {
    case vbOKCancel:
        choices = {{"OK", QMessageBox::AcceptRole, vbOK}, {"Annulla", QMessageBox::RejectRole, vbCancel}};
        break;
    case vbYesNoCancel:
        choices = {{"Sì", QMessageBox::YesRole, vbYes},
                   {"No", QMessageBox::NoRole, vbNo},
                   {"Annulla", QMessageBox::RejectRole, vbCancel}};
        break;
    case vbYesNo:
        choices = {{"Sì", QMessageBox::YesRole, vbYes}, {"No", QMessageBox::NoRole, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{"Riprova", QMessageBox::AcceptRole, vbRetry},
                   {"Annulla", QMessageBox::RejectRole, vbCancel}};
        break;
    default:
        choices = {{"OK", QMessageBox::AcceptRole, vbOK}};
    }
    std::vector<QPushButton *> buttons;
    for (const auto &c : choices)
        buttons.push_back(box.addButton(QString::fromUtf8(c.text), c.role));
    const size_t def = (flags & vbDefaultButton3) ? 2 : (flags & vbDefaultButton2) ? 1 : 0;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def]);
    // Esc answers Cancel where there is one, else the last button (No, or OK).
    box.setEscapeButton(buttons.back());
    // A box without a title shows an empty title bar: the desktop would otherwise write the
    // program's name there.
    if (box.windowTitle().isEmpty()) {
        box.winId();
        if (QWindow *native = box.windowHandle())
            native->setTitle(QStringLiteral(" "));
    }
    box.exec();
    int result = choices.back().result;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            result = choices[i].result;
    forms.restorePlatformFocus();
    return result;
}

} // namespace vb
