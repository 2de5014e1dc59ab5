#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ZireviDU::CleanFailureCopy {
namespace {

using CopyValues::message;
using CopyValues::path;

// The system's errors a clean meets, in words: the text the system gives each (strerror) is not
// translated anywhere else.
struct SystemErrorText {
    int code;
    CopyText text;
};

constexpr std::array<SystemErrorText, 15> systemErrorTexts{{
    {ENOSPC, {"The disk is full (no space left on the device)", "디스크가 가득 찼습니다(장치에 남은 공간 없음)"}},
    {EDQUOT, {"The disk quota is used up", "디스크 할당량을 모두 썼습니다"}},
    {EACCES, {"Permission denied", "권한이 없습니다"}},
    {EPERM, {"Operation not permitted", "허용되지 않는 작업입니다"}},
    {EROFS, {"The disk is read-only", "디스크가 읽기 전용입니다"}},
    {ENOENT, {"No such file or folder", "해당 파일이나 폴더가 없습니다"}},
    {EIO, {"The disk could not be read or written (input/output error)", "디스크를 읽거나 쓸 수 없습니다(입출력 오류)"}},
    {ENAMETOOLONG, {"The name is too long", "이름이 너무 깁니다"}},
    {ENOTDIR, {"A part of the path is not a folder", "경로의 일부가 폴더가 아닙니다"}},
    {ELOOP, {"A link stands in the way", "경로에 링크가 있습니다"}},
    {EBUSY, {"The item is in use", "항목이 사용 중입니다"}},
    {EXDEV, {"It would have to be copied to another disk", "다른 디스크로 복사해야 합니다"}},
    {EEXIST, {"An item of that name already exists", "같은 이름의 항목이 이미 있습니다"}},
    {ENOTEMPTY, {"The folder is not empty", "폴더가 비어 있지 않습니다"}},
    {ESTALE, {"The item changed while it was being moved", "옮기는 동안 항목이 바뀌었습니다"}},
}};

// The system's error text in words, or as it came when it is not one of the table's.
std::string systemError(const RedozuCopy& copy, std::string_view description)
{
    for (const auto& entry : systemErrorTexts)
        if (description == std::strerror(entry.code))
            return copy.text(entry.text);
    return std::string(description);
}

// Reasons that are one fixed sentence, by the text the service gives.
struct FixedReason {
    std::string_view given;
    CopyText text;
};

constexpr std::array<FixedReason, 4> fixedReasons{{
    {"No Trash folder on the item's own volume can take it, and it is never copied between volumes",
     {"No Trash folder on the item's disk can take it, and items are never copied between disks",
      "항목이 있는 디스크의 휴지통 폴더가 항목을 받을 수 없으며, 디스크 사이에 복사하지 않습니다"}},
    {"Could not move to the Trash without copying between volumes",
     {"Moving it to the Trash would mean copying it to another disk, which is never done",
      "휴지통으로 옮기려면 다른 디스크로 복사해야 하므로 옮기지 않았습니다"}},
    {"The item was replaced by another after it was checked; nothing was moved",
     {"The item was replaced by another after it was checked; nothing was moved",
      "확인한 뒤 항목이 다른 항목으로 바뀌어 아무것도 옮기지 않았습니다"}},
    {"Could not find a free name in the Trash",
     {"No free name for the item was found in the Trash", "휴지통에서 항목에 쓸 빈 이름을 찾지 못했습니다"}},
}};

// Refusals of the cleaning checks: the check's own words, then the path it names.
constexpr std::array<FixedReason, 9> checkRefusals{{
    {"Path is outside the active scan scope: ",
     {"The item is outside the scanned folders", "항목이 검사한 폴더 밖에 있습니다"}},
    {"Refusing to clean critical path: ",
     {"The item is a protected system location", "항목이 보호된 시스템 위치입니다"}},
    {"Refusing to clean protected user data path: ",
     {"The item holds protected personal data", "항목에 보호된 개인 데이터가 있습니다"}},
    {"Refusing to clean symbolic link: ",
     {"The item is a link, and links are not cleaned", "항목이 링크이며, 링크는 정리하지 않습니다"}},
    {"Could not verify file attributes safely: ",
     {"The item's details could not be read safely", "항목 정보를 안전하게 읽을 수 없습니다"}},
    {"Refusing to clean because the item changed since it was scanned: ",
     {"The item changed since it was scanned", "검사한 뒤 항목이 바뀌었습니다"}},
    {"Refusing to clean because the item changed since the scan result: ",
     {"The item was modified since it was scanned", "검사한 뒤 항목이 수정되었습니다"}},
    {"Refusing to clean because validation exceeded the scanned item limit: ",
     {"The folder holds more items than a check may read", "폴더에 확인할 수 있는 것보다 많은 항목이 있습니다"}},
    {"Could not verify cleanup operation after it completed: ",
     {"The item's place could not be checked after the move", "이동한 뒤 항목 자리를 확인할 수 없습니다"}},
}};

// A sentence of the form "<prefix><value> (<error>)"; the value and the error.
std::optional<std::pair<std::string_view, std::string_view>> valueAndError(std::string_view sentence,
                                                                           std::string_view prefix)
{
    if (!sentence.starts_with(prefix) || !sentence.ends_with(")"))
        return std::nullopt;
    sentence.remove_prefix(prefix.size());
    sentence.remove_suffix(1);
    const auto open = sentence.rfind(" (");
    if (open == std::string_view::npos)
        return std::nullopt;
    return std::pair(sentence.substr(0, open), sentence.substr(open + 2));
}

// The error of a sentence "<prefix> (<error>)".
std::optional<std::string_view> errorOf(std::string_view sentence, std::string_view prefix)
{
    const auto parts = valueAndError(sentence, prefix);
    if (!parts || !parts->first.empty())
        return std::nullopt;
    return parts->second;
}

// A sentence about one Trash folder: "The Trash folder <path><what>".
std::optional<std::string> trashFolderReason(const RedozuCopy& copy, std::string_view sentence)
{
    constexpr std::string_view prefix = "The Trash folder ";
    if (const auto parts = valueAndError(sentence, prefix); parts && parts->first.ends_with(" could not be made or opened")) {
        const auto folder = parts->first.substr(0, parts->first.size() - std::string_view(" could not be made or opened").size());
        return copy.format({"The Trash folder {0} could not be made or opened: {1}",
                            "휴지통 폴더 {0}을(를) 만들거나 열 수 없습니다: {1}"},
                           {path(folder), message(systemError(copy, parts->second))});
    }
    if (!sentence.starts_with(prefix))
        return std::nullopt;
    struct Tail {
        std::string_view given;
        CopyText text;
    };
    static constexpr std::array<Tail, 4> tails{{
        {" belongs to another user",
         {"The Trash folder {0} belongs to another user, so nothing is moved into it",
          "휴지통 폴더 {0}이(가) 다른 사용자의 것이어서 그 안으로 옮기지 않습니다"}},
        {" can be written by other users",
         {"The Trash folder {0} can be written by other users, so nothing is moved into it",
          "휴지통 폴더 {0}에 다른 사용자도 쓸 수 있어서 그 안으로 옮기지 않습니다"}},
        {" is a link or not a folder",
         {"The Trash folder {0} is a link or not a folder, so nothing is moved into it",
          "휴지통 폴더 {0}이(가) 링크이거나 폴더가 아니어서 그 안으로 옮기지 않습니다"}},
        {" is on another volume",
         {"The Trash folder {0} is on another disk, and items are never copied between disks",
          "휴지통 폴더 {0}이(가) 다른 디스크에 있으며, 디스크 사이에 복사하지 않습니다"}},
    }};
    for (const auto& tail : tails) {
        if (sentence.ends_with(tail.given) && sentence.size() > prefix.size() + tail.given.size())
            return copy.format(tail.text, {path(sentence.substr(prefix.size(),
                                                                sentence.size() - prefix.size() - tail.given.size()))});
    }
    return std::nullopt;
}

}  // namespace

