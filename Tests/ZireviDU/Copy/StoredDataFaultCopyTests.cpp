#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZireviDU;

namespace {

// Each place a damaged value's copy can be kept is named in every language, with the key and the
// file as they are: under a key of the settings, of the settings file, or in a file of its own.
TEST(StoredDataFaultCopy, TheCopyIsNamedWhereItIsKeptInEveryLanguage)
{
    const std::string key = "redozu.cleanupIgnoreItems.v1.malformedBackup";
    const std::string settings = "/home/tester/.config/Redozu/Redozu.conf";
    const std::string file = "/home/tester/.config/Redozu/" + key;
    struct Case {
        StoredValueFault fault;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {{StoredValueDamage::anotherKind, key, "", ""}, {key}},
        {{StoredValueDamage::anotherKind, key, settings, ""}, {key, settings}},
        {{StoredValueDamage::anotherKind, key, settings, file}, {file}},
    };
    const RedozuCopy english(AppLanguage::english);
    for (AppLanguage language : allAppLanguages()) {
        const RedozuCopy copy(language);
        for (const Case& each : cases) {
            const std::string said = StoredDataFaultCopy::storedValueCopySentence(copy, each.fault);
            for (const std::string& name : each.named) {
                EXPECT_NE(said.find(name), std::string::npos) << said;
            }
            if (language != AppLanguage::english) {
                EXPECT_NE(said, StoredDataFaultCopy::storedValueCopySentence(english, each.fault)) << said;
            }
        }
    }
}

}  // namespace
