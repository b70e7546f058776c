#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The bytes of a catalogue file: a pseudo-random stream fixed by the file's name, size and revision.
// Any part of a file of any size is produced on demand, so large files cost no disk and no memory,
// and a client can check what it received.
class TBrumoFileContent
{
public:
    // Revision 0 is the stream of name and size alone; any other revision gives other bytes. With
    // aSourceBytes, the file is those bytes, of their size.
    TBrumoFileContent(const std::string& aName, std::uint64_t aSize, std::uint64_t aRevision = 0,
        std::shared_ptr<const std::string> aSourceBytes = nullptr);

    std::uint64_t Size() const { return fSize; }
    // A strong entity tag, quoted: equal for equal bytes, different when name, size or revision differ.
    std::string ETag() const;

    // Writes the bytes from anOffset on into aBuffer, at most aLength of them; returns how many,
    // fewer than asked near the end of the file and none from its end on.
    std::size_t Read(std::uint64_t anOffset, char* aBuffer, std::size_t aLength) const;

private:
    std::uint64_t BlockAt(std::uint64_t anIndex) const;

    std::uint64_t fSeed;
    std::uint64_t fSize;
    std::shared_ptr<const std::string> fSourceBytes;
};
