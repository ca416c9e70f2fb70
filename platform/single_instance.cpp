#include "single_instance.h"

#include "program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {
constexpr int AnswerMilliseconds = 3000;
// A copy started at the same instant holds the lock a moment before it listens.
constexpr int ListenRetries = 20;
constexpr int ListenRetryMilliseconds = 100;
const QByteArray ShowRequest = "show\n";
} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_dataFolder(dataFolder), m_lock(QDir(dataFolder).filePath(LockFileName))
{
    // A lock is stale only when its copy is gone, however long that copy runs.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName()); // left behind by a crashed copy; the lock says it is ours now
    m_server->listen(serverName());
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine() && socket->readLine() == ShowRequest)
                    emit showRequested();
            });
        }
    });
    return true;
}

SingleInstance::Start SingleInstance::start()
{
    if (claim())
        return Start::Run;
    if (askRunningCopyToShow())
        return Start::RunningCopyShown;
    if (!program_folder::isWritable(m_dataFolder) || takeOverSilentLock())
        return Start::Run;
    for (int retry = 0; retry < ListenRetries; ++retry) {
        QThread::msleep(ListenRetryMilliseconds);
        if (askRunningCopyToShow())
            return Start::RunningCopyShown;
        if (takeOverSilentLock())
            return Start::Run;
    }
    return Start::RunningCopySilent;
}

bool SingleInstance::askRunningCopyToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(AnswerMilliseconds))
        return false;
    socket.write(ShowRequest);
    const bool sent = socket.waitForBytesWritten(AnswerMilliseconds);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::takeOverSilentLock()
{
    return m_lock.removeStaleLockFile() && claim();
}

// One name per data folder, the same for every copy started on it.
QString SingleInstance::serverName() const
{
    const QByteArray folder = QDir(m_dataFolder).canonicalPath().toUtf8();
    return QStringLiteral("kestrel-")
        + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(32));
}
