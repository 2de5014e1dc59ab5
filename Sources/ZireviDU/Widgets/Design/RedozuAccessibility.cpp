#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace ZireviDU::RedozuAccessibility {

namespace {

constexpr const char* hiddenProperty = "redozuAccessibilityHidden";
constexpr const char* groupProperty = "redozuAccessibilityGroup";
constexpr const char* selectedProperty = "redozuAccessibilitySelected";
constexpr const char* headingProperty = "redozuAccessibilityHeading";
constexpr const char* valueProperty = "redozuAccessibilityValue";
constexpr const char* combinedProperty = "redozuAccessibilityCombined";

class DesignAccessibleWidget : public QAccessibleWidget {
public:
    explicit DesignAccessibleWidget(QWidget* widget) : QAccessibleWidget(widget, roleOf(widget)) {}

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        if (widget()->property(hiddenProperty).toBool()) {
            result.invisible = true;
        }
        const QVariant selected = widget()->property(selectedProperty);
        if (selected.isValid()) {
            result.selectable = true;
            result.selected = selected.toBool();
        }
        return result;
    }

    QString text(QAccessible::Text type) const override
    {
        const QVariant value = widget()->property(valueProperty);
        if (type == QAccessible::Value && value.isValid()) {
            return value.toString();
        }
        return QAccessibleWidget::text(type);
    }

    // A combined element has no children: its name already says what they show.
    int childCount() const override { return isCombined() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return isCombined() ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return isCombined() ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return isCombined() ? nullptr : QAccessibleWidget::childAt(x, y);
    }

private:
    bool isCombined() const { return widget()->property(combinedProperty).toBool(); }

    static QAccessible::Role roleOf(const QWidget* widget)
    {
        if (widget->property(combinedProperty).toBool()) {
            return QAccessible::StaticText;
        }
        if (widget->property(groupProperty).toBool()) {
            return QAccessible::Grouping;
        }
        if (widget->property(headingProperty).toBool()) {
            return QAccessible::Heading;
        }
        if (widget->property(valueProperty).isValid()) {
            return QAccessible::ProgressBar;
        }
        return QAccessible::Client;
    }
};

bool isDesignWidget(const QWidget* widget)
{
    return widget->property(hiddenProperty).isValid() || widget->property(groupProperty).isValid() ||
           widget->property(selectedProperty).isValid() || widget->property(headingProperty).isValid() ||
           widget->property(valueProperty).isValid() || widget->property(combinedProperty).isValid();
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !isDesignWidget(widget)) {
        return nullptr;
    }
    return new DesignAccessibleWidget(widget);
}

// A widget's interface is made once and cached; after a change of role the old one must go.
void refresh(QWidget* widget)
{
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

}  // namespace

void installFactory()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

void hide(QWidget* widget)
{
    installFactory();
    widget->setProperty(hiddenProperty, true);
    refresh(widget);
}

bool isHidden(const QWidget* widget) { return widget->property(hiddenProperty).toBool(); }

void group(QWidget* widget, const std::optional<QString>& label)
{
    if (!label) {
        return;
    }
    installFactory();
    widget->setProperty(groupProperty, true);
    widget->setAccessibleName(*label);
    refresh(widget);
}

void combine(QWidget* widget, const QString& text)
{
    installFactory();
    widget->setAccessibleName(text);
    if (!widget->property(combinedProperty).toBool()) {
        widget->setProperty(combinedProperty, true);
        refresh(widget);
    }
}

void setSelected(QWidget* widget, bool selected)
{
    installFactory();
    const bool changed = !widget->property(selectedProperty).isValid();
    widget->setProperty(selectedProperty, selected);
    if (changed) {
        refresh(widget);
    }
}

void setValue(QWidget* widget, const QString& value)
{
    installFactory();
    const bool changed = !widget->property(valueProperty).isValid();
    widget->setProperty(valueProperty, value);
    if (changed) {
        refresh(widget);
    }
}

void markHeading(QWidget* widget)
{
    installFactory();
    widget->setProperty(headingProperty, true);
    refresh(widget);
}

}  // namespace ZireviDU::RedozuAccessibility
