/*
 * Checks generated file content that is determined by name, size and revision. The tests read
 * whole contents through one helper and compare them, so a difference in any of the three must
 * show in the bytes and in the ETag. Reads in pieces and reads past the end are checked against
 * the declared size.
 */
#include "TBrumoFileContent.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

std::string ReadWhole(const TBrumoFileContent& aContent)
{
    std::string bytes(aContent.Size(), '\0');
    // A short read fails the test but doesn't stop it; the unread tail stays zero bytes.
    EXPECT_EQ(aContent.Read(0, bytes.data(), bytes.size()), bytes.size());
    return bytes;
}

} // namespace

TEST(TBrumoFileContentTest, ReadsTheSameBytesInPiecesOfAnySize)
{
    const TBrumoFileContent content("data1.cab", 10007);
    const std::string whole = ReadWhole(content);
    for (const std::size_t piece : {1u, 3u, 8u, 13u, 4099u}) {
        SCOPED_TRACE(piece);
        std::string pieces;
        std::string buffer(piece, '\0');
        // The last read is short unless the piece divides 10007: with 4099 the reads return 4099,
        // 4099 and 1809 bytes.
        for (std::uint64_t offset = 0; offset < content.Size(); offset += piece)
            pieces.append(buffer.data(), content.Read(offset, buffer.data(), buffer.size()));
        EXPECT_TRUE(pieces == whole);
    }
}

TEST(TBrumoFileContentTest, StopsAtTheEndOfTheFile)
{
    const TBrumoFileContent content("setup.exe", 100);
    char buffer[16];
    EXPECT_EQ(content.Read(97, buffer, sizeof buffer), 3u);
    EXPECT_EQ(content.Read(100, buffer, sizeof buffer), 0u);
    EXPECT_EQ(content.Read(1000, buffer, sizeof buffer), 0u);
    EXPECT_EQ(TBrumoFileContent("empty.dat", 0).Read(0, buffer, sizeof buffer), 0u);
}

TEST(TBrumoFileContentTest, DiffersByNameAndBySize)
{
    const std::string content = ReadWhole(TBrumoFileContent("setup.exe", 64));
    EXPECT_FALSE(content == ReadWhole(TBrumoFileContent("Setup.exe", 64)));
    // Cut to 64 bytes, so that the extra byte alone can't make them differ.
    EXPECT_FALSE(content == ReadWhole(TBrumoFileContent("setup.exe", 65)).substr(0, 64));
    // Not a repeating pattern: the two halves differ.
    EXPECT_FALSE(content.substr(0, 32) == content.substr(32));
}

TEST(TBrumoFileContentTest, AnotherRevisionHasOtherBytesAndEachDifferenceAnotherStrongETag)
{
    const TBrumoFileContent content("setup.exe", 64);
    EXPECT_FALSE(ReadWhole(content) == ReadWhole(TBrumoFileContent("setup.exe", 64, 1)));
    // The whole tag must match, so a weak tag's W/ prefix fails.
    EXPECT_TRUE(std::regex_match(content.ETag(), std::regex(R"("[!#-~]+")"))) << content.ETag();
    EXPECT_EQ(content.ETag(), TBrumoFileContent("setup.exe", 64, 0).ETag());
    for (const TBrumoFileContent& other :
        {TBrumoFileContent("setup.exe", 64, 1), TBrumoFileContent("Setup.exe", 64), TBrumoFileContent("setup.exe", 65)})
        EXPECT_NE(content.ETag(), other.ETag());
}
