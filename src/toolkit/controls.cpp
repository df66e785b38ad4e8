#include "toolkit/controls.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>

namespace korvanta {

namespace {

class LabelWidget : public ControlWidget<QLabel> {
public:
    explicit LabelWidget(Control* control)
        : ControlWidget<QLabel>(control)
    {
    }
};

// A push button whose face is flat in exactly the button colour (the style's gradient would pale
// a coloured button), with a raised edge that sinks while the button is held down, a dotted focus
// rectangle inside the edge, and the caption where the style puts it.
class ButtonWidget : public ControlWidget<QPushButton> {
public:
    explicit ButtonWidget(Control* control)
        : ControlWidget<QPushButton>(control)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        const QRect face = rect();
        const bool down = isDown() || isChecked();
        painter.fillRect(face, colours.color(QPalette::Button));
        // The edge: an outer and an inner line, light above and left and dark below and right
        // while raised, the other way round while held down.
        const QColor light = colours.color(QPalette::Light);
        const QColor dark = colours.color(QPalette::Dark);
        const QColor shadow = colours.color(QPalette::Shadow);
        const QRect inner = face.adjusted(1, 1, -1, -1);
        if (down) {
            PaintBevel(painter, face, shadow, light);
            PaintBevel(painter, inner, dark, colours.color(QPalette::Button));
        } else {
            PaintBevel(painter, face, light, shadow);
            PaintBevel(painter, inner, colours.color(QPalette::Button), dark);
        }

        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);

        if (hasFocus()) {
            // Inside the edge (two pixels) with a pixel's gap; one logical pixel wide.
            const QRect inner = face.adjusted(3, 3, -3, -3);
            if (inner.isValid()) {
                QPen dots(colours.color(QPalette::ButtonText), 1);
                dots.setDashPattern({1, 1});  // every other pixel: it shows on any face colour
                painter.setPen(dots);
                painter.drawRect(inner.adjusted(0, 0, -1, -1));
            }
        }
    }
};

// A control with a caption is named by it, for assistive technology, without the blanks that
// only place the caption on screen.
QString CaptionName(const QString& caption)
{
    return caption.trimmed();
}

}  // namespace

// ---- Button -----------------------------------------------------------------------------

void Button::create(QWidget* container, const QString& name, const Design& design)
{
    auto* button = new ButtonWidget(this);
    attach(button, container, name, design);
    button->setText(design.text);
    setAccessibleName(CaptionName(design.text));
    button->setAutoDefault(false);
    ApplyDesignColours(button, QPalette::Button, QPalette::ButtonText, design);
    connectWidget(button, &QPushButton::clicked, [this] {
        if (onClick)
            onClick();
    });
}

// ---- CheckBox ---------------------------------------------------------------------------

void CheckBox::create(QWidget* container, const QString& name, const Design& design, int value)
{
    auto* box = new ControlWidget<QCheckBox>(this);
    attach(box, container, name, design);
    box->setText(design.text);
    setAccessibleName(CaptionName(design.text));
    box->setBackgroundRole(QPalette::Window);  // a check box paints like a label, not like a button
    ApplyDesignColours(box, QPalette::Window, QPalette::WindowText, design);
    m_value = value;
    box->setChecked(value == 1);
    connectWidget(box, &QCheckBox::toggled, [this](bool checked) { takeClickedValue(checked ? 1 : 0); });
}

void CheckBox::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    markDirty();
}

void CheckBox::takeClickedValue(int value)
{
    m_value = value;
    if (onClick)
        onClick();
}

void CheckBox::sync()
{
    Control::sync();
    const bool checked = m_value == 1;
    if (checkBox()->isChecked() != checked) {
        const QSignalBlocker quiet(checkBox());  // showing the value is no click
        checkBox()->setChecked(checked);
    }
}

// ---- Label ------------------------------------------------------------------------------

void Label::create(QWidget* container, const QString& name, const Design& design)
{
    auto* label = new LabelWidget(this);
    attach(label, container, name, design);
    label->setTextFormat(Qt::PlainText);
    label->setText(design.text);
    setAccessibleName(CaptionName(design.text));
    label->setAlignment(design.align | Qt::AlignTop);
    ApplyDesignColours(label, QPalette::Window, QPalette::WindowText, design);
}

// ---- ScrollBar --------------------------------------------------------------------------

void ScrollBar::create(QWidget* container, const QString& name, const Design& design, int minimum,
                       int maximum, int value, int step)
{
    auto* bar = new ControlWidget<CachedScrollBar<>>(this, Qt::Horizontal);
    attach(bar, container, name, design);
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    bar->setRange(minimum, maximum);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    bar->setValue(value);
    connectWidget(bar, &QScrollBar::valueChanged,
                  [this, bar](int moved) { takeMovedValue(moved, bar->isSliderDown()); });
}

void ScrollBar::setValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    markDirty();
    if (onChange)
        onChange();
}

void ScrollBar::takeMovedValue(int value, bool dragging)
{
    if (value == m_value)
        return;
    m_value = value;
    if (dragging) {
        if (onScroll)
            onScroll();
    } else if (onChange) {
        onChange();
    }
}

void ScrollBar::sync()
{
    Control::sync();
    if (scrollBar()->value() != m_value) {
        const QSignalBlocker quiet(scrollBar());  // showing the value is no move
        scrollBar()->setValue(m_value);
    }
}

}  // namespace korvanta
