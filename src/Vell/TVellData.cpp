/*
 * Implements a byte buffer over one QByteArray, with conversions to and from text, Base64, Base16,
 * a keyed form, files and streams. The creators make an empty buffer and call the matching
 * modifying method on it, so both ways share one set of checks. Modifying methods go through
 * CheckNotFrozen, and once Freeze has run, Copy and FrozenCopy return the buffer itself instead of
 * new bytes. The const conversions leave the bytes alone and give a new string or buffer. Writing
 * to a file takes one of three paths, in place, atomic or new only, and each sends its bytes
 * through WriteAll.
 */
#include "TVellData.h"

#include "EFileError.h"
#include "TVellDataStream.h"
#include "TVellLog.h"
#include "Vell.h"
#include "VellFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstring>
#include <utility>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// A view without a copy, valid only while aData lives and keeps its bytes. An empty buffer gives a
// null pointer with size 0, which is a valid empty view.
QByteArrayView ViewOf(const YVellImmutableData& aData)
{
    return QByteArrayView(aData.Buffer(), aData.Size());
}

// aSeparator before every character whose index is a positive multiple of aLineCharCount; the text
// unchanged when no line length is given.
QString Wrapped(const QString& aText, NullableInteger aLineCharCount, const QString& aSeparator)
{
    if (aLineCharCount == NullInteger)
        return aText;
    VELL_ASSERT(aLineCharCount > 0);
    QString result;
    // With a line length of 3 and "-" as separator, "ABCDEFG" gives "ABC-DEF-G": the last piece
    // may be shorter, and no separator follows it. An empty text runs no round and stays empty.
    for (qsizetype start = 0; start < aText.size(); start += aLineCharCount) {
        if (start > 0)
            result += aSeparator;
        result += QStringView(aText).mid(start, aLineCharCount);
    }
    return result;
}

bool IsBase64Char(QChar aChar)
{
    const char16_t c = aChar.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/'
        || c == u'=';
}

// 0 to 15 for "0123456789ABCDEFabcdef", -1 for any other character.
int HexDigitValue(QChar aChar)
{
    const char16_t c = aChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The bytes of a cipher key; a key of zero length fails with aZeroLengthError.
const quint8* KeyBytes(const Ref<YVellImmutableData>& aKey, const char* aZeroLengthError)
{
    VELL_ASSERT(aKey);
    if (aKey->IsEmpty())
        throw EVellEncryptionError(QString::fromLatin1(aZeroLengthError));
    // Points into the key's own array, so the key must stay alive and unchanged while the caller
    // uses the result.
    return reinterpret_cast<const quint8*>(aKey->Buffer());
}

// aFile is unbuffered: a write that stops short (a full disk) gives no reason, so the rest is written
// again, and that write fails with the system's reason.
void WriteAll(QFile& aFile, const QByteArray& aBytes)
{
    for (qsizetype written = 0; written < aBytes.size();) {
        const qint64 count = aFile.write(aBytes.constData() + written, aBytes.size() - written);
        // A count of 0 is treated as a failure too; otherwise a device that takes nothing would
        // keep this loop running forever.
        if (count <= 0)
            throw EFileError::CannotWrite(aFile);
        written += count;
    }
}

// Opens aFile unbuffered; a file it creates gets aPermissions when given.
bool Open(QFile& aFile, QIODevice::OpenMode aMode, const std::optional<QFile::Permissions>& aPermissions)
{
    // Without a buffer in QFile, write errors show up in WriteAll itself and not later at a flush
    // or close.
    aMode |= QIODevice::Unbuffered;
    return aPermissions ? aFile.open(aMode, *aPermissions) : aFile.open(aMode);
}

} // namespace

Ref<YVellData> TVellData::Create()
{
    return Adopt(new TVellData());
}

Ref<YVellData> TVellData::CreateWithSize(int aSize)
{
    Ref<YVellData> data = Create();
    data->SetSize(aSize);
    return data;
}

