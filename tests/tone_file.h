#pragma once

#include <QDataStream>
#include <QFile>
#include <QString>
#include <QTest>
#include <QtMath>

// A short sine tone as a 16-bit mono WAV file.
inline void writeTone(const QString &path, double hertz, int milliseconds)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = samples * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * qSin(2 * M_PI * hertz * i / rate));
}
