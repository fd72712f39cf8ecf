// The scrambled settings store and its device binding.
#include <gtest/gtest.h>

#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/testing/Harness.h"
#include "framework/MD5.h"
#include "framework/MD5Code.h"
#include "framework/UPlayerUtils.h"

namespace {

TEST(MD5Test, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The x strings sit on the edges of MD5's 64-byte block: padding adds one marker byte and an
    // eight-byte length, so 55 + 1 + 8 = 64 still fits one block, while 56 bytes spill into a
    // second.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Padding edges (one block, then two), as md5sum gives them.
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    };
    for (const Case& c : cases) EXPECT_EQ(MD5::HexDigest(c.input), c.digest) << c.input;
}

TEST(MD5CodeTest, EncodeIsDeterministicAndDecodeInvertsIt) {
    // The explicit length 3 keeps the leading zero byte; built from the bare literal, that string
    // would be empty. Lengths 1, 2 and 3 cover each possible remainder of the three-byte groups.
    const std::string texts[] = {"", "a", "ab", "abc", "imei1234", "中文 key", std::string("\0\x01\xff", 3),
                                 std::string(3000, 'z')};
    for (const std::string& s : texts) {
        std::string encoded = MD5Code::Encode(s);
        // Keys are looked up by encoding them again, so an encoding that varied from call to call
        // would lose every stored entry.
        EXPECT_EQ(encoded, MD5Code::Encode(s));
        EXPECT_EQ(MD5Code::Decode(encoded), s);
        EXPECT_EQ(UCommonModule::MD5Code::Encode(s), encoded);
        // One or two characters could turn up in the encoded text by chance, so only longer texts
        // are checked.
        if (s.size() > 2) {
            EXPECT_EQ(encoded.find(s), std::string::npos);  // not readable
        }
    }
    EXPECT_NE(MD5Code::Encode("level"), MD5Code::Encode("levem"));
}

// Stored keys and values stay readable: the scrambling is the same byte for byte, also past the
// first kilobyte of key stream.
TEST(MD5CodeTest, EncodingsArePinnedByteForByte) {
    // Twelve bytes give 16 characters with no padding; the ten bytes of the next text give 16 with
    // two padding signs.
    EXPECT_EQ(MD5Code::Encode("imeidevice-A"), "DXuQhnp856gutzlt");
    EXPECT_EQ(MD5Code::Encode("中文 key"), "gK5YCYiesaooqw==");
    std::string text;
    // Since 251 is prime, i * 7 % 251 runs through all values 0 to 250 before it repeats: i = 35
    // gives 245 and i = 36 gives 1.
    for (int i = 0; i < 3000; ++i) text += char(i * 7 % 251);
    const std::string encoded = MD5Code::Encode(text);
    // The digest stands for the whole encoded text, which would be 4000 characters long if written
    // out here.
    EXPECT_EQ(MD5::HexDigest(encoded), "f38477a74f8fe97e36e5dce0dfdd587c");
    EXPECT_EQ(MD5Code::Decode(encoded), text);
}

TEST(MD5CodeTest, CorruptTextDecodesToSomeText) {
    // The decoded text is not compared; these inputs only have to come back from Decode without
    // ending the test.
    for (const char* corrupt : {"%%%%", "abc", "A===", "=AAA", "AA=A", "中文", "QUJD\n"}) {
        EXPECT_NO_FATAL_FAILURE(MD5Code::Decode(corrupt)) << corrupt;
    }
    // Text that cannot be decoded comes back unchanged. CorruptStoredValueReadsAsSomeText below
    // relies on the same rule.
    EXPECT_EQ(MD5Code::Decode("not base64!"), "not base64!");
}

class UPlayerUtilsTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so none of them shares a harness with
    // another.
    engine::testkit::Harness h;
};

TEST_F(UPlayerUtilsTest, NumbersAndTextsRoundTripWithTheirDefaults) {
    EXPECT_EQ(UPlayerUtils::GetInt("coins", 7), 7);
    EXPECT_FALSE(UPlayerUtils::HasKey("coins"));  // read with a default only
    EXPECT_EQ(UPlayerUtils::GetString("name", "chef"), "chef");
    EXPECT_EQ(UPlayerUtils::GetFloat("volume", 0.25f), 0.25f);

    UPlayerUtils::Save("coins", -12);
    UPlayerUtils::Save("name", "小厨师");
    // 0.1 has no exact binary form, so the exact comparison below holds only if the stored form
    // keeps the float to its last bit.
    UPlayerUtils::Save("volume", 0.1f);
    EXPECT_EQ(UPlayerUtils::GetInt("coins", 7), -12);
    EXPECT_EQ(UPlayerUtils::GetString("name", ""), "小厨师");
    EXPECT_EQ(UPlayerUtils::GetFloat("volume", 0), 0.1f);
    EXPECT_TRUE(UPlayerUtils::HasKey("coins"));

    UPlayerUtils::DeleteKey("coins");
    EXPECT_FALSE(UPlayerUtils::HasKey("coins"));
    EXPECT_EQ(UPlayerUtils::GetInt("coins", 7), 7);
}

