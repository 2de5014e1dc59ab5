/*
 * Tells assistive technology what the design's widgets are by wrapping them in custom Qt
 * accessibility interfaces. The public functions record facts as dynamic properties on the widget
 * itself, and the factory registered with Qt reads those properties to choose an interface class.
 * The interface then reads the properties again whenever it is asked for state or text, so a later
 * change needs no new object. Its class and role are fixed when it is made, so a call that changes
 * what a widget is must also drop the interface Qt has cached. Later changes of the expanded and
 * busy states are announced to Qt as events.
 */
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>

namespace ZireviDU::RedozuAccessibility {

namespace {

// Keys of the dynamic properties that link the public functions to the interfaces. A property
// never set reads as an invalid QVariant, which toBool() turns into false, so the code tests
// isValid() where "set to false" must differ from "never set".
constexpr const char* hiddenProperty = "redozuAccessibilityHidden";
constexpr const char* groupProperty = "redozuAccessibilityGroup";
constexpr const char* selectedProperty = "redozuAccessibilitySelected";
constexpr const char* headingProperty = "redozuAccessibilityHeading";
constexpr const char* valueProperty = "redozuAccessibilityValue";
constexpr const char* combinedProperty = "redozuAccessibilityCombined";
constexpr const char* expandedProperty = "redozuAccessibilityExpanded";
constexpr const char* choiceProperty = "redozuAccessibilityChoice";
constexpr const char* busyProperty = "redozuAccessibilityBusy";

// A button's `text` of `type` as Qt reads it, with its title as its name when it has no
// accessible name.
QString buttonText(const QWidget* button, QString text, QAccessible::Text type)
{
    // An accessible name set on the button wins; the title fills in only for an empty name. The
    // cast relies on the callers, which are interfaces constructed from a QAbstractButton.
    if (type == QAccessible::Name && text.isEmpty()) {
        text = static_cast<const QAbstractButton*>(button)->text();
    }
    return text;
}

// The interface for widgets that are neither a combo box nor a button marked as disclosure, busy
// or choice. One widget may carry several of the properties at once: state and text combine them,
// while the role goes to the first match in roleOf.
class DesignAccessibleWidget : public QAccessibleWidget {
public:
    explicit DesignAccessibleWidget(QWidget* widget) : QAccessibleWidget(widget, roleOf(widget)) {}

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        // Being invisible here is a flag for assistive technology alone; the widget stays on
        // screen.
        if (widget()->property(hiddenProperty).toBool()) {
            result.invisible = true;
        }
        const QVariant selected = widget()->property(selectedProperty);
        // Validity decides whether the widget is selectable, the value whether it is selected:
        // after setSelected(widget, false) it reads as selectable but not selected, while a widget
        // never given the property reads as neither.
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
    // The four child functions have to agree: if one still gave out a child while childCount()
    // said 0, a reader could reach an element that its parent denies having.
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

    // Static and given the widget, because it runs while the base class is still being
    // constructed, before widget() can be used. The order is the precedence: a widget that is both
    // grouped and given a value is a Grouping, though text() still returns its value.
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
        // Tested for validity rather than content, so an empty value string still makes a progress
        // bar.
        if (widget->property(valueProperty).isValid()) {
            return QAccessible::ProgressBar;
        }
        return QAccessible::Client;
    }
};

// A button with a state Qt does not read: a disclosure, which says whether what it opens is open
// and opens or closes it when pressed (Qt would read a checkable button as a check box whose
// Toggle action only ticks it), or a button whose work is under way, which says it is busy.
class StatefulButtonAccessible final : public QAccessibleWidget {
public:
    explicit StatefulButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        // Without the expanded property the button is here for its busy state alone, and must not
        // claim that it can be expanded.
        if (const QVariant expanded = widget()->property(expandedProperty); expanded.isValid()) {
            markDisclosureState(result, expanded.toBool());
        }
        result.busy = widget()->property(busyProperty).toBool();
        return result;
    }
    QString text(QAccessible::Text type) const override
    {
        return buttonText(widget(), QAccessibleWidget::text(type), type);
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        // Toggle is accepted as well as Press, although actionNames() adds only Press. Both go
        // through click(), so the button's usual signals fire and a disabled button does nothing.
        if (name == pressAction() || name == toggleAction()) {
            static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// One choice of an exclusive set: a radio button, checked or not, whose action chooses it (Qt
// reads a checkable push button as a check box that its Toggle action would tick and untick).
class ChoiceAccessible final : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.checkable = true;
        // Read from the button at each query, so no property has to follow the checked state.
        result.checked = button()->isChecked();
        return result;
    }
    QString text(QAccessible::Text type) const override
    {
        return buttonText(widget(), QAccessibleWidget::text(type), type);
    }
    // Press chooses (no Toggle: a choice is never unticked); the focus moves as for any widget.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
        } else if (!button()->isChecked()) {
            // Choosing the checked choice again leaves it chosen.
            button()->click();
        }
    }
};

// A drop-down read by its label: its name is its accessible name (set from its label), its value
// the chosen entry, its one child the list it opens.
class NamedPickerAccessible final : public QAccessibleWidget {
public:
    explicit NamedPickerAccessible(QComboBox* picker) : QAccessibleWidget(picker, QAccessible::ComboBox) {}

