#include "toolkit/surface_mapping.h"

#include <cmath>

namespace korvanta {

bool SurfaceMapping::scale(double x1, double y1, double x2, double y2)
{
    if (!(x1 != x2 && y1 != y2 && std::isfinite(x2 - x1) && std::isfinite(y2 - y1)))
        return false;
    // The span is a hair short of the area, so that the right and bottom edges fall into the
    // last pixel instead of just beyond it.
    constexpr double inside = 1e-6;
    m_scaleX = (m_width - inside) / (x2 - x1);
    m_scaleY = (m_height - inside) / (y2 - y1);
    m_originX = -x1 * m_scaleX;
    m_originY = -y1 * m_scaleY;
    m_scaled = true;
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    return true;
}

SurfaceMapping SurfaceMapping::resized(QSizeF area) const
{
    SurfaceMapping other(area);
    if (m_scaled)
        other.scale(m_x1, m_y1, m_x2, m_y2);
    return other;
}

}  // namespace korvanta
