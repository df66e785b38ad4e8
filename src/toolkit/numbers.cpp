#include "toolkit/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace korvanta {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// The characters a number may have anywhere without changing it.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Walks a text one character at a time, stepping over the blanks, tabs and line feeds that
// users type between digits. Every character is looked at once, so long texts stay linear.
class Reader {
public:
    explicit Reader(QStringView text)
        : m_text(text)
    {
        skipBlanks();
    }

    // The current character, or 0 at the end. A NUL inside the text also reads as 0, which is
    // fine: it ends a number just like the end of the text does.
    char16_t peek() const { return m_pos < m_text.size() ? m_text[m_pos].unicode() : u'\0'; }

    void next()
    {
        ++m_pos;
        skipBlanks();
    }

    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        next();
        return true;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos].unicode()))
            ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

// 1E0 to 1E22: the powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads a hexadecimal digit string (no leading zeros) as a correctly rounded double.
double HexDigitsToDouble(const std::string& hex)
{
    if (hex.empty())
        return 0.0;
    // Every digit after the first adds four bits; anything with more than 1024 bits is beyond
    // the double range, so long texts never reach the converter.
    if (hex.size() > 257)
        return kLargest;
    double value = 0.0;
    const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value))
        return kLargest;
    return value;
}

double ReadHex(Reader& in)
{
    std::string digits;
    for (int d; (d = HexDigitValue(in.peek())) >= 0; in.next()) {
        if (digits.empty() && d == 0)
            continue;
        if (digits.size() <= 257)
            digits.push_back(char(in.peek()));
    }
    return HexDigitsToDouble(digits);
}

double ReadOctal(Reader& in)
{
    std::string digits;
    for (char16_t c; (c = in.peek()) >= u'0' && c <= u'7'; in.next()) {
        if (digits.empty() && c == u'0')
            continue;
        // 3 bits a digit: 400 digits are already far beyond the double range.
        if (digits.size() <= 400)
            digits.push_back(char(c));
    }
    // Regroup the 3-bit digits into 4-bit hexadecimal digits, starting at the low end, so the
    // hexadecimal converter does the (correctly rounded) conversion.
    std::string hex;
    unsigned bits = 0;
    int bitCount = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        bits |= unsigned(*it - '0') << bitCount;
        bitCount += 3;
        while (bitCount >= 4) {
            hex.push_back("0123456789abcdef"[bits & 0xF]);
            bits >>= 4;
            bitCount -= 4;
        }
    }
    if (bitCount > 0)
        hex.push_back("0123456789abcdef"[bits & 0xF]);
    while (!hex.empty() && hex.back() == '0')
        hex.pop_back();
    std::reverse(hex.begin(), hex.end());
    return HexDigitsToDouble(hex);
}

// More significant digits than this never change the rounded double (the longest decimal
// expansion that matters for a halfway case has 767 digits); the rest only counts as "nonzero".
constexpr std::size_t kMaxSignificantDigits = 800;
// Exponents are clamped here while they are read; that is far outside the double range but
// keeps every sum below in 64-bit range.
constexpr std::int64_t kExponentClamp = 100000000;

