/*
 * Takes the pupil from an exercise window back to the lesson choice LEZIONI. LEZIONI is shown, and
 * the button of the lesson just practised gets the focus once LEZIONI has been activated. The
 * exercise window and the dialog over it are then unloaded by name. ReturnFromSentenceDialog reads
 * those names and the lesson caption from FORM1; with no FORM1 loaded, it only unloads the dialog.
 */
#include "ReturnToLessonChoice.h"

#include "FORM1.h"
#include "common/Forms.h"
#include "lessons/LEZIONI.h"
#include "lessons/LessonCatalogue.h"

#include <QPointer>
#include <memory>

void ReturnToLessonChoice(Forms &forms, const QString &lessonText, const QString &exerciseWindow,
                          const QString &dialog)
{
    forms.setMousePointer(11);
    LEZIONI &choice = forms.get<LEZIONI>();
    choice.Show();
    if (const auto lesson = lessons::LessonFromText(lessonText, 1, lessons::LastLesson)) {
        // The lesson choice's activation marks the remembered lesson and announces the window;
        // the lesson practised then takes the focus from it. On a desktop the activation comes
        // later, so the focus waits for it.
        const QPointer<LEZIONI> target(&choice);
        // The QPointer becomes null if LEZIONI is destroyed before a deferred call, and
        // unloading() skips it while it is going away.
        auto focusPractised = [target, n = *lesson] {
            if (target && !target->unloading())
                target->lessonButton(n).setFocus(Qt::OtherFocusReason);
        };
        if (forms.activateRan(&choice)) {
            focusPractised();
        } else {
            // The shared connection lets the slot disconnect itself at LEZIONI's first activation;
            // activations of other forms leave it waiting.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = QObject::connect(&forms, &Forms::activated, &choice,
                                     [target, once, focusPractised](Form *f) {
                                         if (f != target.data())
                                             return;
                                         QObject::disconnect(*once);
                                         focusPractised();
                                     });
            forms.settleActivation();
        }
    }
    forms.Unload(exerciseWindow);
    forms.Unload(dialog);
}

void ReturnFromSentenceDialog(Forms &forms, Form &dialog)
{
    auto *window = static_cast<FORM1 *>(forms.find(QString::fromLatin1(FORM1::FormName)));
    if (!window) {
        forms.Unload(&dialog);
        return;
    }
    ReturnToLessonChoice(forms, window->lblLezione->Caption(), window->formName(),
                         dialog.formName());
}
