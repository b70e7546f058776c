/*
 * Checks that Encrypt adds a checksum byte to the data and that Decrypt restores the data or
 * fails. Fixed vectors pin the exact bytes, random data covers many lengths, and damaged input and
 * wrong keys must be caught by the checksum. An empty key is refused by both.
 */
#include "DataTestSupport.h"
#include "TVellData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Takes the low 8 bits of each draw and advances the caller's generator, so successive calls give
// different bytes.
QByteArray RandomBytes(std::mt19937& aRandom, int aSize)
{
    QByteArray bytes(aSize, '\0');
    for (char& byte : bytes)
        byte = char(aRandom() & 0xFF);
    return bytes;
}

} // namespace

TEST(TVellDataCipherTest, EncryptsKnownVectors)
{
    // 00 FF 10 with key 02 05: (00+02+0) xor 05 = 07, (FF+05+1) xor 02 = 07, (10+02+2) xor 05 = 11; the sum
    // 0F gives (05+0F+3) xor 02 = 15 with p = 3 mod 2 = 1 and q = 0.
    // 300 zero bytes with key 00: byte i is i mod 256, the checksum byte 300 mod 256 = 2C.
    QByteArray counting;
    for (int i = 0; i < 300; ++i)
        counting += char(i & 0xFF);
    // First row, "abc" with key 01: (61+01+0) xor 01 = 63, (62+01+1) xor 01 = 65, (63+01+2) xor 01
    // = 67. The sum is 126, cut to 26, and (01+26+3) xor 01 = 2B.
    struct {
        QByteArray data;
        QByteArray key;
        QByteArray encrypted;
    } const cases[] = {
        {"abc", QByteArray::fromHex("01"), QByteArray::fromHex("6365672b")},
        {QByteArray::fromHex("00ff10"), QByteArray::fromHex("0205"), QByteArray::fromHex("07071115")},
        {QByteArray(300, '\0'), QByteArray::fromHex("00"), counting + QByteArray::fromHex("2c")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encrypted.left(8).toHex().toStdString());
        const Ref<YVellData> encrypted = DataOf(c.data)->Encrypt(DataOf(c.key));
        EXPECT_EQ(encrypted->Bytes().toHex(), c.encrypted.toHex());
        EXPECT_EQ(encrypted->Decrypt(DataOf(c.key))->Bytes().toHex(), c.data.toHex());
    }
}

TEST(TVellDataCipherTest, DecryptInvertsEncryptForManyLengthsAndKeys)
{
    // The fixed seed makes a failing case repeat on every run.
    std::mt19937 random(20240309);
    for (int keySize : {1, 2, 3, 7, 28, 64}) {
        const Ref<YVellData> key = DataOf(RandomBytes(random, keySize));
        // Each size from 0 to 69, which passes the longest key of 64, then steps of 53 from 70 to
        // 600, beyond the 256 where the index wraps in a byte.
        for (int size = 0; size <= 600; size += (size < 70 ? 1 : 53)) {
            SCOPED_TRACE(testing::Message() << "key " << keySize << ", data " << size);
            const QByteArray plain = RandomBytes(random, size);
            const Ref<YVellData> encrypted = DataOf(plain)->Encrypt(key);
            // Empty data stays empty and gets no checksum byte.
            EXPECT_EQ(encrypted->Size(), size == 0 ? 0 : size + 1);
            EXPECT_EQ(encrypted->Decrypt(key)->Bytes(), plain);
        }
    }
}

TEST(TVellDataCipherTest, ChecksumCatchesAWrongKeyAndEveryChangedByte)
{
    const Ref<YVellData> key = DataOf("q8w4k#mzt7pl%5391r&bnvx2y&!s");
    const QByteArray encrypted = DataOf("Tajné heslo")->Encrypt(key)->Bytes();
    const QString invalid = QStringLiteral("Decryption error: Invalid checksum");
    // The wrong key differs only in its last character.
    EXPECT_EQ(
        MessageOf<EVellEncryptionError>([&] { DataOf(encrypted)->Decrypt(DataOf("q8w4k#mzt7pl%5391r&bnvx2y&!t")); }),
        invalid);
    for (int i = 0; i < encrypted.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray damaged = encrypted;
        // Flips the lowest bit of one byte at a time, the checksum byte at the end included.
        damaged[i] = char(damaged[i] ^ 0x01);
        EXPECT_EQ(MessageOf<EVellEncryptionError>([&] { DataOf(damaged)->Decrypt(key); }), invalid);
    }
}

TEST(TVellDataCipherTest, KeyOfZeroLengthFailsBeforeTheDataIsLookedAt)
{
    for (const QByteArray& data : {QByteArray(), QByteArray("abc")}) {
        SCOPED_TRACE(data.toStdString());
        EXPECT_EQ(MessageOf<EVellEncryptionError>([&] { DataOf(data)->Encrypt(TVellData::Create()); }),
            QStringLiteral("Encryption error: Key has zero length"));
        EXPECT_EQ(MessageOf<EVellEncryptionError>([&] { DataOf(data)->Decrypt(TVellData::Create()); }),
            QStringLiteral("Decription error: Key has zero length"));
    }
    // With a usable key, empty data is no error in either direction.
    EXPECT_EQ(TVellData::Create()->Encrypt(DataOf("k"))->Size(), 0);
    EXPECT_EQ(TVellData::Create()->Decrypt(DataOf("k"))->Size(), 0);
}
