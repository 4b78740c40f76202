#include "MsgBox.h"

#include "Form.h"
#include "Forms.h"
#include "WindowManagerHints.h"

#include "speech/Speech.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace vb {

namespace {

// A box stands in the middle of the screen with the frame the window manager draws around it, as
// the program's windows do; the window manager tells the frame once the box is on the screen, and
// the runtime puts the box right then if need be (Forms).
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box takes the size of its text here, before it is mapped.
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            setGeometry(
                QRect(CentredOnScreen(*this, FrameExtents(*this).value_or(QMargins())), size()));
    }
};

int ShowBox(Forms &forms, const QString &prompt, int flags, const std::optional<QString> &title,
            bool spoken)
{
    CentredBox box(forms.activeForm());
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
        choices = {{"OK", QMessageBox::AcceptRole, vbOK},
                   {"Annulla", QMessageBox::RejectRole, vbCancel}};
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
    if (spoken) {
        // Said once the box is up; not during the exit once the speech settings window has
        // gone, which touching it would load again.
        QTimer::singleShot(0, &box, [&forms, text = SpokenText(prompt)] {
            if (!forms.exiting() || forms.find(QStringLiteral("f_SPK")))
                SaySentence(forms, text);
        });
    }
    box.exec();
    int result = choices.back().result;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            result = choices[i].result;
    forms.restorePlatformFocus();
    return result;
}

} // namespace

int MsgBox(Forms &forms, const QString &prompt, int flags, const std::optional<QString> &title)
{
    return ShowBox(forms, prompt, flags, title, false);
}

int SpokenMsgBox(Forms &forms, const QString &prompt, int flags,
                 const std::optional<QString> &title)
{
    return ShowBox(forms, prompt, flags, title, true);
}

QString SpokenText(const QString &prompt)
{
    // Lines of a paragraph run on; a paragraph that ends without a stop gets one, for the pause.
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragraphs;
    for (const QString &paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString &line : paragraph.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        QString said = lines.join(QLatin1Char(' '));
        if (said.isEmpty())
            continue;
        if (!QStringLiteral(".,;:!?").contains(said.back()))
            said += QLatin1Char('.');
        paragraphs << said;
    }
    return paragraphs.join(QLatin1Char(' '));
}

} // namespace vb
