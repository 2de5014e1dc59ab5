/*
 * Shows labels as checkable buttons in one QButtonGroup, which alone holds the selection and which
 * the other methods ask. A click, by the user or through choose(), leaves the group as idClicked
 * and reaches listeners as chosen with the segment's index.
 */
#include "ZireviDU/Widgets/Screens/Home/SegmentedPicker.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>

namespace ZireviDU {

// Group ids are the label indexes, and object names add them to the id: "size" gives "size-0",
// "size-1". An index outside the labels checks no segment.
SegmentedPicker::SegmentedPicker(const QString& id, const QStringList& labels, int selected, const QString& accessibleName,
                                 const QString& hint, QWidget* parent)
    : QWidget(parent)
    , group_(new QButtonGroup(this))
{
    setObjectName(id);
    setAccessibleName(accessibleName);
    setAccessibleDescription(hint);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int index = 0; index < labels.size(); ++index) {
        auto* segment = new QPushButton(labels[index], this);
        segment->setCheckable(true);
        segment->setChecked(index == selected);
        segment->setObjectName(id + QLatin1Char('-') + QString::number(index));
        segment->setAccessibleName(labels[index]);
        segment->setAccessibleDescription(hint);
        group_->addButton(segment, index);
        layout->addWidget(segment, 1);
    }
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedPicker::chosen);
    RedozuEnvironment::follow(this, [this] { applyDesign(); });
}

void SegmentedPicker::applyDesign()
{
    const auto& environment = RedozuEnvironment::shared();
    // The form with alpha keeps translucent palette colours intact in the style sheet.
    const auto colour = [&](RedozuDesign::PaletteColor field) { return environment.color(field).name(QColor::HexArgb); };
    setStyleSheet(QStringLiteral("QPushButton { padding: 6px 12px; border: 1px solid %1; background: %2; color: %3; }"
                                 "QPushButton:checked { background: %4; color: %5; border-color: %4; }"
                                 "QPushButton:focus { border: 2px solid %4; }")
                      .arg(colour(&RedozuDesign::Palette::line), colour(&RedozuDesign::Palette::elevated2),
                           colour(&RedozuDesign::Palette::ink), colour(&RedozuDesign::Palette::accent),
                           colour(&RedozuDesign::Palette::accentForeground)));
    // The segments read at the chosen text size like the texts around them.
    const QFont font = environment.font(RedozuFontSpec::medium(13));
    for (QAbstractButton* segment : group_->buttons())
        segment->setFont(font);
}

// Gives -1 while no segment is checked.
int SegmentedPicker::selected() const
{
    return group_->checkedId();
}

QStringList SegmentedPicker::labels() const
{
    QStringList result;
    for (auto* button : group_->buttons())
        result << button->text();
    return result;
}

// An index without a segment is ignored. Choosing the segment already checked keeps it checked but
// still sends chosen.
void SegmentedPicker::choose(int index)
{
    if (auto* button = group_->button(index))
        button->click();
}

}  // namespace ZireviDU
