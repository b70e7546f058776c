#pragma once

#include "YVellData.h"

#include <QIODevice>

class TVellData;

// A stream that reads and writes a data buffer in place. Seeking is clamped to the buffer's size;
// writing past the end grows the buffer. A frozen buffer refuses writing and resizing.
class TVellDataStream : public QIODevice
{
public:
    // A stream that keeps its buffer alive.
    explicit TVellDataStream(const Ref<YVellData>& aData);
    // The buffer's own stream, destroyed by the buffer.
    explicit TVellDataStream(TVellData* aData);

    qint64 size() const override;
    bool seek(qint64 aPosition) override;
    // Sets the buffer's size; a position beyond the new end is pulled back to it.
    void SetSize(qint64 aSize);

protected:
    qint64 readData(char* aData, qint64 aMaxSize) override;
    qint64 writeData(const char* aData, qint64 aSize) override;

private:
    void CheckNotFrozen() const;

    const Ref<YVellData> fStrongData;
    TVellData* const fData;
};
