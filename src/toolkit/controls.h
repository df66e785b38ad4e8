// The simple controls: button, check box, label and horizontal scroll bar.
#pragma once

#include "toolkit/control.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace korvanta {

// A push button: plain (system colours) or coloured (Design::back). A click runs onClick.
class Button : public Control {
public:
    void create(QWidget* container, const QString& name, const Design& design);
    std::function<void()> onClick;
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// A check box; value 1 = ticked, 0 = cleared. Clicking it toggles the value and runs onClick.
class CheckBox : public Control {
public:
    void create(QWidget* container, const QString& name, const Design& design, int value);
    int value() const { return m_value; }
    void setValue(int value);
    std::function<void()> onClick;
    QCheckBox* checkBox() const { return static_cast<QCheckBox*>(widget()); }
    void sync() override;

    // Called by the widget when the user toggled it.
    void takeClickedValue(int value);

private:
    int m_value = 0;
};

// A label: static text on an opaque background. It takes the mouse events over it itself.
class Label : public Control {
public:
    void create(QWidget* container, const QString& name, const Design& design);
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A horizontal scroll bar with Value in Min..Max. Assigning a different Value, or a click on an
// arrow or the track, runs the change behaviour at once; dragging the thumb runs the scroll
// behaviour for every position it passes.
class ScrollBar : public Control {
public:
    void create(QWidget* container, const QString& name, const Design& design, int minimum, int maximum,
                int value, int step);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }
    // Values outside Min..Max are clamped into the range.
    void setValue(int value);

    std::function<void()> onChange;
    std::function<void()> onScroll;

    QScrollBar* scrollBar() const { return static_cast<QScrollBar*>(widget()); }
    void sync() override;

    // Called by the widget when the user moved it; dragging tells whether the thumb is held.
    void takeMovedValue(int value, bool dragging);

private:
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
};

}  // namespace korvanta
