#include "ExerciseMenus.h"

#include "app/Switches.h"
#include "speech/Speech.h"

QAction *MenuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

void OnClick(QAction *item, std::function<void()> handler)
{
    if (item->isCheckable())
        QObject::connect(item, &QAction::triggered, item,
                         [item](bool checked) { item->setChecked(!checked); });
    QObject::connect(item, &QAction::triggered, item,
                     [handler = std::move(handler)](bool) { handler(); });
}

ColourItems AddColourItems(QMenu *menu, std::function<void(const drill::ColourScheme &)> apply)
{
    ColourItems items{};
    size_t i = 0;
    for (const drill::ColourScheme &scheme : drill::ColourSchemes()) {
        QAction *a = MenuItem(menu, scheme.item, QString::fromUtf8(scheme.caption),
                              QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_F1 + scheme.shiftFKey - 1)));
        a->setCheckable(true);
        OnClick(a, [apply, &scheme] { apply(scheme); });
        items[i++] = a;
        if (i == 4)
            menu->addSeparator()->setObjectName(QStringLiteral("mnuSepara3"));
    }
    items.front()->setChecked(true);
    return items;
}

void CheckColourItem(const ColourItems &items, const drill::ColourScheme &scheme)
{
    for (QAction *a : items)
        a->setChecked(a->objectName() == QLatin1String(scheme.item));
}

const drill::ColourScheme *CheckedScheme(const ColourItems &items)
{
    for (const char *word : drill::SchemeWordOrder()) {
        const drill::ColourScheme *scheme = drill::SchemeForWord(QString::fromLatin1(word));
        for (const QAction *a : items)
            if (a->objectName() == QLatin1String(scheme->item) && a->isChecked())
                return scheme;
    }
    return nullptr;
}

void ToggleCharacterPronunciation(Forms &forms, QAction *pronunciation, QAction *beep)
{
    QString said;
    if (pronunciation->isChecked()) {
        pronunciation->setChecked(false);
        said = QStringLiteral("Non pronuncia i caràtteri da digitare.");
    } else {
        pronunciation->setChecked(true);
        beep->setChecked(false);
        said = QStringLiteral("Pronuncia i caràtteri da digitare.");
    }
    if (SpeechOn(forms))
        SaySentence(forms, said);
}

void ToggleCharacterBeep(Forms &forms, QAction *beep, QAction *pronunciation)
{
    QString said;
    if (beep->isChecked()) {
        beep->setChecked(false);
        said = QStringLiteral("Segnali acùstici sui caràtteri disabilitati.");
    } else {
        beep->setChecked(true);
        pronunciation->setChecked(false);
        said = QStringLiteral("Segnali acùstici sui caràtteri abilitati.");
    }
    if (SpeechOn(forms))
        SaySentence(forms, said);
}

void ApplyOnOff(QAction *option, const QString &value)
{
    if (value == QLatin1String("on"))
        option->setChecked(true);
    else if (value == QLatin1String("off"))
        option->setChecked(false);
}

QString OnOff(const QAction *option)
{
    return option->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}
