#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Helpers of the fuzz targets: each target is one LLVMFuzzerTestOneInput over a reader of the
// program's outside input.

// The input's bytes.
inline QByteArray FuzzBytes(const uint8_t* aData, size_t aSize)
{
    return QByteArray(reinterpret_cast<const char*>(aData), qsizetype(aSize));
}

// The input cut at NUL bytes into aCount texts read as UTF-8: the last one takes the rest, missing
// ones are empty. A NUL never occurs in the texts the program reads, so it is a safe separator.
inline QStringList FuzzTexts(const QByteArray& anInput, int aCount)
{
    QList<QByteArray> parts = anInput.split('\0');
    while (parts.size() > aCount)
        parts[aCount - 1] += '\0' + parts.takeAt(aCount);
    QStringList texts;
    for (const QByteArray& part : parts)
        texts.append(QString::fromUtf8(part));
    while (texts.size() < aCount)
        texts.append(QString());
    return texts;
}

// A property that every input keeps; a broken one ends the run as a crash would, so that the
// fuzzer reports it with its input.
inline void FuzzRequire(bool aHolds, const char* aProperty)
{
    if (aHolds)
        return;
    std::fprintf(stderr, "Broken property: %s\n", aProperty);
    std::abort();
}
