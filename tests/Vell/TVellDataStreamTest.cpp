/*
 * Checks the stream that reads and writes a data buffer in place. A buffer hands out its own
 * stream, rewound on each request, or a separate one that the caller owns and that keeps the
 * buffer alive. Writing and resizing through a stream change the buffer itself.
 */
#include "TVellDataStream.h"
#include "DataTestSupport.h"
#include "TVellData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

TEST(TVellDataStreamTest, OwnStreamIsOneObjectStartingAtZeroOnEveryRequest)
{
    const Ref<YVellData> data = DataOf("abcdef");
    TVellDataStream* stream = data->Stream();
    EXPECT_EQ(stream->read(4), "abcd");
    // The second request returns the same object and rewinds it from 4 to 0, so code still using
    // the earlier pointer loses its position.
    EXPECT_EQ(data->Stream(), stream);
    EXPECT_EQ(stream->pos(), 0);
    EXPECT_EQ(stream->readAll(), "abcdef");
}

TEST(TVellDataStreamTest, SeekingIsClampedToTheBuffer)
{
    const Ref<YVellData> data = DataOf("abc");
    TVellDataStream* stream = data->Stream();
    // A seek outside the buffer succeeds and stops at the nearer end: 10 becomes 3 and -4 becomes
    // 0.
    EXPECT_TRUE(stream->seek(10));
    EXPECT_EQ(stream->pos(), 3);
    EXPECT_TRUE(stream->atEnd());
    EXPECT_TRUE(stream->seek(-4));
    EXPECT_EQ(stream->pos(), 0);
    stream->seek(1);
    EXPECT_EQ(stream->read(10), "bc");
}

TEST(TVellDataStreamTest, WritingOverwritesInPlaceAndGrowsTheBuffer)
{
    const Ref<YVellData> data = DataOf("abcdef");
    TVellDataStream* stream = data->Stream();
    stream->seek(2);
    EXPECT_EQ(stream->write("XY"), 2);
    EXPECT_EQ(data->Bytes(), "abXYef");
    // From position 5 of 6, the "1" overwrites "f" and "23" is added, giving a size of 5 + 3 = 8.
    stream->seek(5);
    EXPECT_EQ(stream->write("123"), 3);
    EXPECT_EQ(data->Bytes(), "abXYe123");
    EXPECT_EQ(stream->pos(), 8);
    EXPECT_EQ(stream->size(), 8);
}

TEST(TVellDataStreamTest, SetSizePullsThePositionBack)
{
    const Ref<YVellData> data = DataOf("abcdef");
    TVellDataStream* stream = data->Stream();
    stream->seek(5);
    stream->SetSize(2);
    EXPECT_EQ(data->Bytes(), "ab");
    EXPECT_EQ(stream->pos(), 2);
    // Growing again fills with zeros but does not move the position back to 5.
    stream->SetSize(4);
    EXPECT_EQ(data->Bytes(), QByteArray("ab\0\0", 4));
    EXPECT_EQ(stream->pos(), 2);
}

TEST(TVellDataStreamTest, CreatedStreamKeepsItsBufferAlive)
{
    Ref<YVellData> data = DataOf("abc");
    const Ref<YVellWeakReference> weak = data->WeakReference();
    std::unique_ptr<TVellDataStream> stream = data->CreateStream();
    // From here on only the stream holds the buffer.
    data = nullptr;
    ASSERT_TRUE(weak->Exists());
    EXPECT_EQ(stream->readAll(), "abc");
    stream.reset();
    EXPECT_FALSE(weak->Exists());
}

TEST(TVellDataStreamTest, ReadsAndWritesOtherStreamsFromTheirPosition)
{
    QBuffer source;
    source.setData("0123456789");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    source.seek(2);
    // Reads bytes 2 to 4 and leaves the source at 5; without a maximum the rest is read. At the
    // end a further read gives an empty buffer, not an error.
    EXPECT_EQ(TVellData::ReadedFromStream(&source, 3)->Bytes(), "234");
    EXPECT_EQ(TVellData::ReadedFromStream(&source)->Bytes(), "56789");
    EXPECT_EQ(TVellData::ReadedFromStream(&source, 5)->Size(), 0);
    EXPECT_THROW(TVellData::ReadedFromStream(&source, -1), EAssertionFailed);

    const Ref<YVellData> target = DataOf("abcdef");
    TVellDataStream* stream = target->Stream();
    stream->seek(4);
    // Overwrites "ef" and adds "Z". The empty buffer written next changes nothing.
    DataOf("XYZ")->WriteToStream(stream);
    TVellData::Create()->WriteToStream(stream);
    EXPECT_EQ(target->Bytes(), "abcdXYZ");
}
