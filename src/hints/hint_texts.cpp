/*
 * Builds the composed texts for the step table and its number boxes from the patterns in the
 * header. Each function depends on its arguments alone, so hint bar and box descriptions get the
 * same words for the same text.
 */
#include "hints/hint_texts.h"

#include "toolkit/numbers.h"

namespace korvanta {

namespace {

// A text as the hint bar quotes it: on one line, and no longer than kReadingQuoteLength.
QString Quoted(QStringView text)
{
    // The "…" takes one of the 24 places: 30 characters become the first 23 and "…".
    QString quoted = text.size() > kReadingQuoteLength
        ? text.left(kReadingQuoteLength - 1).toString() + QStringLiteral("…")
        : text.toString();
    // Runs after the cut and swaps one character for one, so a pasted line break or tab becomes a
    // blank and the length stays.
    for (QChar& c : quoted) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return quoted;
}

}  // namespace

QString ReadingNote(const QString& text)
{
    const NumberReading reading = ReadNumberText(text);
    const QString read = FormatPlain(reading.value);
    switch (reading.form) {
    case NumberForm::Whole:
        return {};
    case NumberForm::NoNumber:
        // Filled in one arg() call, so a typed "%2" is quoted, not replaced.
        return kReadNoNumber.arg(Quoted(text), read);
    case NumberForm::DecimalComma:
        return kReadDecimalComma.arg(Quoted(text), read, Quoted(reading.withPoint));
    case NumberForm::SplitDigits:
        return kReadSplitDigits.arg(Quoted(text), read);
    case NumberForm::TrailingText:
        return kReadTrailingText.arg(Quoted(text), read, Quoted(reading.unread));
    }
    return {};
}

QString RangeHint(int column)
{
    // No blank stands before %1 because FormatSigned brings its own.
    return QStringLiteral("Wahlmöglichkeiten für die Richtung des%1 Schrittes").arg(FormatSigned(column));
}

QString LengthHint(int column, const QString& length)
{
    // One arg() call for both parts: a length typed as "%1" stays as typed.
    return QStringLiteral(
               "Länge der %1. Strecke des Streckenzuges ist%2     (kann per Hand verändert werden)")
        .arg(FormatSigned(column + 1), length);
}

QString StepBoxName(StepRow row, int column)
{
    switch (row) {
    case StepRow::Upper:
        return QStringLiteral("Schritt %1: Richtung bis").arg(column);
    case StepRow::Lower:
        return QStringLiteral("Schritt %1: Richtung von").arg(column);
    case StepRow::Direction:
        return QStringLiteral("Schritt %1: Richtung").arg(column);
    case StepRow::Length:
        // Stretches count from 1, the other rows from 0: column 0 is "Länge der 1. Strecke".
        return QStringLiteral("Länge der %1. Strecke").arg(column + 1);
    }
    return {};
}

}  // namespace korvanta
