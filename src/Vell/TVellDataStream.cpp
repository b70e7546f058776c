/*
 * Maps the QIODevice calls onto the array of a TVellData, with the position kept by QIODevice and
 * the size by the buffer. Both constructors open the device unbuffered, since a buffer in
 * QIODevice could hold stale bytes after the data is changed directly.
 */
#include "TVellDataStream.h"

#include "TVellData.h"

#include <cstring>

TVellDataStream::TVellDataStream(const Ref<YVellData>& aData)
    : fStrongData(aData)
    , fData(aData->GetHidden<TVellData>())
{
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

TVellDataStream::TVellDataStream(TVellData* aData)
    : fData(aData)
{
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 TVellDataStream::size() const
{
    return fData->Size();
}

bool TVellDataStream::seek(qint64 aPosition)
{
    return QIODevice::seek(qBound<qint64>(0, aPosition, size()));
}

void TVellDataStream::SetSize(qint64 aSize)
{
    CheckNotFrozen();
    fData->SetSize(int(aSize));
    if (pos() > aSize)
        seek(aSize);
}

qint64 TVellDataStream::readData(char* aData, qint64 aMaxSize)
{
    // Gives 0 at the end, and also when the buffer has shrunk below the position.
    const qint64 count = qBound<qint64>(0, size() - pos(), aMaxSize);
    if (count > 0)
        std::memcpy(aData, fData->fBytes.constData() + pos(), size_t(count));
    return count;
}

qint64 TVellDataStream::writeData(const char* aData, qint64 aSize)
{
    CheckNotFrozen();
    const qint64 position = pos();
    const qint64 count = qMin(aSize, TVellData::kMaxSize - position);
    if (count <= 0)
        return 0;
    // Writing 3 bytes at position 3 of a 4-byte buffer first grows it to 6. This must come before
    // data() is taken, since growing may move the array.
    if (position + count > size())
        fData->SetSize(int(position + count));
    std::memcpy(fData->fBytes.data() + position, aData, size_t(count));
    return count;
}

void TVellDataStream::CheckNotFrozen() const
{
    if (fData->IsFrozen())
        throw EVellError("Modification frozen %o from access stream.", {static_cast<const YVellObject*>(fData)});
}
