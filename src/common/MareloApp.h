#pragma once
// The application object. It routes every key through the window that receives it (key preview,
// key releases only after their press) and notices a click that activates another of the
// program's windows.
#include <QApplication>

class MareloApp : public QApplication {
    Q_OBJECT
public:
    MareloApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