double ReadDecimal(Reader& in)
{
    bool negative = false;
    if (in.take(u'-'))
        negative = true;
    else
        in.take(u'+');

    // The number is collected as (significant digits as an integer) * 10^exponent.
    std::string digits;
    std::int64_t exponent = 0;
    bool anyDigit = false;
    bool droppedNonzero = false;

    auto addDigit = [&](char16_t c, bool fraction) {
        anyDigit = true;
        if (fraction)
            --exponent;
        if (digits.empty() && c == u'0')
            return;
        if (digits.size() < kMaxSignificantDigits) {
            digits.push_back(char(c));
        } else {
            // The digit is dropped; the value keeps its size by moving the exponent.
            ++exponent;
            if (c != u'0')
                droppedNonzero = true;
        }
    };

    for (; IsDecimalDigit(in.peek()); in.next())
        addDigit(in.peek(), false);
    if (in.take(u'.')) {
        for (; IsDecimalDigit(in.peek()); in.next())
            addDigit(in.peek(), true);
    }
    if (!anyDigit)
        return 0.0;

    if (in.peek() == u'E' || in.peek() == u'e') {
        in.next();
        bool negativeExponent = false;
        if (in.take(u'-'))
            negativeExponent = true;
        else
            in.take(u'+');
        std::int64_t written = 0;
        for (; IsDecimalDigit(in.peek()); in.next())
            written = std::min(written * 10 + (in.peek() - u'0'), kExponentClamp);
        exponent += negativeExponent ? -written : written;
    }

    if (digits.empty())
        return 0.0;
    if (droppedNonzero) {
        // A trailing 1 past all kept digits marks "a little more than the kept digits", which
        // is all the rounding needs to know about the dropped ones.
        digits.push_back('1');
        --exponent;
    }

    // Up to 15 digits and a power of ten up to 1E22 are both exact doubles, so one
    // multiplication or division rounds the decimal value correctly: the common short texts
    // (" 3", "-10", "2.5") need no converter.
    if (!droppedNonzero && digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        std::int64_t whole = 0;
        for (const char digit : digits)
            whole = whole * 10 + (digit - '0');
        const double value =
            exponent >= 0 ? double(whole) * kPowersOfTen[exponent] : double(whole) / kPowersOfTen[-exponent];
        return negative ? -value : value;
    }

    // Decimal exponent of the leading digit: decides overflow and underflow up front, so the
    // converter only sees numbers near the double range.
    const std::int64_t magnitude = std::int64_t(digits.size()) - 1 + exponent;
    if (magnitude > 310)
        return negative ? -kLargest : kLargest;
    if (magnitude < -330)
        return 0.0;

    digits.push_back('e');
    digits += std::to_string(exponent);
    double value = 0.0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::scientific);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        if (magnitude < 0)
            return 0.0;
        value = kLargest;
    }
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

}  // namespace

double ParseNumber(QStringView text)
{
    // The texts the program writes itself (" 3", "-10", "12") are short whole numbers: read
    // them at once. Anything else, including more than 15 digits, takes the general path.
    {
        qsizetype i = 0;
        const qsizetype size = text.size();
        while (i < size && text[i] == u' ')
            ++i;
        const bool negative = i < size && text[i] == u'-';
        if (negative)
            ++i;
        const qsizetype first = i;
        std::int64_t whole = 0;
        while (i < size && i - first < 15 && IsDecimalDigit(text[i].unicode())) {
            whole = whole * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (i == size && i > first)
            return negative && whole != 0 ? -double(whole) : double(whole);
    }
    Reader in(text);
    if (in.take(u'&')) {
        if (in.take(u'H') || in.take(u'h'))
            return ReadHex(in);
        if (in.take(u'O') || in.take(u'o'))
            return ReadOctal(in);
        return 0.0;
    }
    return ReadDecimal(in);
}

namespace {

// Follows ParseNumber's reading of a text character by character without computing the number:
// how far it reads, whether it reads any digit and whether blanks stand between two digits it
// reads. It takes the same path as Reader and the Read* functions above, so the two agree on
// every text.
class ExtentScan {
public:
    explicit ExtentScan(QStringView text)
        : m_text(text)
    {
        skipBlanks();
    }

    char16_t peek() const { return m_pos < m_text.size() ? m_text[m_pos].unicode() : u'\0'; }
    qsizetype position() const { return m_pos; }
    bool anyDigit() const { return m_anyDigit; }
    bool split() const { return m_split; }

    // Takes the current character as part of the number.
    void take(bool digit)
    {
        if (digit) {
            if (m_lastWasDigit && m_blankSinceTaken)
                m_split = true;
            m_anyDigit = true;
        }
        m_lastWasDigit = digit;
        ++m_pos;
        m_blankSinceTaken = false;
        skipBlanks();
    }

    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        take(false);
        return true;
    }

    void takeDigits(bool (*isDigit)(char16_t))
    {
        while (isDigit(peek()))
            take(true);
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos].unicode())) {
            ++m_pos;
            m_blankSinceTaken = true;
        }
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_anyDigit = false;
    bool m_split = false;
    bool m_lastWasDigit = false;
    bool m_blankSinceTaken = false;
};

