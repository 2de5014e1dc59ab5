#pragma once

#include "ZireviDU/Core/Advice/StoragePermissionDiagnosis.h"
#include "ZireviDU/Core/Advice/StoragePermissionWizardStep.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

namespace ZireviDU {

class RedozuLabel;

// Puts the sample paths on the clipboard as plain text, one per line with no line feed after the
// last; an empty list leaves the clipboard untouched.
void copyPermissionDiagnosticSamplePaths(const std::vector<std::string>& shownPaths);

// A step's collapsible list of sample paths ("~" for the home folder, escaped for display) with
// a "Copy paths" link that copies them as shown. Collapsed at first.
class PermissionSamplePathsDisclosure : public QWidget {
    Q_OBJECT
public:
    PermissionSamplePathsDisclosure(const std::vector<std::string>& samplePaths, QWidget* parent = nullptr);

    const std::vector<std::string>& shownPaths() const { return shownPaths_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    QPushButton* toggleButton() const { return toggle_; }
    QPushButton* copyButton() const { return copy_; }

private:
    std::vector<std::string> shownPaths_;
    QPushButton* toggle_;
    QWidget* body_;
    QPushButton* copy_;
};

// The numbered checklist of access steps: a title, an introduction, then one level-3 card per
// step with its counter ("Step 1 of 3"), icon, title and explanation and its sample paths. Linux
// has no settings pane that grants file access, so no step carries a button that would lead
// nowhere: the system-access step says what the account's permissions mean instead.
class PermissionWizard : public QWidget {
    Q_OBJECT
public:
    explicit PermissionWizard(std::vector<StoragePermissionWizardStep> steps, QWidget* parent = nullptr);

    // The cards in order; each carries its step's identity as its object name.
    std::vector<QWidget*> stepCards() const;
};

// The panel the cleanup and insight screens show when a scan had to skip paths it could not
// read: what access is missing, what to do, and the wizard when there are diagnoses. It never
// grants anything itself.
class StorageAccessPanel : public PanelCard {
    Q_OBJECT
public:
    struct Input {
        std::optional<QString> title;  // "Folder Access Guidance" without one
        std::optional<QString> body;  // the copy's storage-access body without one
        std::int64_t skippedCount = 0;  // permission-related skipped items
        bool includesCustomFolders = false;
        std::vector<StoragePermissionDiagnosis> diagnoses;
    };

    explicit StorageAccessPanel(Input input, QWidget* parent = nullptr);

    // The wizard, or null when there are no steps.
    PermissionWizard* wizard() const { return wizard_; }
    QString bodyText() const;

private:
    RedozuLabel* body_;
    PermissionWizard* wizard_ = nullptr;
};

}  // namespace ZireviDU
