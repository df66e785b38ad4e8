// The role that assistive technology reports for a container, and the children it reports.
//
// Qt reports a plain widget as a "client" area and a frame as a border, which a screen reader
// announces as a window of its own. A widget given a role here reports that role instead (the
// main window as a window, a group of controls as a grouping, the drawing surface as a graphic),
// and its children as assistive technology should see them: only those not hidden, so controls
// that the window keeps out of sight stay out of the tree as well.
#pragma once

#include <QAccessible>

class QWidget;

namespace korvanta {

// Gives the widget its role. Call it before anything asks for the widget's accessible
// interface (right after creating the widget), since Qt keeps an interface once made.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// Keeps a widget that only decorates its container (it shows something about another control
// and takes no input) out of what assistive technology sees of that container.
void KeepOutOfAccessibility(QWidget* widget);

// The children that assistive technology sees of a widget: the child widgets that are neither
// windows of their own nor hidden nor kept out, in the order Qt keeps them.
QList<QWidget*> AccessibleChildren(const QWidget* widget);

}  // namespace korvanta
