#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class VerseTable;

// The selection file Kestrel.QVD: ten verse records, record k for row k.

// Ten reads whatever the file holds; a failed read keeps the last line read.
void Load_Data_All(VerseTable &table, QIODevice &file);
// False when the file is there but cannot be read, or not whole (not a
// regular file, or its ten lines longer than any data file of ours): writing
// over it would lose it. A missing file reads as empty and counts as read.
bool Load_Data_All(VerseTable &table, const QString &path);

QByteArray selectionFileBytes(const VerseTable &table);
// The ten records as text, before encoding.
QString selectionFileText(const VerseTable &table);

// Atomic: a write that fails leaves the old file whole and says why in whyNot.
bool writeSelectionFile(const VerseTable &table, const QString &path, QString *whyNot = nullptr);
