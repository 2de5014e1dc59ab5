#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "ZireviDU/Core/Advice/StoragePermissionDiagnosis.h"
#include "ZireviDU/Core/Advice/StoragePermissionIssueKind.h"
#include "ZireviDU/Core/Advice/StoragePermissionWizardStep.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Reads the English reasons of skipped items and tells which point to a missing permission, of
// which kind, and which steps lead the user to fix it. Pure functions; no texts of its own.
namespace ZireviDU::StoragePermissionAdvisor {

// The lower-case markers of one kind. The table's row order decides which kind wins when a
// reason holds markers of several kinds.
struct IssueMarkers {
    StoragePermissionIssueKind kind;
    std::span<const std::string_view> markers;
};
std::span<const IssueMarkers> issueMarkers();

// The kind of the first marker the reason contains, rows first, then markers in order. The
// reason is lower-cased with the root locale, so the user's locale cannot make a reason miss its
// own marker.
std::optional<StoragePermissionIssueKind> issueKind(std::string_view reason);
bool isPermissionRelated(std::string_view reason);

// The items whose reason is permission-related, in their given order.
std::vector<CleanerCore::SkippedItem> permissionRelatedSkippedItems(std::span<const CleanerCore::SkippedItem> items);

// One diagnosis per kind that has items, in the kinds' declaration order.
std::vector<StoragePermissionDiagnosis> diagnoses(std::span<const CleanerCore::SkippedItem> items);

// A review step per diagnosis (with up to three sample paths), a refresh step when custom
// folders are scanned or a stored grant needs review, then grant and rescan. None without
// diagnoses.
std::vector<StoragePermissionWizardStep> wizardSteps(std::span<const StoragePermissionDiagnosis> diagnoses,
                                                     bool includesCustomFolders);

}  // namespace ZireviDU::StoragePermissionAdvisor
