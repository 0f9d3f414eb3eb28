/*
 * Checks LocaleTextCodec, which converts between UTF-8 text and the bytes of a named charset, or
 * of the current LC_CTYPE locale when no charset is given. encode goes from UTF-8 to the charset,
 * and decode goes back to UTF-8. The tests pin down exact bytes both ways and how bad input is
 * treated: encode writes one "?" for each character the charset lacks or each ill-formed byte, and
 * decode writes kReplacement. They also cover large inputs, the C and POSIX locales, and unknown
 * charset names.
 */
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

using sorvane::posix::LocaleTextCodec;

namespace {

// decode puts this in place of each bad byte or character. The ill-formed test swaps each "?" for
// it to build the expected decode.
const std::string kReplacement = "\xEF\xBF\xBD";

struct CodecCase {
    const char* charset;
    std::string utf8;
    std::string bytes;
};

// Text that the charset holds, with its exact bytes there.
const CodecCase kRoundTrips[] = {
    {"UTF-8", "群名片 abc", "群名片 abc"},
    {"UTF-8", "😀 emoji", "😀 emoji"},
    {"GB18030", "中文", "\xD6\xD0\xCE\xC4"},
    {"GB18030", "a中b\r\n",
     "a\xD6\xD0"
     "b\r\n"},
    // GB18030 covers all of Unicode: an emoji has a four-byte form.
    {"GB18030", "😀", "\x94\x39\xFC\x36"},
    {"ISO-8859-1", "caf\xC3\xA9", "caf\xE9"},
    {"UTF-8", "", ""},
    {"GB18030", "", ""},
};

// Each case is checked in both directions, so the bytes must be exact rather than merely surviving
// a round trip.
TEST(LocaleTextCodec, EncodesAndDecodesTextTheCharsetHolds) {
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(std::string(c.charset) + ": " + c.utf8);
        const LocaleTextCodec codec(c.charset);
        EXPECT_EQ(codec.encode(c.utf8), c.bytes);
        EXPECT_EQ(codec.decode(c.bytes), c.utf8);
    }
}

TEST(LocaleTextCodec, WritesOneQuestionMarkPerCharacterTheCharsetLacks) {
    const struct {
        const char* charset;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"ISO-8859-1", "a中b", "a?b"},
        {"ISO-8859-1", "中文😀", "???"},
        {"GBK", "中😀文", "\xD6\xD0?\xCE\xC4"},
        {"GBK", "😀😀", "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.charset) + ": " + c.utf8);
        EXPECT_EQ(LocaleTextCodec(c.charset).encode(c.utf8), c.bytes);
    }
}

// Each byte that does not belong to a well-formed sequence is one bad
// character: "?" when writing, U+FFFD when reading, in every charset.
TEST(LocaleTextCodec, ReplacesEachIllFormedUtf8Byte) {
    const struct {
        const char* what;
        std::string input;
        std::string encoded;
    } cases[] = {
        {"stray byte",
         "a\xFF"
         "b",
         "a?b"},
        {"lone continuation byte", "\x80", "?"},
        {"cut-off sequence at the end", "ab\xE4\xB8", "ab??"},
        {"cut-off sequence before ASCII", "\xE4\xB8x", "??x"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"bad byte between good characters", "中\xFE文", "中?文"},
    };
    const LocaleTextCodec utf8("UTF-8");
    const LocaleTextCodec gb18030("GB18030");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8.encode(c.input), c.encoded);
        // "?" has the same single byte in UTF-8 and GB18030, so encoding then decoding through
        // GB18030 must give back the encoded text.
        EXPECT_EQ(gb18030.decode(gb18030.encode(c.input)), c.encoded);
        std::string decoded = c.encoded;
        // The search resumes at the inserted kReplacement, which holds no "?", so each "?" is
        // replaced exactly once.
        for (std::size_t at = decoded.find('?'); at != std::string::npos; at = decoded.find('?', at))
            decoded.replace(at, 1, kReplacement);
        EXPECT_EQ(utf8.decode(c.input), decoded);
    }
}

TEST(LocaleTextCodec, DecodesBytesInvalidInTheCharsetAsReplacementCharacters) {
    const LocaleTextCodec gb18030("GB18030");
    // 0x81 starts a two- or four-byte character, but a blank cannot follow it.
    EXPECT_EQ(gb18030.decode("\x81 x"), kReplacement + " x");
    // The bad byte follows a complete character, which is kept.
    EXPECT_EQ(gb18030.decode("\xD6\xD0\xFF"), "中" + kReplacement);
    // A character cut off at the end of the input.
    EXPECT_EQ(gb18030.decode("\xCE\xC4\xD6"), "文" + kReplacement);
}

TEST(LocaleTextCodec, ConvertsLargeTextsWhole) {
    std::string utf8;
    // The loop appends whole lines until the text reaches at least 4,000,000 bytes.
    while (utf8.size() < 4'000'000)
        utf8 += "成员12345@qq.com 群名片(昵称)😀\r\n";
    const LocaleTextCodec gb18030("GB18030");
    const std::string gbBytes = gb18030.encode(utf8);
    // The Chinese characters take fewer bytes in GB18030 than in UTF-8, so the encoded text is
    // shorter.
    EXPECT_LT(gbBytes.size(), utf8.size());
    EXPECT_EQ(gb18030.decode(gbBytes), utf8);

    // One bad byte in the middle of a large text costs exactly that byte.
    const std::size_t at = utf8.find('@', utf8.size() / 2);
    std::string damaged = utf8;
    damaged[at] = '\xFF';
    std::string expected = utf8;
    expected.replace(at, 1, kReplacement);
    EXPECT_EQ(LocaleTextCodec("UTF-8").decode(damaged), expected);
}

class LocaleTextCodecLocale : public ::testing::Test {
protected:
    // The name is copied into a string because a later setlocale call may overwrite the string
    // setlocale returns.
    void SetUp() override { saved_ = std::setlocale(LC_CTYPE, nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(LocaleTextCodecLocale, TreatsTheCLocaleAsUtf8) {
    for (const char* locale : {"C", "POSIX"}) {
        ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr);
        // The default constructor takes the charset from the current LC_CTYPE locale.
        const LocaleTextCodec codec;
        EXPECT_EQ(codec.charset(), "UTF-8") << locale;
        EXPECT_EQ(codec.encode("中文"), "中文") << locale;
    }
}

TEST_F(LocaleTextCodecLocale, TakesTheCharsetOfTheCurrentLocale) {
    // Not every system provides C.UTF-8, so the test skips when it is missing.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "no C.UTF-8 locale on this system";
    EXPECT_EQ(LocaleTextCodec().charset(), "UTF-8");
}

TEST(LocaleTextCodec, RefusesACharsetTheSystemDoesNotKnow) {
    // An unknown charset name throws std::invalid_argument.
    EXPECT_THROW(LocaleTextCodec("NO-SUCH-CHARSET-42"), std::invalid_argument);
}

} // namespace
