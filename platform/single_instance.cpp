#include "single_instance.h"

#include "process.h"
#include "program_folder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <optional>

namespace {
constexpr int AnswerMilliseconds = 3000;
// A copy started at the same instant holds the lock a moment before it listens.
constexpr int ListenRetries = 20;
constexpr int ListenRetryMilliseconds = 100;
constexpr qint64 MaxRequestBytes = 64 * 1024; // a path and more
const QByteArray ShowRequest = "show\n";
const QByteArray ShownAnswer = "shown\n";
const QByteArray NoWindowAnswer = "no window\n";
const QByteArray OpenRequest = "open "; // then the file's absolute path, UTF-8 percent-encoded, and a line feed
} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, Listening listening, QObject *parent)
    : QObject(parent), m_dataFolder(dataFolder), m_lock(QDir(dataFolder).filePath(LockFileName)), m_listening(listening)
{
    // A lock is stale only when its copy is gone, however long that copy runs.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    if (m_listening == Listening::AtOnce)
        listen();
    return true;
}

void SingleInstance::listen()
{
    if (m_server || !m_lock.isLocked())
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName();
    if (name.isEmpty()) {
        m_listenProblem = QStringLiteral("사용자 전용 임시 폴더가 없습니다");
        return;
    }
    QLocalServer::removeServer(name); // left behind by a crashed copy; the lock says it is ours now
    if (!m_server->listen(name))
        m_listenProblem = m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray line = socket->readLine(MaxRequestBytes);
                const bool opening = line.startsWith(OpenRequest) && line.endsWith('\n');
                if (line != ShowRequest && !opening)
                    return;
                const bool shown = !m_bringToFront || m_bringToFront();
                emit showRequested();
                if (opening)
                    emit openRequested(
                        QString::fromUtf8(QByteArray::fromPercentEncoding(line.sliced(OpenRequest.size()).chopped(1))));
                socket->write(shown ? ShownAnswer : NoWindowAnswer);
                socket->flush();
            });
        }
    });
}

SingleInstance::Start SingleInstance::start(const QString &setFile)
{
    if (claim())
        return Start::Run;
    const auto asked = [&]() -> std::optional<Start> {
        switch (askRunningCopyToShow(setFile)) {
        case Answer::Shown: return Start::RunningCopyShown;
        case Answer::NoWindow: return Start::RunningCopyWithoutWindow;
        case Answer::None: return std::nullopt;
        }
        return std::nullopt;
    };
    if (const std::optional<Start> answered = asked())
        return *answered;
    if (!program_folder::isWritable(m_dataFolder) || takeOverSilentLock())
        return Start::Run;
    for (int retry = 0; retry < ListenRetries; ++retry) {
        QThread::msleep(ListenRetryMilliseconds);
        if (const std::optional<Start> answered = asked())
            return *answered;
        if (takeOverSilentLock())
            return Start::Run;
    }
    return Start::RunningCopyWithoutWindow;
}

SingleInstance::Answer SingleInstance::askRunningCopyToShow(const QString &setFile) const
{
    const QString name = serverName();
    if (name.isEmpty())
        return Answer::None;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(AnswerMilliseconds))
        return Answer::None;
    socket.write(setFile.isEmpty()
                     ? ShowRequest
                     : OpenRequest + QFileInfo(setFile).absoluteFilePath().toUtf8().toPercentEncoding() + '\n');
    // A copy that hangs may still take the request: only its answer tells.
    QElapsedTimer waited;
    waited.start();
    while (!socket.canReadLine() && waited.elapsed() < AnswerMilliseconds
           && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForReadyRead(AnswerMilliseconds - int(waited.elapsed()));
    const QByteArray answer = socket.canReadLine() ? socket.readLine(MaxRequestBytes) : QByteArray();
    socket.disconnectFromServer();
    return answer == ShownAnswer ? Answer::Shown : Answer::NoWindow;
}

bool SingleInstance::takeOverSilentLock()
{
    return m_lock.removeStaleLockFile() && claim();
}

qint64 SingleInstance::runningCopy() const
{
    qint64 pid = 0;
    QString host, application;
    return m_lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

bool SingleInstance::endRunningCopy()
{
    const qint64 pid = runningCopy();
    return pid > 0 && pid != QCoreApplication::applicationPid() && process::runsThisProgram(pid) && process::end(pid)
        && takeOverSilentLock();
}

// One name per user and data folder, the same for every copy started on it:
// on Unix a socket in the user's runtime folder, which no other user can
// write (Qt checks that it is the user's own and 0700), and none without one;
// on Windows, whose pipes have no folder, a pipe named after both.
QString SingleInstance::serverName() const
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const auto named = [](const QByteArray &key) {
        return QStringLiteral("kestrel-")
            + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
    };
    const QByteArray folder = QDir(m_dataFolder).canonicalPath().toUtf8();
#ifdef Q_OS_WIN
    return named(runtime.toUtf8() + '\n' + folder);
#else
    return QDir(runtime).filePath(named(folder));
#endif
}
