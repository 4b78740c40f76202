#pragma once
// The application object. It routes every key through the window that receives it (key preview,
// key releases only after their press), tries the shortcuts a key press starts just before the
// key itself is delivered, and notices a click that activates another of the program's windows.
// It keeps off the console one toolkit warning that answering a screen reader causes.
#include <QApplication>

class QKeyEvent;

class MareloApp : public QApplication {
    Q_OBJECT
public:
    MareloApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Puts the console filter in front of the message handler now in place. The application
    // installs it when it starts; a test framework that installs its own handler later calls it
    // again.
    static void installConsoleFilter();

private:
    bool keyToWindow(QObject *window, QKeyEvent *event);
    bool shortcutFirst(QObject *receiver, QKeyEvent *event);
    bool deliverKey(QObject *receiver, QKeyEvent *event);

    // The key a window of the platform is handing to one of its widgets.
    QKeyEvent *windowKey_ = nullptr;
    // The key press whose shortcuts were just tried (its key and time): the toolkit does not try
    // them again as it delivers it.
    struct TriedKey {
        int key = 0;
        quint64 timestamp = 0;
    };
    TriedKey shortcutsTried_;
};
