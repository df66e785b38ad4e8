// Fuzz target for the number and text helpers. Whatever the input, ParseNumber returns a finite
// number, ReadNumberText agrees with it, FormatSigned writes a text that reads back as the same
// 15-digit number and formats the same again, and RightAlign returns exactly n characters.
//
// Built as a libFuzzer program with -DKORVANTA_FUZZ=ON and clang; the replay driver
// (fuzz_replay.cpp) runs the same checks over seeded random inputs as part of the tests.
#include "toolkit/numbers.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_numbers: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvanta;

    // The bytes as UTF-16 text (odd bytes and unpaired surrogates included) and as Latin-1 text.
    const QString wide(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QString narrow = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));

    for (const QString& text : {wide, narrow}) {
        const double number = ParseNumber(text);
        check(std::isfinite(number), "ParseNumber gave a number that is not finite");

        const QString formatted = FormatSigned(number);
        check(formatted.size() >= 2 && formatted.size() <= 22, "FormatSigned length out of range");
        check(formatted.front() == (number < 0 ? QLatin1Char('-') : QLatin1Char(' ')), "FormatSigned sign");
        const double again = ParseNumber(formatted);
        check(std::isfinite(again), "FormatSigned text does not read back");
        check(FormatSigned(again) == formatted, "FormatSigned is not stable under reading back");
        // 15 digits lie within half a unit of the 15th digit, at most 5e-15 of the number;
        // reading them back adds at most half a unit in the last place.
        check(number == 0 ? again == 0
                          : std::fabs(again - number)
                      <= std::fabs(number) * 5e-15 + std::fabs(again) * kEpsilon / 2 + kSmallest,
              "FormatSigned lost more than 15 digits");
        check(QString(FormatSignedText(number).view()) == formatted, "FormatSignedText differs");
        check(FormatPlain(number) == (number < 0 ? formatted : formatted.mid(1)), "FormatPlain");

        // How the text reads agrees with ParseNumber: the same number, "read whole" answered the
        // same both ways, and each form's text reads as it says.
        const NumberReading reading = ReadNumberText(text);
        check(reading.value == number, "ReadNumberText gave another number");
        check(IsReadWhole(text) == (reading.form == NumberForm::Whole), "IsReadWhole disagrees");
        check(reading.form != NumberForm::DecimalComma || IsReadWhole(reading.withPoint),
              "the text with a point is not read whole");
        check(reading.form != NumberForm::TrailingText
                  || (!reading.unread.isEmpty() && text.contains(reading.unread)),
              "the unread rest is not part of the text");

        const int n = size > 0 ? data[0] % 8 : 3;
        const QString aligned = RightAlign(text, n);
        check(aligned.size() == n, "RightAlign length");
        check(text.size() >= n ? aligned == text.right(n) : aligned.endsWith(text), "RightAlign content");

        const double rounded = RoundHalfEven(number);
        check(std::fabs(rounded - number) <= 0.5, "RoundHalfEven too far");
        check(std::fabs(rounded - number) != 0.5 || std::fmod(rounded, 2.0) == 0,
              "RoundHalfEven tie not even");
    }
    return 0;
}
