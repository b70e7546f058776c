#include "BrumoFileAnswer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

// The bytes a request gets: all (200), a part (206) or none (416).
struct TFilePart {
    int Status = 416;
    std::uint64_t First = 0;
    std::uint64_t Count = 0;
};

TFilePart PartAsked(const httplib::Request& aRequest, const httplib::Ranges& aRanges, const TBrumoFileContent& aContent)
{
    const std::uint64_t size = aContent.Size();
    const bool otherContent
        = aRequest.has_header("If-Range") && aRequest.get_header_value("If-Range") != aContent.ETag();
    // Several ranges would need a multipart body; the whole file is a valid answer to them too.
    if (aRanges.size() != 1 || otherContent)
        return {200, 0, size};
    // The server marks a missing number with -1: "-N" asks for the last N bytes, "N-" for all from N.
    const auto [first, last] = aRanges.front();
    if (first < 0) {
        const std::uint64_t count = std::min(size, static_cast<std::uint64_t>(last));
        return count == 0 ? TFilePart{} : TFilePart{206, size - count, count};
    }
    if (static_cast<std::uint64_t>(first) >= size)
        return {};
    const std::uint64_t end = last < 0 ? size : std::min(size, static_cast<std::uint64_t>(last) + 1);
    return {206, static_cast<std::uint64_t>(first), end - static_cast<std::uint64_t>(first)};
}

// Streams aCount bytes of aContent from aFirst on in chunks: files of gigabytes are never held in
// memory.
httplib::ContentProvider ProviderOf(
    const TBrumoFileContent& aContent, std::uint64_t aFirst, const TBrumoServeOptions& anOptions)
{
    return [aContent, aFirst, rate = anOptions.FileRate, breakAfter = anOptions.BreakAfter,
               started = std::chrono::steady_clock::now()](
               std::size_t anOffset, std::size_t aLength, httplib::DataSink& aSink) {
        // Refusing to go on makes the server close the connection.
        if (breakAfter > 0 && anOffset >= breakAfter)
            return false;
        std::array<char, ChunkSize> chunk;
        std::size_t wanted = std::min(aLength, chunk.size());
        if (breakAfter > 0)
            wanted = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, breakAfter - anOffset));
        if (rate > 0) {
            // Small pieces, each sent when its last byte is due, so that a stop never waits long.
            wanted = std::min(wanted, std::max<std::size_t>(rate / 10, 1));
            std::this_thread::sleep_until(
                started + std::chrono::microseconds((anOffset + wanted) * std::uint64_t(1000000) / rate));
        }
        const std::size_t count = aContent.Read(aFirst + anOffset, chunk.data(), wanted);
        return aSink.write(chunk.data(), count);
    };
}

} // namespace

httplib::Ranges TakeRanges(const httplib::Request& aRequest)
{
    // The request belongs to the server, which hands it to handlers as const only.
    return std::exchange(const_cast<httplib::Request&>(aRequest).ranges, {});
}

void AnswerFile(const httplib::Request& aRequest, const httplib::Ranges& aRanges, const TBrumoFileContent& aContent,
    const TBrumoServeOptions& anOptions, httplib::Response& rResponse)
{
    const std::string size = std::to_string(aContent.Size());
    const TFilePart part = PartAsked(aRequest, aRanges, aContent);
    rResponse.status = part.Status;
    rResponse.set_header("ETag", aContent.ETag());
    if (part.Status == 416)
        return rResponse.set_header("Content-Range", "bytes */" + size);
    rResponse.set_header("Accept-Ranges", "bytes");
    if (part.Status == 206)
        rResponse.set_header("Content-Range",
            "bytes " + std::to_string(part.First) + "-" + std::to_string(part.First + part.Count - 1) + "/" + size);
    // The server sends no length at all for a provider of no bytes.
    if (part.Count == 0)
        return rResponse.set_content("", "application/octet-stream");
    rResponse.set_content_provider(
        static_cast<std::size_t>(part.Count), "application/octet-stream", ProviderOf(aContent, part.First, anOptions));
}
