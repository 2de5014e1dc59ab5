/*
 * Supplies the message for a launch that finds Redozu running but unresponsive, with Korean
 * returned directly and every other language passed through localizedEnglishCopy().
 */
#include "ZireviDU/Core/Dashboard/SingleInstanceCopy.h"

namespace ZireviDU {

std::string runningInstanceNotAnsweringMessage(AppLanguage language)
{
    if (language == AppLanguage::korean) {
        return "Redozu가 이미 실행 중이지만 응답하지 않습니다. 응답하면 창이 나타납니다. 나타나지 않으면 Redozu를 "
               "종료한 뒤 다시 시작하세요.";
    }
    return localizedEnglishCopy(language,
                                "Redozu is already running but is not answering. Its window shows when it responds; if "
                                "it does not, quit Redozu and start it again.");
}

}  // namespace ZireviDU
