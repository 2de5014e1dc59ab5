#include "ZireviDU/Core/Localization/LineBreakGuard.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZireviDU;

namespace {

// The text with "|" where a wrapping layout may still break between two characters.
std::string breakPlaces(const std::string& text, AppLanguage language)
{
    const std::string guarded = wordBoundaryLineBreaks(text, language);
    const std::string joiner = "\u2060";
    std::string shown;
    bool joined = true;  // nothing may break before the first character
    for (std::size_t index = 0; index < guarded.size();) {
        if (guarded.compare(index, joiner.size(), joiner) == 0) {
            joined = true;
            index += joiner.size();
            continue;
        }
        const auto lead = static_cast<unsigned char>(guarded[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (!joined) {
            shown += "|";
        }
        shown += guarded.substr(index, length);
        joined = false;
        index += length;
    }
    return shown;
}

TEST(LineBreakGuard, ChineseAndJapaneseBreakOnlyBetweenWords)
{
    struct Case {
        const char* text;
        AppLanguage language;
        const char* breaks;
    };
    const Case cases[] = {
        {"確認", AppLanguage::japanese, "確認"},
        {"スキャン", AppLanguage::japanese, "スキャン"},
        {"選択した項目をゴミ箱へ移動", AppLanguage::japanese, "選択した|項目を|ゴミ箱へ|移動"},
        // Never inside a compound ("変更日") nor inside the kana that end a phrase ("ください").
        {"サイズと変更日を確認してください。", AppLanguage::japanese, "サイズと|変更日を|確認してください|。"},
        {"选择要请求退出的应用", AppLanguage::simplifiedChinese, "选择|要|请求|退出|的|应用"},
        {"開始新掃描", AppLanguage::traditionalChinese, "開始|新|掃描"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breakPlaces(c.text, c.language), c.breaks) << c.text;
    }
}

TEST(LineBreakGuard, OtherLanguagesAndEmptyTextsAreUnchanged)
{
    EXPECT_EQ(wordBoundaryLineBreaks("Move Selected to Trash", AppLanguage::japanese), "Move Selected to Trash");
    EXPECT_EQ(wordBoundaryLineBreaks("확인", AppLanguage::korean), "확인");
    EXPECT_EQ(wordBoundaryLineBreaks("選択", AppLanguage::english), "選択");
    EXPECT_EQ(wordBoundaryLineBreaks("", AppLanguage::japanese), "");
}

}  // namespace
