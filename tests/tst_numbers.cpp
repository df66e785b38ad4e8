// Reading numbers out of texts and writing computed numbers back: the conversions every box of
// the program goes through.
#include "toolkit/numbers.h"

#include <QRandomGenerator>
#include <QTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

using namespace korvanta;

namespace {

// Out-of-range results are pinned to this value: rows expect overflowing texts to read as kMax or
// -kMax, not as infinity.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A text from raw UTF-16 units, so rows can hold NULs, lone surrogates and other odd units.
QString Units(std::initializer_list<char16_t> units)
{
    // The explicit length keeps units after a NUL, which a terminator-based constructor would
    // drop. QString copies the units, so the initializer list may die after the call.
    return QString(reinterpret_cast<const QChar*>(units.begin()), qsizetype(units.size()));
}

QString Repeat(QChar c, int count)
{
    return QString(count, c);
}

// Exact comparison (QCOMPARE on doubles is fuzzy); NaN matches NaN.
bool Same(double a, double b)
{
    // Since == treats -0.0 and 0.0 as equal, a row expecting 0.0 accepts either sign of zero; "-0"
    // in parseNumber_data and -0.5 in roundHalfEven_data depend on that.
    return a == b || (std::isnan(a) && std::isnan(b));
}

QByteArray Describe(double actual, double expected)
{
    // Seventeen significant digits tell any two different doubles apart, so a mismatch in the last
    // bit still shows in the failure message.
    return "actual " + QByteArray::number(actual, 'g', 17) + ", expected "
        + QByteArray::number(expected, 'g', 17);
}

}  // namespace

// Qt Test runs the private slots. Before each test it calls the slot of the same name ending in
// _data, which declares columns and adds rows; the test then runs once per row and fetches that
// row's values with QFETCH. Column names and types must therefore agree between the two slots.
// Q_OBJECT in a source file also needs the tst_numbers.moc include at the end.
class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void parseNumber_data();
    void parseNumber();
    void formatSigned_data();
    void formatSigned();
    void formatPlain_data();
    void formatPlain();
    void roundTrip_data();
    void roundTrip();
    void rightAlign_data();
    void rightAlign();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundToInt_data();
    void roundToInt();
};

// Characters outside the number syntax.
static void addOddCharacterRows()
{
    QTest::newRow("NUL ends") << Units({u'1', 0, u'2'}) << 1.0;
    QTest::newRow("NUL first") << Units({0, u'1'}) << 0.0;
    // A foreign character after valid digits ends the number and keeps what was read, while one in
    // front leaves nothing to read and gives 0.
    QTest::newRow("umlaut ends") << Units({u'1', u'2', 0x00E4}) << 12.0;
    QTest::newRow("umlaut first") << Units({0x00E4, u'1'}) << 0.0;
    QTest::newRow("lone high surrogate") << Units({u'1', 0xD800, u'2'}) << 1.0;
    QTest::newRow("lone low surrogate at end") << Units({u'7', 0xDC00}) << 7.0;
    QTest::newRow("surrogate pair first") << Units({0xD83D, 0xDE00, u'3'}) << 0.0;
    QTest::newRow("no-break space ends") << Units({u'1', 0x00A0, u'2'}) << 1.0;
    QTest::newRow("vertical tab ends") << Units({u'1', 0x000B, u'2'}) << 1.0;
    QTest::newRow("form feed ends") << Units({u'1', 0x000C, u'2'}) << 1.0;
    // These are digits in Unicode but not in ASCII. A parser that used QChar::isDigit or
    // digitValue would accept them and fail here.
    QTest::newRow("full-width digits") << Units({0xFF11, 0xFF12}) << 0.0;
    QTest::newRow("Arabic-Indic digit") << Units({0x0663}) << 0.0;
    // The exponent has no digit directly after its 'e', so the whole exponent is dropped and the
    // mantissa 3 stays; the later 2 must not be picked up.
    QTest::newRow("control char after exponent") << Units({u'3', u'e', 0x0001, u'2'}) << 3.0;
    QTest::newRow("non-ASCII in hex") << Units({u'&', u'H', u'A', 0xFF21}) << 10.0;
    // Units whose low byte is an ASCII digit or 'e' must not be taken for one.
    QTest::newRow("unit 0x131 is no digit") << Units({u'1', 0x0131}) << 1.0;
    // 0x165 cut to its low byte is 0x65, the letter 'e', so a narrowing parser would read "1e2"
    // and return 100 instead of 1.
    QTest::newRow("unit 0x165 is no exponent") << Units({u'1', 0x0165, u'2'}) << 1.0;
    // 0x126 narrows to 0x26, the ampersand, which would turn this text into "&H1" and give 1.
    QTest::newRow("unit 0x126 is no hex prefix") << Units({0x0126, u'H', u'1'}) << 0.0;
}

