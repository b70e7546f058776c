#pragma once

#include "TVellEncoding.h"
#include "Vell.h"
#include "YVellObject.h"

#include <QString>
#include <memory>

class QIODevice;
class TVellDataStream;
class YVellData;

// Read-only view of a byte buffer. Line lengths and maximum sizes are NullableInteger: NullInteger
// means "not given" (no wrapping, no limit).
class YVellImmutableData : public virtual YVellCopyable
{
public:
    static constexpr const char* Guid = "{698956B3-696D-4F9C-A1CC-81A5A2C8426F}";

    virtual int Size() const = 0;
    // The first byte, or null when empty; valid until the size changes.
    virtual const char* Buffer() const = 0;
    virtual int MaxSize() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsNotEmpty() const = 0;
    virtual bool IsFrozen() const = 0;
    // A copy of the bytes.
    virtual QByteArray Bytes() const = 0;
    // aData is empty (or nil), or not longer and equal to this buffer's first (last) bytes.
    virtual bool StartsWith(const Ref<YVellImmutableData>& aData) const = 0;
    virtual bool EndsWith(const Ref<YVellImmutableData>& aData) const = 0;

    // Copy (of YVellCopyable) and FrozenCopy give a frozen buffer itself, otherwise a new buffer.
    virtual Ref<YVellData> MutableCopy() const = 0;
    virtual Ref<YVellImmutableData> FrozenCopy() const = 0;
    // The bytes from aPosition (0-based) up to the smaller of the end and aPosition + aSize. A negative
    // position shortens the size by as much and starts at 0.
    virtual Ref<YVellData> CopyRange(int aPosition, int aSize) const = 0;
    // Copies all bytes to caller memory of Size bytes at least.
    virtual void CopyTo(char* rBuffer) const = 0;

    virtual QString DecodeToStringUsing(
        const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing) const = 0;
    virtual QString EncodeToBase64(NullableInteger aLineCharCount = NullInteger,
        const QString& aLinesSeparator = QStringLiteral("\r\n")) const = 0;
    virtual QString EncodeToBase16(TVellLetterCase aLetterCase, NullableInteger aLineCharCount = NullInteger,
        const QString& aLinesSeparator = QStringLiteral("\r\n")) const = 0;
    // The library's cipher: one byte longer than the data, the last byte a checksum of the data.
    virtual Ref<YVellData> Encrypt(const Ref<YVellImmutableData>& aKey) const = 0;
    virtual Ref<YVellData> Decrypt(const Ref<YVellImmutableData>& aKey) const = 0;

    // A new stream over this buffer that keeps the buffer alive while it lives.
    virtual std::unique_ptr<TVellDataStream> CreateStream() const = 0;
    virtual void WriteToFile(const QString& aFilePath, TVellDataWritingOptions anOptions = {}) const = 0;
    // Writes all bytes at the stream's position.
    virtual void WriteToStream(QIODevice* aStream) const = 0;
    // The first aMaxSize bytes, 32 to 126 as ASCII characters, any other byte as ".".
    virtual QString Preview(NullableInteger aLineCharCount = NullInteger,
        const QString& aLinesSeparator = QStringLiteral("\r\n"), NullableInteger aMaxSize = NullInteger) const = 0;
};

// Modifiable byte buffer. Once frozen it refuses every modification for the rest of its life.
class YVellData : public virtual YVellImmutableData
{
public:
    static constexpr const char* Guid = "{FB6661A7-C376-4FFC-B539-BD3549FF6066}";

    // New bytes are zero.
    virtual void SetSize(int aSize) = 0;
    // Nil appends nothing.
    virtual void Append(const Ref<YVellImmutableData>& aData) = 0;
    virtual void Append(const char* aBuffer, int aSize) = 0;
    // Replaces the content by aSize bytes from caller memory.
    virtual void CopyFrom(const char* aBuffer, int aSize) = 0;
    virtual void EncodeFromStringUsing(
        const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing, const QString& aString)
        = 0;
    // Characters outside the Base64 alphabet (and "=") are ignored; after a failure the buffer is empty.
    virtual void DecodeFromBase64(const QString& aBase64) = 0;
    // Characters that are not hexadecimal digits are ignored; after a failure the buffer keeps the bytes
    // decoded before the odd digit.
    virtual void DecodeFromBase16(const QString& aBase16) = 0;
    // The buffer's own stream, positioned at 0; it lives as long as the buffer and does not keep it alive.
    virtual TVellDataStream* Stream() = 0;
    virtual void ReadFromFile(const QString& aFilePath) = 0;
    // Reads from the stream's position to its end.
    virtual void ReadFromStream(QIODevice* aStream) = 0;
    // Reads at most aMaxSize bytes from the stream's position.
    virtual void ReadFromStream(QIODevice* aStream, int aMaxSize) = 0;
    // Returns the same buffer, frozen for good.
    virtual Ref<YVellImmutableData> Freeze() = 0;
};
