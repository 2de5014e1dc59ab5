#include "ZireviDU/Core/Localization/LineBreakGuard.h"

#include "ZireviDU/Core/Localization/ChineseWordList.h"
#include "ZireviDU/Core/Localization/EmbeddedTranslationData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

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
        const std::string character = guarded.substr(index, length);
        if (!joined && character != " " && character != "\u00A0") {  // never a break before a blank
            shown += "|";
        }
        shown += character;
        joined = character == "\u00A0";  // nor after a no-break space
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
        // Words ICU's dictionary parts, kept whole by the program's own list.
        {"清理预览", AppLanguage::simplifiedChinese, "清理|预览"},
        {"9 个项目将被移至回收站", AppLanguage::simplifiedChinese, "9\u00A0个|项目|将|被|移至|回收站"},
        {"打开文件夹", AppLanguage::simplifiedChinese, "打开|文件夹"},
        {"菜單列即時預覽", AppLanguage::traditionalChinese, "菜單|列|即時|預覽"},
        {"去識別化匯出", AppLanguage::traditionalChinese, "去識別化|匯出"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breakPlaces(c.text, c.language), c.breaks) << c.text;
    }
}

// A count never ends a line apart from what it counts, in any language; a number that ends a word
// ("IPv4") or stands before no word keeps its breaks.
TEST(LineBreakGuard, ACountStaysWithWhatItCounts)
{
    struct Case {
        const char* text;
        AppLanguage language;
        const char* guarded;
    };
    const Case cases[] = {
        {"12 items selected", AppLanguage::english, "12\u00A0items selected"},
        {"1,234 items", AppLanguage::english, "1,234\u00A0items"},
        {"3 Elemente, 1.024 Dateien", AppLanguage::german, "3\u00A0Elemente, 1.024\u00A0Dateien"},
        {"(2 éléments)", AppLanguage::french, "(2\u00A0éléments)"},
        {"1\u202F234 éléments", AppLanguage::french, "1\u202F234\u00A0éléments"},
        {"12 개 항목", AppLanguage::korean, "12\u00A0개 항목"},
        {"12개 항목", AppLanguage::korean, "12\u2060개 항목"},
        {"選択中 12 件", AppLanguage::japanese, "選\u2060択\u2060中 12\u00A0件"},
        {"12件", AppLanguage::japanese, "12\u2060件"},
        {"共12项", AppLanguage::simplifiedChinese, "共12\u2060项"},
        {"IPv4 address, step 2 of 3, 30\u00A0MB", AppLanguage::english, "IPv4 address, step 2\u00A0of 3, 30\u00A0MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordBoundaryLineBreaks(c.text, c.language), c.guarded) << c.text;
    }
}

// The program's own Chinese words are words of its translations that ICU's dictionary parts
// there: a word no translation uses any longer, or one the dictionary has learnt, leaves the list.
TEST(LineBreakGuard, EveryListedChineseWordIsOneTheTranslationsNeed)
{
    for (const AppLanguage language : {AppLanguage::simplifiedChinese, AppLanguage::traditionalChinese}) {
        std::vector<icu::UnicodeString> texts;
        const auto collect = [&](const auto& self, const nlohmann::json& node) -> void {
            for (const auto& [key, value] : node.items()) {
                if (key == "text" && value.is_string()) {
                    texts.push_back(icu::UnicodeString::fromUTF8(value.template get<std::string>()));
                } else if (value.is_structured()) {
                    self(self, value);
                }
            }
        };
        collect(collect, nlohmann::json::parse(embeddedTranslationData(rawValue(language))));
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(locale(language), status));
        ASSERT_TRUE(U_SUCCESS(status));
        for (const std::u16string_view word : chineseWordsKeptWhole(language)) {
            const icu::UnicodeString listed(false, word.data(), static_cast<int32_t>(word.size()));
            bool used = false;
            bool parted = false;
            for (const icu::UnicodeString& text : texts) {
                words->setText(text);
                for (int32_t at = text.indexOf(listed); at >= 0 && !parted; at = text.indexOf(listed, at + 1)) {
                    used = true;
                    for (int32_t place = at + 1; place < at + listed.length(); ++place) {
                        parted = parted || words->isBoundary(place);
                    }
                }
            }
            std::string shown;
            listed.toUTF8String(shown);
            EXPECT_TRUE(used) << shown << " is in no translation";
            EXPECT_TRUE(parted) << shown << " is a word ICU's dictionary holds";
        }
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