// Texts of ten thousand characters.
static void addLongTextRows()
{
    QTest::newRow("10000 digits") << Repeat(u'9', 10000) << kMax;
    QTest::newRow("minus 9999 digits") << "-" + Repeat(u'1', 9999) << -kMax;
    QTest::newRow("1 then 9999 blanks") << "1" + Repeat(u' ', 9999) << 1.0;
    QTest::newRow("blanks between 1 and 2") << "1" + Repeat(u' ', 9998) + "2" << 12.0;
    QTest::newRow("9999 zeros then 5") << Repeat(u'0', 9999) + "5" << 5.0;
    // The value is 1e-9999, far below the smallest subnormal, so it reads as zero.
    QTest::newRow("point, zeros, 1") << "." + Repeat(u'0', 9998) + "1" << 0.0;
    // The 1 stands at decimal place 9991, so the value is 1e-9991 * 1e9992 = 10. Position and
    // exponent have to be combined before any range decision, or the text would collapse to 0 or
    // kMax.
    QTest::newRow("zeros scaled back up") << "0." + Repeat(u'0', 9990) + "1e9992" << 10.0;
    // The exponent itself has far more digits than an integer can hold, so accumulating it must
    // not wrap around to a small or negative number.
    QTest::newRow("exponent with 9998 digits") << "1e" + Repeat(u'9', 9998) << kMax;
    QTest::newRow("hex with 9998 digits") << "&H" + Repeat(u'F', 9998) << kMax;
    // Leading zeros add no magnitude: an overflow test based on the count of digits alone would
    // wrongly give kMax here.
    QTest::newRow("octal with 9998 zeros") << "&O" + Repeat(u'0', 9997) + "7" << 7.0;
    QTest::newRow("1 then 9999 letters") << "1" + Repeat(u'x', 9999) << 1.0;
}

// Texts of a million characters.
static void addVeryLongTextRows()
{
    // A million characters each: read in one pass, with the value a short text would give.
    constexpr int n = 1000000;
    constexpr double largest = std::numeric_limits<double>::max();
    QTest::newRow("blanks") << "1" + Repeat(u' ', n) << 1.0;
    QTest::newRow("digits") << Repeat(u'7', n) << largest;
    // The text is a hair below one third, but the gap is far smaller than half the spacing of
    // doubles there, so the nearest double is that of 1.0 / 3.0.
    QTest::newRow("fraction digits") << "0." + Repeat(u'3', n) << 1.0 / 3.0;
    // The repeated pair is two characters long, so n / 2 copies again make a million characters,
    // half of them digits.
    QTest::newRow("digits and blanks") << QString(QStringLiteral("1 ")).repeated(n / 2) << largest;
    QTest::newRow("hex digits") << "&H" + Repeat(u'a', n) << largest;
    QTest::newRow("octal digits") << "&O" + Repeat(u'5', n) << largest;
}

