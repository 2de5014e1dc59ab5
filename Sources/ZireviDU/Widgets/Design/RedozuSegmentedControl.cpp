/*
 * Builds a row of checkable push buttons that act as one choice, and paints only the ground
 * beneath them. Each button carries its place in the row as a property, which RedozuStyle reads
 * when it draws the button's fill and corners. Button group ids equal label indices, so the
 * initial selection, selected(), choose() and the chosen signal share one numbering from zero.
 * Clicks, real or made by choose(), reach chosen through the group.
 */
#include "ZireviDU/Widgets/Design/RedozuSegmentedControl.h"

#include "ZireviDU/Widgets/Design/ExclusiveChoices.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuStyle.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace ZireviDU {

namespace {

constexpr int outline = 1;        // the outline and the rules between segments
constexpr int horizontalInset = 12;
constexpr int verticalInset = 6;

// A segment is as wide as its text and the insets, so a row of short labels stays compact.
class Segment final : public QPushButton {
public:
    Segment(const QString& text, RedozuStyle::SegmentPosition position, QWidget* parent) : QPushButton(text, parent)
    {
        setCheckable(true);
        // RedozuStyle casts this integer back to a SegmentPosition; a button without the property
        // gets the frame of a plain push button.
        setProperty(RedozuStyle::segmentProperty, static_cast<int>(position));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // With a label 40 wide and a font 16 high, the hint is 40 + 24 = 64 by 16 + 12 = 28.
        const QFontMetrics metrics = fontMetrics();
        return {metrics.horizontalAdvance(text()) + 2 * horizontalInset, metrics.height() + 2 * verticalInset};
    }
    // The layout's minimum is the full hint, so a narrow row does not cut into a label.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The single segment is tested first, since index 0 would otherwise make it `first` and leave its
// right corners square. With three labels, 0, 1 and 2 give first, middle and last.
RedozuStyle::SegmentPosition positionOf(int index, int count)
{
    if (count == 1) {
        return RedozuStyle::SegmentPosition::only;
    }
    if (index == 0) {
        return RedozuStyle::SegmentPosition::first;
    }
    return index == count - 1 ? RedozuStyle::SegmentPosition::last : RedozuStyle::SegmentPosition::middle;
}

}  // namespace

RedozuSegmentedControl::RedozuSegmentedControl(const QString& id, const QStringList& labels, int selected,
                                               const QString& accessibleName, const QString& hint, QWidget* parent)
    : QWidget(parent)
    , group_(new QButtonGroup(this))
{
    setObjectName(id);
    setAccessibleName(accessibleName);
    setAccessibleDescription(hint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* choices = new ExclusiveChoices(*this);
    choices->setHeading(accessibleName);
    auto* layout = new QHBoxLayout(this);
    // The control's own fill shows through the gaps as its outline and the rules between segments.
    layout->setContentsMargins(outline, outline, outline, outline);
    layout->setSpacing(outline);
    for (int index = 0; index < labels.size(); ++index) {
        auto* segment = new Segment(labels[index], positionOf(index, static_cast<int>(labels.size())), this);
        // An index outside the labels checks no segment here.
        segment->setChecked(index == selected);
        segment->setObjectName(id + QLatin1Char('-') + QString::number(index));
        segment->setAccessibleName(labels[index]);
        segment->setAccessibleDescription(hint);
        // The explicit id makes idClicked and checkedId() speak in label indices; ids the group
        // assigns itself are negative.
        group_->addButton(segment, index);
        choices->add(segment);
        layout->addWidget(segment, 1);
    }
    connect(group_, &QButtonGroup::idClicked, this, &RedozuSegmentedControl::chosen);
    RedozuEnvironment::follow(this, [this] {
        const QFont font = RedozuEnvironment::shared().font(RedozuFontSpec::medium(13));
        for (QAbstractButton* segment : group_->buttons()) {
            segment->setFont(font);
        }
        updateGeometry();
        update();
    });
}

int RedozuSegmentedControl::selected() const
{
    // -1 when no segment is checked.
    return group_->checkedId();
}

QStringList RedozuSegmentedControl::labels() const
{
    QStringList result;
    for (const QAbstractButton* segment : group_->buttons()) {
        result << segment->text();
    }
    return result;
}

std::vector<QAbstractButton*> RedozuSegmentedControl::segments() const
{
    const QList<QAbstractButton*> buttons = group_->buttons();
    return {buttons.begin(), buttons.end()};
}

void RedozuSegmentedControl::choose(int index)
{
    // An unknown index finds no button and does nothing; a disabled segment ignores click(), so
    // chosen is not emitted.
    if (QAbstractButton* segment = group_->button(index)) {
        segment->click();
    }
}

void RedozuSegmentedControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(RedozuStyle::disabledOpacity);
    }
    QPainterPath shape;
    // Segments round their outer corners by one less than this radius, matching the one-pixel
    // outline around them.
    shape.addRoundedRect(QRectF(rect()), RedozuStyle::controlRadius, RedozuStyle::controlRadius);
    painter.fillPath(shape, RedozuEnvironment::shared().color(&RedozuDesign::Palette::lineStrong));
}

void RedozuSegmentedControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace ZireviDU
