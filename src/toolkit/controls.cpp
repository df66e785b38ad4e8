#include "toolkit/controls.h"

#include <QSignalBlocker>

namespace korvanta {

namespace {

class LabelWidget : public ControlWidget<QLabel> {
public:
    explicit LabelWidget(Control* control)
        : ControlWidget<QLabel>(control)
    {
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
    auto* button = new ControlWidget<QPushButton>(this);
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