bool IsHexDigit(char16_t c)
{
    return HexDigitValue(c) >= 0;
}

bool IsOctalDigit(char16_t c)
{
    return c >= u'0' && c <= u'7';
}

// Scans what ParseNumber reads of the text; the scan stands where its reading ended, blanks after
// the number passed.
ExtentScan ScanNumber(QStringView text)
{
    ExtentScan in(text);
    if (in.take(u'&')) {
        if (in.take(u'H') || in.take(u'h'))
            in.takeDigits(IsHexDigit);
        else if (in.take(u'O') || in.take(u'o'))
            in.takeDigits(IsOctalDigit);
        return in;
    }
    if (!in.take(u'-'))
        in.take(u'+');
    in.takeDigits(IsDecimalDigit);
    if (in.take(u'.'))
        in.takeDigits(IsDecimalDigit);
    if (!in.anyDigit())
        return in;
    if (in.peek() == u'E' || in.peek() == u'e') {
        // An exponent mark without digits adds nothing to the number: it counts as not read.
        const ExtentScan beforeExponent = in;
        in.take(false);
        if (!in.take(u'-'))
            in.take(u'+');
        const qsizetype digitsFrom = in.position();
        in.takeDigits(IsDecimalDigit);
        if (in.position() == digitsFrom)
            return beforeExponent;
    }
    return in;
}

bool IsBlankOnly(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return IsBlank(c.unicode()); });
}

// The whole numbers of up to 15 digits that the program writes, after optional blanks and a
// minus sign: ParseNumber's quick path, and read whole.
bool IsPlainWholeNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && text[i] == u'-')
        ++i;
    const qsizetype first = i;
    while (i < text.size() && IsDecimalDigit(text[i].unicode()))
        ++i;
    return i == text.size() && i > first && i - first <= 15;
}

// The text without the blanks, tabs and line feeds at either end.
QStringView TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && IsBlank(text.front().unicode()))
        text = text.mid(1);
    while (!text.isEmpty() && IsBlank(text.back().unicode()))
        text.chop(1);
    return text;
}

bool ScansWhole(QStringView text)
{
    const ExtentScan scan = ScanNumber(text);
    return scan.anyDigit() && scan.position() == text.size() && !scan.split();
}

}  // namespace

bool IsReadWhole(QStringView text)
{
    return IsPlainWholeNumber(text) || IsBlankOnly(text) || ScansWhole(text);
}

NumberReading ReadNumberText(QStringView text)
{
    NumberReading reading;
    reading.value = ParseNumber(text);
    if (IsPlainWholeNumber(text) || IsBlankOnly(text))
        return reading;
    const ExtentScan scan = ScanNumber(text);
    const qsizetype rest = scan.position();
    if (rest < text.size() && text[rest] == u',') {
        QString withPoint = text.toString();
        withPoint[rest] = u'.';
        if (ScansWhole(withPoint)) {
            reading.form = NumberForm::DecimalComma;
            reading.withPoint = TrimBlanks(withPoint).toString();
            return reading;
        }
    }
    if (!scan.anyDigit())
        reading.form = NumberForm::NoNumber;
    else if (rest < text.size()) {
        reading.form = NumberForm::TrailingText;
        reading.unread = TrimBlanks(text.mid(rest)).toString();
    } else if (scan.split())
        reading.form = NumberForm::SplitDigits;
    return reading;
}

