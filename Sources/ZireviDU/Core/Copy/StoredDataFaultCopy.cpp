#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

namespace ZireviDU::StoredDataFaultCopy {

std::string setAsideJournalNotice(const RedozuCopy& copy)
{
    return copy.text({"The record of a clean that never finished had lines that could not be read or that do not "
                      "match the disk. Every move that could be followed is in the history, and the record was kept "
                      "as:",
                      "완료되지 않은 정리의 기록에 읽을 수 없거나 디스크와 맞지 않는 줄이 있었습니다. 따라갈 수 있는 "
                      "이동은 모두 기록에 있으며, 해당 기록은 다음 이름으로 보관되었습니다:"});
}

std::string cutJournalNote(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"The record of that clean was cut short: up to {0} more of its items may be in the Trash "
                        "without being listed here.",
                        "그 정리의 기록이 중간에 끊겼습니다. 여기에 표시되지 않은 항목이 최대 {0}개 더 휴지통에 "
                        "있을 수 있습니다."},
                       {CopyValues::count(count)});
}

std::string unreadableJournalLinesNote(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"Lines of that record that could not be read: {0}. An item one of them named counts as "
                        "moved only where the Trash holds it.",
                        "그 기록에서 읽을 수 없는 줄: {0}개. 그 줄들이 가리킨 항목은 휴지통에 있을 때만 이동한 "
                        "항목으로 셉니다."},
                       {CopyValues::count(count)});
}

std::string mismatchedJournalMovesNote(const RedozuCopy& copy, std::int64_t count)
{
    return copy.format({"Moves in that record whose paths do not match the disk: {0}. Each item found in the Trash "
                        "is listed with the original location its Trash entry gives, and every Trash entry was left "
                        "in place:",
                        "그 기록에서 경로가 디스크와 맞지 않는 이동: {0}개. 휴지통에서 찾은 항목은 휴지통 항목에 "
                        "적힌 원래 위치로 표시하며, 휴지통 항목은 모두 그대로 두었습니다:"},
                       {CopyValues::count(count)});
}

std::string untouchedJournalNotice(const RedozuCopy& copy)
{
    return copy.text({"Where the record of a clean that never finished belongs, Redozu found something it cannot read "
                      "(a folder, a link, a special file or a very large file). It was left as it is:",
                      "완료되지 않은 정리의 기록이 있어야 할 자리에 Redozu가 읽을 수 없는 항목(폴더, 링크, 특수 파일 "
                      "또는 매우 큰 파일)이 있습니다. 그대로 두었습니다:"});
}

std::string unlistedMovedItemsNote(const RedozuCopy& copy, std::int64_t listed, std::int64_t moved)
{
    return copy.format({"{0} of {1} moved items are listed here. The others are in the Trash, where the file manager "
                        "can put each one back in its original location.",
                        "이동한 항목 {1}개 중 {0}개만 여기에 표시됩니다. 나머지는 휴지통에 있으며, 파일 관리자에서 "
                        "각 항목을 원래 위치로 되돌릴 수 있습니다."},
                       {CopyValues::count(listed), CopyValues::count(moved)});
}

std::string systemMetricHistoryLoadFailedMessage(const RedozuCopy& copy, std::string_view message)
{
    return copy.format({"Could not load the stored metric history. The saved history was backed up and the chart "
                        "starts again: {0}",
                        "저장된 지표 기록을 불러오지 못했습니다. 저장된 기록은 백업했으며 차트를 새로 시작합니다: {0}"},
                       {CopyValues::message(message)});
}

}  // namespace ZireviDU::StoredDataFaultCopy
