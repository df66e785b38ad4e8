#include "toolkit/look.h"

#include <QApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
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

int ZoomedPixels(int twips, double zoom)
{
    return int(std::lround(twips * zoom / kTwipsPerPixel));
}

namespace {

// The pixel just beyond a control's far edge. Its last pixel column (or row) is where a neighbour
// placed one pixel of the design (15 twips) into it begins, also below zoom 1, where those 15
// twips are less than a pixel, so that the two keep sharing a border line.
int FarEdge(int end, double zoom)
{
    return std::max(ZoomedPixels(end, zoom), ZoomedPixels(end - kTwipsPerPixel, zoom) + 1);
}

}  // namespace

QRect ZoomedPixels(int left, int top, int width, int height, double zoom)
{
    const int x = ZoomedPixels(left, zoom);
    const int y = ZoomedPixels(top, zoom);
    return QRect(x, y, FarEdge(left + width, zoom) - x, FarEdge(top + height, zoom) - y);
}

QFont ZoomedFont(const QFont& design, double zoom)
{
    if (zoom == 1 || design.pixelSize() <= 0)
        return design;
    QFont font = design;
    font.setPixelSize(std::max(1, int(std::lround(design.pixelSize() * zoom))));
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
