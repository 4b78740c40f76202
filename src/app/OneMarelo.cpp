#include "OneMarelo.h"

#include "common/Form.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "speech/SpeechPaths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>

namespace {

const QByteArray Request = QByteArrayLiteral("avanti\n");
const QByteArray Answer = QByteArrayLiteral("ok\n");
const QString Title = QStringLiteral("Marelo");

// A short name for the settings file, the same for every start that uses it.
QString KeyOf(const QString &settingsPath)
{
    const QFileInfo info(settingsPath);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString file =
        (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
    return QString::fromLatin1(
        QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

OneMarelo::OneMarelo(const QString &settingsPath, QObject *parent) : QObject(parent)
{
    const QString runtime = speech::RuntimeFolder();
    const QString key = KeyOf(settingsPath);
    if (!runtime.isEmpty()) {
        lockPath_ = runtime + QStringLiteral("/marelo-") + key + QStringLiteral(".lock");
        socketPath_ = runtime + QStringLiteral("/marelo-") + key + QStringLiteral(".socket");
    } else if (QFileInfo(QFileInfo(settingsPath).absolutePath()).isDir()) {
        // No private runtime folder: the lock alone, beside the settings.
        lockPath_ = settingsPath + QStringLiteral(".lock");
    }
    if (lockPath_.isEmpty())
        return;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock is stale only when its program is gone, however long the open one has been running.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return;
    }
    if (lock_->error() == QLockFile::LockFailedError) {
        first_ = false;
        return;
    }
    qWarning("Marelo: cannot take the lock %s; a second Marelo would not be noticed",
             qPrintable(lockPath_));
}

OneMarelo::~OneMarelo() = default;

void OneMarelo::listen()
{
    if (socketPath_.isEmpty())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket left there belongs to a Marelo that is gone.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        qWarning("Marelo: cannot listen on %s", qPrintable(socketPath_));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (peer->readLine(64) != Request) {
                    peer->disconnectFromServer();
                    return;
                }
                peer->write(Answer);
                peer->flush();
                // After the answer has gone: the later start need not wait for the message.
                QTimer::singleShot(0, this, &OneMarelo::comeForwardAsked);
            });
        }
    });
}

bool OneMarelo::askTheOpenOneToComeForward(int timeoutMs) const
{
    if (socketPath_.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Request);
    socket.flush();
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply == Answer;
}

QString AlreadyOpenMessage()
{
    return QStringLiteral("Marelo è già aperto!\r\n\r\nContinua nella finestra di Marelo che è già "
                          "sullo schermo.");
}

void ComeForward(Forms &forms)
{
    if (forms.exiting())
        return;
    // A message box of the program stays in front and keeps the focus.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    Form *top = forms.activeForm();
    if (!top || !top->isVisible())
        return;
    top->raise();
    top->activateWindow();
    vb::MsgBox(forms, AlreadyOpenMessage(), vb::vbOKOnly + vb::vbInformation, Title);
}

void ShowAlreadyOpenMessage()
{
    QMessageBox box(QMessageBox::Information, Title, AlreadyOpenMessage());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}
