/*
 * Writes numbers, strings and operators into a PdfContent and compares the inflated result of
 * Finish with the expected text, byte for byte. Inflate joins the compressed pieces back together,
 * and PlainNumber is a slow, simple formatter that serves as the reference for Num. The later
 * tests write enough to pass the size of one piece, and check that the same object can be used
 * again after Finish or Clear.
 */
#include "platform/graphics/PdfContent.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using plat::PdfContent;

// The pieces inflated one by one; each must be a whole zlib stream that ends after an operator.
std::string Inflate(const std::vector<std::string>& pieces, bool* wholeOperators = nullptr) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::string all;
    for (const std::string& piece : pieces) {
        // Each piece has room for 8 MiB; one that inflates to more fails the check below.
        std::string out(8 * 1024 * 1024, '\0');
        size_t size = 0;
        EXPECT_EQ(libdeflate_zlib_decompress(d, piece.data(), piece.size(), out.data(), out.size(),
                                             &size),
                  LIBDEFLATE_SUCCESS);
        out.resize(size);
        // The flag is only ever cleared, so the caller must start it as true. Op ends its text
        // with a newline, which is how a cut after an operator is recognised.
        if (wholeOperators != nullptr && (out.empty() || out.back() != '\n')) {
            *wholeOperators = false;
        }
        all += out;
    }
    libdeflate_free_decompressor(d);
    return all;
}

TEST(PdfContentTest, NumbersAreShortAndAlwaysValidTokens) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0 "},
        {1.5, "1.5 "},
        {-2.25, "-2.25 "},
        {0.0004, "0 "},
        {-0.0004, "0 "},  // no "-0"
        {0.05, "0.05 "},
        {1234567.0625, "1234567.063 "},
        {std::numeric_limits<double>::quiet_NaN(), "0 "},
        {std::numeric_limits<double>::infinity(), "0 "},
        {1e300, "1000000000000 "},
        {-1e300, "-1000000000000 "},
    };
    // Not-a-number and infinity become 0, while finite values too large are held at 10^12. Halves
    // round away from zero: 1234567.0625 is 1234567062.5 thousandths and ends in .063.
    for (const auto& c : cases) {
        PdfContent content;
        content.Num(c.value);
        EXPECT_EQ(Inflate(content.Finish()), c.text) << c.value;
    }
    PdfContent content;
    // The smallest 64-bit integer has no positive counterpart, so its digits cannot come from
    // simply negating it. In the string, parentheses and the backslash get a backslash, and
    // control characters become three octal digits.
    content.Int(-42).Int(0).Int(std::numeric_limits<int64_t>::min()).String("a(b)\\c\n\x01");
    EXPECT_EQ(Inflate(content.Finish()), "-42 0 -9223372036854775808 (a\\(b\\)\\\\c\\012\\001) ");
}

// A number as the page's stream writes it, the plain way: the thousandths rounded half away
// from zero, the decimals after the whole part without trailing zeros.
std::string PlainNumber(double value) {
    // Has no limit and no case for values that are not finite, so callers must stay within 10^12
    // either way.
    const long long thousandths = std::llround(value * 1000.0);
    const unsigned long long magnitude =
        thousandths < 0 ? 0ull - static_cast<unsigned long long>(thousandths) : thousandths;
    // The sign comes from the rounded thousandths, not the value, so -0.0004 gives "0" without a
    // minus.
    std::string text = (thousandths < 0 ? "-" : "") + std::to_string(magnitude / 1000);
    if (magnitude % 1000 != 0) {
        // Adding 1000 keeps the leading zeros: 50 becomes "1050", then "050", and "05" once the
        // trailing zero is gone, so 0.05 reads correctly.
        std::string decimals = std::to_string(1000 + magnitude % 1000).substr(1);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += "." + decimals;
    }
    return text + " ";
}

TEST(PdfContentTest, NumbersOfEveryLengthReadAsThePlainFormatting) {
    // The fixed seed makes each run test the same numbers.
    std::mt19937_64 random(86);
    std::string expected;
    PdfContent content;
    auto add = [&](double value) {
        content.Num(value);
        expected += PlainNumber(value);
    };
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes from a thousandth up to the limit, and values on the halves of a
        // thousandth, where the rounding decides the last digit.
        const double scale = std::pow(10.0, static_cast<double>(random() % 16) - 3);
        // A factor from -1 to 1 times a power of ten from 10^-3 to 10^12, so the limit is reached
        // but not passed.
        const double value = (static_cast<double>(random() % 2000001) / 1000000.0 - 1) * scale;
        add(value);
        add(static_cast<double>(static_cast<int64_t>(random() % 20000001) - 10000000) / 2000.0);
        // Whole pixels and their centres, on the page and far off it.
        add(static_cast<double>(static_cast<int64_t>(random() % 20001) - 10000) / 2.0);
        add(static_cast<double>(static_cast<int64_t>(random() % 4000000000001) - 2000000000000) /
            2.0);
    }
    // Includes carries into the whole part, as 9.9996 is 9999.6 thousandths and reads "10", and a
    // negative zero, which must lose its sign.
    for (double edge : {0.0005, -0.0005, 0.0015, 999.9995, -999.9995, 9.9996, 1e12, -1e12, -0.5,
                        -0.0, 0.5, 1e12 - 0.5}) {
        add(edge);
    }
    // Each length of digits, at both its ends.
    int64_t step = 1;
    for (int i = 0; i < 19; ++i) {
        content.Int(step).Int(step - 1).Int(-step);
        expected += std::to_string(step) + " " + std::to_string(step - 1) + " " +
                    std::to_string(-step) + " ";
        // Stops at 10^18, because 10^19 does not fit in 64 signed bits.
        step = i < 18 ? step * 10 : step;
    }
    content.Int(std::numeric_limits<int64_t>::max());
    expected += std::to_string(std::numeric_limits<int64_t>::max()) + " ";
    EXPECT_EQ(Inflate(content.Finish()), expected);
}

TEST(PdfContentTest, ALargePageIsSplitIntoStreamsBetweenOperatorsAndClearedForTheNext) {
    PdfContent content;
    std::string expected;
    // Comes to about ten and a half million bytes, more than Inflate allows for a single piece.
    for (int32_t i = 0; i < 600000; ++i) {
        content.Int(i).Num(i + 0.5).Op("l");
        expected += std::to_string(i) + " " + std::to_string(i) + ".5 l\n";
    }
    const std::vector<std::string> pieces = content.Finish();
    EXPECT_GE(pieces.size(), 2u);
    bool wholeOperators = true;
    EXPECT_EQ(Inflate(pieces, &wholeOperators), expected);
    EXPECT_TRUE(wholeOperators);

    // Finish leaves the object empty: only the new operator may appear.
    content.Op("S");
    EXPECT_EQ(Inflate(content.Finish()), "S\n");
    content.Op("f");
    content.Clear();
    // With nothing written there are no pieces at all, not one empty stream.
    EXPECT_TRUE(content.Finish().empty());
}

TEST(PdfContentTest, TextLongerThanAPieceKeepsWhatCameBeforeIt) {
    PdfContent content;
    const std::string image(5 * 1024 * 1024, 'x');
    // The number is still waiting when the long text arrives and must come out ahead of it. Raw
    // adds no separator, so the 7 follows the last x directly.
    content.Num(-0.5).Raw(image).Int(7).Op("Do");
    EXPECT_EQ(Inflate(content.Finish()), "-0.5 " + image + "7 Do\n");
}

}  // namespace