    QComboBox* picker() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text type) const override
    {
        // Without a label's name, the choice stands for it, as Qt reads a drop-down.
        if (type == QAccessible::Value || (type == QAccessible::Name && picker()->accessibleName().isEmpty())) {
            return picker()->currentText();
        }
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.expandable = true;
        // The list's visibility stands for the open state, so it is right however the popup was
        // opened or closed.
        result.expanded = picker()->view() != nullptr && picker()->view()->isVisible();
        return result;
    }
    int childCount() const override { return picker()->view() != nullptr ? 1 : 0; }
    // Index 0 is the list view and every other index gives null, matching childCount() and
    // indexOfChild().
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && picker()->view() != nullptr ? QAccessible::queryAccessibleInterface(picker()->view())
                                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the underlying objects, not the interface pointers, to recognise the list.
        return child != nullptr && picker()->view() != nullptr && child->object() == picker()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Both actions switch the popup: a press while the list is visible closes it, otherwise it
        // opens.
        if (name == showMenuAction() || name == pressAction()) {
            if (picker()->view() != nullptr && picker()->view()->isVisible()) {
                picker()->hidePopup();
            } else {
                picker()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// True once any of these properties has been set, even to false. The expanded, busy and choice
// properties are left out because the factory handles them earlier, for buttons.
bool isDesignWidget(const QWidget* widget)
{
    return widget->property(hiddenProperty).isValid() || widget->property(groupProperty).isValid() ||
           widget->property(selectedProperty).isValid() || widget->property(headingProperty).isValid() ||
           widget->property(valueProperty).isValid() || widget->property(combinedProperty).isValid();
}

// Qt calls this when a QObject has no cached interface, and takes ownership of what it returns.
// Null passes the object on to Qt's other factories. The order of the tests matters: a button that
// is both a choice and busy becomes a StatefulButtonAccessible, not a radio button.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // Validity is enough here, so a button keeps this interface after setBusy(button, false) and
    // does not change its kind when the work ends.
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button != nullptr && (button->property(expandedProperty).isValid() || button->property(busyProperty).isValid())) {
        return new StatefulButtonAccessible(button);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->property(choiceProperty).toBool()) {
        return new ChoiceAccessible(button);
    }
    // Applies to every combo box, marked or not, once the factory is installed.
    if (auto* picker = qobject_cast<QComboBox*>(widget)) {
        return new NamedPickerAccessible(picker);
    }
    if (!isDesignWidget(widget)) {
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
    // A function-local static is initialised once, so repeated calls register a single factory.
    // The comma expression supplies a value because QAccessible::installFactory returns none.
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
    // No label leaves the widget untouched, whereas an empty string is still a label and makes a
    // group.
    if (!label) {
        return;
    }
    installFactory();
    const bool changed = !widget->property(groupProperty).toBool();
    widget->setProperty(groupProperty, true);
    widget->setAccessibleName(*label);
    // Only the first call changes the role; a later one with another label just replaces the name.
    if (changed) {
        refresh(widget);
    }
}

void combine(QWidget* widget, const QString& text)
{
    installFactory();
    widget->setAccessibleName(text);
    // The role and the missing children depend on the flag, so the interface is rebuilt once;
    // later calls change the text alone.
    if (!widget->property(combinedProperty).toBool()) {
        widget->setProperty(combinedProperty, true);
        refresh(widget);
    }
}

void setSelected(QWidget* widget, bool selected)
{
    installFactory();
    // The first call brings in an interface that knows about selection, whatever the value. After
    // that state() picks up the new property by itself.
    const bool changed = !widget->property(selectedProperty).isValid();
    widget->setProperty(selectedProperty, selected);
    if (changed) {
        refresh(widget);
    }
}

void setValue(QWidget* widget, const QString& value)
{
    installFactory();
    // The first value also gives the widget its role, unless a stronger one applies; going from
    // "50%" to "60%" keeps the same interface.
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

void markDisclosureState(QAccessible::State& state, bool expanded)
{
    state.expandable = true;
    state.expanded = expanded;
    state.collapsed = !expanded;
}

void setExpandable(QAbstractButton* button, bool expanded)
{
    installFactory();
    const QVariant before = button->property(expandedProperty);
    button->setProperty(expandedProperty, expanded);
    // The first call changes the kind of interface, so the old one is dropped and no change event
    // is sent.
    if (!before.isValid()) {
        refresh(button);
        return;
    }
    if (before.toBool() != expanded) {
        // In a state change event the set flags name what changed, not the new values. Expanded
        // and collapsed always flip together, so both are set in either direction. The property is
        // already updated, so a listener that queries the state at once reads the new one.
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void markChoice(QAbstractButton* button)
{
    installFactory();
    if (!button->property(choiceProperty).toBool()) {
        button->setProperty(choiceProperty, true);
        refresh(button);
    }
}

void setBusy(QAbstractButton* button, bool busy)
{
    installFactory();
    const QVariant before = button->property(busyProperty);
    button->setProperty(busyProperty, busy);
    if (!before.isValid()) {
        refresh(button);
        return;
    }
    // Repeating the same value sends nothing. As for disclosures, the busy flag in the event means
    // "busy has changed", also when the work ends.
    if (before.toBool() != busy) {
        QAccessible::State changed;
        changed.busy = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace ZireviDU::RedozuAccessibility