void TestNumbers::parseNumber_data()
{
    // Values are streamed into a row in the order the columns are declared here, and their types
    // must match: a double column needs 12.0, since a plain 12 would be an int. String literals
    // are accepted for QString columns.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Blanks, tabs and line feeds are ignored wherever they stand.
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("blank between digits") << "1 2" << 12.0;
    QTest::newRow("blanks around sign") << " - 5" << -5.0;
    QTest::newRow("tab and line feed between digits") << "1\t2\n3" << 123.0;
    QTest::newRow("blanks around point") << " 1 . 5 " << 1.5;
    QTest::newRow("blanks inside exponent") << "1 e - 2" << 0.01;
    // Unlike the line feed, a carriage return is not skipped, so in a text with CR LF line ends
    // the number stops at the CR.
    QTest::newRow("carriage return ends the number") << "1\r2" << 1.0;
    QTest::newRow("letter ends the number") << "12abc3" << 12.0;

    // Signs.
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("minus") << "-7" << -7.0;
    // At most one sign is accepted. The second one stands where a digit or point is expected, so
    // no number is found and the result is 0, not 5 or -5.
    QTest::newRow("two minus signs") << "--5" << 0.0;
    QTest::newRow("plus then minus") << "+-5" << 0.0;
    QTest::newRow("minus zero") << "-0" << 0.0;

    // Whole numbers of up to 15 digits are read directly; longer ones round like any other.
    QTest::newRow("program's own text") << " 27" << 27.0;
    QTest::newRow("negative with blanks before") << "  -10" << -10.0;
    QTest::newRow("15 digits") << "123456789012345" << 123456789012345.0;
    QTest::newRow("16 digits") << "1234567890123456" << 1234567890123456.0;
    // Above 2^53 doubles are 2 apart, so this odd value lies exactly between ...566 and ...568.
    // The tie goes to the one with the even significand, ...568.
    QTest::newRow("17 digits round to even") << "12345678901234567" << 12345678901234568.0;
    QTest::newRow("blank after the digits") << "12 " << 12.0;
    QTest::newRow("tenth is the nearest double") << "0.1" << 0.1;
    QTest::newRow("22 places of fraction") << "1.0000000000000000000001" << 1.0;
    // 1e22 is the largest power of ten a double holds exactly. Scaling 5 by an exact power works
    // for this row but not for the next, where 1e23 is already rounded and correct rounding needs
    // more care.
    QTest::newRow("power 22") << "5e22" << 5e22;
    QTest::newRow("power 23") << "5e23" << 5e23;

    // Fractions; only '.' separates.
    QTest::newRow("point five") << ".5" << 0.5;
    QTest::newRow("minus point five") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("leading zeros") << "007.25" << 7.25;
    QTest::newRow("zeros after point") << "0.05" << 0.05;
    QTest::newRow("comma is no separator") << ",5" << 0.0;
    QTest::newRow("comma ends the number") << "1,5" << 1.0;

    // Exponents, complete and incomplete.
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent upper case negative") << "1.5E-2" << 0.015;
    QTest::newRow("exponent with plus") << "1E+2" << 100.0;
    QTest::newRow("negative mantissa") << "-2.5e1" << -25.0;
    QTest::newRow("exponent after trailing point") << "1.e2" << 100.0;
    QTest::newRow("exponent after fraction only") << ".5e1" << 5.0;
    QTest::newRow("exponent with leading zeros") << "1e0005" << 1e5;
    // An exponent without digits is ignored as a whole, together with its sign, and the mantissa
    // stands. The same holds in the next three rows.
    QTest::newRow("E alone") << "1e" << 1.0;
    QTest::newRow("E and plus") << "1e+" << 1.0;
    QTest::newRow("E and minus") << "1e-" << 1.0;
    QTest::newRow("E then letter") << "2ex" << 2.0;
    QTest::newRow("double E") << "1ee2" << 1.0;
    QTest::newRow("second exponent ends") << "1e3e4" << 1000.0;
    // A point without a digit on either side is no mantissa, so the exponent has nothing to scale.
    QTest::newRow("point then exponent") << ".e1" << 0.0;

    // Hexadecimal and octal.
    QTest::newRow("hex upper") << "&HFF" << 255.0;
    QTest::newRow("hex lower") << "&hff" << 255.0;
    QTest::newRow("hex mixed digits") << "&Hb0A" << 2826.0;
    QTest::newRow("hex prefix alone") << "&H" << 0.0;
    QTest::newRow("hex ends at G") << "&H1G" << 1.0;
    // Blanks are skipped inside the prefix too, between '&' and 'H', and not just between the
    // digits.
    QTest::newRow("hex with blanks") << " & H 1 0" << 16.0;
    QTest::newRow("hex leading zeros") << "&H0000ff" << 255.0;
    // The result is the unsigned value; 32 set bits do not turn into -1.
    QTest::newRow("hex 32 bits") << "&HFFFFFFFF" << 4294967295.0;
    QTest::newRow("hex has no sign") << "&H-1" << 0.0;
    // A sign and a prefix do not combine in either order: here the '&' after the minus is no
    // digit, and in the row before the '-' after "&H" is none.
    QTest::newRow("sign before hex") << "-&H10" << 0.0;
    // Beyond 53 bits the result is rounded to nearest, ties to even.
    QTest::newRow("hex 2^63-1 rounds up") << "&H7FFFFFFFFFFFFFFF" << 9223372036854775808.0;
    QTest::newRow("hex 2^53+1 tie to even below") << "&H20000000000001" << 9007199254740992.0;
    // 2^53+3 lies halfway between 2^53+2 and 2^53+4, and the even significand belongs to 2^53+4.
    // With the row before, this catches code that truncates as well as code that sends ties
    // upward.
    QTest::newRow("hex 2^53+3 tie to even above") << "&H20000000000003" << 9007199254740996.0;
    // 255 F digits are 2^1020 - 1, which needs 1020 bits and rounds up to 2^1020.
    QTest::newRow("hex 255 F digits") << "&H" + Repeat(u'F', 255) << std::ldexp(1.0, 1020);
    // 256 F digits are 2^1024 - 1. The number has just 1024 bits, but rounding to 53 bits carries
    // it to 2^1024, so overflow has to be judged after rounding.
    QTest::newRow("hex 256 F digits overflow") << "&H" + Repeat(u'F', 256) << kMax;
    QTest::newRow("hex 300 digits") << "&H" + Repeat(u'1', 300) << kMax;
    QTest::newRow("octal upper") << "&O17" << 15.0;
    QTest::newRow("octal lower") << "&o17" << 15.0;
    QTest::newRow("octal prefix alone") << "&O" << 0.0;
    QTest::newRow("octal ends at 8") << "&O178" << 15.0;
    QTest::newRow("octal 8 alone") << "&O8" << 0.0;
    QTest::newRow("octal 2^64-1 rounds up") << "&O1777777777777777777777" << 18446744073709551616.0;
    QTest::newRow("octal 2^53+1 tie to even") << "&O400000000000000001" << 9007199254740992.0;
    QTest::newRow("octal 400 digits") << "&O" + Repeat(u'7', 400) << kMax;
    // The 341 zeros multiply by 8^341 = 2^1023, the largest power of two a double can hold; the
    // next row doubles it and saturates.
    QTest::newRow("octal 2^1023") << "&O1" + Repeat(u'0', 341) << std::ldexp(1.0, 1023);
    QTest::newRow("octal 2^1024 overflows") << "&O2" + Repeat(u'0', 341) << kMax;

    // Texts without a number.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << " \t\n " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("plus alone") << "+" << 0.0;
    QTest::newRow("exponent without mantissa") << "e5" << 0.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("ampersand other letter") << "&X1" << 0.0;

    // Range: saturation above, zero below, correct rounding in between.
    QTest::newRow("1e400") << "1e400" << kMax;
    QTest::newRow("-1e400") << "-1e400" << -kMax;
    QTest::newRow("400 digits") << Repeat(u'9', 400) << kMax;
    QTest::newRow("minus 400 digits") << "-" + Repeat(u'9', 400) << -kMax;
    QTest::newRow("huge exponent") << "1e99999999999999999999" << kMax;
    // A zero mantissa must win over the exponent; saturating on the exponent alone would give
    // kMax.
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << 0.0;
    QTest::newRow("1.8e308") << "1.8e308" << kMax;
    QTest::newRow("largest double") << "1.7976931348623157e308" << kMax;
    // This decimal is slightly above kMax but still below the midpoint between kMax and 2^1024, so
    // rounding to nearest gives kMax.
    QTest::newRow("just below overflow threshold") << "1.7976931348623158e308" << kMax;
    QTest::newRow("1e-400") << "1e-400" << 0.0;
    QTest::newRow("-1e-400") << "-1e-400" << 0.0;
    QTest::newRow("tiny exponent") << "1e-99999999999999999999" << 0.0;
    QTest::newRow("smallest normal") << "2.2250738585072014e-308" << DBL_MIN;
    QTest::newRow("smallest subnormal")
        << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
    // The smallest subnormal is about 4.94e-324 and half of it about 2.47e-324; 2e-324 is below
    // that half and rounds to zero.
    QTest::newRow("below half the smallest subnormal") << "2e-324" << 0.0;
    QTest::newRow("point one") << "0.1" << 0.1;
    QTest::newRow("2^53+1 tie to even") << "9007199254740993" << 9007199254740992.0;
    // The added 1e-10 breaks the tie of the row before, so the value goes up to ...994 instead of
    // down to ...992. Digits beyond the 17th may not simply be discarded.
    QTest::newRow("2^53+1 and a bit") << "9007199254740993.0000000001" << 9007199254740994.0;
    // The deciding digit sits far behind the first 800 significant digits.
    QTest::newRow("2^53+1 and a far digit")
        << "9007199254740993" + Repeat(u'0', 1000) + "1e-1001" << 9007199254740994.0;
    // Counterpart of the row before: a long tail of zeros leaves an exact tie, so a parser that
    // treats every long tail as "a bit more" would give ...994.
    QTest::newRow("2^53+1 and far zeros") << "9007199254740993." + Repeat(u'0', 1000) << 9007199254740992.0;
    // The mantissa alone is 1e500 and out of range; just the combination with e-500 gives 1. The
    // next row does the same from the small side.
    QTest::newRow("many digits scaled down") << "1" + Repeat(u'0', 500) + "e-500" << 1.0;
    QTest::newRow("many zeros scaled up") << "0." + Repeat(u'0', 499) + "1e500" << 1.0;

    // The helpers add to the table being built here, so they must be called after the two
    // addColumn calls and keep to the same column order.
    addOddCharacterRows();
    addLongTextRows();
    addVeryLongTextRows();
}

