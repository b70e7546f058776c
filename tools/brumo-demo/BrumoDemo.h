#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The two instances of the download service; both are served by the one local server.
enum TBrumoInstance { biCZ, biSK };

// How the service sends files; the defaults serve as a well-behaved service does.
struct TBrumoServeOptions {
    // Bytes per second of each file answer; 0: as fast as it goes.
    std::size_t FileRate = 0;
    // Each file answer's connection is closed after this many bytes of its body; 0: never.
    std::uint64_t BreakAfter = 0;
    // File requests that each prepared link answers before it is gone; none: any number.
    std::optional<std::size_t> LinkRequests;
};

// "CZ" or "SK", as clients send it in "SourceBrumo".
std::string_view InstanceName(TBrumoInstance anInstance);

// Compares two passwords in a time that does not depend on where they differ or on their lengths.
bool PasswordsEqual(std::string_view aGiven, std::string_view anExpected);

// Standard Base64 with padding, without line breaks.
std::string ToBase64(std::string_view aBytes);

// 32 lowercase hexadecimal digits from the system's cryptographic random source.
std::string NewUnguessableId();
