#pragma once
// What the tests share: a main that runs on the offscreen platform, a program set up in a fresh
// temporary folder with its own settings file, and answering modal message boxes.
#include "common/Forms.h"
#include "common/MareloApp.h"
#include "common/SettingsStore.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

// Runs the tests of TestClass in the program's application, on the offscreen platform unless the
// environment names another.
// The runtime folder of the whole test run: without one, the sound library makes a new folder in
// /tmp for each configuration folder a test makes, and nobody ever removes those. Removed at the end
// of the run.
inline std::unique_ptr<QTemporaryDir> PrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return {};
    auto runtime = std::make_unique<QTemporaryDir>();
    if (runtime->isValid())
        qputenv("XDG_RUNTIME_DIR", runtime->path().toUtf8());
    return runtime;
}

template <class TestClass> int RunMareloTest(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = PrivateRuntimeFolder();
    MareloApp app(argc, argv);
    TestClass tc;
    return QTest::qExec(&tc, argc, argv);
}

#define MARELO_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return RunMareloTest<TestClass>(argc, argv);                                               \
    }

// A program of its own: settings in a temporary configuration folder, the program folder where
// the built sounds are (unless given).
struct TestProgram {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Forms> forms;
    int ended = 0;

    explicit TestProgram(const QString &appPath = QCoreApplication::applicationDirPath())
    {
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        settings = std::make_unique<SettingsStore>();
        forms = std::make_unique<Forms>(*settings, appPath);
        forms->setProgramEnd([this] { ++ended; });
    }
    ~TestProgram()
    {
        forms.reset();
        // Windows unloaded by the test are deleted later: let that happen before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A fresh store on the same file, as the next run of the program would read it.
    QString stored(const QString &section, const QString &key, const QString &def = QString()) const
    {
        SettingsStore again(settings->filePath());
        return again.GetSetting(section, key, def);
    }
    // Lets queued activation and other posted work run.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // A real X server activates windows asynchronously: wait (boundedly) until it has.
        QElapsedTimer waited;
        waited.start();
        while (forms && !forms->activationSettled() && waited.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            QCoreApplication::processEvents();
        }
    }
};

// Waits until the focus is on `w`. The X server gives the keyboard back to a window once the one
// over it (a message box, a menu, another window of the program) has gone, and a busy server does
// that late; only a fault takes the whole limit. The test's own check of the focus follows.
inline void WaitForFocusOn(const QWidget *w)
{
    static_cast<void>(QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 30000));
}

// Opens one window of the program by its class: loaded if need be, then shown.
using Opener = std::function<Form &(Forms &)>;

template <class T> Opener OpenerOf()
{
    return [](Forms &forms) -> Form & {
        T &window = forms.get<T>();
        window.Show();
        return window;
    };
}

// The mouse moving over a widget, without a button: what hover focus reacts to. On an X server the
// real pointer moves, and the move arrives as the desktop delivers it to whatever lies there.
inline void MouseMoveOver(QWidget *w, QPoint at = QPoint(5, 5))
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        return;
    }
    // A pointer already there would not move: go to the next point of the widget instead.
    QPoint target = w->mapToGlobal(at);
    if (QCursor::pos() == target)
        target += QPoint(1, 1);
    // The move counts once it reaches the widget itself (or, for a disabled one, the widget that
    // takes its moves), not a move the toolkit makes up elsewhere at the same place.
    struct MoveSeen : QObject {
        QPoint target;
        QWidget *over = nullptr;
        bool seen = false;
        bool eventFilter(QObject *receiver, QEvent *e) override
        {
            if (e->type() != QEvent::MouseMove || !receiver->isWidgetType() ||
                static_cast<QMouseEvent *>(e)->globalPosition().toPoint() != target)
                return false;
            auto *w = static_cast<QWidget *>(receiver);
            if (w == over || over->isAncestorOf(w) || (!over->isEnabled() && w->isAncestorOf(over)))
                seen = true;
            return false;
        }
    } watch;
    watch.target = target;
    watch.over = w;
    qApp->installEventFilter(&watch);
    QCursor::setPos(target);
    QElapsedTimer waited;
    waited.start();
    while (!watch.seen && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // What the move set off (a focus change) is delivered too.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
}

// What the menu of a right click on `w` offers: its items' texts, without the access-key marks
// and the shortcuts. The menu is closed again.
inline QStringList ContextMenuTexts(QWidget *w)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    const QPoint at = w->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &click);
    QCoreApplication::processEvents();
    QStringList texts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(top);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        menu->close();
    }
    QCoreApplication::processEvents();
    return texts;
}

// Whether a label draws its whole caption: laid out as the label lays it out (wrapped at word
// boundaries or on one line, aligned, inside its frame, margin and indent), the caption ends
// inside the label's box. A caption cut at the label's width or height does not.
inline bool DrawsWholeCaption(const QLabel &label)
{
    const int m = label.margin();
    QRect box = label.contentsRect().adjusted(m, m, -m, -m);
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + indent);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - indent);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + indent);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - indent);
    }
    const int flags = int(align) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return box.contains(label.fontMetrics().boundingRect(box, flags, label.text()));
}

// Answers the next modal message box by clicking the button whose text is given; records the box.
struct MessageBoxAnswer {
    QString text, title, clicked;
    QString desktopTitle; // what the window's title bar is given
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool seen = false;

    void arm(const QString &buttonText)
    {
        QTimer::singleShot(0, &alive_, [this, buttonText] { answer(buttonText, 0); });
    }

private:
    // The tries still to come end with this answer: a box that a later test opens is never
    // answered by one of an earlier test that is gone.
    QObject alive_;

    void answer(const QString &buttonText, int tries)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (tries < 200)
                QTimer::singleShot(5, &alive_,
                                   [this, buttonText, tries] { answer(buttonText, tries + 1); });
            return;
        }
        seen = true;
        text = box->text();
        title = box->windowTitle();
        if (box->windowHandle())
            desktopTitle = box->windowHandle()->title();
        icon = box->icon();
        if (box->defaultButton())
            defaultButton = box->defaultButton()->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == buttonText) {
                clicked = buttonText;
                b->click();
                return;
            }
        }
        // Enter answers with the default button.
        QTest::keyClick(box, Qt::Key_Return);
        clicked = QStringLiteral("<Enter>");
    }
};