std::string reason(const RedozuCopy& copy, std::string_view given, std::string_view itemPath)
{
    // Most texts end with the item's own path, after ": ".
    std::string_view sentence = given;
    if (const auto suffix = ": " + std::string(itemPath); !itemPath.empty() && sentence.ends_with(suffix))
        sentence.remove_suffix(suffix.size());

    if (const auto error = errorOf(sentence, "Could not move to the Trash"))
        return copy.format({"Could not move the item to the Trash: {0}", "항목을 휴지통으로 옮기지 못했습니다: {0}"},
                           {message(systemError(copy, *error))});
    if (const auto error = errorOf(sentence, "Could not record the item in the Trash"))
        return copy.format({"Could not write the item's entry in the Trash: {0}",
                            "휴지통에 항목 정보를 기록하지 못했습니다: {0}"},
                           {message(systemError(copy, *error))});
    if (const auto error = errorOf(sentence, "Could not record the move in the cleanup history"))
        return copy.format({"Could not record the move in the cleanup history: {0}",
                            "정리 기록에 이동을 기록하지 못했습니다: {0}"},
                           {message(systemError(copy, *error))});
    if (const auto parts = valueAndError(sentence, "Nothing was moved: the record of this clean could not be written in "))
        return copy.format({"Nothing was moved: the record of this clean could not be written in {0}: {1}",
                            "아무것도 옮기지 않았습니다. 이 정리의 기록을 {0}에 쓸 수 없습니다: {1}"},
                           {path(parts->first), message(systemError(copy, parts->second))});
    if (const auto parts = valueAndError(sentence, "The data folder ");
        parts && parts->first.ends_with(" could not be made or opened"))
        return copy.format({"The data folder {0} could not be made or opened: {1}",
                            "데이터 폴더 {0}을(를) 만들거나 열 수 없습니다: {1}"},
                           {path(parts->first.substr(0, parts->first.size() -
                                                            std::string_view(" could not be made or opened").size())),
                            message(systemError(copy, parts->second))});
    if (auto text = trashFolderReason(copy, sentence))
        return std::move(*text);
    for (const auto& fixed : fixedReasons)
        if (sentence == fixed.given)
            return copy.text(fixed.text);
    for (const auto& refusal : checkRefusals) {
        if (!given.starts_with(refusal.given))
            continue;
        // The path a check names is the item's own, or one inside it (a protected file).
        const auto named = given.substr(refusal.given.size());
        if (named == itemPath)
            return copy.text(refusal.text);
        return copy.text(refusal.text) + ": " + std::string(named);
    }
    // A system error alone, or a reason the access checks gave (the scanner's own words).
    if (const auto error = systemError(copy, given); error != given)
        return error;
    return copy.skippedReason(given);
}

std::vector<ReasonGroup> groupedByReason(const RedozuCopy& copy,
                                         const std::vector<CleanerCore::FailedCleanItem>& items)
{
    std::vector<ReasonGroup> groups;
    std::unordered_map<std::string, std::size_t> groupOfReason;
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto said = reason(copy, items[index].reason, items[index].candidate.url.standardizedPath());
        const auto [found, isNew] = groupOfReason.try_emplace(said, groups.size());
        if (isNew)
            groups.push_back({std::move(said), {}});
        groups[found->second].items.push_back(index);
    }
    return groups;
}

std::string failedItemsTitle(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"Not moved: {0}", "옮기지 못한 항목: {0}개"}, {CopyValues::count(count)});
}

std::string showAllFailedItems(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"Show all {0}", "{0}개 모두 보기"}, {CopyValues::count(count)});
}

std::string showFewerFailedItems(const RedozuCopy& copy)
{
    return copy.text({"Show fewer", "일부만 보기"});
}

std::string reviewResultDetails(const RedozuCopy& copy)
{
    return copy.text({"Review the result details", "결과 세부 정보 보기"});
}

}  // namespace ZireviDU::CleanFailureCopy
