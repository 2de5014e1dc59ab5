#include "ZireviDU/Widgets/Design/StorageAccessPanel.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"

#include "ZireviDU/Core/Advice/IndexedPermissionWizardStep.h"
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Appearance/PermissionWizardIcon.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLinkButton.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

RedozuCopy currentCopy() { return RedozuCopy(RedozuEnvironment::shared().language()); }

// A text of this panel given as a literal pair rather than a catalogue member.
QString panelText(std::string_view english, const char* korean)
{
    return qText(currentCopy().text({english, korean}));
}

// A link-styled button whose text follows the language.
QPushButton* makeLinkButton(std::string symbol, std::function<QString()> text, QWidget* parent)
{
    auto* button = new RedozuLinkButton(text(), std::move(symbol), parent);
    RedozuEnvironment::follow(button, [button, text = std::move(text)] { button->setLabel(text()); });
    return button;
}

// The head of a step card: the counter, the titled icon and the explanation, read as one element.
QWidget* stepSummary(const IndexedPermissionWizardStep& indexed, int total, QWidget* parent)
{
    const RedozuCopy copy = currentCopy();
    auto* summary = new QWidget(parent);
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const QString counter = qText(copy.permissionWizardStepLabel(indexed.index + 1, total));
    const QString title = qText(copy.permissionWizardStepTitle(indexed.step));
    const QString body = qText(copy.permissionWizardStepBody(indexed.step));
    auto* counterLabel = new RedozuLabel(counter, RedozuFontSpec::medium(10.5).monospaced(), &RedozuDesign::Palette::ink4, summary);
    counterLabel->setSingleLine();
    auto* icon = new SymbolView(std::string(permissionWizardIcon(indexed.step)), 14, &RedozuDesign::Palette::ink, summary);
    auto* titleLabel = new RedozuLabel(title, RedozuFontSpec::semibold(14), &RedozuDesign::Palette::ink, summary);
    row->addWidget(counterLabel, 0, Qt::AlignVCenter);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(titleLabel, 1, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(new RedozuLabel(body, RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink3, summary));
    summary->setAccessibleName(counter + QStringLiteral(", ") + title + QStringLiteral(". ") + body);
    return summary;
}

}  // namespace

void copyPermissionDiagnosticSamplePaths(const std::vector<std::string>& shownPaths)
{
    const std::string joined = RedozuCopy::permissionDiagnosticSampleCopyPayload(shownPaths);
    if (joined.empty()) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(joined));
}

PermissionSamplePathsDisclosure::PermissionSamplePathsDisclosure(const std::vector<std::string>& samplePaths, QWidget* parent)
    : QWidget(parent)
{
    const std::string& home = RedozuEnvironment::shared().homeDirectory();
    for (const std::string& path : samplePaths) {
        shownPaths_.push_back(DisplayText::shownPath(path, home));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto count = static_cast<std::int64_t>(shownPaths_.size());
    toggle_ = makeLinkButton("list.bullet.rectangle",
                             [count] { return qText(currentCopy().permissionDiagnosticSamplePathsTitle(count)); }, this);
    toggle_->setCheckable(true);
    RedozuAccessibility::setExpandable(toggle_, false);
    column->addWidget(toggle_);

    body_ = new QWidget(this);
    auto* paths = new QVBoxLayout(body_);
    paths->setContentsMargins(0, 4, 0, 0);
    paths->setSpacing(6);
    for (const std::string& path : shownPaths_) {
        auto* label = new RedozuLabel(qText(DisplayText::escapedForDisplay(path)), RedozuFontSpec::regular(10.5).monospaced(),
                                      &RedozuDesign::Palette::ink3, body_);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // One line each, selectable: a long path is clipped at the card's edge instead of
        // widening the panel.
        label->setWordWrap(false);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        paths->addWidget(label);
    }
    copy_ = makeLinkButton("doc.on.doc", [] { return qText(currentCopy().permissionDiagnosticSamplePathsCopyButton()); }, body_);
    connect(copy_, &QPushButton::clicked, this, [this] { copyPermissionDiagnosticSamplePaths(shownPaths_); });
    paths->addWidget(copy_);
    column->addWidget(body_);
    body_->setVisible(false);
    connect(toggle_, &QPushButton::toggled, this, &PermissionSamplePathsDisclosure::setExpanded);
}

bool PermissionSamplePathsDisclosure::isExpanded() const { return toggle_->isChecked(); }

void PermissionSamplePathsDisclosure::setExpanded(bool expanded)
{
    toggle_->setChecked(expanded);
    RedozuAccessibility::setExpandable(toggle_, expanded);
    body_->setVisible(expanded);
}

PermissionWizard::PermissionWizard(std::vector<StoragePermissionWizardStep> steps, QWidget* parent)
    : QWidget(parent)
{
    const RedozuCopy copy = currentCopy();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(new SymbolView("checklist", 15, &RedozuDesign::Palette::ink, this), 0, Qt::AlignVCenter);
    auto* title = new RedozuLabel(qText(copy.permissionWizardTitle()), RedozuFontSpec::semibold(15), &RedozuDesign::Palette::ink, this);
    title->setHeading();
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    column->addWidget(new RedozuLabel(qText(copy.permissionWizardIntro()), RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink3, this));

    const int total = static_cast<int>(steps.size());
    for (int index = 0; index < total; ++index) {
        const IndexedPermissionWizardStep indexed{index, steps[static_cast<std::size_t>(index)]};
        auto* card = new RedozuCard(16, 3, false, this);
        card->setObjectName(qText(indexed.id()));
        card->setPadding(9);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setSpacing(5);
        cardColumn->addWidget(stepSummary(indexed, total, card));
        if (!indexed.step.samplePaths.empty()) {
            cardColumn->addWidget(new PermissionSamplePathsDisclosure(indexed.step.samplePaths, card));
        }
        column->addWidget(card);
    }
}

std::vector<QWidget*> PermissionWizard::stepCards() const
{
    std::vector<QWidget*> cards;
    for (QObject* child : children()) {
        if (auto* card = qobject_cast<RedozuCard*>(child)) {
            cards.push_back(card);
        }
    }
    return cards;
}

StorageAccessPanel::StorageAccessPanel(Input input, QWidget* parent)
    : PanelCard(input.title.value_or(panelText("Folder Access Guidance", "접근 권한 안내")), "lock.fill",
                RedozuTint::systemOrange(), parent)
{
    const RedozuCopy copy = currentCopy();
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    body_ = new RedozuLabel(input.body.value_or(qText(copy.storageAccessBody(input.skippedCount, input.includesCustomFolders))),
                            RedozuFontSpec::regular(15), &RedozuDesign::Palette::ink3, content);
    column->addWidget(body_);
    auto steps = StoragePermissionAdvisor::wizardSteps(input.diagnoses, input.includesCustomFolders);
    if (!steps.empty()) {
        wizard_ = new PermissionWizard(std::move(steps), content);
        column->addWidget(wizard_);
    }
    bodyLayout()->addWidget(content);
}

QString StorageAccessPanel::bodyText() const { return body_->sourceText(); }

}  // namespace ZireviDU
