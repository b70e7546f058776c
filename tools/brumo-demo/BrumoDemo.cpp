/*
 * Small stateless helpers for the download service: naming an instance, comparing passwords,
 * encoding Base64 and making random identifiers. OpenSSL does the hashing, encoding and random
 * numbers.
 */
#include "BrumoDemo.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

Digest Sha256Of(std::string_view aText)
{
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(aText.data()), aText.size(), digest.data());
    return digest;
}

} // namespace

std::string_view InstanceName(TBrumoInstance anInstance)
{
    return anInstance == biCZ ? "CZ" : "SK";
}

bool PasswordsEqual(std::string_view aGiven, std::string_view anExpected)
{
    // Digests have one length, so the comparison cannot stop early on a length mismatch.
    const Digest given = Sha256Of(aGiven);
    const Digest expected = Sha256Of(anExpected);
    // Looks at all 32 bytes wherever the first difference lies, unlike memcmp, which may stop
    // there.
    return CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

std::string ToBase64(std::string_view aBytes)
{
    // One byte more for the terminating zero that OpenSSL writes.
    std::string encoded(4 * ((aBytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
        reinterpret_cast<const unsigned char*>(aBytes.data()), static_cast<int>(aBytes.size()));
    // The returned length leaves out the terminating zero, which is cut off here: 4 bytes get a
    // buffer of 9 and end as 8 characters.
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

std::string NewUnguessableId()
{
    std::array<unsigned char, 16> bytes{};
    // Any result but 1 means the bytes are not random, so no identifier is made from them.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("The system's random source failed");
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : bytes) {
        // High half first, so 0x3F becomes "3f".
        id += digits[byte >> 4];
        id += digits[byte & 0x0F];
    }
    return id;
}
