#pragma once
// Message boxes with the buttons, icon, default button and title numbers of the classic
// desktop API: buttons 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; icons 16
// critical, 32 question, 48 exclamation, 64 information; default 0 first, 256 second, 512 third
// button. The answer is one of the constants below.
#include <QString>
#include <optional>

class Forms;

namespace vb {
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;

// A box given no title bears the program's name; a title given empty stays empty. The program's
// active window gets its focus back after. A box shown silent is one that a spoken warning of its
// own has just announced, or one that tells the speech engine failed, which cannot be said.
int MsgBox(Forms &forms, const QString &prompt, int flags = vbOKOnly,
           const std::optional<QString> &title = std::nullopt);
// The same box, whose text is also said (SaySentence, when speech is on) as it opens: every other
// box, which a pupil who cannot see the screen must hear.
int SpokenMsgBox(Forms &forms, const QString &prompt, int flags = vbOKOnly,
                 const std::optional<QString> &title = std::nullopt);
// What a spoken box says: its lines as one text.
QString SpokenText(const QString &prompt);
} // namespace vb
