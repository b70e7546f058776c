#include "TBrumoFileContent.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

constexpr std::uint64_t GoldenGamma = 0x9E3779B97F4A7C15ULL;

// The finaliser of SplitMix64: a bijective mix with good avalanche.
std::uint64_t Mix(std::uint64_t aValue)
{
    aValue = (aValue ^ (aValue >> 30)) * 0xBF58476D1CE4E5B9ULL;
    aValue = (aValue ^ (aValue >> 27)) * 0x94D049BB133111EBULL;
    return aValue ^ (aValue >> 31);
}

// FNV-1a, so that the seed does not depend on the standard library's hash.
std::uint64_t HashOf(const std::string& aText)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char character : aText) {
        hash ^= static_cast<unsigned char>(character);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

} // namespace

TBrumoFileContent::TBrumoFileContent(const std::string& aName, std::uint64_t aSize, std::uint64_t aRevision,
    std::shared_ptr<const std::string> aSourceBytes)
    // Mix(0) is 0, so revision 0 keeps the stream that name and size alone have always given.
    : fSeed(Mix(HashOf(aName) ^ Mix(aSize) ^ Mix(aRevision * GoldenGamma) ^ (aSourceBytes ? HashOf(*aSourceBytes) : 0)))
    , fSize(aSourceBytes ? aSourceBytes->size() : aSize)
    , fSourceBytes(std::move(aSourceBytes))
{ }

std::string TBrumoFileContent::ETag() const
{
    // The seed fixes every byte; the size is added so that a hash collision alone cannot match.
    char tag[48];
    std::snprintf(tag, sizeof tag, "\"%016" PRIx64 "-%" PRIx64 "\"", fSeed, fSize);
    return tag;
}

std::uint64_t TBrumoFileContent::BlockAt(std::uint64_t anIndex) const
{
    return Mix(fSeed + (anIndex + 1) * GoldenGamma);
}

std::size_t TBrumoFileContent::Read(std::uint64_t anOffset, char* aBuffer, std::size_t aLength) const
{
    if (anOffset >= fSize)
        return 0;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(aLength, fSize - anOffset));
    if (fSourceBytes) {
        std::copy_n(fSourceBytes->data() + anOffset, count, aBuffer);
        return count;
    }
    // Eight bytes per block, least significant first, so the stream is the same on every platform.
    for (std::size_t done = 0; done < count;) {
        const std::uint64_t position = anOffset + done;
        const std::uint64_t block = BlockAt(position / 8);
        const std::size_t first = static_cast<std::size_t>(position % 8);
        const std::size_t length = std::min<std::size_t>(8 - first, count - done);
        for (std::size_t i = 0; i < length; ++i)
            aBuffer[done + i] = static_cast<char>((block >> (8 * (first + i))) & 0xFF);
        done += length;
    }
    return count;
}
