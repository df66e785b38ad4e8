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
    switch (row) {
    case StepRow::Upper:
        return QStringLiteral("Schritt %1: Richtung bis").arg(column);
    case StepRow::Lower:
        return QStringLiteral("Schritt %1: Richtung von").arg(column);
    case StepRow::Direction:
        return QStringLiteral("Schritt %1: Richtung").arg(column);
    case StepRow::Length:
        return QStringLiteral("Länge der %1. Strecke").arg(column + 1);
    }
    return {};
}

}  // namespace korvanta