NumberText FormatSignedText(double number)
{
    NumberText out;
    auto put = [&out](char c) { out.data[out.size++] = c; };

    // Whole numbers below 1E+15 (codes, coordinates, counts: by far the most common) have at
    // most 15 digits and are written as they are, digit by digit. NaN fails the range test.
    if (number > -1e15 && number < 1e15) {
        const auto whole = std::int64_t(number);
        if (double(whole) == number) {
            put(whole < 0 ? '-' : ' ');
            auto magnitude = std::uint64_t(whole < 0 ? -whole : whole);
            char digits[15];
            int count = 0;
            do {
                digits[count++] = char('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            while (count > 0)
                put(digits[--count]);
            return out;
        }
    }

    if (std::isnan(number)) {
        put(' ');
        put('0');
        return out;
    }
    if (std::isinf(number))
        number = number < 0 ? -kLargest : kLargest;

    put(number < 0 ? '-' : ' ');
    const double magnitude = std::fabs(number);

    // Round to 15 significant digits: "d.dddddddddddddde+x". The exponent printed is that of
    // the rounded value, so 999999999999999.9 comes back as 1.00000000000000e+15.
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const char* const end = result.ptr;

    char digits[15];
    int digitCount = 0;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            digits[digitCount++] = *p;
    }
    int exponent = 0;
    if (p != end) {
        ++p;  // 'e'
        const bool negativeExponent = *p == '-';
        ++p;  // sign
        for (; p != end; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (digitCount > 1 && digits[digitCount - 1] == '0')
        --digitCount;

    if (exponent >= -4 && exponent <= 14) {
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i)
                put(i < digitCount ? digits[i] : '0');
            if (digitCount > exponent + 1) {
                put('.');
                for (int i = exponent + 1; i < digitCount; ++i)
                    put(digits[i]);
            }
        } else {
            put('.');
            for (int i = -1; i > exponent; --i)
                put('0');
            for (int i = 0; i < digitCount; ++i)
                put(digits[i]);
        }
        return out;
    }

    put(digits[0]);
    if (digitCount > 1) {
        put('.');
        for (int i = 1; i < digitCount; ++i)
            put(digits[i]);
    }
    put('E');
    put(exponent < 0 ? '-' : '+');
    const int absExponent = exponent < 0 ? -exponent : exponent;
    if (absExponent >= 100)
        put(char('0' + absExponent / 100));
    put(char('0' + absExponent / 10 % 10));
    put(char('0' + absExponent % 10));
    return out;
}

QString FormatSigned(double number)
{
    const NumberText text = FormatSignedText(number);
    return QString::fromLatin1(text.data, text.size);
}

QString FormatPlain(double number)
{
    const NumberText text = FormatSignedText(number);
    if (text.size > 0 && text.data[0] == ' ')
        return QString::fromLatin1(text.data + 1, text.size - 1);
    return QString::fromLatin1(text.data, text.size);
}

QString RightAlign(QStringView text, int n)
{
    if (n <= 0)
        return QString();
    if (text.size() >= n)
        return text.right(n).toString();
    QString out(n - text.size(), u' ');
    out += text;
    return out;
}

void AppendField(QString& line, const NumberText& number, int width)
{
    QLatin1StringView text = number.view();
    static constexpr char kBlanks[] = "                ";
    constexpr qsizetype kChunk = sizeof kBlanks - 1;
    if (text.size() < width) {
        for (qsizetype pad = width - text.size(); pad > 0; pad -= kChunk)
            line.append(QLatin1StringView(kBlanks, std::min(pad, kChunk)));
    } else if (text.size() > width && text.front() == QLatin1Char(' '))
        text = text.sliced(1);
    line.append(text);
}

double RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0.0;
    // Under the default rounding mode (round to nearest, ties to even) this is exactly the
    // banker's rounding the program's numbers are expected to follow.
    return std::nearbyint(value);
}

int RoundToInt(double value)
{
    const double rounded = RoundHalfEven(value);
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    return int(rounded);
}

}  // namespace korvanta