Ref<YVellData> TVellData::CopiedFrom(const char* aBuffer, int aSize)
{
    Ref<YVellData> data = Create();
    data->CopyFrom(aBuffer, aSize);
    return data;
}

Ref<YVellData> TVellData::CopiedFrom(const QByteArray& aBytes)
{
    return CopiedFrom(aBytes.constData(), int(aBytes.size()));
}

Ref<YVellData> TVellData::EncodedFromStringUsing(
    const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing, const QString& aString)
{
    Ref<YVellData> data = Create();
    data->EncodeFromStringUsing(anEncoding, aPreambleProcessing, aString);
    return data;
}

Ref<YVellData> TVellData::DecodedFromBase64(const QString& aBase64)
{
    Ref<YVellData> data = Create();
    data->DecodeFromBase64(aBase64);
    return data;
}

Ref<YVellData> TVellData::DecodedFromBase16(const QString& aBase16)
{
    Ref<YVellData> data = Create();
    data->DecodeFromBase16(aBase16);
    return data;
}

Ref<YVellData> TVellData::ReadedFromFile(const QString& aFilePath)
{
    Ref<YVellData> data = Create();
    data->ReadFromFile(aFilePath);
    return data;
}

Ref<YVellData> TVellData::ReadedFromStream(QIODevice* aStream)
{
    Ref<YVellData> data = Create();
    data->ReadFromStream(aStream);
    return data;
}

Ref<YVellData> TVellData::ReadedFromStream(QIODevice* aStream, int aMaxSize)
{
    Ref<YVellData> data = Create();
    data->ReadFromStream(aStream, aMaxSize);
    return data;
}

TVellData::~TVellData()
{
    // The stream made by Stream holds only a plain pointer back to this buffer, so it must not be
    // used after this point.
    delete fStream;
}

int TVellData::Size() const
{
    return int(fBytes.size());
}

const char* TVellData::Buffer() const
{
    // QByteArray gives a non-null pointer even when empty, so the empty case is turned into null
    // here. Any change of the bytes may move the array and make an earlier pointer invalid.
    return fBytes.isEmpty() ? nullptr : fBytes.constData();
}

int TVellData::MaxSize() const
{
    return kMaxSize;
}

bool TVellData::IsEmpty() const
{
    return fBytes.isEmpty();
}

bool TVellData::IsNotEmpty() const
{
    return !fBytes.isEmpty();
}

bool TVellData::IsFrozen() const
{
    return fIsFrozen;
}

// A copy of its own, so the buffer's array is never shared and Buffer stays where it is.
QByteArray TVellData::Bytes() const
{
    return QByteArray(fBytes.constData(), fBytes.size());
}

bool TVellData::StartsWith(const Ref<YVellImmutableData>& aData) const
{
    // Nil counts as an empty prefix and therefore matches, as an empty buffer does; EndsWith
    // follows the same rule.
    return !aData || QByteArrayView(fBytes).startsWith(ViewOf(*aData));
}

bool TVellData::EndsWith(const Ref<YVellImmutableData>& aData) const
{
    return !aData || QByteArrayView(fBytes).endsWith(ViewOf(*aData));
}

TVellHash TVellData::Hash() const
{
    // Only the size counts, so two different buffers of 4 bytes both hash to 4 and IsEqual has to
    // tell them apart. Changing the size changes the hash, which matters while the buffer serves
    // as a key in a hashed collection.
    return Size() & 0x7FFFFFFF;
}

bool TVellData::IsEqual(const YVellObject* anOther) const
{
    // The cast gives null for nil and for objects of other kinds, and both count as unequal.
    // Whether either buffer is frozen plays no part.
    const YVellData* other = dynamic_cast<const YVellData*>(anOther);
    return other && ViewOf(*other) == QByteArrayView(fBytes);
}

Ref<YVellCopyable> TVellData::Copy() const
{
    // A frozen buffer can no longer change, so sharing it is as good as copying it. The cast drops
    // const only because the reference type needs a non-const pointer.
    if (fIsFrozen)
        return Ref<YVellCopyable>(const_cast<TVellData*>(this));
    return MutableCopy();
}

