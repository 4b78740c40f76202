#include "ReturnToLessonChoice.h"

#include "common/Forms.h"
#include "lessons/LEZIONI.h"
#include "lessons/LessonCatalogue.h"

void ReturnToLessonChoice(Forms &forms, const QString &lessonText, const QString &exerciseWindow,
                          const QString &dialog)
{
    forms.setMousePointer(11);
    LEZIONI &choice = forms.get<LEZIONI>();
    choice.Show();
    if (const auto lesson = lessons::LessonFromText(lessonText, 1, lessons::LastLesson)) {
        // The lesson choice becomes the active window first, marking the remembered lesson; the
        // lesson practised then takes the focus from it.
        forms.settleActivation();
        if (forms.find(QString::fromLatin1(LEZIONI::FormName)) == &choice)
            choice.lessonButton(*lesson).setFocus(Qt::OtherFocusReason);
    }
    forms.Unload(exerciseWindow);
    forms.Unload(dialog);
}
