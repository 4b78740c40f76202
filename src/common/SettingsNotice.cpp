/*
 * Builds the Italian texts about the settings file and shows them in spoken warning boxes.
 * ReportSettingsAtStart chooses at most one start message from the store's unread and damage
 * states. ReportSettingsNotSaved either shows its box at once during the exit, or schedules it and
 * polls every PollMs until the windows settle. A QPointer carries the Forms through each timer so
 * that a destroyed Forms ends the wait quietly.
 */
#include "SettingsNotice.h"

#include "Forms.h"
#include "MsgBox.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

// The path is shown with native separators, and the closing flag only picks which ending follows
// it.
QString SettingsNotSavedMessage(const QString &path, bool closing)
{
    const QString head =
        QStringLiteral("Marelo non riesce a salvare le impostazioni nel file:\r\n") +
        QDir::toNativeSeparators(path);
    // At the exit there is no later chance to promise.
    if (closing)
        return head + QStringLiteral("\r\n\r\nMarelo si chiude senza aver potuto ricordare i nomi, "
                                     "le scelte e i risultati di questa volta.");
    return head +
           QStringLiteral("\r\n\r\nMarelo continua, ma i nomi, le scelte e i risultati di questa "
                          "volta saranno ricordati solo se Marelo riuscirà di nuovo a salvare "
                          "prima di essere chiuso.");
}

// Chooses among four texts. An empty aside means no copy was kept, so both of those texts end with
// the same sentence saying the file is left untouched this run. read separates a partly read file
// from an unreadable one.
QString SettingsDamagedMessage(const QString &path, const QString &aside, bool read)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString copy = QDir::toNativeSeparators(aside);
    if (aside.isEmpty()) {
        const QString leftAsItWas = QStringLiteral(
            "\r\nPerché il file resti com'era, questa volta Marelo non ci scrive niente: i nomi, "
            "le scelte e i risultati di questa volta non saranno ricordati.");
        if (read)
            return QStringLiteral("Il file delle impostazioni di Marelo è rovinato:\r\n") + file +
                   QStringLiteral("\r\n\r\nMarelo ha ripreso tutto quello che si poteva leggere, "
                                  "ma non è riuscito a farne una copia.") +
                   leftAsItWas;
        return QStringLiteral("Il file delle impostazioni di Marelo è rovinato e non si può "
                              "leggere:\r\n") +
               file +
               QStringLiteral("\r\n\r\nMarelo comincia senza i nomi, le scelte e i risultati "
                              "salvati prima, e non è riuscito a mettere da parte il file.") +
               leftAsItWas;
    }
    if (read)
        return QStringLiteral("Il file delle impostazioni di Marelo era rovinato:\r\n") + file +
               QStringLiteral("\r\n\r\nMarelo ha ripreso tutto quello che si poteva leggere."
                              "\r\nIl file com'era è stato copiato in:\r\n") +
               copy;
    return QStringLiteral("Il file delle impostazioni di Marelo era rovinato e non si poteva "
                          "leggere:\r\n") +
           file +
           QStringLiteral("\r\n\r\nMarelo ricomincia senza i nomi, le scelte e i risultati "
                          "salvati prima.\r\nIl file com'era è stato messo da parte in:\r\n") +
           copy;
}

// refused gives the permission text, which says nothing is written this run. Otherwise the path
// holds something that is not a file, and settings are remembered only if a later save succeeds.
QString SettingsUnreadMessage(const QString &path, bool refused)
{
    const QString file = QDir::toNativeSeparators(path);
    if (refused)
        return QStringLiteral(
                   "Marelo non ha il permesso di leggere il file delle impostazioni:\r\n") +
               file +
               QStringLiteral(
                   "\r\n\r\nMarelo comincia senza i nomi, le scelte e i risultati "
                   "salvati prima.\r\nPerché il file resti com'è, questa volta Marelo "
                   "non ci scrive niente: i nomi, le scelte e i risultati di questa volta "
                   "non saranno ricordati.");
    return QStringLiteral("Al posto del file delle impostazioni di Marelo c'è qualcosa che non è "
                          "un file:\r\n") +
           file +
           QStringLiteral("\r\n\r\nMarelo comincia senza i nomi, le scelte e i risultati salvati "
                          "prima, e non può salvare: i nomi, le scelte e i risultati di questa "
                          "volta saranno ricordati solo se Marelo riuscirà a salvare prima di "
                          "essere chiuso.");
}

void ReportSettingsAtStart(Forms &forms)
{
    const SettingsStore &store = forms.settings();
    QString message;
    // Unread is checked before damage, so when both are set only the unread message is shown.
    if (store.unread() != SettingsStore::Unread::None)
        message = SettingsUnreadMessage(store.filePath(),
                                        store.unread() == SettingsStore::Unread::Refused);
    else if (store.damage() != SettingsStore::Damage::None)
        message = SettingsDamagedMessage(store.filePath(), store.keptAside(),
                                         store.damage() == SettingsStore::Damage::PartlyRead);
    // When neither state is set the message stays empty and no box appears.
    if (!message.isEmpty())
        vb::SpokenMsgBox(forms, message, vb::vbOKOnly + vb::vbExclamation,
                         QStringLiteral("ATTENZIONE!"));
}

namespace {

constexpr int PollMs = 20;
// With PollMs at 20, 150 polls give a wait of 3000 ms.
constexpr int MostPolls = 150; // three seconds at most

void Tell(Forms &forms, const QString &path)
{
    // exiting() is read at the moment the box is shown, so a box delayed into the exit gets the
    // closing wording.
    vb::SpokenMsgBox(forms, SettingsNotSavedMessage(path, forms.exiting()),
                     vb::vbOKOnly + vb::vbExclamation, QStringLiteral("ATTENZIONE!"));
}

// Waits until no window is changing and no other box is open, then tells.
void TellWhenSettled(QPointer<Forms> forms, const QString &path, int polls)
{
    // The Forms may have been destroyed while the timer waited; the QPointer is then null and
    // nothing is told.
    if (!forms)
        return;
    const bool settled = forms->activationSettled() && !QApplication::activeModalWidget();
    // The limit of MostPolls shows the box even if the windows never settle, so it cannot wait
    // forever. An exit starting during the wait also ends it at once.
    if (settled || polls >= MostPolls || forms->exiting()) {
        Tell(*forms, path);
        return;
    }
    // The timer's context is the Forms, so a pending poll is dropped with it. Each round passes
    // polls + 1, starting from 0.
    QTimer::singleShot(PollMs, forms,
                       [forms, path, polls] { TellWhenSettled(forms, path, polls + 1); });
}

} // namespace

void ReportSettingsNotSaved(Forms &forms, const QString &path)
{
    // A save fails inside a handler, often one that is changing windows (the name entry saves as
    // it closes): the box comes once that change is over, so that the window becoming active
    // does not end up above it. During the exit the program tells at once: nothing follows.
    if (forms.exiting()) {
        Tell(forms, path);
        return;
    }
    // A zero delay still runs the first check only after control returns to the event loop, which
    // is after the handler that failed to save has finished.
    QTimer::singleShot(0, &forms,
                       [f = QPointer<Forms>(&forms), path] { TellWhenSettled(f, path, 0); });
}
