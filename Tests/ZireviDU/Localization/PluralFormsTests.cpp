/*
 * Checks the choice of plural forms at three levels: the category a language gives a number, the
 * choices written inside a translated text, and the agreement of English nouns and verbs with a
 * count of one. Resolving a choice only picks a form. Plain placeholders such as {0} stay in the
 * result, to be filled in afterwards.
 */
#include "ZireviDU/Core/Localization/PluralForms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace ZireviDU;

namespace {

// The typed list lets a call mix texts with std::nullopt, which stands for a group without a
// value.
std::vector<std::optional<std::string>> groups(std::initializer_list<std::optional<std::string>> values)
{
    return values;
}

}  // namespace

TEST(PluralForms, CategoriesFollowTheLanguagesRules)
{
    EXPECT_EQ(PluralForms::category(AppLanguage::english, 1), "one");
    EXPECT_EQ(PluralForms::category(AppLanguage::english, 0), "other");
    // French counts zero as singular, unlike English and German.
    EXPECT_EQ(PluralForms::category(AppLanguage::french, 0), "one");
    EXPECT_EQ(PluralForms::category(AppLanguage::french, 1), "one");
    EXPECT_EQ(PluralForms::category(AppLanguage::french, 2), "other");
    EXPECT_EQ(PluralForms::category(AppLanguage::german, 1), "one");
    EXPECT_EQ(PluralForms::category(AppLanguage::japanese, 1), "other");
    EXPECT_EQ(PluralForms::category(AppLanguage::korean, 1), "other");
}

TEST(PluralForms, ChoicesTakeTheFormOfTheirGroupsNumber)
{
    // With the groups "1" and "0" the first choice takes its "one" form, giving "{0} Element", and
    // the second takes the exact form =0, giving "keine". With "21" neither =0 nor "one" fits in
    // German, so "other" leaves {1} standing.
    const std::string choice = "{0,plural,one{{0} Element}other{{0} Elemente}} · {1,plural,=0{keine}one{eine}other{{1}}}";
    const struct {
        std::vector<std::optional<std::string>> values;
        const char* resolved;
    } cases[] = {
        {groups({"1", "0"}), "{0} Element · keine"},
        {groups({"7", "1"}), "{0} Elemente · eine"},
        {groups({"0", "21"}), "{0} Elemente · {1}"},
        {groups({"Lichtbild", std::nullopt}), "{0} Elemente · {1}"},  // no number: "other"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PluralForms::resolvingChoices(choice, c.values, AppLanguage::german), c.resolved);
    }
    // Written wrongly, or with no form for the number: left standing so the fault shows.
    EXPECT_EQ(PluralForms::resolvingChoices("{0,plural,one{x}", groups({"1"}), AppLanguage::german), "{0,plural,one{x}");
    EXPECT_EQ(PluralForms::resolvingChoices("{0,plural,one{x}}", groups({"2"}), AppLanguage::german), "{0,plural,one{x}}");
    EXPECT_EQ(PluralForms::resolvingChoices("a {0} b", groups({"2"}), AppLanguage::german), "a {0} b");
}

TEST(PluralForms, EnglishNounsAfterACountOfOneAreSingular)
{
    // Only a whole count of exactly 1 changes the words after it, so 11 and 4.1 do not. The verb
    // and a later "they were" follow the noun, but not across the end of a sentence: "Others say
    // they were missing" keeps its plural.
    const std::pair<const char*, const char*> cases[] = {
        {"1 items scanned", "1 item scanned"},
        {"2 items scanned", "2 items scanned"},
        {"1 more skipped items", "1 more skipped item"},
        {"1 extra copies · none currently selectable", "1 extra copy · none currently selectable"},
        {"1 items were skipped because", "1 item was skipped because"},
        {"1 items were skipped because they were missing, empty.", "1 item was skipped because it was missing, empty."},
        {"1 items were held back from review because they were recently modified, or skipped.",
         "1 item was held back from review because it was recently modified, or skipped."},
        {"2 items were skipped because they were missing.", "2 items were skipped because they were missing."},
        {"1 items were skipped. Others say they were missing.", "1 item was skipped. Others say they were missing."},
        {"1 candidates are ready.", "1 candidate is ready."},
        {"Duplicate group 1 · 1 copies", "Duplicate group 1 · 1 copy"},
        {"1 duplicate groups · 21 files", "1 duplicate group · 21 files"},
        {"11 items", "11 items"},
        {"4.1 items", "4.1 items"},  // not a whole count
        {"Step 1 of 3", "Step 1 of 3"},
        {"1 itemsets", "1 itemsets"},
    };
    for (const auto& [text, agreeing] : cases) {
        EXPECT_EQ(PluralForms::englishAgreeing(text), agreeing);
        EXPECT_EQ(localizedEnglishCopy(AppLanguage::english, text), agreeing);
    }
    // The English agreement is not applied for another language, even when the text comes back in
    // English.
    EXPECT_EQ(localizedEnglishCopy(AppLanguage::korean, "1 items"), "1 items");
}
