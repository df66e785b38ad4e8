// A scroll bar that keeps its last picture. A scroll bar is repainted whenever a widget below or
// around it changes, mostly without a change of its own; drawing the style's groove, arrows and
// handle costs far more than copying the picture, so it is drawn anew only when something it
// shows has changed. While the mouse is on it (hover and press highlights) it draws as usual.
// Either way it paints every pixel of its own, on its background colour: it is opaque, and what
// lies below it never needs repainting for it.
#pragma once

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>
#include <tuple>
#include <utility>

namespace korvanta {

template <class Base = QScrollBar>
class CachedScrollBar : public Base {
public:
    template <class... Args>
    explicit CachedScrollBar(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
        this->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = Base::event(event);
        // The style's polish declares scroll bars see-through; this one is not.
        if (event->type() == QEvent::Polish)
            this->setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (this->underMouse() || this->isSliderDown()) {
            m_picture = QPixmap();
            QPainter(this).fillRect(this->rect(), this->palette().color(this->backgroundRole()));
            Base::paintEvent(event);
            return;
        }
        QStyleOptionSlider option;
        this->initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        const qreal ratio = this->devicePixelRatioF();
        // The picture depends on the range and the value only through where the handle lies and
        // whether an end is reached: a list that grows by a row moves the handle by less than a
        // pixel once it is long.
        const QRect handle =
            this->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        const Shown shown{option.rect,
                          option.orientation,
                          handle,
                          option.sliderValue <= option.minimum,
                          option.sliderValue >= option.maximum,
                          int(option.state),
                          option.palette.cacheKey(),
                          ratio};
        if (m_picture.isNull() || !(shown == m_shown)) {
            m_shown = shown;
            const QColor background = this->palette().color(this->backgroundRole());
            m_picture = QPixmap(this->size() * ratio);
            m_picture.setDevicePixelRatio(ratio);
            m_picture.fill(background);
            QPainter painter(&m_picture);
            // Drawn in bands of at most kBandRows device rows, each in an image of its own: Qt's
            // paint engine hands a fill of more rows to a pool of threads, and waking them costs
            // more than a zoomed scroll bar's fills. Each band draws the same pixels as the whole.
            // At a ratio that is not whole the bands' edges would fall between device pixels.
            const int whole = ratio >= 1 && ratio == std::floor(ratio) ? int(ratio) : 0;
            const int band = whole ? kBandRows / whole : 0;
            if (band < 1 || this->height() * whole <= kBandRows) {
                this->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            } else {
                QImage part(this->width() * whole, band * whole, QImage::Format_ARGB32_Premultiplied);
                part.setDevicePixelRatio(ratio);
                for (int top = 0; top < this->height(); top += band) {
                    part.fill(background);
                    QPainter bandPainter(&part);
                    bandPainter.translate(0, -top);
                    this->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &bandPainter, this);
                    bandPainter.end();
                    painter.drawImage(QPointF(0, top), part);
                }
            }
        }
        QPainter(this).drawPixmap(0, 0, m_picture);
    }

private:
    static constexpr int kBandRows = 64;  // Qt 6.4 spreads fills of 96 rows or more
    // Everything the picture depends on.
    struct Shown {
        QRect rect;
        Qt::Orientation orientation = Qt::Horizontal;
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        int state = 0;
        qint64 palette = 0;
        qreal ratio = 1;
        bool operator==(const Shown& other) const
        {
            return std::tie(rect, orientation, handle, atMinimum, atMaximum, state, palette, ratio)
                == std::tie(other.rect, other.orientation, other.handle, other.atMinimum, other.atMaximum,
                            other.state, other.palette, other.ratio);
        }
    };
    Shown m_shown;
    QPixmap m_picture;
};

}  // namespace korvanta
