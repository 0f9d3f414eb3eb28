/*
 * Checks GetKeyValue against a scripted registry, which records what it was asked and answers with
 * a set type, bytes, size and status, and against the full fake registry for the buffer limit. The
 * cases cover text with and without a final NUL, sizes shorter or longer than the data, 32-bit
 * numbers turned into text, other value types, and failed steps. Each case checks that the key is
 * closed again.
 */
#include "about/GetKeyValue.h"

#include "fake/FakePlatform.h"
#include "fake/ScriptedRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace sorvane::about {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

using fake::ScriptedRegistry;

// Copies a string's bytes, including NULs when the string was built with an explicit length.
std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(GetKeyValue, OpensTheKeyWithItsAccessAndAsksForTheValueInANulFilledBuffer) {
    ScriptedRegistry registry;
    registry.bytes = bytesOf(std::string("x\0", 2));
    // The reported size counts the final NUL.
    registry.reportedSize = 2;
    std::string value;

    ASSERT_TRUE(GetKeyValue(registry, RegistryRoot::LocalMachine, "SOFTWARE\\A", "PATH", value));

    EXPECT_EQ(registry.pathAsked, "SOFTWARE\\A");
    EXPECT_EQ(registry.accessAsked, 0x2003Fu);
    EXPECT_EQ(registry.valueAsked, "PATH");
    // GetKeyValue must offer a 1024-byte buffer, filled with NULs before the call, and state that
    // size to the registry.
    EXPECT_EQ(registry.sizeOffered, 1024u);
    EXPECT_EQ(registry.bufferOffered, 1024u);
    EXPECT_TRUE(registry.bufferAllNul);
    // The key is closed exactly once, and the value is read from that opened key, not from the
    // root.
    EXPECT_EQ(registry.closed, std::vector<RegistryKey>{ScriptedRegistry::kKey});
    EXPECT_EQ(registry.keysQueried, std::vector<RegistryKey>{ScriptedRegistry::kKey})
        << "the value is asked of the opened key";
}

struct ReadCase {
    const char* what;
    std::uint32_t type;
    std::vector<unsigned char> bytes;
    std::uint32_t reportedSize;
    std::string expected;
};

// gtest prints a parameter through this function, so a failing case shows its description rather
// than raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class GetKeyValueReads : public testing::TestWithParam<ReadCase> {};

TEST_P(GetKeyValueReads, GivesTheValueAsText) {
    const ReadCase& c = GetParam();
    ScriptedRegistry registry;
    registry.type = c.type;
    registry.bytes = c.bytes;
    registry.reportedSize = c.reportedSize;
    // This starting text differs from every expected result, so the test can see whether the call
    // replaced it.
    std::string value = "caller's text";

    EXPECT_TRUE(GetKeyValue(registry, RegistryRoot::LocalMachine, "K", "V", value));
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(registry.closed.size(), 1u);
}