Ref<YVellData> TVellData::MutableCopy() const
{
    return CopiedFrom(fBytes);
}

Ref<YVellImmutableData> TVellData::FrozenCopy() const
{
    if (fIsFrozen)
        return Ref<YVellImmutableData>(const_cast<TVellData*>(this));
    // Freezes the fresh copy, so this buffer itself stays modifiable.
    return MutableCopy()->Freeze();
}

Ref<YVellData> TVellData::CopyRange(int aPosition, int aSize) const
{
    // Worked out in 64 bits, so that adding a negative position to a negative size cannot
    // overflow.
    qint64 size = aSize;
    if (aPosition < 0) {
        // The part of the range before the start is cut off: position -2 with size 5 becomes
        // position 0 with size 3.
        size += aPosition;
        aPosition = 0;
    }
    if (size <= 0 || aPosition >= Size())
        return Create();
    // The end is cut to the data as well: in 10 bytes, position 8 with size 5 gives the last 2
    // bytes.
    return CopiedFrom(fBytes.constData() + aPosition, int(qMin<qint64>(size, Size() - aPosition)));
}

void TVellData::CopyTo(char* rBuffer) const
{
    // rBuffer must have room for Size bytes. No size is passed, so this cannot be checked here.
    if (!fBytes.isEmpty())
        std::memcpy(rBuffer, fBytes.constData(), size_t(fBytes.size()));
}

QString TVellData::DecodeToStringUsing(
    const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing) const
{
    VELL_ASSERT(anEncoding);
    const QByteArray& preamble = anEncoding->Preamble();
    // An encoding without a preamble has to be excluded first, because each byte array starts with
    // an empty one.
    const bool marked = !preamble.isEmpty() && fBytes.startsWith(preamble);
    // The preamble is taken off before decoding in every mode; the mode only decides below whether
    // a byte order mark goes in front of the text.
    const QByteArrayView bytes = QByteArrayView(fBytes).sliced(marked ? preamble.size() : 0);
    const std::optional<QString> text = anEncoding->Decode(bytes);
    // An empty text from bytes that are not empty counts as a failure. Data that holds nothing but
    // the preamble leaves no bytes here, so its empty text is accepted.
    if (!text || (text->isEmpty() && !bytes.isEmpty()))
        throw EVellConversionError("Cannot decode %o to string using codepage %u.", {this, anEncoding->CodePage()});
    // With ppWithPreamble the text gets the mark even if the data had no preamble; with
    // ppKeepPreamble it gets one only if a preamble was found.
    if (aPreambleProcessing == ppWithPreamble || (aPreambleProcessing == ppKeepPreamble && marked))
        return QChar(kByteOrderMark) + *text;
    return *text;
}

QString TVellData::EncodeToBase64(NullableInteger aLineCharCount, const QString& aLinesSeparator) const
{
    return Wrapped(QString::fromLatin1(fBytes.toBase64()), aLineCharCount, aLinesSeparator);
}

QString TVellData::EncodeToBase16(
    TVellLetterCase aLetterCase, NullableInteger aLineCharCount, const QString& aLinesSeparator) const
{
    // The letter case is changed before wrapping, so the separator keeps its own case.
    return Wrapped(ChangeLetterCase(QString::fromLatin1(fBytes.toHex()), aLetterCase), aLineCharCount, aLinesSeparator);
}