void TestNumbers::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = ParseNumber(text);
    QVERIFY2(Same(actual, expected), Describe(actual, expected));
}

void TestNumbers::formatSigned_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");

    // The sign always takes one place in the expected texts: '-' for negative numbers and a blank
    // for the others, zero and NaN included.
    QTest::newRow("three") << 3.0 << " 3";
    QTest::newRow("minus ten") << -10.0 << "-10";
    QTest::newRow("hundred") << 100.0 << " 100";
    QTest::newRow("zero") << 0.0 << " 0";
    // The sign bit of -0.0 must not show, so testing the sign bit instead of comparing with zero
    // would fail here.
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("largest of the short whole numbers") << 999999999.0 << " 999999999";
    QTest::newRow("smallest of the short whole numbers") << -999999999.0 << "-999999999";
    QTest::newRow("ten digits") << 1e9 << " 1000000000";
    // Rounded to 15 digits this is 3.00000000000000, and dropping the trailing zeros and the point
    // leaves 3.
    QTest::newRow("just below a whole number") << 2.9999999999999996 << " 3";
    QTest::newRow("half") << 0.5 << " .5";
    QTest::newRow("minus half") << -0.5 << "-.5";
    QTest::newRow("12.25") << 12.25 << " 12.25";
    QTest::newRow("-123.456") << -123.456 << "-123.456";
    QTest::newRow("1234567.5") << 1234567.5 << " 1234567.5";

    // At most 15 significant digits, trailing zeros dropped.
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << " .3";
    QTest::newRow("one third") << 1 / 3.0 << " .333333333333333";
    QTest::newRow("two thirds") << 2 / 3.0 << " .666666666666667";
    QTest::newRow("minus two thirds") << -2 / 3.0 << "-.666666666666667";
    QTest::newRow("15 digit integer") << 123456789012345.0 << " 123456789012345";
    QTest::newRow("15 digits with fraction") << 12345678901234.5 << " 12345678901234.5";
    QTest::newRow("16 digit integer") << 1234567890123456.0 << " 1.23456789012346E+15";
    // A value exactly halfway at the 15th digit goes to the even digit.
    QTest::newRow("tie rounds down to even") << 24315039719202.25 << " 24315039719202.2";
    // 24315039719202.75 is exact in binary and has one digit too many; between .7 and .8 the even
    // digit 8 wins.
    QTest::newRow("tie rounds up to even") << 24315039719202.75 << " 24315039719202.8";
    // The 15th digit is 5 and the rest exactly one half, so it goes up to 6. In the next row the
    // 15th digit is already 6 and stays, so two different numbers share one text.
    QTest::newRow("16 digit tie up") << 1234567890123455.0 << " 1.23456789012346E+15";
    QTest::newRow("16 digit tie down") << 1234567890123465.0 << " 1.23456789012346E+15";
    QTest::newRow("15 nines") << 999999999999999.0 << " 999999999999999";
    QTest::newRow("15 significant digits after zeros") << 0.000123456789012345 << " .000123456789012345";

    // Where the exponent form starts: decided by the exponent after rounding.
    QTest::newRow("1e14") << 1e14 << " 100000000000000";
    // Rounding to 15 digits carries this to 1e14, whose exponent 14 still takes the plain form.
    // Two rows on, 999999999999999.9 carries to 1e15 and switches to the exponent form.
    QTest::newRow("just below 1e14 rounds to it") << 99999999999999.99 << " 100000000000000";
    QTest::newRow("1e15") << 1e15 << " 1E+15";
    QTest::newRow("just below 1e15 rounds to it") << 999999999999999.9 << " 1E+15";
    QTest::newRow("1e20") << 1e20 << " 1E+20";
    QTest::newRow("-1.5e20") << -1.5e20 << "-1.5E+20";
    QTest::newRow("1.23e302") << 1.23e302 << " 1.23E+302";
    QTest::newRow("0.0001") << 0.0001 << " .0001";
    QTest::newRow("0.00012345") << 0.00012345 << " .00012345";
    // Sixteen nines round up to 1.00000000000000e-4, and exponent -4 is the smallest written
    // plainly. The next row has exactly 15 nines, needs no rounding, keeps exponent -5 and so gets
    // the exponent form, with at least two exponent digits.
    QTest::newRow("just below 0.0001 rounds to it") << 9.999999999999999e-5 << " .0001";
    QTest::newRow("15 nines below 0.0001") << 9.99999999999999e-5 << " 9.99999999999999E-05";
    QTest::newRow("0.00001") << 0.00001 << " 1E-05";
    QTest::newRow("-0.00001") << -0.00001 << "-1E-05";
    QTest::newRow("1.5e-5") << 1.5e-5 << " 1.5E-05";
    QTest::newRow("1.25e-7") << 1.25e-7 << " 1.25E-07";
    QTest::newRow("1e-300") << 1e-300 << " 1E-300";
    QTest::newRow("1e100") << 1e100 << " 1E+100";

    // Extremes.
    QTest::newRow("largest") << kMax << " 1.79769313486232E+308";
    QTest::newRow("minus largest") << -kMax << "-1.79769313486232E+308";
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<double>::denorm_min() << " 4.94065645841247E-324";
    // Infinities are written as the largest finite number and NaN as 0, so the text remains one
    // that ParseNumber can read.
    QTest::newRow("infinity") << kInf << " 1.79769313486232E+308";
    QTest::newRow("minus infinity") << -kInf << "-1.79769313486232E+308";
    QTest::newRow("NaN") << kNaN << " 0";
}

