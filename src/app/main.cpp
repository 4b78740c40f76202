// Marelo: starts behind its backdrop; everything else is opened from there.
#include "app/AVVIO.h"
#include "app/OneMarelo.h"
#include "app/TerminationSignals.h"
#include "common/Forms.h"
#include "common/MareloApp.h"
#include "common/SettingsNotice.h"
#include "common/SettingsStore.h"

int main(int argc, char **argv)
{
    // Under a Wayland session a program cannot place or activate its own windows; Marelo needs
    // both, so it runs through XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    MareloApp app(argc, argv);
    // A Marelo already open on these settings comes forward instead; this start writes nothing.
    OneMarelo one(SettingsStore::DefaultPath());
    if (!one.first()) {
        if (!one.askTheOpenOneToComeForward())
            ShowAlreadyOpenMessage(SettingsStore::DefaultPath(), one);
        return 0;
    }
    SettingsStore settings;
    Forms forms(settings, QCoreApplication::applicationDirPath());
    EndOnTerminationSignals(forms);
    // A settings file found damaged, or that cannot be read, is told of first, before any window of
    // the program.
    ReportSettingsAtStart(forms);
    TieToForms(one, forms);
    forms.get<AVVIO>().Show();
    return app.exec();
}