// 1024 bytes with no NUL fill the buffer; the last byte is not NUL, so nothing is cut from the
// text.
const std::vector<unsigned char> kFullBuffer(1024, 'a');
const std::string kFullText(1024, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, GetKeyValueReads,
    testing::Values(
        // Text values: the final NUL goes, a last character that is not NUL stays.
        ReadCase{"text with final NUL", 1, bytesOf(std::string("C:\\msinfo32.exe\0", 16)), 16,
                 "C:\\msinfo32.exe"},
        ReadCase{"text without final NUL", 1, bytesOf("abc"), 3, "abc"},
        ReadCase{"size shorter than the bytes", 1, bytesOf("abcdef"), 4, "abcd"},
        ReadCase{"only the last NUL goes", 1, bytesOf(std::string("a\0\0", 3)), 3, std::string("a\0", 2)},
        ReadCase{"empty text value", 1, bytesOf(std::string("\0", 1)), 1, ""},
        ReadCase{"size 0", 1, bytesOf("abc"), 0, ""},
        ReadCase{"UTF-8 text", 1, bytesOf("系统信息\0"), 13, "系统信息"},
        ReadCase{"full buffer", 1, kFullBuffer, 1024, kFullText},
        ReadCase{"size beyond the buffer reads the buffer", 1, kFullBuffer, 5000, kFullText},
        // 32-bit numbers: "&h" + each kept byte's hex digits, last to first,
        // no leading zero per byte, read as a 16-bit (up to 4 digits) or
        // 32-bit (5 to 8 digits) signed number.
        ReadCase{"ten: the zero high byte is dropped, &h00A", 4, {0x0A, 0x00, 0x00, 0x00}, 4, "10"},
        ReadCase{"zero", 4, {0x00, 0x00, 0x00, 0x00}, 4, "0"},
        ReadCase{"all four bytes", 4, {0x78, 0x56, 0x34, 0x12}, 4, "305419896"},
        ReadCase{"byte digits merge: &h0101", 4, {0x01, 0x10, 0x00, 0x00}, 4, "257"},
        ReadCase{"high byte set, digits merge: &h100A", 4, {0x0A, 0x00, 0x00, 0x01}, 4, "4106"},
        ReadCase{"five digits read as 32-bit: &h0FFFF", 4, {0xFF, 0xFF, 0x00, 0x00}, 4, "65535"},
        ReadCase{"four digits read as 16-bit: &h8000", 4, {0x00, 0x00, 0x80, 0x00}, 4, "-32768"},
        ReadCase{"eight digits read as 32-bit: &hFFFFFFFF", 4, {0xFF, 0xFF, 0xFF, 0xFF}, 4, "-1"},
        ReadCase{"one byte", 4, {0x07}, 1, "7"}, ReadCase{"no bytes: &h is no number", 4, {0x00}, 0, "&h"},
        ReadCase{"only a NUL: &h is no number", 4, {0x00}, 1, "&h"},
        ReadCase{
            "more than eight digits stays as text", 4, {0x11, 0x22, 0x33, 0x44, 0x55}, 5, "&h5544332211"},
        // Other types leave the caller's text.
        ReadCase{"binary", 3, bytesOf("abc"), 3, "caller's text"},
        ReadCase{"expandable text", 2, bytesOf(std::string("%x%\0", 4)), 4, "caller's text"}),
    [](const testing::TestParamInfo<ReadCase>& info) {
        // Builds the test name from the description. gtest accepts only letters, digits and
        // underscores, so every other character becomes '_'; for example, "size 0" becomes size_0.
        std::string name;
        // std::isalnum needs a value in unsigned char range; a UTF-8 byte held in a plain char
        // could be negative.
        for (const char* p = info.param.what; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(GetKeyValue, FailuresEmptyTheValueAndStillCloseTheKey) {
    struct Failure {
        const char* what;
        long openStatus;
        long queryStatus;
        // When the open fails the handle is still 0, and it is still passed to close; after a
        // failed query, the opened key is the one closed.
        RegistryKey closedKey; // the handle as the failed step left it
    };
    for (const Failure& f :
         {Failure{"open fails", 2, 0, 0}, Failure{"query fails", 0, 2, ScriptedRegistry::kKey}}) {
        SCOPED_TRACE(f.what);
        ScriptedRegistry registry;
        registry.openStatus = f.openStatus;
        registry.queryStatus = f.queryStatus;
        registry.bytes = bytesOf("abc");
        registry.reportedSize = 3;
        std::string value = "caller's text";

        EXPECT_FALSE(GetKeyValue(registry, RegistryRoot::LocalMachine, "K", "V", value));
        // A failure empties the value rather than leaving the caller's text.
        EXPECT_EQ(value, "");
        EXPECT_EQ(registry.closed, std::vector<RegistryKey>{f.closedKey});
    }
}

// With the full fake registry, 1023 characters read back whole, while 1024 are refused: the call
// returns false and the value comes back empty.
TEST(GetKeyValue, ATextTooLongForTheBufferIsNotRead) {
    // The system refuses a value longer than the buffer rather than cutting it.
    fake::FakePlatform fake;
    fake.registry.setText(RegistryRoot::LocalMachine, "K", "V", std::string(1023, 'a'));
    fake.registry.setText(RegistryRoot::LocalMachine, "K", "W", std::string(1024, 'a'));
    std::string fits;
    std::string tooLong = "caller's text";

    EXPECT_TRUE(GetKeyValue(fake.registry, RegistryRoot::LocalMachine, "K", "V", fits));
    EXPECT_FALSE(GetKeyValue(fake.registry, RegistryRoot::LocalMachine, "K", "W", tooLong));

    EXPECT_EQ(fits, std::string(1023, 'a'));
    EXPECT_EQ(tooLong, "");
    // Neither call leaves a key open.
    EXPECT_EQ(fake.registry.openHandles(), 0u);
}

} // namespace
} // namespace sorvane::about