// Byte i of n data bytes D with the key K of m bytes, p = i mod m and q = m - 1 - p, becomes
// ((D[i] + K[p] + i) mod 256) XOR K[q]; one more byte holds the sum S of the data bytes as
// ((K[p] + S + n) mod 256) XOR K[q] with p = n mod m.
Ref<YVellData> TVellData::Encrypt(const Ref<YVellImmutableData>& aKey) const
{
    const quint8* key = KeyBytes(aKey, "Encryption error: Key has zero length");
    const int m = aKey->Size();
    // Empty data gives an empty result without the sum byte, and Decrypt maps empty back to empty.
    // The key is checked before this, so a key of zero length fails even when there is no data.
    if (fBytes.isEmpty())
        return Create();
    const int n = Size();
    QByteArray result(n + 1, Qt::Uninitialized);
    quint8 sum = 0;
    // Runs one step past the data for the sum byte. With data 10, 20 and key 1, 2: (10+1+0) xor 2
    // = 9, (20+2+1) xor 1 = 22, and for the sum 30, (1+30+2) xor 2 = 35, so the result is 9, 22,
    // 35.
    for (int i = 0; i <= n; ++i) {
        const int p = i % m;
        const int q = m - 1 - p;
        if (i < n) {
            const quint8 byte = quint8(fBytes[i]);
            result[i] = char(quint8(byte + key[p] + i) ^ key[q]);
            sum = quint8(sum + byte);
        } else {
            result[i] = char(quint8(key[p] + sum + n) ^ key[q]);
        }
    }
    return CopiedFrom(result);
}

Ref<YVellData> TVellData::Decrypt(const Ref<YVellImmutableData>& aKey) const
{
    const quint8* key = KeyBytes(aKey, "Decription error: Key has zero length");
    const int m = aKey->Size();
    if (fBytes.isEmpty())
        return Create();
    // The last byte is the sum and not data, so the result is one byte shorter than the input.
    const int n = Size() - 1;
    QByteArray result(n, Qt::Uninitialized);
    quint8 sum = 0;
    for (int i = 0; i <= n; ++i) {
        const int p = i % m;
        const int q = m - 1 - p;
        // Undoes Encrypt in reverse order: first the xor, then the subtractions, with the cast
        // wrapping modulo 256. From 9, 22, 35 with key 1, 2 come 10, 20 and the sum 30. At the
        // last index i equals the data size, the same n that Encrypt added there.
        const quint8 byte = quint8((key[q] ^ quint8(fBytes[i])) - key[p] - i);
        if (i < n) {
            result[i] = char(byte);
            sum = quint8(sum + byte);
        } else if (byte != sum) {
            // Thrown before the result is wrapped in a buffer, so the caller never gets bytes
            // whose sum does not match. The sum is a single byte, so a match does not prove that
            // the key was right.
            throw EVellEncryptionError(QStringLiteral("Decryption error: Invalid checksum"));
        }
    }
    return CopiedFrom(result);
}

std::unique_ptr<TVellDataStream> TVellData::CreateStream() const
{
    // The stream works on this very buffer and not on a copy, so a write through it changes the
    // bytes here unless the buffer is frozen.
    return std::make_unique<TVellDataStream>(Ref<YVellData>(const_cast<TVellData*>(this)));
}

void TVellData::WriteToFile(const QString& aFilePath, TVellDataWritingOptions anOptions) const
{
    const bool append = anOptions.testFlag(woAppend);
    VELL_ASSERT_MSG(!(append && anOptions.testFlag(woAtomically)),
        QStringLiteral("Options woAtomically and woAppend cannot be used together."));
    VELL_ASSERT_MSG(anOptions == woCreateNew || !anOptions.testFlag(woCreateNew),
        QStringLiteral("Option woCreateNew cannot be used with other options."));
    const std::optional<QFile::Permissions> permissions
        = anOptions.testFlag(woPrivate) ? std::optional(QFile::ReadOwner | QFile::WriteOwner) : std::nullopt;
    if (anOptions.testFlag(woAtomically)) {
        WriteAtomically(aFilePath, permissions);
        return;
    }
    // No permissions are passed on, since the assertion above rules out woPrivate together with
    // woCreateNew.
    if (anOptions.testFlag(woCreateNew)) {
        WriteNew(aFilePath);
        return;
    }
    QFile file(aFilePath);
    // Must be asked before the opening, which creates a missing file; the choice of error and the
    // change of rights below both depend on the earlier state.
    const bool existed = file.exists();
    if (!Open(file, append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate,
            permissions))
        throw append && existed ? EFileError::CannotOpen(file) : EFileError::CannotCreate(file);
    // Rights given at the opening apply only to a file it creates.
    if (existed && permissions && !file.setPermissions(*permissions))
        throw EFileError::CannotWrite(file);
    // Comes after the rights are set, so a private file that already existed is narrowed before
    // the new bytes go in. Without append the old content is gone since the opening, so a failure
    // here leaves a partial file; WriteAtomically avoids that.
    WriteAll(file, fBytes);
}

