#include "process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <windows.h>

namespace process {

bool runsThisProgram(qint64 pid)
{
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!handle)
        return false;
    wchar_t path[MAX_PATH * 2];
    DWORD length = MAX_PATH * 2;
    const bool named = QueryFullProcessImageNameW(handle, 0, path, &length);
    CloseHandle(handle);
    return named
        && QFileInfo(QString::fromWCharArray(path, int(length))).fileName().compare(
               QFileInfo(QCoreApplication::applicationFilePath()).fileName(), Qt::CaseInsensitive) == 0;
}

bool end(qint64 pid)
{
    HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!handle)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no such process: gone already
    const bool ended = TerminateProcess(handle, 1) && WaitForSingleObject(handle, 5000) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
}

} // namespace process
