/*
 * Checks a byte buffer that can be resized, compared, cut, previewed and converted to and from
 * text, Base64 and Base16. Freezing it makes later changes fail, also through its streams, and
 * lets copies share one object. The conversion tests pin the exact error texts and what the buffer
 * holds after a failure, which differs between Base64 and Base16. DataOf builds the buffers, and
 * MessageOf returns the message of the expected exception.
 */
#include "TVellData.h"
#include "DataTestSupport.h"
#include "TVellDataStream.h"
#include "TVellLog.h"
#include "TVellLogFileWriter.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

TEST(TVellDataTest, InfoShowsSizeAndPreviewOfTheFirstHundredBytes)
{
    EXPECT_EQ(DataOf("abc")->Info(), QStringLiteral("<TVellData: Size=3, Preview=[abc]>"));
    EXPECT_EQ(TVellData::Create()->Info(), QStringLiteral("<TVellData: Size=0, Preview=[]>"));
    // Bytes that cannot be printed, here CR, LF and zero, each become one dot, so the preview
    // stays on one line and keeps its length.
    EXPECT_EQ(DataOf(QByteArray("a\r\nb\0", 5))->Info(), QStringLiteral("<TVellData: Size=5, Preview=[a..b.]>"));
    EXPECT_EQ(DataOf(QByteArray(100, 'x'))->Info(),
        QStringLiteral("<TVellData: Size=100, Preview=[%1]>").arg(QString(100, u'x')));
    // The "... " appears from byte 101 on; exactly 100 bytes are shown without it.
    EXPECT_EQ(DataOf(QByteArray(101, 'x'))->Info(),
        QStringLiteral("<TVellData: Size=101, Preview=[%1]... >").arg(QString(100, u'x')));
}

TEST(TVellDataTest, PreviewShowsPrintableAsciiAndWrapsLines)
{
    // The literal is split because a hex escape takes in the hex digits that follow: "\x00A" and
    // "\xffbcdefg" would be read differently. The length 12 is given, since the data starts with a
    // zero byte.
    const Ref<YVellData> data = DataOf(QByteArray("\x00"
                                                  "A~\x7f \xff"
                                                  "bcdefg",
        12));
    EXPECT_EQ(data->Preview(), QStringLiteral(".A~. .bcdefg"));
    EXPECT_EQ(data->Preview(NullInteger, QString(), 3), QStringLiteral(".A~"));
    EXPECT_EQ(data->Preview(NullInteger, QString(), 50), QStringLiteral(".A~. .bcdefg"));
    // The separator goes between lines only: 12 bytes in lines of 4 give two separators and none
    // at the end.
    EXPECT_EQ(data->Preview(4, QStringLiteral("|")), QStringLiteral(".A~.| .bc|defg"));
    EXPECT_EQ(data->Preview(5, QStringLiteral("\r\n")), QStringLiteral(".A~. \r\n.bcde\r\nfg"));
    // The maximum counts bytes and not separators: 10 bytes in lines of 5 give two lines and 11
    // characters.
    EXPECT_EQ(data->Preview(5, QStringLiteral("|"), 10), QStringLiteral(".A~. |.bcde"));
    EXPECT_THROW(data->Preview(0, QStringLiteral("|")), EAssertionFailed);
}