TEST_F(UPlayerUtilsTest, NumericReadsOfOtherTextsGiveZero) {
    struct Case {
        const char* key;
        int intValue;
        float floatValue;
    };
    UPlayerUtils::Save("text", "abc");
    UPlayerUtils::Save("three", 3);
    UPlayerUtils::Save("half", 2.5f);
    // One above the largest 32-bit int: GetInt gives 0 instead of wrapping or clamping, while the
    // float read gives 2^31 exactly.
    UPlayerUtils::Save("big", std::string_view("2147483648"));
    // The default 7 is never expected here, because it applies to absent keys only. "half" reads
    // as int 0, not 2: a fractional text is not truncated.
    for (const Case& c : {Case{"text", 0, 0.f}, Case{"three", 3, 3.f}, Case{"half", 0, 2.5f}, Case{"big", 0, 2147483648.f}}) {
        EXPECT_EQ(UPlayerUtils::GetInt(c.key, 7), c.intValue) << c.key;
        EXPECT_EQ(UPlayerUtils::GetFloat(c.key, 7), c.floatValue) << c.key;
    }
}

TEST_F(UPlayerUtilsTest, KeysAreBoundToTheDeviceAndScrambled) {
    engine::Device::SetDeviceId("device-A");
    UPlayerUtils::Save("imei", 5);
    // The plain entry holds the id; the logical key "imei" lives under its scrambled, bound form.
    EXPECT_EQ(engine::Settings::GetString("imei"), "device-A");
    EXPECT_EQ(UPlayerUtils::imei(), "device-A");
    // The bound key is the logical key followed directly by the device id, encoded as one text.
    // The value is encoded alone, without the id.
    std::string stored = MD5Code::Encode("imeidevice-A");
    EXPECT_TRUE(engine::Settings::HasKey(stored));
    EXPECT_EQ(engine::Settings::GetString(stored), MD5Code::Encode("5"));
    EXPECT_EQ(UPlayerUtils::GetInt("imei", 0), 5);
}

TEST_F(UPlayerUtilsTest, BindingSurvivesARestartWithAnotherDeviceId) {
    engine::Device::SetDeviceId("device-A");
    UPlayerUtils::Save("level", 12);

    // The restart drops what is held in memory but keeps the settings, so the id stored under
    // "imei" must win over the new device's.
    h.Restart();
    engine::Device::SetDeviceId("device-B");
    EXPECT_EQ(UPlayerUtils::GetInt("level", 0), 12);
    EXPECT_EQ(UPlayerUtils::imei(), "device-A");

    h.Restart();
    engine::Device::SetDeviceId("device-C");
    UPlayerUtils::Save("stars", 3);
    EXPECT_EQ(UPlayerUtils::GetInt("level", 0), 12);
    // A key first written on the third run is still bound to the first id; otherwise one store
    // would mix keys of several devices.
    EXPECT_TRUE(engine::Settings::HasKey(MD5Code::Encode("starsdevice-A")));
}

// A stored id no device has (2 MB, as a damaged or forged store could hold) is not used: every key
// would end with it. The store is bound to the device's own id, as a new one would be.
TEST_F(UPlayerUtilsTest, AStoredIdFarTooLongIsReplacedByTheDevicesOwn) {
    // The first length is exactly the limit and is kept; the second, 2 << 20 = 2097152 bytes, is
    // over it and is replaced.
    for (size_t length : {UPlayerUtils::kMaxImeiBytes, size_t(2) << 20}) {
        SCOPED_TRACE(length);
        const std::string stored(length, '7');
        // The id is planted directly under its plain key, and the restart that follows makes the
        // next access read it from the store.
        engine::Settings::SetString("imei", stored);
        h.Restart();
        engine::Device::SetDeviceId("device-A");
        const bool kept = length <= UPlayerUtils::kMaxImeiBytes;
        UPlayerUtils::Save("level", 12);
        EXPECT_EQ(UPlayerUtils::imei(), kept ? stored : "device-A");
        EXPECT_EQ(engine::Settings::GetString("imei"), kept ? stored : "device-A");
        EXPECT_TRUE(engine::Settings::HasKey(MD5Code::Encode("level" + UPlayerUtils::imei())));
        EXPECT_EQ(h.log.Contains(engine::LogType::Error, "the stored device id is 2097152 bytes long"), !kept);
    }
}

TEST_F(UPlayerUtilsTest, CorruptStoredValueReadsAsSomeText) {
    UPlayerUtils::Save("record", "1;2;3");
    // Written past UPlayerUtils, so the value is not encoded. It reads back as it stands, and as a
    // number it gives 0, not the default 9, because the key exists.
    engine::Settings::SetString(MD5Code::Encode("record" + UPlayerUtils::imei()), "#corrupt#");
    EXPECT_EQ(UPlayerUtils::GetString("record", ""), "#corrupt#");
    EXPECT_EQ(UPlayerUtils::GetInt("record", 9), 0);
}

}  // namespace
