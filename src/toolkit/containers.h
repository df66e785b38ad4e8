// Containers: the frame around a group of controls and the plain panel. Each paints its line
// shapes and outlines beneath its child controls; positions inside are twips of the container.
#pragma once

#include "toolkit/control.h"
#include "toolkit/shapes.h"

#include <QFrame>

#include <memory>

namespace korvanta {

class Container : public Control {
public:
    ShapeLayer& shapes() { return *m_shapes; }
    void setZoom(double zoom) override;

protected:
    void build(QWidget* container, const QString& name, const Design& design, bool etched);

private:
    std::unique_ptr<ShapeLayer> m_shapes;
};

// A bordered group of controls without caption.
class Frame : public Container {
public:
    void create(QWidget* container, const QString& name, const Design& design)
    {
        build(container, name, design, true);
    }
};

// A plain container surface; flat (Design::flat) with a thin single border.
class Panel : public Container {
public:
    void create(QWidget* container, const QString& name, const Design& design)
    {
        build(container, name, design, false);
    }
};

// Maps twips of a container to its pixels.
QPointF TwipsToPixelPoint(QPointF twips);

}  // namespace korvanta