void TestNumbers::formatSigned()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(FormatSigned(number), expected);

    const NumberText text = FormatSignedText(number);
    // The longest texts in the table have 22 characters, such as "-1.79769313486232E+308": one for
    // the sign, 16 for the mantissa and 5 for the exponent.
    QVERIFY(text.size >= 0 && text.size <= 23);
    QCOMPARE(QString(text.view()), expected);
}

void TestNumbers::formatPlain_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");

    // Same digits and exponent form as the signed variant, but without the blank in front of
    // non-negative numbers.
    QTest::newRow("twelve") << 12.0 << "12";
    QTest::newRow("minus three") << -3.0 << "-3";
    QTest::newRow("half") << 0.5 << ".5";
    QTest::newRow("minus half") << -0.5 << "-.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("exponent form") << 1e20 << "1E+20";
    QTest::newRow("small exponent form") << -1e-5 << "-1E-05";
    QTest::newRow("NaN") << kNaN << "0";
}

void TestNumbers::formatPlain()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(FormatPlain(number), expected);
}

void TestNumbers::roundTrip_data()
{
    // Rows carry a recipe instead of a number: roundTrip builds its own list of values from the
    // kind, and the seed makes the random kinds repeatable. The suffix u is needed because the
    // seed column is quint32.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("seed");

    QTest::newRow("chosen values") << "chosen" << 0u;
    QTest::newRow("random bit patterns, seed 1") << "bits" << 1u;
    QTest::newRow("random bit patterns, seed 2") << "bits" << 2u;
    QTest::newRow("random decimal magnitudes, seed 3") << "decimal" << 3u;
    QTest::newRow("random decimal magnitudes, seed 4") << "decimal" << 4u;
    QTest::newRow("random small integers and fractions, seed 5") << "short" << 5u;
}

