// Every catalogue text that can be reached with fixed arguments, compared byte for byte with the
// English and Korean texts kept in CopyCatalogueVectors.json.
#include "CopyCatalogueCalls.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using namespace ZireviDU::CopyCatalogueCalls;

namespace {

TEST(RedozuCopyVectors, EveryVectorHasACallAndEveryCallAVector)
{
    std::set<std::string> vectorMembers;
    for (const Vector& vector : loadVectors()) {
        vectorMembers.insert(vector.member);
    }
    for (const std::string& member : vectorMembers) {
        EXPECT_TRUE(getters.count(member) + calls.count(member) == 1) << member;
    }
    for (const auto& [member, getter] : getters) {
        EXPECT_TRUE(vectorMembers.count(member)) << member;
    }
    for (const auto& [member, call] : calls) {
        EXPECT_TRUE(vectorMembers.count(member)) << member;
    }
}

TEST(RedozuCopyVectors, KoreanAndEnglishTextsAreTheWrittenOnes)
{
    const RedozuCopy korean(AppLanguage::korean);
    const RedozuCopy english(AppLanguage::english);
    int checked = 0;
    for (const Vector& vector : loadVectors()) {
        SCOPED_TRACE(vector.member + " " + vector.caseName);
        EXPECT_EQ(call(korean, vector), filled(vector.korean, valuesFor(vector, AppLanguage::korean)));
        EXPECT_EQ(call(english, vector), filled(vector.english, valuesFor(vector, AppLanguage::english)));
        ++checked;
    }
    EXPECT_GT(checked, 280);
}

// Korean texts are written out, never looked up; every other language sends its English text.
TEST(RedozuCopyVectors, KoreanNeverReachesTheLookup)
{
    int lookups = 0;
    const RedozuCopy korean(AppLanguage::korean, [&](AppLanguage, std::string_view english) {
        ++lookups;
        return std::string(english);
    });
    for (const Vector& vector : loadVectors()) {
        call(korean, vector);
    }
    EXPECT_EQ(lookups, 0);
}

}  // namespace
