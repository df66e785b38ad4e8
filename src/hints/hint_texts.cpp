#include "hints/hint_texts.h"

#include "toolkit/numbers.h"

namespace korvanta {

QString RangeHint(int column)
{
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
    const int step = column + 1;
    switch (row) {
    case StepRow::Upper:
        return QStringLiteral("Schritt %1: Richtung bis").arg(step);
    case StepRow::Lower:
        return QStringLiteral("Schritt %1: Richtung von").arg(step);
    case StepRow::Direction:
        return QStringLiteral("Schritt %1: Richtung").arg(step);
    case StepRow::Length:
        return QStringLiteral("Schritt %1: Länge").arg(step);
    }
    return {};
}

}  // namespace korvanta