// Writing a number and reading the text back gives the number rounded to 15 significant
// digits, and writing that again gives the same text.
void TestNumbers::roundTrip()
{
    QFETCH(QString, kind);
    QFETCH(quint32, seed);

    QList<double> values;
    QRandomGenerator random(seed);
    if (kind == "chosen") {
        values = {0.1 + 0.2, 1 / 3.0, 2 / 3.0, kMax, DBL_MIN, std::numeric_limits<double>::denorm_min(), 1e15,
                  999999999999999.9, 1e14, 0.0001, 0.00001, 1234567890123456.0, -1.5e20,
                  std::nextafter(1.0, 2.0), std::nextafter(0.0001, 0.0),
                  // Its 15 digits, 1.00000000000001E-18, read back a little more than 5e-15 away.
                  1.000000000000005e-18};
    } else if (kind == "bits") {
        // Bit patterns that form infinity or NaN are thrown away, so the loop counts accepted
        // values and still ends with 5000. Random bits reach the whole exponent range, subnormals
        // included.
        while (values.size() < 5000) {
            const quint64 bits = random.generate64();
            double value;
            // Copying the bytes reinterprets the bits without the undefined behaviour of reading a
            // quint64 through a double pointer.
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value))
                values.append(value);
        }
    } else if (kind == "decimal") {
        for (int i = 0; i < 5000; ++i) {
            const double mantissa = 1.0 + 9.0 * random.generateDouble();
            // The upper bound is exclusive, so exponents run from -320, where values are
            // subnormal, to 308.
            const int exponent = random.bounded(-320, 309);
            const double value = mantissa * std::pow(10.0, exponent);
            // With exponent 308 a mantissa above about 1.797 overflows to infinity. Such values
            // are skipped, so this list can hold fewer than 5000 numbers.
            if (std::isfinite(value))
                values.append(random.bounded(2) ? value : -value);
        }
    } else {
        for (int i = 0; i < 5000; ++i) {
            // Gives decimals with up to seven places, for example -12345 / 10^2 = -123.45, which
            // people would plausibly type.
            const double value = random.bounded(-100000, 100000) / std::pow(10.0, random.bounded(0, 8));
            values.append(value);
        }
    }
    // With an empty list the loop below would not run at all and the row would pass without
    // checking anything.
    QVERIFY(!values.isEmpty());

    for (const double x : std::as_const(values)) {
        const QString text = FormatSigned(x);
        const double y = ParseNumber(text);
        const QByteArray where = "x = " + QByteArray::number(x, 'g', 17) + ", text \"" + text.toLatin1()
            + "\", read " + QByteArray::number(y, 'g', 17);

        // Independent reference: the C library's 15-digit rounding and reading (the test runs
        // without an application object, so the C locale is in effect).
        char rounded[40];
        // One digit before the point and 14 after it make 15 significant digits. The longest
        // result has 22 characters plus the terminator, well within the buffer.
        std::snprintf(rounded, sizeof rounded, "%.14e", x);
        double reference = std::strtod(rounded, nullptr);
        // kMax prints as 1.79769313486232e+308, which is larger than kMax itself, so strtod
        // returns infinity. ParseNumber saturates instead, and the reference has to be brought to
        // the same value with the sign kept.
        if (std::isinf(reference))
            reference = std::copysign(kMax, reference);
        // Exact equality is intended: both sides should be the double nearest to the same 15-digit
        // decimal.
        QVERIFY2(y == reference, where);
        // 15 digits lie within half a unit of the 15th digit, at most 5e-15 of x; reading them
        // back adds at most half a unit in the last place of y.
        if (y != x)
            QVERIFY2(std::fabs(y - x) <= 5e-15 * std::fabs(x) + DBL_EPSILON / 2 * std::fabs(y)
                             + std::numeric_limits<double>::denorm_min(),
                     where);
        // Rounding must settle after one pass, so a number that is written, read and written again
        // does not drift.
        QVERIFY2(FormatSigned(y) == text, where);
    }
}

