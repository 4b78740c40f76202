#pragma once
// The application object. It routes every key through the window that receives it (key preview,
// key releases only after their press) and notices a click that activates another of the
// program's windows. It keeps off the console one toolkit warning that answering a screen reader
// causes, and gives the one-line boxes the program's own answers to a screen reader.
#include <QApplication>

class MareloApp : public QApplication {
    Q_OBJECT
public:
    MareloApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Puts the console filter in front of the message handler now in place. The application
    // installs it when it starts; a test framework that installs its own handler later calls it
    // again.
    static void installConsoleFilter();
};