TEST(TVellDataTest, FrozenBufferRefusesEveryModificationAndStaysUnchanged)
{
    // Calls that would have no effect or would fail anyway are listed too: appending nil and
    // reading a file that does not exist. They must report the frozen buffer, so that check comes
    // before the argument is looked at. A second Freeze is refused as well.
    const std::pair<const char*, std::function<void(YVellData*)>> modifications[] = {
        {"SetSize", [](YVellData* d) { d->SetSize(1); }},
        {"Append data", [](YVellData* d) { d->Append(DataOf("x")); }},
        {"Append nil", [](YVellData* d) { d->Append(nullptr); }},
        {"Append bytes", [](YVellData* d) { d->Append("x", 1); }},
        {"CopyFrom", [](YVellData* d) { d->CopyFrom("x", 1); }},
        {"EncodeFromStringUsing",
            [](YVellData* d) { d->EncodeFromStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble, "x"); }},
        {"DecodeFromBase64", [](YVellData* d) { d->DecodeFromBase64("YWJj"); }},
        {"DecodeFromBase16", [](YVellData* d) { d->DecodeFromBase16("00"); }},
        {"ReadFromFile", [](YVellData* d) { d->ReadFromFile("/nonexistent"); }},
        {"ReadFromStream", [](YVellData* d) { d->ReadFromStream(DataOf("x")->Stream()); }},
        {"ReadFromStream with maximum", [](YVellData* d) { d->ReadFromStream(DataOf("x")->Stream(), 1); }},
        {"Freeze", [](YVellData* d) { d->Freeze(); }},
    };
    const Ref<YVellData> data = DataOf("abc");
    data->Freeze();
    for (const auto& [name, modify] : modifications) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MessageOf<EVellError>([&] { modify(data.Get()); }),
            QStringLiteral("Modification frozen <TVellData: Size=3, Preview=[abc]>."));
        EXPECT_EQ(data->Bytes(), "abc");
        EXPECT_TRUE(data->IsFrozen());
    }
}

TEST(TVellDataTest, FrozenBufferRefusesChangesThroughItsStreams)
{
    const Ref<YVellData> data = DataOf("abc");
    data->Freeze();
    std::unique_ptr<TVellDataStream> created = data->CreateStream();
    // The buffer's own stream and a separately created one must both refuse, with a message that
    // adds "from access stream".
    for (TVellDataStream* stream : {data->Stream(), created.get()}) {
        const QString refused
            = QStringLiteral("Modification frozen <TVellData: Size=3, Preview=[abc]> from access stream.");
        EXPECT_EQ(MessageOf<EVellError>([&] { stream->write("xyz!"); }), refused);
        EXPECT_EQ(MessageOf<EVellError>([&] { stream->SetSize(1); }), refused);
        EXPECT_EQ(MessageOf<EVellError>([&] { DataOf("xy")->WriteToStream(stream); }), refused);
        EXPECT_EQ(data->Bytes(), "abc");
        // Reading is still allowed, and it starts at the first byte because the refused writes did
        // not move the position.
        EXPECT_EQ(stream->readAll(), "abc");
    }
}

TEST(TVellDataTest, FrozenBuffersAreSharedAndModifiableOnesCopied)
{
    const Ref<YVellData> modifiable = DataOf("abc");
    const Ref<YVellData> copy = CopyOf<YVellData>(modifiable);
    const Ref<YVellImmutableData> frozenCopy = modifiable->FrozenCopy();
    // Changing the original after both copies were made shows that neither of them shares its
    // bytes, although one is frozen.
    modifiable->Append("d", 1);
    EXPECT_EQ(copy->Bytes(), "abc");
    EXPECT_FALSE(copy->IsFrozen());
    EXPECT_EQ(frozenCopy->Bytes(), "abc");
    EXPECT_TRUE(frozenCopy->IsFrozen());

    const Ref<YVellImmutableData> frozen = DataOf("xyz")->Freeze();
    // A frozen buffer cannot change, so Copy and FrozenCopy may return the same object.
    // MutableCopy has to make a new one, or the append below would change the frozen bytes.
    EXPECT_TRUE(frozen->IsIdentical(frozen->Copy().Get()));
    EXPECT_TRUE(frozen->IsIdentical(frozen->FrozenCopy().Get()));
    const Ref<YVellData> thawed = frozen->MutableCopy();
    thawed->Append("!", 1);
    EXPECT_EQ(thawed->Bytes(), "xyz!");
    EXPECT_EQ(frozen->Bytes(), "xyz");
}

TEST(TVellDataTest, EqualityIsByBytesAndHashIsTheSize)
{
    const Ref<YVellData> abc = DataOf("abc");
    // Whether a buffer is frozen plays no part in equality, only the bytes do.
    EXPECT_TRUE(abc->IsEqual(DataOf("abc")->Freeze().Get()));
    EXPECT_FALSE(abc->IsEqual(DataOf("abd").Get()));
    EXPECT_FALSE(abc->IsEqual(DataOf("ab").Get()));
    EXPECT_FALSE(abc->IsEqual(TVellObject::Create().Get()));
    EXPECT_FALSE(abc->IsEqual(nullptr));
    EXPECT_TRUE(TVellData::Create()->IsEqual(TVellData::Create().Get()));
    // Equal buffers have equal sizes and therefore equal hashes, but "abc" and "abd" share the
    // hash 3 without being equal. The size 70000 is above 65535, so a hash cut to 16 bits would
    // show.
    EXPECT_EQ(abc->Hash(), 3);
    EXPECT_EQ(TVellData::CreateWithSize(70000)->Hash(), 70000);
}

