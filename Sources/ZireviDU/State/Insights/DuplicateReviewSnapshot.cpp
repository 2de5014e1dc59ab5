#include "ZireviDU/State/Insights/DuplicateReviewSnapshot.h"

#include <algorithm>

namespace ZireviDU {

namespace {

bool sameIDs(const std::vector<DuplicateReviewFilePresentation>& a, const std::vector<DuplicateReviewFilePresentation>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.id() == y.id(); });
}

}  // namespace

DuplicateReviewSnapshot::DuplicateReviewSnapshot(std::vector<DuplicateReviewGroupPresentation> groups)
    : groups_(std::move(groups))
{
    rebuild();
}

void DuplicateReviewSnapshot::rebuild()
{
    files_.clear();
    selectableFiles_.clear();
    selectableIDs_.clear();
    selectedIDs_.clear();
    selectedBytes_ = 0;
    selectedCount_ = 0;
    groupIndexByID_.clear();
    groupIndexByFileID_.clear();
    selectedFiles_.reset();
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        const auto& group = groups_[index];
        groupIndexByID_.try_emplace(group.id(), index);
        for (const auto& row : group.rows) {
            files_.push_back(row.file);
            groupIndexByFileID_.try_emplace(row.id(), index);
        }
        for (const auto& row : group.selectableExtras) {
            selectableFiles_.push_back(row.file);
            selectableIDs_.insert(row.id());
        }
        for (const auto& row : group.selectedExtras) {
            selectedIDs_.insert(row.id());
            selectedBytes_ += row.file.sizeBytes;
        }
        selectedCount_ += group.selectedExtras.size();
    }
}

DuplicateReviewSnapshot DuplicateReviewSnapshot::replacingGroups(
    std::vector<DuplicateReviewGroupPresentation> replacements) const
{
    auto patched = *this;
    patched.replaceGroups(std::move(replacements));
    return patched;
}

void DuplicateReviewSnapshot::replaceGroups(std::vector<DuplicateReviewGroupPresentation> replacements)
{
    if (replacements.empty())
        return;
    // The later replacement of one id wins; the order of first appearance is kept.
    std::vector<std::pair<std::size_t, DuplicateReviewGroupPresentation>> known;
    std::unordered_map<std::string, std::size_t> slotByID;
    for (auto& replacement : replacements) {
        const auto index = groupIndexByID(replacement.id());
        if (!index)
            continue;
        const auto [slot, isNew] = slotByID.try_emplace(replacement.id(), known.size());
        if (isNew)
            known.emplace_back(*index, std::move(replacement));
        else
            known[slot->second].second = std::move(replacement);
    }
    if (known.empty())
        return;
    const bool stable = std::all_of(known.begin(), known.end(), [&](const auto& entry) {
        return hasStableMembership(groups_[entry.first], entry.second);
    });
    if (!stable) {
        for (auto& [index, replacement] : known)
            groups_[index] = std::move(replacement);
        rebuild();
        return;
    }
    for (auto& [index, replacement] : known) {
        auto& cached = groups_[index];
        for (const auto& row : cached.selectedExtras)
            selectedIDs_.erase(row.id());
        for (const auto& row : replacement.selectedExtras)
            selectedIDs_.insert(row.id());
        selectedBytes_ += replacement.selectedExtraBytes - cached.selectedExtraBytes;
        selectedCount_ = selectedCount_ - cached.selectedExtras.size() + replacement.selectedExtras.size();
        cached = std::move(replacement);
    }
    selectedFiles_.reset();
}

bool DuplicateReviewSnapshot::hasStableMembership(const DuplicateReviewGroupPresentation& from,
                                                  const DuplicateReviewGroupPresentation& to)
{
    return sameIDs(from.rows, to.rows) && sameIDs(from.selectableExtras, to.selectableExtras);
}

const std::vector<CleanerCore::FileInsight>& DuplicateReviewSnapshot::selectedFiles() const
{
    if (!selectedFiles_) {
        std::vector<CleanerCore::FileInsight> files;
        files.reserve(selectedCount_);
        for (const auto& group : groups_)
            for (const auto& row : group.selectedExtras)
                files.push_back(row.file);
        selectedFiles_ = std::move(files);
    }
    return *selectedFiles_;
}

std::optional<std::size_t> DuplicateReviewSnapshot::findIndex(const std::unordered_map<std::string, std::size_t>& map,
                                                              std::string_view key) const
{
    // Heterogeneous lookup of unordered containers is C++20 only with a transparent hash; a
    // short-lived key keeps this simple.
    const auto found = map.find(std::string(key));
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

const DuplicateReviewGroupPresentation* DuplicateReviewSnapshot::groupByID(std::string_view groupID) const
{
    const auto index = groupIndexByID(groupID);
    return index ? &groups_[*index] : nullptr;
}

std::optional<std::size_t> DuplicateReviewSnapshot::groupIndexByID(std::string_view groupID) const
{
    return findIndex(groupIndexByID_, groupID);
}

const std::string* DuplicateReviewSnapshot::groupIDByFileID(std::string_view fileID) const
{
    const auto index = findIndex(groupIndexByFileID_, fileID);
    return index ? &groups_[*index].id() : nullptr;
}

}  // namespace ZireviDU
