/*
 * Puts the reason an item was not moved into a sentence in the interface language, and gathers
 * failed items that share one. The reason's code picks a row of a constant table; the row holds
 * the English and Korean text and tells which values of the reason fill its placeholders. A system
 * error number is put into words through a second table. Grouping compares the finished sentences,
 * so reasons fall together when they read the same, even if their codes differ.
 */
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Copy/CopyValues.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace ZireviDU::CleanFailureCopy {
namespace {

using CopyValues::message;
using CopyValues::path;

// The system's errors a clean meets, in words: the text the system gives each (strerror) is not
// translated anywhere else.
struct SystemErrorText {
    // An errno value, compared directly with the number a reason carries.
    int code;
    CopyText text;
};

// Searched by code, so the order of the rows is free. The size must match the rows: one row too
// many does not compile, while a size set too high leaves blank entries with code 0, which a
// reason carrying 0 would then match.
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

// The system's error in words, or as the system says it when it is not one of the table's.
std::string systemError(const RedozuCopy& copy, int code)
{
    for (const auto& entry : systemErrorTexts)
        if (code == entry.code)
            return copy.text(entry.text);
    // The C library's own wording, not taken from the catalogue. Returning a std::string copies it
    // before a later strerror call can overwrite it.
    return std::strerror(code);
}

using Code = Platform::FailureReason::Code;

// What a reason's wording is given: nothing, the folder it names, the system's error in words,
// the folder then the error, or the text it came with; or the reason is the error's words alone.
enum class Values { none, folder, error, folderAndError, text, errorAlone };

// The text and its values must agree: {0} alone goes with folder, error or text, while {0} and {1}
// together go with folderAndError. A row that names no values takes none, and its text is used as
// written.
struct Wording {
    CopyText text;
    Values values = Values::none;
};

// Indexed by the code. `given` is worded apart (the scanner's words, else as it came).
constexpr std::array<Wording, Platform::failureReasonCodeCount - 1> wordings{{
    {{"The item is outside the scanned folders", "항목이 검사한 폴더 밖에 있습니다"}},
    {{"The item is a protected system location", "항목이 보호된 시스템 위치입니다"}},
    {{"The item holds protected personal data", "항목에 보호된 개인 데이터가 있습니다"}},
    {{"The item is a link, and links are not cleaned", "항목이 링크이며, 링크는 정리하지 않습니다"}},
    {{"The item's details could not be read safely", "항목 정보를 안전하게 읽을 수 없습니다"}},
    {{"The item changed since it was scanned", "검사한 뒤 항목이 바뀌었습니다"}},
    {{"The item was modified since it was scanned", "검사한 뒤 항목이 수정되었습니다"}},
    {{"The folder holds more items than a check may read", "폴더에 확인할 수 있는 것보다 많은 항목이 있습니다"}},
    {{"The item's place could not be checked after the move", "이동한 뒤 항목 자리를 확인할 수 없습니다"}},
    {{"The item is no longer in the Trash", "항목이 더 이상 휴지통에 없습니다"}},
    {{"An item already stands where this one came from", "원래 위치에 이미 다른 항목이 있습니다"}},
    {{"The item's details in the Trash were not recorded, so it cannot be checked",
      "휴지통에 있는 항목의 정보가 기록되지 않아 확인할 수 없습니다"}},
    {{"The item changed in the Trash since it was moved", "옮긴 뒤 휴지통에서 항목이 바뀌었습니다"}},
    {{"Moving to the Trash is not available here", "여기서는 휴지통으로 옮길 수 없습니다"}},
    {{}, Values::errorAlone},
    {{"No Trash folder on the item's disk can take it, and items are never copied between disks",
      "항목이 있는 디스크의 휴지통 폴더가 항목을 받을 수 없으며, 디스크 사이에 복사하지 않습니다"}},
    {{"The Trash folder {0} is a link or not a folder, so nothing is moved into it",
      "휴지통 폴더 {0}이(가) 링크이거나 폴더가 아니어서 그 안으로 옮기지 않습니다"},
     Values::folder},
    {{"The Trash folder {0} could not be made or opened: {1}", "휴지통 폴더 {0}을(를) 만들거나 열 수 없습니다: {1}"},
     Values::folderAndError},
    {{"The Trash folder {0} could not be read", "휴지통 폴더 {0}을(를) 읽을 수 없습니다"}, Values::folder},
    {{"The Trash folder {0} is on another disk, and items are never copied between disks",
      "휴지통 폴더 {0}이(가) 다른 디스크에 있으며, 디스크 사이에 복사하지 않습니다"},
     Values::folder},
    {{"The Trash folder {0} belongs to another user, so nothing is moved into it",
      "휴지통 폴더 {0}이(가) 다른 사용자의 것이어서 그 안으로 옮기지 않습니다"},
     Values::folder},
    {{"The Trash folder {0} can be written by other users, so nothing is moved into it",
      "휴지통 폴더 {0}에 다른 사용자도 쓸 수 있어서 그 안으로 옮기지 않습니다"},
     Values::folder},
    {{"The data folder {0} could not be made or opened: {1}", "데이터 폴더 {0}을(를) 만들거나 열 수 없습니다: {1}"},
     Values::folderAndError},
    {{"The home Trash {0} cannot take the item", "홈 휴지통 {0}이(가) 항목을 받을 수 없습니다"}, Values::folder},
    {{"Could not write the item's entry in the Trash: {0}", "휴지통에 항목 정보를 기록하지 못했습니다: {0}"},
     Values::error},
    {{"Moving it to the Trash would mean copying it to another disk, which is never done",
      "휴지통으로 옮기려면 다른 디스크로 복사해야 하므로 옮기지 않았습니다"}},
    {{"Could not move the item to the Trash: {0}", "항목을 휴지통으로 옮기지 못했습니다: {0}"}, Values::error},
    {{"No free name for the item was found in the Trash", "휴지통에서 항목에 쓸 빈 이름을 찾지 못했습니다"}},
    {{"The item was replaced by another after it was checked; nothing was moved",
      "확인한 뒤 항목이 다른 항목으로 바뀌어 아무것도 옮기지 않았습니다"}},
    {{"The item was replaced by another after it was checked; what took its place went to the Trash as {0} and "
      "could not be put back: {1}",
      "확인한 뒤 항목이 다른 항목으로 바뀌었고, 대신 옮겨진 항목이 휴지통의 {0}에 있으며 되돌리지 못했습니다: {1}"},
     Values::folderAndError},
    {{"Putting it back would mean copying it to another disk, which is never done",
      "되돌리려면 다른 디스크로 복사해야 하므로 되돌리지 않았습니다"}},
    {{"Could not put the item back from the Trash: {0}", "휴지통에서 항목을 되돌리지 못했습니다: {0}"}, Values::error},
    {{"Nothing was moved: the record of this clean could not be written in {0}: {1}",
      "아무것도 옮기지 않았습니다. 이 정리의 기록을 {0}에 쓸 수 없습니다: {1}"},
     Values::folderAndError},
    {{"Could not record the move in the cleanup history: {0}", "정리 기록에 이동을 기록하지 못했습니다: {0}"},
     Values::error},
    {{"The copy to keep is missing or changed since the scan, so this copy was left in place. Rescan before removing "
      "duplicates.",
      "남겨 둘 사본이 스캔 후 없어지거나 바뀌어 이 사본을 그대로 두었습니다. 중복 파일을 정리하기 전에 다시 "
      "스캔하세요."}},
    {{}, Values::errorAlone},
    {{"The work stopped on an unexpected error: {0}", "예기치 않은 오류로 작업이 멈췄습니다: {0}"}, Values::text},
}};

}  // namespace

// Picks the sentence by code, fills in what the row asks for, then may add a path. For example, a
// row worded "The Trash folder {0} could not be made or opened: {1}" with ENOSPC ends in "The disk
// is full (no space left on the device)".
std::string reason(const RedozuCopy& copy, const Platform::FailureReason& given, std::string_view itemPath)
{
    // Must come before the table lookup, since this code has no row there.
    if (given.code == Code::given)
        return copy.skippedReason(given.text);
    // The code is the row number, so rows must follow the order of the enum's values. Two swapped
    // rows still compile and give each code the other's sentence.
    const auto& wording = wordings[static_cast<std::size_t>(given.code)];
    // A lambda, so the error is put into words only for the rows that use it.
    const auto error = [&] { return message(systemError(copy, given.systemError)); };
    std::string said;
    switch (wording.values) {
    case Values::none:
        said = copy.text(wording.text);
        break;
    case Values::folder:
        said = copy.format(wording.text, {path(given.folder)});
        break;
    case Values::error:
        said = copy.format(wording.text, {error()});
        break;
    case Values::folderAndError:
        // The order fixes the placeholders: the folder is {0} and the error {1}.
        said = copy.format(wording.text, {path(given.folder), error()});
        break;
    case Values::text:
        said = copy.format(wording.text, {message(given.text)});
        break;
    case Values::errorAlone:
        // These rows have an empty text; the error's words are the whole sentence.
        said = systemError(copy, given.systemError);
        break;
    }
    // The list names the item; a path a check names inside it (a protected file) is said.
    if (!given.path.empty() && given.path != itemPath && wording.values == Values::none)
        said += ": " + DisplayText::escapedForDisplay(given.path);
    return said;
}

// Makes one pass over the items. Reasons A, B, A give two groups: A with positions 0 and 2, then B
// with position 1. No items give no groups.
std::vector<ReasonGroup> groupedByReason(const RedozuCopy& copy,
                                         const std::vector<CleanerCore::FailedCleanItem>& items)
{
    std::vector<ReasonGroup> groups;
    // Maps a sentence to its group's position. A position stays right when the vector grows, where
    // a pointer to a group could be left dangling.
    std::unordered_map<std::string, std::size_t> groupOfReason;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Passing the item's own path keeps it out of the sentence; otherwise items refused for
        // the same reason could each form a group of their own.
        auto said = reason(copy, items[index].reason, items[index].candidate.url.standardizedPath());
        // The size before the push is the position the new group will get. The map copies the
        // sentence as its key, so it can still be moved into the group below.
        const auto [found, isNew] = groupOfReason.try_emplace(said, groups.size());
        if (isNew)
            groups.push_back({std::move(said), {}});
        // Reached for new and known reasons alike, so a group is never left empty.
        groups[found->second].items.push_back(index);
    }
    return groups;
}

std::string failedItemsTitle(const RedozuCopy& copy, std::int64_t count)
{
    // Korean puts a counter after the number, so the number goes in through {0} instead of being
    // appended.
    return copy.format({"Not moved: {0}", "옮기지 못한 항목: {0}개"}, {CopyValues::count(count)});
}

std::string showAllFailedItems(const RedozuCopy& copy, std::int64_t count)
{
    // The number comes last in English and first in Korean.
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