// The bytes go to a new temporary file beside the target, which then replaces the target in one
// step, so the target holds either its old or its new content, never a part or nothing. The
// temporary file is removed when anything fails.
void TVellData::WriteAtomically(const QString& aFilePath, std::optional<QFile::Permissions> aPermissions) const
{
    QString temporaryPath;
    // Tries up to ten random names, with numbers from 0 to 999999, and stops at the first one that
    // is free.
    for (int attempt = 0; temporaryPath.isEmpty(); ++attempt) {
        if (attempt == 10)
            throw EVellError("%s.WriteToFile cannot find free temporary file name for atomically write \"%s\".",
                {ClassName(), aFilePath});
        const QString candidate
            = FormatWithObjects("%s.temp%d", {aFilePath, QRandomGenerator::global()->bounded(1000000)});
        const QFileInfo info(candidate);
        // exists follows links and says no for a dangling one, so links are asked about
        // separately.
        if (!info.exists() && !info.isSymLink())
            temporaryPath = candidate;
    }
    QFile temporary(temporaryPath);
    // NewOnly makes the opening fail if the name was taken since the check above. This stands
    // outside the try block, so a file that this call did not create is not removed.
    if (!Open(temporary, QIODevice::WriteOnly | QIODevice::NewOnly, aPermissions))
        throw EFileError::CannotCreate(temporary);
    try {
        WriteAll(temporary, fBytes);
        // The bytes must reach the disk before the rename; otherwise a crash could leave the
        // target's name on a file with incomplete content.
        if (!FlushFileToDisk(temporary).isEmpty())
            throw EFileError::CannotWrite(temporary);
        // Closed before the rename because some platforms refuse to rename a file that is still
        // open.
        temporary.close();
        // A file error with the system's reason, as in the steps before: the target may be a folder.
        if (const QString reason = RenameOver(temporaryPath, aFilePath); !reason.isEmpty())
            throw EFileError(
                FormatWithObjects(
                    "%s.WriteToFile cannot rename temporary file \"%s\" to target file \"%s\" for atomically write.",
                    {ClassName(), temporaryPath, aFilePath}),
                reason);
    } catch (...) {
        // Closing retries a failed flush and may fail again, so the file is removed by its path.
        temporary.close();
        QFile::remove(temporaryPath);
        throw;
    }
}

// The file is opened only when no entry of that name exists (not even a dangling link), so nothing
// that was there is ever written into; what this call created is removed when the write fails.
void TVellData::WriteNew(const QString& aFilePath) const
{
    QFile file(aFilePath);
    // A failed opening throws before the try block, so an entry that was already there is not
    // deleted by the cleanup below.
    if (!Open(file, QIODevice::WriteOnly | QIODevice::NewOnly, std::nullopt))
        throw EFileError::CannotCreate(file);
    try {
        WriteAll(file, fBytes);
    } catch (...) {
        file.close();
        QFile::remove(aFilePath);
        throw;
    }
}

void TVellData::WriteToStream(QIODevice* aStream) const
{
    if (fBytes.isEmpty())
        return;
    // A short write is an error and is not continued, unlike in WriteAll; part of the bytes may
    // already be in the stream by then.
    if (aStream->write(fBytes) != fBytes.size())
        throw EException(QStringLiteral("Stream write error"));
}