TEST(TVellDataTest, SizeChangesFillNewBytesWithZeros)
{
    const Ref<YVellData> data = DataOf("abc");
    // Shrinking to 1 and growing to 4 must give zeros, not the "bc" that was there before.
    data->SetSize(1);
    data->SetSize(4);
    EXPECT_EQ(data->Bytes(), QByteArray("a\0\0\0", 4));
    EXPECT_EQ(TVellData::CreateWithSize(3)->Bytes(), QByteArray(3, '\0'));
    // An empty buffer has no memory to point to, so a caller must expect nil here.
    EXPECT_EQ(TVellData::Create()->Buffer(), nullptr);
    EXPECT_TRUE(TVellData::Create()->IsEmpty());
    EXPECT_TRUE(data->IsNotEmpty());
    // The limit is 8 below the largest 32-bit signed integer: 2147483647 - 8 = 2147483639.
    EXPECT_EQ(data->MaxSize(), 2147483639);
}

TEST(TVellDataTest, AppendAddsBytesAtTheEnd)
{
    const Ref<YVellData> data = DataOf("ab");
    data->Append(nullptr);
    data->Append(TVellData::Create());
    data->Append("cd", 2);
    // The source grows while it is being appended: "abcd" must be doubled to 8 bytes once, without
    // reading memory given up when the buffer was enlarged.
    data->Append(data); // itself
    EXPECT_EQ(data->Bytes(), "abcdabcd");
    // CopyFrom replaces the whole content, whereas Append adds to it.
    data->CopyFrom("xy", 2);
    EXPECT_EQ(data->Bytes(), "xy");
    char copied[2] = {};
    // CopyTo is given no length, so the caller must provide room for the whole buffer, here 2
    // bytes.
    data->CopyTo(copied);
    EXPECT_EQ(QByteArray(copied, 2), "xy");
}

TEST(TVellDataTest, CopyRangeTakesWhatLiesInsideTheBuffer)
{
    // The result is the overlap of the asked range with 0 to 9. Position -2 with size 4 covers -2
    // to 1 and gives "01"; position 9 with size 5 gives "9". A range with no overlap, or with a
    // size of zero or less, gives an empty buffer. The INT_MIN and INT_MAX rows check the ends of
    // the integer range.
    struct {
        int position;
        int size;
        QByteArray bytes;
    } const cases[] = {
        {2, 3, "234"},
        {-2, 4, "01"},
        {9, 5, "9"},
        {10, 1, ""},
        {3, 0, ""},
        {3, -1, ""},
        {-20, 5, ""},
        {0, INT_MAX, "0123456789"},
        {INT_MIN, INT_MAX, ""},
    };
    const Ref<YVellData> data = DataOf("0123456789");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ", " << c.size);
        const Ref<YVellData> range = data->CopyRange(c.position, c.size);
        EXPECT_EQ(range->Bytes(), c.bytes);
        // The range is a modifiable buffer of its own.
        EXPECT_FALSE(range->IsFrozen());
    }
    EXPECT_EQ(TVellData::Create()->CopyRange(0, 5)->Size(), 0);
}

TEST(TVellDataTest, StartsWithAndEndsWith)
{
    // An empty part matches at both ends, the whole buffer does too, and a part longer than the
    // buffer matches at neither.
    struct {
        QByteArray part;
        bool starts;
        bool ends;
    } const cases[] = {
        {"", true, true},
        {"ab", true, false},
        {"bc", false, true},
        {"abc", true, true},
        {"abcd", false, false},
        {"x", false, false},
    };
    const Ref<YVellData> data = DataOf("abc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part.toStdString());
        EXPECT_EQ(data->StartsWith(DataOf(c.part)), c.starts);
        EXPECT_EQ(data->EndsWith(DataOf(c.part)), c.ends);
    }
    // A nil part counts as an empty one.
    EXPECT_TRUE(data->StartsWith(nullptr));
    EXPECT_FALSE(TVellData::Create()->EndsWith(DataOf("a")));
}

