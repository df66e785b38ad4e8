#include "toolkit/look.h"

#include <QApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleFactory>

#include <array>
#include <cmath>

namespace korvanta {

QColor QBColor(int index)
{
    static const std::array<QColor, 16> palette = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    if (index < 0 || index >= int(palette.size()))
        return palette[0];
    return palette[std::size_t(index)];
}

QFont MakeFont(Face face, double points, bool bold)
{
    QFont font;
    switch (face) {
    case Face::TimesNewRoman:
        font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
        font.setStyleHint(QFont::Serif);
        break;
    case Face::CourierNew:
        font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        break;
    case Face::MsSansSerif:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    // Text is laid out glyph by glyph, without shaping (no kerning, no ligatures), so a text is
    // as wide as its glyphs' advances, in every box and on every desktop alike; it also spares
    // the shaping engine on every repaint of a changed box.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void UseClassicLook()
{
    if (QApplication::style()
        && QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        return;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

bool ReachesFrame(const QFrame& frame, const QPaintEvent& event)
{
    return !(event.region() - frame.contentsRect()).isEmpty();
}

}  // namespace korvanta
