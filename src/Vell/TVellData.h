/*
 * Declares a growable byte buffer that can be frozen into an unchangeable one. The static creators
 * build a new buffer through the modifying methods, while the const methods read the bytes or
 * derive new strings and buffers from them. The bytes, the frozen flag and the buffer's own stream
 * are the shared state: TVellDataStream works directly on the same array and respects the same
 * flag. No locking is done here, so threads that share a modifiable buffer must arrange that
 * themselves.
 */
#pragma once

#include "TVellObject.h"
#include "YVellData.h"

#include <QByteArray>
#include <QFile>
#include <optional>

// The library's byte buffer: one contiguous array of at most MaxSize bytes.
class TVellData : public TVellObject, public virtual YVellData
{
    VELL_CLASS(TVellData)

public:
    // Fits in int, which the casts of sizes in this class and in its stream rely on.
    static constexpr int kMaxSize = 0x7FFFFFF7;

    static Ref<YVellData> Create();
    static Ref<YVellData> CreateWithSize(int aSize);
    static Ref<YVellData> CopiedFrom(const char* aBuffer, int aSize);
    static Ref<YVellData> CopiedFrom(const QByteArray& aBytes);
    // A preamble in front of the bytes depends on the processing mode and on whether aString
    // starts with a byte order mark.
    static Ref<YVellData> EncodedFromStringUsing(
        const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing, const QString& aString);
    static Ref<YVellData> DecodedFromBase64(const QString& aBase64);
    static Ref<YVellData> DecodedFromBase16(const QString& aBase16);
    static Ref<YVellData> ReadedFromFile(const QString& aFilePath);
    // Reads from the stream's current position to its end, so the stream must know its size.
    static Ref<YVellData> ReadedFromStream(QIODevice* aStream);
    // Takes at most aMaxSize bytes; a stream that ends earlier gives a smaller buffer and no
    // error.
    static Ref<YVellData> ReadedFromStream(QIODevice* aStream, int aMaxSize);

    int Size() const override;
    const char* Buffer() const override;
    int MaxSize() const override;
    bool IsEmpty() const override;
    bool IsNotEmpty() const override;
    bool IsFrozen() const override;
    QByteArray Bytes() const override;
    bool StartsWith(const Ref<YVellImmutableData>& aData) const override;
    bool EndsWith(const Ref<YVellImmutableData>& aData) const override;
    // The size; buffers that are equal have equal sizes.
    TVellHash Hash() const override;
    // anOther is a data buffer with the same bytes.
    bool IsEqual(const YVellObject* anOther) const override;

    Ref<YVellCopyable> Copy() const override;
    Ref<YVellData> MutableCopy() const override;
    Ref<YVellImmutableData> FrozenCopy() const override;
    Ref<YVellData> CopyRange(int aPosition, int aSize) const override;
    void CopyTo(char* rBuffer) const override;

    QString DecodeToStringUsing(
        const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing) const override;
    QString EncodeToBase64(NullableInteger aLineCharCount, const QString& aLinesSeparator) const override;
    QString EncodeToBase16(
        TVellLetterCase aLetterCase, NullableInteger aLineCharCount, const QString& aLinesSeparator) const override;
    // The result is one byte longer than the data because of the sum at its end, except that empty
    // data stays empty.
    Ref<YVellData> Encrypt(const Ref<YVellImmutableData>& aKey) const override;
    Ref<YVellData> Decrypt(const Ref<YVellImmutableData>& aKey) const override;

    std::unique_ptr<TVellDataStream> CreateStream() const override;
    void WriteToFile(const QString& aFilePath, TVellDataWritingOptions anOptions) const override;
    void WriteToStream(QIODevice* aStream) const override;
    QString Preview(
        NullableInteger aLineCharCount, const QString& aLinesSeparator, NullableInteger aMaxSize) const override;

    void SetSize(int aSize) override;
    void Append(const Ref<YVellImmutableData>& aData) override;
    void Append(const char* aBuffer, int aSize) override;
    void CopyFrom(const char* aBuffer, int aSize) override;
    void EncodeFromStringUsing(
        const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing, const QString& aString) override;
    void DecodeFromBase64(const QString& aBase64) override;
    void DecodeFromBase16(const QString& aBase16) override;
    // The stream belongs to the buffer: callers must not delete it or keep it longer than the
    // buffer.
    TVellDataStream* Stream() override;
    void ReadFromFile(const QString& aFilePath) override;
    void ReadFromStream(QIODevice* aStream) override;
    void ReadFromStream(QIODevice* aStream, int aMaxSize) override;
    Ref<YVellImmutableData> Freeze() override;

protected:
    TVellData() = default;
    ~TVellData() override;

    QString InfoDetails() const override;

private:
    // The stream copies straight into and out of fBytes.
    friend class TVellDataStream;

    // Throws when the buffer is frozen. A new method that changes fBytes has to call it first,
    // since frozen buffers are shared in place of copies.
    void CheckNotFrozen() const;
    // aPermissions: those of the new file; the platform's default when not given.
    void WriteAtomically(const QString& aFilePath, std::optional<QFile::Permissions> aPermissions) const;
    void WriteNew(const QString& aFilePath) const;

    QByteArray fBytes;
    // Made by the first call of Stream and deleted in the destructor.
    TVellDataStream* fStream = nullptr;
    // Set by Freeze and never cleared.
    bool fIsFrozen = false;
};
