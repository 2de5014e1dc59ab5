/*
 * Shows the model's snapshot as one line of text beside a symbol. Both a new snapshot and an
 * environment change lead to refresh, which formats the whole line again in the current language,
 * so no partial state is kept.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusLabel.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

#include <QHBoxLayout>

namespace ZireviDU {

RedozuMenuBarStatusLabel::RedozuMenuBarStatusLabel(RedozuMenuBarStatusModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new SymbolView("stethoscope", 12, this));
    label_ = new RedozuLabel(QString(), RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink, this);
    label_->setSingleLine();
    layout->addWidget(label_, 1);
    // Connected after label_ is created, since refresh writes to it.
    connect(&model_, &RedozuMenuBarStatusModel::snapshotChanged, this, &RedozuMenuBarStatusLabel::refresh);
    RedozuEnvironment::follow(this, [this] { refresh(); });
}

QString RedozuMenuBarStatusLabel::text() const
{
    // Returns the text last given to the label by refresh, and an empty string before that.
    return label_->sourceText();
}

void RedozuMenuBarStatusLabel::refresh()
{
    const RedozuMenuBarStrings strings(RedozuEnvironment::shared().language());
    const QString text = QString::fromStdString(strings.compactStatus(model_.snapshot()));
    label_->setText(text);
    // The widget carries the line as its own name, so assistive tools can read it without entering
    // the child label.
    setAccessibleName(text);
}

}  // namespace ZireviDU
