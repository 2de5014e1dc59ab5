/*
 * Builds the two cards that set up a scan: the mode picker and the list of custom folders. Each
 * card shows the state passed to its constructor and reports what the user does through callbacks.
 * Neither changes the mode or the folder list itself, so the owner applies the change and supplies
 * a new card. The callbacks may be empty, in which case the click does nothing.
 */
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanSettingsPanels.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSegmentedControl.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;

const RedozuTint systemGreen = RedozuTint::system(RedozuContrast::SystemColor::green);
const RedozuTint systemRed = RedozuTint::system(RedozuContrast::SystemColor::red);

// A folder row on an elevated3 rounded fill.
class FolderRow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The fill colour is looked up on each paint, so a repaint picks up the current palette.
    // Without NoPen the default pen would draw an outline around the row.
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(RedozuEnvironment::shared().color(&Palette::elevated3));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// The button has only an icon, so the title serves as both tooltip and accessible name. Tooltips
// can interpret rich text, hence the escaping; the accessible name takes the title unchanged.
QToolButton* iconButton(const std::string& symbol, const QString& title, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(RedozuSymbols::icon(symbol));
    button->setAutoRaise(true);
    button->setToolTip(title.toHtmlEscaped());
    button->setAccessibleName(title);
    return button;
}

}  // namespace

// Segment order, labels and the modes vector all follow availableModes(), so a segment's index is
// also the index of its mode.
ScanModePicker::ScanModePicker(AppLanguage language, bool includesDirectDistribution,
                               CleanerCore::CleanupScanMode current, bool isMovingFiles,
                               std::function<void(CleanerCore::CleanupScanMode)> choose, QWidget* parent)
    : PanelCard(QString(), "slider.horizontal.3", &Palette::accent, parent)
{
    const CleanupScreenCopy copy(language);
    setTitle(qText(copy.text(CleanupText::scanModeTitle)));
    setObjectName(QStringLiteral("scanModePicker"));
    const std::span<const CleanerCore::CleanupScanMode> available = CleanerCore::availableModes(includesDirectDistribution);
    // An owning copy, because the handler below captures it and runs long after the constructor
    // has returned; capturing the span would keep only a view.
    const std::vector<CleanerCore::CleanupScanMode> modes(available.begin(), available.end());
    QStringList labels;
    // Stays -1 when the current mode is not among those offered, so no mode's index is passed as
    // the selection.
    int selected = -1;
    for (const CleanerCore::CleanupScanMode mode : modes) {
        // Must run before the label is appended: the label count is then this mode's index. For
        // the third mode two labels are already there, so selected becomes 2.
        selected = mode == current ? static_cast<int>(labels.size()) : selected;
        labels << qText(copy.copy.scanModeName(mode));
    }
    segments_ = new RedozuSegmentedControl(QStringLiteral("scanModeSegments"), labels, selected,
                                           qText(copy.text(CleanupText::scanModeTitle)),
                                           qText(copy.scanModeHint(includesDirectDistribution)), this);
    segments_->setEnabled(!isMovingFiles);
    // The handler compares with the mode given at construction, so choosing that one again calls
    // nothing; once the mode has changed, a new card is needed for the comparison to hold. at()
    // throws if the index is outside the modes.
    connect(segments_, &RedozuSegmentedControl::chosen, this, [choose, current, modes](int index) {
        const CleanerCore::CleanupScanMode mode = modes.at(static_cast<std::size_t>(index));
        if (mode != current && choose) {
            choose(mode);
        }
    });
    bodyLayout()->addWidget(segments_);
}

std::vector<QAbstractButton*> ScanModePicker::segments() const
{
    return segments_->segments();
}

