#include "process.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <csignal>

namespace {

// Gone, or ended and waiting for its parent to collect it.
bool gone(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readLine();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName >= 0 && line.mid(afterName + 2, 1) == "Z";
}

} // namespace

namespace process {

bool runsThisProgram(qint64 pid)
{
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return pid > 0 && !running.isEmpty()
        && QFileInfo(running).fileName() == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool end(qint64 pid)
{
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), SIGKILL) != 0 && errno != ESRCH))
        return false;
    for (int wait = 0; wait < 50; ++wait) {
        if (gone(pid))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace process
