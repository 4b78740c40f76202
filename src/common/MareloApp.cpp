#include "MareloApp.h"

#include "Form.h"
#include "Forms.h"
#include "Geometry.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QStyleFactory>
#include <QTranslator>

static void initResources()
{
    // The pictures live in the program's library; pull them in explicitly.
    Q_INIT_RESOURCE(app);
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(pupils);
}

MareloApp::MareloApp(int &argc, char **argv) : QApplication(argc, argv)
{
    initResources();
    setApplicationName(QStringLiteral("Marelo"));
    // One look on every desktop, so that the colours the windows give their controls show.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    vb::InstallFontSubstitutions();
    // The toolkit's own texts (a text box's menu: Annulla, Copia, Incolla...) speak the program's
    // language, whatever the desktop's.
    auto *toolkit = new QTranslator(this);
    if (toolkit->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(toolkit);
    else
        delete toolkit;
}

static Form *formOf(QObject *receiver)
{
    if (!receiver || !receiver->isWidgetType())
        return nullptr;
    return qobject_cast<Form *>(static_cast<QWidget *>(receiver)->window());
}

bool MareloApp::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (Form *form = formOf(receiver)) {
            return form->routeKey(receiver, static_cast<QKeyEvent *>(event),
                                  [&](QEvent *e) { return QApplication::notify(receiver, e); });
        }
        break;
    case QEvent::WindowActivate:
        if (auto *form = qobject_cast<Form *>(receiver)) {
            form->forms().platformActivated(form);
        } else if (auto *menu = qobject_cast<QMenu *>(receiver); menu && !menu->isVisible()) {
            // A platform that hands the activation to a menu only after it closed (offscreen
            // does) would leave the program with no active window: give it back.
            if (Form *form = formOf(menu->parentWidget())) {
                QMetaObject::invokeMethod(
                    form, [form] { form->forms().restorePlatformFocus(); }, Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (Form *form = formOf(receiver)) {
            // A click on another of the program's windows makes it the active one.
            if (form != form->forms().activeForm() && form->isVisible() && form->isEnabled())
                form->forms().bringToTop(form);
        }
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}
