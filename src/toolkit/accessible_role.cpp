/*
 * Gives chosen widgets an accessible interface of their own in place of Qt's. The role and the
 * kept-out mark are stored as dynamic properties on the widget; RoleFactory reads the role when Qt
 * asks for an interface. The RoleAccessible it returns answers its child queries from
 * AccessibleChildren, so that count, index and hit test agree on one list.
 */
#include "toolkit/accessible_role.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace korvanta {

namespace {

constexpr char kRoleProperty[] = "korvantaAccessibleRole";
constexpr char kKeptOutProperty[] = "korvantaNotAccessible";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    int childCount() const override { return int(AccessibleChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = AccessibleChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // An interface whose object is no widget casts to null, which the list never holds, so the
        // answer is -1.
        return int(AccessibleChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Later children lie above earlier ones.
        const QList<QWidget*> children = AccessibleChildren(widget());
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(*it);
            if (face && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    // A null answer makes Qt go on to its other factories, so a widget without a role keeps its
    // usual interface.
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    // The static initialiser runs once, so the factory is installed a single time however many
    // widgets get a role.
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

void KeepOutOfAccessibility(QWidget* widget)
{
    widget->setProperty(kKeptOutProperty, true);
}

QList<QWidget*> AccessibleChildren(const QWidget* widget)
{
    QList<QWidget*> shown;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden() tells only of the child's own state, so children of a window not yet shown
        // still count. An unset mark reads as false.
        if (child && !child->isWindow() && !child->isHidden() && !child->property(kKeptOutProperty).toBool())
            shown.append(child);
    }
    return shown;
}

}  // namespace korvanta