void TestNumbers::rightAlign_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("padded") << " 3" << 3 << "  3";
    QTest::newRow("exact width") << "-10" << 3 << "-10";
    // Too long a text loses characters on the left, so the blank in the sign place goes first and
    // all digits survive.
    QTest::newRow("blank cut off") << " 100" << 3 << "100";
    // The minus is cut off just as silently, and -100 looks like 100; a caller has to allow a
    // place for the sign.
    QTest::newRow("sign cut off") << "-100" << 3 << "100";
    QTest::newRow("long text keeps its right end") << "hello" << 2 << "lo";
    QTest::newRow("empty text") << "" << 2 << "  ";
    QTest::newRow("width one") << "x" << 1 << "x";
    QTest::newRow("non-ASCII") << QString(QChar(0x00E4)) << 3 << QString("  ") + QChar(0x00E4);
    QTest::newRow("zero width") << "abc" << 0 << "";
    // Zero and negative widths both give an empty text, so a computed width may drop below zero.
    QTest::newRow("negative width") << "abc" << -1 << "";
    QTest::newRow("zero width, empty text") << "" << 0 << "";
}

void TestNumbers::rightAlign()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(RightAlign(text, n), expected);
}

void TestNumbers::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; the negative rows
    // mirror this.
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("500.5") << 500.5 << 500.0;
    QTest::newRow("501.5") << 501.5 << 502.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5000001") << 2.5000001 << 3.0;
    QTest::newRow("-2.6") << -2.6 << -3.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    // Both break the naive floor(x + 0.5).
    QTest::newRow("largest double below 0.5") << 0.49999999999999994 << 0.0;
    // From 2^52 on doubles are whole numbers 1 apart, so adding 0.5 gives a tie that rounds up to
    // ...498. In the row before, 0.49999999999999994 + 0.5 rounds to 1.0, and floor then yields 1
    // instead of 0.
    QTest::newRow("2^52+1") << 4503599627370497.0 << 4503599627370497.0;
    QTest::newRow("huge") << 1e300 << 1e300;
    QTest::newRow("NaN") << kNaN << 0.0;
    // Infinities pass through unchanged here, whereas RoundToInt below has to clamp them.
    QTest::newRow("infinity") << kInf << kInf;
    QTest::newRow("minus infinity") << -kInf << -kInf;
}

