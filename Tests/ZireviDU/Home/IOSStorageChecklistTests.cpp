/*
 * Pins the texts, symbols and order of a seven-step iPhone storage checklist. The text tests build
 * a copy object for one language, ask it for the steps with a list of known statuses, and compare
 * the results by position, so the canonical order is part of what they check. The others cover
 * formatted progress and label texts and the parsing of raw strings back into enum values.
 */
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

TEST(IOSStorageChecklistTests, StepsFollowTheCanonicalOrderWithTheGivenStatuses)
{
    const IOSStorageChecklistCopy english(AppLanguage::english);
    // One step is given a status; the other six must come back as notStarted rather than be left
    // out.
    const auto steps = english.steps({{IOSStorageChecklistStepID::photosReview, IOSStorageChecklistStatus::done}});
    ASSERT_EQ(steps.size(), 7u);
    // photosReview stands at index 2 of the canonical order, so its status has to land there. The
    // size check above keeps the indexing in range.
    for (std::size_t index = 0; index < steps.size(); ++index) {
        EXPECT_EQ(steps[index].id, iOSStorageChecklistCanonicalOrder[index]);
        EXPECT_EQ(steps[index].status, index == 2 ? IOSStorageChecklistStatus::done
                                                  : IOSStorageChecklistStatus::notStarted);
    }
    EXPECT_EQ(steps.front().systemImage, "internaldrive");
    EXPECT_EQ(steps.front().title, "iPhone Storage recommendations");
    EXPECT_EQ(steps.back().systemImage, "app.badge");
    EXPECT_EQ(steps.back().actor, IOSStorageChecklistActor::redozuSandbox);
    EXPECT_EQ(english.actorName(steps.back().actor), "Redozu sandbox");
}

TEST(IOSStorageChecklistTests, LanguagesChangeTextsButNeverSymbolsOrActors)
{
    const auto english = IOSStorageChecklistCopy(AppLanguage::english).steps({});
    const auto korean = IOSStorageChecklistCopy(AppLanguage::korean).steps({});
    const auto japanese = IOSStorageChecklistCopy(AppLanguage::japanese).steps({});
    EXPECT_EQ(korean[0].title, "iPhone 저장 공간 추천");
    EXPECT_EQ(korean[6].path, "Redozu > 이 앱의 샌드박스 > 앱 캐시 스캔");
    EXPECT_EQ(english[1].path,
              "Settings > Apps > App Store > Offload Unused Apps (or Settings > App Store on older iOS)");
    // Steps are matched by index across languages, so a new step must take the same position in
    // each of them.
    for (std::size_t index = 0; index < english.size(); ++index) {
        EXPECT_EQ(korean[index].systemImage, english[index].systemImage);
        EXPECT_EQ(japanese[index].actor, english[index].actor);
        // The expected Japanese text is looked up from the English one, so rewording a translation
        // does not break this test, but a step whose text differs from the shared lookup does.
        EXPECT_EQ(japanese[index].title, localizedEnglishCopy(AppLanguage::japanese, english[index].title));
        EXPECT_EQ(japanese[index].safetyNote, localizedEnglishCopy(AppLanguage::japanese, english[index].safetyNote));
    }
}

TEST(IOSStorageChecklistTests, EveryStepTextIsTranslatedInEachLanguage)
{
    const auto english = IOSStorageChecklistCopy(AppLanguage::english).steps({});
    // Walking the full language list means that a newly added language is tested without touching
    // this code.
    for (const AppLanguage language : allAppLanguages()) {
        if (language == AppLanguage::english)
            continue;
        const auto steps = IOSStorageChecklistCopy(language).steps({});
        for (std::size_t index = 0; index < english.size(); ++index) {
            // Inequality is enough here: a text left in English fails, while its translation stays
            // free to be reworded.
            EXPECT_NE(steps[index].detail, english[index].detail) << rawValue(language) << " " << index;
            EXPECT_NE(steps[index].safetyNote, english[index].safetyNote) << rawValue(language) << " " << index;
        }
    }
}

TEST(IOSStorageChecklistTests, ProgressPutsTheCountsInEachLanguagesOrder)
{
    EXPECT_EQ(IOSStorageChecklistCopy(AppLanguage::english).progress(2, 7), "2 of 7 reviewed");
    // Korean names the total first and English the reviewed count, both from progress(2, 7), so
    // the counts cannot simply be joined in argument order.
    EXPECT_EQ(IOSStorageChecklistCopy(AppLanguage::korean).progress(2, 7), "7개 중 2개 검토됨");
    EXPECT_EQ(IOSStorageChecklistCopy(AppLanguage::korean).statusPickerLabel("사진 검토"), "사진 검토 상태");
    EXPECT_EQ(IOSStorageChecklistCopy(AppLanguage::english).statusName(IOSStorageChecklistStatus::notStarted),
              "Not started");
}

TEST(IOSStorageChecklistTests, RawValuesParseExactly)
{
    EXPECT_EQ(iOSStorageChecklistStepIDFromRawValue("safariWebsiteData"), IOSStorageChecklistStepID::safariWebsiteData);
    // Parsing is case-sensitive: one capital letter turns a known value into nullopt.
    EXPECT_EQ(iOSStorageChecklistStepIDFromRawValue("SafariWebsiteData"), std::nullopt);
    EXPECT_EQ(iOSStorageChecklistStatusFromRawValue("done"), IOSStorageChecklistStatus::done);
    EXPECT_EQ(iOSStorageChecklistStatusFromRawValue("Done"), std::nullopt);
}

}  // namespace
}  // namespace ZireviDU