// The card runs from description and add button through the folder rows to the rule and, last, the
// error. While busy, adding and removing are disabled but revealing a folder still works.
CustomFolderPanel::CustomFolderPanel(const std::vector<CustomScanFolder>& folders,
                                     const std::optional<std::string>& errorMessage, bool isBusy, AppLanguage language,
                                     const std::string& homeDirectory, Actions actions, QWidget* parent)
    : PanelCard(QString(), "folder.badge.plus", systemGreen, parent)
{
    const CleanupScreenCopy copy(language);
    setTitle(qText(copy.text(CleanupText::customFoldersTitle)));
    setObjectName(QStringLiteral("customFolders"));
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(10);
    body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::customFoldersDescription)),
                                                  RedozuFontSpec::regular(15), &Palette::ink3, this));
    auto* add = CleanupWidgets::symbolButton(qText(copy.text(CleanupText::addFolder)), "plus", this);
    add->setMinimumHeight(32);
    add->setEnabled(!isBusy);
    // Captures a copy of this one callback, since the actions parameter is gone by the time of a
    // click.
    connect(add, &QPushButton::clicked, this, [addFolders = actions.addFolders] {
        if (addFolders) {
            addFolders();
        }
    });
    addButton_ = add;
    body->addWidget(add);
    // The note stands in for the rows only; the rule and the error below are added with or without
    // folders.
    if (folders.empty()) {
        body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::noCustomFolders)),
                                                      RedozuFontSpec::regular(13), &Palette::ink3, this));
    }
    for (const CustomScanFolder& folder : folders) {
        auto* row = new FolderRow(this);
        row->setObjectName(QStringLiteral("customFolderRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(8);
        layout->addWidget(new SymbolView("folder.fill", 15, systemGreen, row));
        auto* names = new QWidget(row);
        QVBoxLayout* column = CleanupWidgets::column(names, 2);
        column->addWidget(CleanupWidgets::wrappingLabel(qText(CleanupScreenDecisions::shownName(folder.displayName)),
                                                        RedozuFontSpec::semibold(15), &Palette::ink, names));
        // Two forms of one location: path goes to the reveal callback, while shownPath is for the
        // label and the accessible descriptions and must not be handed to an action.
        const std::string path = Platform::FileURL::fileURLWithPath(folder.fallbackPath, true).path();
        const QString shownPath = qText(CleanupScreenDecisions::shownPath(path, homeDirectory));
        column->addWidget(new PathLabel(shownPath, RedozuFontSpec::regular(12), &Palette::ink3, names));
        // The stretch of 1 gives the names all spare width, which keeps both buttons at the row's
        // trailing edge.
        layout->addWidget(names, 1);
        QToolButton* reveal = iconButton("folder", qText(copy.text(CleanupText::showInFinder)), row);
        connect(reveal, &QToolButton::clicked, this,
                [revealPath = actions.reveal, path] { if (revealPath) revealPath(path); });
        QToolButton* remove = iconButton("minus.circle", qText(copy.text(CleanupText::removeFolder)), row);
        remove->setEnabled(!isBusy);
        // The id is copied because folder refers into the caller's vector, which need not outlive
        // the constructor. Removal goes by id, so two folders with the same shown name stay
        // distinct.
        connect(remove, &QToolButton::clicked, this,
                [removeFolder = actions.remove, id = folder.id] { if (removeFolder) removeFolder(id); });
        // Every folder's row has these two: each says which folder it acts on.
        reveal->setAccessibleDescription(shownPath);
        remove->setAccessibleDescription(shownPath);
        layout->addWidget(reveal);
        layout->addWidget(remove);
        body->addWidget(row);
    }
    body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::customFolderRule)),
                                                  RedozuFontSpec::regular(13), &Palette::ink4, this));
    // Tests for presence, not for text: an empty message that is present still adds a label.
    if (errorMessage) {
        auto* error = CleanupWidgets::wrappingLabel(qText(*errorMessage), RedozuFontSpec::regular(13), systemRed, this);
        error->setObjectName(QStringLiteral("customFolderError"));
        body->addWidget(error);
    }
}

}  // namespace ZireviDU