TEST(TVellDataTest, TextEncodingsWithTheirPreambles)
{
    const QString bom(QChar(0xFEFF));
    // The three modes differ in the mark U+FEFF at the start. ppWithoutPreamble drops it, so mark
    // + "a" is encoded as 61; ppKeepPreamble writes it only if the text has it; ppWithPreamble
    // adds it, so "a" becomes EF BB BF 61, and even an empty text yields the mark.
    struct {
        const TVellEncoding* encoding;
        TVellPreambleProcessing processing;
        QString text;
        QByteArray hex; // encoded text
        QString decoded; // the bytes decoded again in the same mode
    } const cases[] = {
        {TVellEncoding::Utf8(), ppWithoutPreamble, QStringLiteral("aé"), "61c3a9", QStringLiteral("aé")},
        {TVellEncoding::Utf8(), ppWithoutPreamble, bom + "a", "61", QStringLiteral("a")},
        {TVellEncoding::Utf8(), ppKeepPreamble, bom + "a", "efbbbf61", bom + "a"},
        {TVellEncoding::Utf8(), ppKeepPreamble, QStringLiteral("a"), "61", QStringLiteral("a")},
        {TVellEncoding::Utf8(), ppWithPreamble, QStringLiteral("a"), "efbbbf61", bom + "a"},
        {TVellEncoding::Utf8(), ppWithPreamble, QString(), "efbbbf", bom},
        {TVellEncoding::Utf16LE(), ppWithPreamble, QStringLiteral("aé"), "fffe6100e900", bom + "aé"},
        {TVellEncoding::Utf16BE(), ppKeepPreamble, bom + "a€", "feff006120ac", bom + "a€"},
        {TVellEncoding::Utf32LE(), ppWithPreamble, QStringLiteral("a"), "fffe000061000000", bom + "a"},
        {TVellEncoding::Utf32BE(), ppWithoutPreamble, QStringLiteral("a"), "00000061", QStringLiteral("a")},
        {TVellEncoding::Latin1(), ppWithPreamble, QStringLiteral("aé"), "61e9", bom + "aé"},
        {TVellEncoding::Latin1(), ppKeepPreamble, QStringLiteral("aé"), "61e9", QStringLiteral("aé")},
        {TVellEncoding::Latin1(), ppWithoutPreamble, QStringLiteral("č"), "3f", QStringLiteral("?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.encoding->CodePage() << " " << c.processing << " " << c.hex.toStdString());
        const Ref<YVellData> data = TVellData::EncodedFromStringUsing(c.encoding, c.processing, c.text);
        EXPECT_EQ(data->Bytes().toHex(), c.hex);
        // Not each row returns its own text. Latin1 has no bytes for the mark, yet ppWithPreamble
        // puts it in front of the decoded text. A character Latin1 lacks is encoded as "?" (3F),
        // so "č" is lost without an error.
        EXPECT_EQ(data->DecodeToStringUsing(c.encoding, c.processing), c.decoded);
    }
}

TEST(TVellDataTest, DecodingStripsOnePreambleAndKeepsAFurtherMark)
{
    // The three mark bytes stand here twice. Decoding as UTF-8 strips the first group and keeps
    // the second as a character; Latin1 has no mark to strip, so the six bytes become six
    // characters before the "a".
    const Ref<YVellData> data = DataOf(QByteArray::fromHex("efbbbfefbbbf61"));
    EXPECT_EQ(data->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble), QChar(0xFEFF) + QString("a"));
    EXPECT_EQ(data->DecodeToStringUsing(TVellEncoding::Latin1(), ppWithoutPreamble), QStringLiteral("ï»¿ï»¿a"));
    // Little-endian bytes read as big-endian: FF FE is then U+FFFE and no mark, and 61 00 is
    // U+6100. The wrong byte order is not reported as an error.
    EXPECT_EQ(DataOf(QByteArray::fromHex("fffe6100"))->DecodeToStringUsing(TVellEncoding::Utf16BE(), ppKeepPreamble),
        QStringLiteral("\uFFFE\u6100"));
}

TEST(TVellDataTest, BytesInvalidInTheEncodingFailToDecode)
{
    // The byte FF never occurs in valid UTF-8. Decoding fails instead of putting in a replacement
    // character, unlike encoding, which falls back to "?".
    EXPECT_EQ(MessageOf<EVellConversionError>(
                  [] { DataOf("a\xff")->DecodeToStringUsing(TVellEncoding::Utf8(), ppWithoutPreamble); }),
        QStringLiteral("Cannot decode <TVellData: Size=2, Preview=[a.]> to string using codepage 65001."));
    // UTF-32 needs 4 bytes for a character, so 3 bytes cannot be decoded.
    EXPECT_EQ(MessageOf<EVellConversionError>(
                  [] { DataOf("abc")->DecodeToStringUsing(TVellEncoding::Utf32LE(), ppWithoutPreamble); }),
        QStringLiteral("Cannot decode <TVellData: Size=3, Preview=[abc]> to string using codepage 12000."));
    EXPECT_EQ(TVellEncoding::Utf16LE()->CodePage(), 1200u);
    EXPECT_EQ(TVellEncoding::Utf16BE()->CodePage(), 1201u);
    EXPECT_EQ(TVellEncoding::Latin1()->CodePage(), 28591u);
    EXPECT_EQ(TVellEncoding::Utf32BE()->CodePage(), 12001u);
    EXPECT_THROW(DataOf("a")->DecodeToStringUsing(nullptr, ppWithoutPreamble), EAssertionFailed);
    EXPECT_THROW(TVellData::EncodedFromStringUsing(nullptr, ppWithoutPreamble, "a"), EAssertionFailed);
}

TEST(TVellDataTest, EncodesBase64AsOneLineOrWrapped)
{
    EXPECT_EQ(DataOf("abc")->EncodeToBase64(), QStringLiteral("YWJj"));
    EXPECT_EQ(DataOf("ab")->EncodeToBase64(), QStringLiteral("YWI="));
    EXPECT_EQ(TVellData::Create()->EncodeToBase64(), QString());
    // 10 bytes give 16 characters, cut into lines of 6, 6 and 4. A line may end inside a group of
    // four.
    EXPECT_EQ(
        DataOf("abcdefghij")->EncodeToBase64(6, QStringLiteral("\r\n")), QStringLiteral("YWJjZG\r\nVmZ2hp\r\nag=="));
    // 8 characters in lines of 4 fill the last line exactly, and still no separator follows it.
    EXPECT_EQ(DataOf("abcdef")->EncodeToBase64(4, QStringLiteral("\r\n")), QStringLiteral("YWJj\r\nZGVm"));
    EXPECT_EQ(DataOf(QByteArray::fromHex("fbff"))->EncodeToBase64(), QStringLiteral("+/8="));
}

TEST(TVellDataTest, DecodesBase64OrFailsWithTheExactError)
{
    // The texts are compared in full, and the first one has no full stop at the end while the
    // other two have.
    const QString position
        = QStringLiteral("TVellData: Cannot decode Base64 (incorrect count or position of padding char \"=\")");
    const QString count = QStringLiteral("TVellData: Cannot decode Base64 (incorrect count of padding char \"=\").");
    const QString significant
        = QStringLiteral("TVellData: Cannot decode Base64 (incorrect count of significant chars).");
    // Characters outside the alphabet are skipped, "-" and "_" among them. Missing padding is
    // accepted: "YWJ" gives "ab". One character left over fails, since its 6 bits make no byte:
    // "Y", or the fifth in "YWJjY". Padding before a further significant character, or three in a
    // row, is a wrong position; "YQ=" needs two and has one, which is a wrong count.
    struct {
        QString base64;
        QByteArray bytes;
        QString error;
    } const cases[] = {
        {QStringLiteral("YWJj"), "abc", {}},
        {QStringLiteral("YW Jj\r\n"), "abc", {}},
        {QStringLiteral("¿YW-Jj€_"), "abc", {}},
        {QStringLiteral("YWJ="), "ab", {}},
        {QStringLiteral("YQ=="), "a", {}},
        {QStringLiteral("YWJ"), "ab", {}},
        {QStringLiteral("YW"), "a", {}},
        {QStringLiteral("+/8="), QByteArray::fromHex("fbff"), {}},
        {QString(), "", {}},
        {QStringLiteral("Y"), "", significant},
        {QStringLiteral("YWJjY"), "", significant},
        {QStringLiteral("Y=Jj"), "", position},
        {QStringLiteral("YQ==="), "", position},
        {QStringLiteral("YW=j"), "", position},
        {QStringLiteral("YQ="), "", count},
        {QStringLiteral("YWJjY=="), "", count},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base64.toStdString());
        // The buffer starts with other bytes, so the table also shows that a failed decoding
        // leaves it empty instead of keeping the old content.
        const Ref<YVellData> data = DataOf("old content");
        if (c.error.isEmpty())
            data->DecodeFromBase64(c.base64);
        else
            EXPECT_EQ(MessageOf<EVellConversionError>([&] { data->DecodeFromBase64(c.base64); }), c.error);
        EXPECT_EQ(data->Bytes(), c.bytes);
    }
}

