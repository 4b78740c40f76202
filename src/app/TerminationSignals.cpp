#include "TerminationSignals.h"

#include "app/f_SPK.h"
#include "common/Forms.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Where the handler hands the signal to the event loop.
int signalled = -1;

void Caught(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full socket means the event loop has a signal to read already.
    [[maybe_unused]] const ssize_t written = ::write(signalled, &number, 1);
    // Its default action comes back after this one delivery (SA_RESETHAND); the alarm's default
    // action ends a program whose event loop does not come back.
    ::alarm(EndWithinSeconds);
    errno = saved;
}

void EndAsTheSignalDoes(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace

void EndOnTerminationSignals(Forms &forms)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    signalled = ends[1];
    auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, &forms);
    QObject::connect(notifier, &QSocketNotifier::activated, &forms, [&forms, notifier] {
        unsigned char number = 0;
        if (::read(int(notifier->socket()), &number, 1) != 1)
            return;
        notifier->setEnabled(false);
        if (forms.isLoaded(QString::fromLatin1(f_SPK::FormName)))
            forms.get<f_SPK>().ShutDownItsEngine();
        EndAsTheSignalDoes(number);
    });

    struct sigaction action {};
    action.sa_handler = Caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}
