#include "toolkit/controls.h"

namespace korvanta {

namespace {

void applyColours(QWidget* widget, QPalette::ColorRole backRole, QPalette::ColorRole foreRole, const Design& design)
{
    if (!design.back.isValid() && !design.fore.isValid())
        return;
    QPalette palette = widget->palette();
    if (design.back.isValid()) {
        palette.setColor(backRole, design.back);
        widget->setAutoFillBackground(backRole == QPalette::Window);
    }
    if (design.fore.isValid())
        palette.setColor(foreRole, design.fore);
    widget->setPalette(palette);
}

class LabelWidget : public ControlWidget<QLabel> {
public:
    explicit LabelWidget(Control* control)
        : ControlWidget<QLabel>(control)
    {
    }
};

} // namespace

// ---- Button -----------------------------------------------------------------------------

void Button::create(QWidget* container, const QString& name, const Design& design)
{
    auto* button = new ControlWidget<QPushButton>(this);
    attach(button, container, name, design);
    button->setText(design.text);
    button->setAutoDefault(false);
    applyColours(button, QPalette::Button, QPalette::ButtonText, design);
    QObject::connect(button, &QPushButton::clicked, [this] {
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
    box->setBackgroundRole(QPalette::Window);  // a check box paints like a label, not like a button
    applyColours(box, QPalette::Window, QPalette::WindowText, design);
    m_value = value;
    box->setChecked(value == 1);
    QObject::connect(box, &QCheckBox::toggled, [this](bool checked) { takeClickedValue(checked ? 1 : 0); });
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
    if (m_syncing)
        return;
    m_value = value;
    if (onClick)
        onClick();
}

void CheckBox::sync()
{
    Control::sync();
    const bool checked = m_value == 1;
    if (checkBox()->isChecked() != checked) {
        m_syncing = true;
        checkBox()->setChecked(checked);
        m_syncing = false;
    }
}

// ---- Label ------------------------------------------------------------------------------

void Label::create(QWidget* container, const QString& name, const Design& design)
{
    auto* label = new LabelWidget(this);
    attach(label, container, name, design);
    label->setTextFormat(Qt::PlainText);
    label->setText(design.text);
    label->setAlignment(design.align | Qt::AlignTop);
    applyColours(label, QPalette::Window, QPalette::WindowText, design);
}

// ---- ScrollBar --------------------------------------------------------------------------

void ScrollBar::create(QWidget* container, const QString& name, const Design& design, int minimum, int maximum,
                       int value, int step)
{
    auto* bar = new ControlWidget<QScrollBar>(this, Qt::Horizontal);
    attach(bar, container, name, design);
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    bar->setRange(minimum, maximum);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    bar->setValue(value);
    QObject::connect(bar, &QScrollBar::valueChanged,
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
    if (m_syncing || value == m_value)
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
        m_syncing = true;
        scrollBar()->setValue(m_value);
        m_syncing = false;
    }
}

} // namespace korvanta