TEST(TVellDataTest, MissingBase64PaddingIsAddedWithAWarningInTheLibraryLog)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vell.log"));
    // The library log is shared by the whole process. The writer is taken off again below, before
    // the file is read and the temporary folder is removed.
    VellLog()->SetWriter(TVellLogFileWriter::Create(path, 0));
    const QByteArray decoded = TVellData::DecodedFromBase64(QStringLiteral("YWJ"))->Bytes();
    TVellData::DecodedFromBase64(QStringLiteral("YW"));
    // This text has its padding and must not add a warning.
    TVellData::DecodedFromBase64(QStringLiteral("YWI="));
    VellLog()->SetWriter(nullptr);

    EXPECT_EQ(decoded, "ab");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two warnings, each ended by a line feed, split into two lines and an empty rest. The lines
    // end in CR LF, which is why the first one still ends with "\r".
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("W "));
    EXPECT_TRUE(lines[0].endsWith(" | TVellData: DecodeFromBase64: Padding (1 x \"=\") had to be additionally append "
                                  "before decoding to binary data.\r"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("Padding (2 x \"=\")")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "");
}

TEST(TVellDataTest, Base16InEitherLetterCase)
{
    const Ref<YVellData> data = DataOf(QByteArray::fromHex("0aff3c"));
    EXPECT_EQ(data->EncodeToBase16(lcLower), QStringLiteral("0aff3c"));
    EXPECT_EQ(data->EncodeToBase16(lcUpper), QStringLiteral("0AFF3C"));
    // The line length counts hex digits and not bytes: 4 digits stand for 2 bytes.
    EXPECT_EQ(data->EncodeToBase16(lcUpper, 4, QStringLiteral(" ")), QStringLiteral("0AFF 3C"));

    // Characters that are not hex digits are skipped, also between the two digits of a pair.
    EXPECT_EQ(TVellData::DecodedFromBase16(QStringLiteral("0a:ff"))->Bytes().toHex(), "0aff");
    EXPECT_EQ(TVellData::DecodedFromBase16(QStringLiteral("0A fF\r\n3c"))->Bytes().toHex(), "0aff3c");
    // The third character is an Arabic digit three. Unicode classes it as a digit, but it must be
    // skipped like the "g", which leaves "0a".
    EXPECT_EQ(TVellData::DecodedFromBase16(QStringLiteral("0g٣a"))->Bytes().toHex(), "0a");
    EXPECT_EQ(TVellData::DecodedFromBase16(QString())->Size(), 0);
}

TEST(TVellDataTest, OddBase16DigitFailsAndKeepsTheBytesDecodedBefore)
{
    const Ref<YVellData> data = DataOf("old");
    // The pair "0a" is stored before the single "f" is found to have no partner. The old content
    // is gone and the decoded byte stays, unlike Base64, where a failure leaves the buffer empty.
    EXPECT_EQ(MessageOf<EVellConversionError>([&] { data->DecodeFromBase16(QStringLiteral("0af")); }),
        QStringLiteral("TVellData.DecodeFromBase16 error (odd count of encoding hex digits)."));
    EXPECT_EQ(data->Bytes().toHex(), "0a");
}