QString TVellData::Preview(
    NullableInteger aLineCharCount, const QString& aLinesSeparator, NullableInteger aMaxSize) const
{
    // A limit below zero gives an empty preview, and one above the size shows all the bytes.
    const int count = aMaxSize == NullInteger ? Size() : qBound(0, aMaxSize, Size());
    QString text(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const quint8 byte = quint8(fBytes[i]);
        // Only printable ASCII is shown as it is: the bytes 65, 10, 66 give "A.B". One byte is
        // always one character, so positions in the preview match those in the data.
        text[i] = byte >= 32 && byte <= 126 ? QLatin1Char(char(byte)) : QLatin1Char('.');
    }
    return Wrapped(text, aLineCharCount, aLinesSeparator);
}

void TVellData::SetSize(int aSize)
{
    CheckNotFrozen();
    VELL_ASSERT(aSize >= 0 && aSize <= kMaxSize);
    // Bytes gained by growing are zero; shrinking drops them from the end.
    fBytes.resize(aSize, '\0');
}

void TVellData::Append(const Ref<YVellImmutableData>& aData)
{
    // Checked here as well, so that appending nil to a frozen buffer fails too instead of quietly
    // doing nothing.
    CheckNotFrozen();
    if (aData)
        Append(aData->Buffer(), aData->Size());
}

void TVellData::Append(const char* aBuffer, int aSize)
{
    CheckNotFrozen();
    // Compared by subtraction, because Size() + aSize could overflow int.
    VELL_ASSERT(aSize >= 0 && aSize <= kMaxSize - Size());
    if (aSize > 0)
        fBytes.append(aBuffer, aSize);
}

void TVellData::CopyFrom(const char* aBuffer, int aSize)
{
    CheckNotFrozen();
    // The lower bound matters: QByteArray takes a negative size to mean a zero-terminated string
    // and would look for its end itself.
    VELL_ASSERT(aSize >= 0 && aSize <= kMaxSize);
    fBytes = QByteArray(aBuffer, aSize);
}

void TVellData::EncodeFromStringUsing(
    const TVellEncoding* anEncoding, TVellPreambleProcessing aPreambleProcessing, const QString& aString)
{
    CheckNotFrozen();
    VELL_ASSERT(anEncoding);
    // A leading byte order mark is taken off before encoding, so it is not encoded as a character
    // besides the preamble. With ppKeepPreamble it only decides that the preamble is written.
    const bool marked = aString.startsWith(QChar(kByteOrderMark));
    const QByteArray bytes = anEncoding->Encode(marked ? aString.mid(1) : aString);
    if (aPreambleProcessing == ppWithPreamble || (aPreambleProcessing == ppKeepPreamble && marked))
        fBytes = anEncoding->Preamble() + bytes;
    else
        fBytes = bytes;
}

void TVellData::DecodeFromBase64(const QString& aBase64)
{
    CheckNotFrozen();
    // The old content goes first, so a text that fails to decode leaves the buffer empty.
    fBytes.clear();
    QByteArray base64;
    // Characters outside the Base64 alphabet, such as line breaks and spaces, are skipped, so text
    // wrapped by EncodeToBase64 can be read back if its separator holds no Base64 characters.
    for (QChar c : aBase64)
        if (IsBase64Char(c))
            base64 += char(c.unicode());
    const QString paddingPositionError
        = QStringLiteral("%s: Cannot decode Base64 (incorrect count or position of padding char \"=\")");
    // The first "=" may stand only in the last two places: "QQ==" passes, while "Q===" has three
    // characters from there on and fails.
    const qsizetype padding = base64.indexOf('=');
    if (padding >= 0 && base64.size() - padding > 2)
        throw EVellConversionError(paddingPositionError, {ClassName()});
    const int remainder = int(base64.size() % 4);
    // Text without padding is completed, but text with too little is refused: "QQ" goes on as
    // "QQ==", while "QQ=" fails.
    if (remainder != 0) {
        if (base64.endsWith('='))
            throw EVellConversionError(
                "%s: Cannot decode Base64 (incorrect count of padding char \"=\").", {ClassName()});
        // A single leftover character carries 6 bits, too few for a byte, so no padding can
        // complete it.
        if (remainder == 1)
            throw EVellConversionError(
                "%s: Cannot decode Base64 (incorrect count of significant chars).", {ClassName()});
        VellLog()->Warning(this,
            QStringLiteral("DecodeFromBase64: Padding (%d x \"=\") had to be additionally append before decoding to "
                           "binary data."),
            {4 - remainder});
        // A remainder of 2 gets two "=" and a remainder of 3 gets one: "QUI" becomes "QUI=" and
        // decodes to "AB".
        base64.append(4 - remainder, '=');
    }
    QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(std::move(base64), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) // "=" followed by another character
        throw EVellConversionError(paddingPositionError, {ClassName()});
    fBytes = std::move(decoded.decoded);
}

