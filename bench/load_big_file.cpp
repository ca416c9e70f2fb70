// Time and memory of reading a selection file whose first line is 100 MB of
// code page 949 text; run under /usr/bin/time -v for the peak RSS.
#include "verses/selection_file.h"
#include "verses/verse_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kestrel.QVD"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray syllables = QByteArray("\xB0\xA1").repeated(1 << 20); // 가 x 1M
        for (int i = 0; i < 50; ++i)
            file.write(syllables);
        file.write(";book;3;16;\r\n");
    }
    VerseTable table;
    QElapsedTimer timer;
    timer.start();
    Load_Data_All(table, path);
    std::printf("100 MB line: %lld ms, %lld characters in row 0\n", static_cast<long long>(timer.elapsed()),
                static_cast<long long>(table.cell(0, 0)->size()));
    return table.cell(9, 1) == QStringLiteral("book") ? 0 : 1;
}
