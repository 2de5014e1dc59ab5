/*
 * Shows a section's title with its breadcrumb below, both rebuilt by `refresh` from the state in
 * the context. The constructor calls it once for the first texts, and the language and scan mode
 * signals call it afterwards. The page holds references to the context, which must outlive it.
 */
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <QVBoxLayout>

namespace ZireviDU {

PlaceholderPage::PlaceholderPage(DashboardContext& context, MacDashboardSection section, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , section_(section)
    , title_(plainLabel(this, QStringLiteral("placeholderTitle")))
    , subtitle_(plainLabel(this, QStringLiteral("placeholderSubtitle")))
{
    setObjectName(QStringLiteral("placeholder-") + qText(id(section)));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    layout->addWidget(subtitle_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    connect(&context.state, &DashboardRootState::languageChanged, this, &PlaceholderPage::refresh);
    // The breadcrumb is built from the scan mode as well as the language, so a change of either
    // makes it stale.
    connect(&context.state, &DashboardRootState::scanModeChanged, this, &PlaceholderPage::refresh);
    refresh();
}

void PlaceholderPage::refresh()
{
    const AppLanguage language = context_.state.language();
    title_->setText(qText(RedozuCopy(language).macDashboardSectionTitle(section_)));
    subtitle_->setText(qText(breadcrumb(section_, context_.state.scanMode(), language,
                                           RedozuEnvironment::shared().frameFolders())));
    // Starting from the label's current font keeps its family; only size and weight are set, to
    // the same values each time, so repeated refreshes do not add up.
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(20);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
}

}  // namespace ZireviDU