void TVellData::DecodeFromBase16(const QString& aBase16)
{
    CheckNotFrozen();
    fBytes.clear();
    // The first digit of a pair waits here; -1 means that none is waiting.
    int high = -1;
    for (QChar c : aBase16) {
        const int digit = HexDigitValue(c);
        // Other characters are skipped even inside a pair, so "4A", "4 A" and "4-A" each give the
        // byte 4 * 16 + 10 = 74.
        if (digit < 0)
            continue;
        if (high < 0) {
            high = digit;
        } else {
            fBytes.append(char(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        throw EVellConversionError("%s.DecodeFromBase16 error (odd count of encoding hex digits).", {ClassName()});
}

TVellDataStream* TVellData::Stream()
{
    // Passing this as a plain pointer picks the constructor that takes no reference; a counted one
    // would make buffer and stream keep each other alive.
    if (!fStream)
        fStream = new TVellDataStream(this);
    // Each call gives the same stream and rewinds it, so a caller still using it from an earlier
    // call loses its position.
    fStream->seek(0);
    return fStream;
}

void TVellData::ReadFromFile(const QString& aFilePath)
{
    CheckNotFrozen();
    QFile file(aFilePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError::CannotOpen(file);
    const QByteArray bytes = file.readAll();
    // readAll returns what it got and does not report a failure itself, so the file has to be
    // asked. The buffer is assigned only after the checks and keeps its old bytes if one throws.
    if (file.error() != QFileDevice::NoError)
        throw EFileError::CannotRead(file);
    VELL_ASSERT(bytes.size() <= kMaxSize);
    fBytes = bytes;
}

void TVellData::ReadFromStream(QIODevice* aStream)
{
    const qint64 remaining = aStream->size() - aStream->pos();
    VELL_ASSERT(remaining <= kMaxSize);
    // A position beyond the stream's end counts as nothing left to read. The assertion above makes
    // the narrowing to int lossless.
    ReadFromStream(aStream, int(qMax<qint64>(remaining, 0)));
}

void TVellData::ReadFromStream(QIODevice* aStream, int aMaxSize)
{
    CheckNotFrozen();
    VELL_ASSERT(aMaxSize >= 0);
    QByteArray bytes(aMaxSize, Qt::Uninitialized);
    qint64 count = 0;
    // A stream may deliver less than asked for, so reading goes on until the limit or until a read
    // gives nothing; a shorter result is accepted.
    while (count < aMaxSize) {
        const qint64 read = aStream->read(bytes.data() + count, aMaxSize - count);
        if (read <= 0)
            break;
        count += read;
    }
    bytes.truncate(count);
    fBytes = bytes;
}

Ref<YVellImmutableData> TVellData::Freeze()
{
    // Freezing twice fails too. What comes back is this same buffer, so references handed out
    // earlier see it frozen as well.
    CheckNotFrozen();
    fIsFrozen = true;
    return Ref<YVellImmutableData>(this);
}

QString TVellData::InfoDetails() const
{
    // The limit of 100 bytes keeps the description short for large buffers; the dots added below
    // show that there is more.
    QString preview = QLatin1Char('[') + Preview(NullInteger, QString(), 100) + QLatin1Char(']');
    if (Size() > 100)
        preview += QLatin1String("... ");
    return FormatWithObjects("Size=%d, Preview=%s", {Size(), preview});
}

void TVellData::CheckNotFrozen() const
{
    if (fIsFrozen)
        throw EVellError("Modification frozen %o.", {this});
}
