#pragma once

#include <string>
#include <string_view>

// The two instances of the download service; both are served by the one local server.
enum TBrumoInstance { biCZ, biSK };

// "CZ" or "SK", as clients send it in "SourceBrumo".
std::string_view InstanceName(TBrumoInstance anInstance);

// Compares two passwords in a time that does not depend on where they differ or on their lengths.
bool PasswordsEqual(std::string_view aGiven, std::string_view anExpected);

// Standard Base64 with padding, without line breaks.
std::string ToBase64(std::string_view aBytes);

// 32 lowercase hexadecimal digits from the system's cryptographic random source.
std::string NewUnguessableId();
