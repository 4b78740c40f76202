#pragma once
// The application object. It routes every key through the window that receives it (key preview,
// key releases only after their press in a window that kept the keyboard meanwhile), keeps keys
// and shortcuts in the order they were typed (KeyOrder), and notices a click that
// activates another of the program's windows. It keeps off the console one toolkit warning that
// answering a screen reader causes, and gives the one-line boxes the program's own answers to a
// screen reader.
#include "KeyOrder.h"

#include <QApplication>

class QKeyEvent;

class MareloApp : public QApplication {
    Q_OBJECT
public:
    MareloApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Puts the console filter in front of the message handler now in place. The application
    // installs it when it starts.
    static void installConsoleFilter();

    // The console filter in front of the message handler now in place (one a test framework
    // installed later, say) for as long as this lives. When it goes, the handler that was in
    // place is put back, and the filter hands messages on to the handler it had before.
    class ConsoleFilterInFront {
    public:
        ConsoleFilterInFront();
        ~ConsoleFilterInFront();
        Q_DISABLE_COPY_MOVE(ConsoleFilterInFront)

    private:
        QtMessageHandler installed_ = nullptr;
        QtMessageHandler next_ = nullptr;
    };

private:
    bool deliverKey(QObject *receiver, QKeyEvent *event);

    KeyOrder keyOrder_;
};
