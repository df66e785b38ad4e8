// Number and text helpers shared by every routine that reads a box or writes a computed number.
//
// ParseNumber reads the number at the start of a text, so that whatever a user types into a box
// reads as a number: blanks, tabs and line feeds are ignored wherever they stand ("1 2" is
// 12), then an optional sign, digits with an optional "." and fraction and an optional exponent
// ("E"/"e", optional sign, digits) are read up to the first other character. "&H"/"&O" (any
// case) read a hexadecimal/octal whole number. A text without a number reads as 0.
// Results are always finite: magnitudes beyond the double range saturate at the largest finite
// double with their sign, magnitudes below the smallest one read as 0.
//
// FormatSigned writes the shortest decimal text with at most 15 significant digits, "." as
// separator, no leading zero before the point, a leading blank for numbers >= 0 and "-" for
// negative ones: 3 -> " 3", -10 -> "-10", 0.5 -> " .5", -0.5 -> "-.5". Magnitudes from 1E+15 on
// and below 1E-04 use the exponent form " 1.5E+20", " 1E-05". Infinity and NaN never reach it
// from the program; they are written as the largest finite double and " 0".
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace korvanta {

double ParseNumber(QStringView text);

// Whether ParseNumber reads a text whole, so that the number it gives is the one the text shows.
// A text is read whole when every character other than blanks, tabs and line feeds is part of the
// number and no blank stands between two of its digits; an empty text, or one of blanks only, is
// read whole too (as 0). ParseNumber reads the others all the same; these forms say how:
enum class NumberForm {
    Whole,
    NoNumber,      // no digit is read, the text reads as 0: "vier", "-", "x1"
    DecimalComma,  // a comma stands where a point would go on: "2,5" reads as 2
    SplitDigits,   // blanks between digits join them: "1 2" reads as 12
    TrailingText,  // characters after the number are not read: "3a" reads as 3
};

struct NumberReading {
    NumberForm form = NumberForm::Whole;
    double value = 0;   // ParseNumber(text)
    QString unread;     // TrailingText: what follows the number, without blanks at either end
    QString withPoint;  // DecimalComma: the text with that comma as a point, read whole: "2.5"
};

NumberReading ReadNumberText(QStringView text);

// ReadNumberText(text).form == NumberForm::Whole, without building the texts: the program's own
// texts (" 3", "-10") answer at once.
bool IsReadWhole(QStringView text);

QString FormatSigned(double number);

// FormatSigned without the leading blank of non-negative numbers: 12 -> "12", -3 -> "-3".
QString FormatPlain(double number);

// The last n characters of (n blanks + text): shorter texts are right-aligned, longer ones lose
// their left part. n <= 0 gives "".
QString RightAlign(QStringView text, int n);

// Nearest integer, a value exactly halfway going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// NaN gives 0; infinities stay infinite.
double RoundHalfEven(double value);

// RoundHalfEven converted to a 32-bit integer, saturating at the int range; NaN gives 0.
int RoundToInt(double value);

// FormatSigned into a fixed buffer, for hot paths that compare a new text with a box's text
// before deciding to allocate. At most 23 characters are ever written.
struct NumberText {
    char data[32];
    int size = 0;
    QLatin1StringView view() const { return QLatin1StringView(data, size); }
};
NumberText FormatSignedText(double number);

// Appends the number's FormatSigned text right-aligned in a field of at least `width`
// characters. A longer text keeps every digit and its sign and only drops the leading blank of a
// non-negative number: with width 3, " 7" -> "  7", " 100" -> "100", " 1000" -> "1000",
// -100 -> "-100".
void AppendField(QString& line, const NumberText& number, int width);

}  // namespace korvanta