void TestNumbers::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    const double actual = RoundHalfEven(value);
    QVERIFY2(Same(actual, expected), Describe(actual, expected));
}

void TestNumbers::roundToInt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.2") << -1.2 << -1;
    QTest::newRow("largest double below 0.5") << 0.49999999999999994 << 0;
    QTest::newRow("below INT_MAX, tie") << 2147483646.5 << 2147483646;
    QTest::newRow("INT_MAX") << 2147483647.0 << INT_MAX;
    QTest::newRow("just above INT_MAX") << 2147483647.4 << INT_MAX;
    // The tie goes to the even 2147483648, one more than INT_MAX. The range check therefore has to
    // consider the rounded value, and to come before the cast, since converting an out-of-range
    // double to int is undefined.
    QTest::newRow("rounds past INT_MAX") << 2147483647.5 << INT_MAX;
    QTest::newRow("1e10") << 1e10 << INT_MAX;
    QTest::newRow("INT_MIN") << -2147483648.0 << INT_MIN;
    // This tie goes to the even -2147483648, which is INT_MIN itself and still fits.
    QTest::newRow("above INT_MIN, tie to INT_MIN") << -2147483647.5 << INT_MIN;
    QTest::newRow("above INT_MIN, tie") << -2147483646.5 << -2147483646;
    QTest::newRow("below INT_MIN") << -2147483648.6 << INT_MIN;
    QTest::newRow("-1e10") << -1e10 << INT_MIN;
    QTest::newRow("1e300") << 1e300 << INT_MAX;
    QTest::newRow("infinity") << kInf << INT_MAX;
    QTest::newRow("minus infinity") << -kInf << INT_MIN;
    // NaN fails every ordered comparison, so clamping with < and > alone would let it through to
    // the cast; it needs its own case.
    QTest::newRow("NaN") << kNaN << 0;
}

void TestNumbers::roundToInt()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(RoundToInt(value), expected);
}

// No application object is created. On Unix, QCoreApplication would adopt the user's locale, and a
// decimal comma there would change what snprintf and strtod do in roundTrip.
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
