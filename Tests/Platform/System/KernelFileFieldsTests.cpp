#include "Platform/System/KernelFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FieldsCase {
    const char* name;
    std::string line;
    std::vector<std::string> expected;
};

// Kernel files separate their columns by runs of blanks, tabs or line ends; a field never comes
// out empty, whatever stands at either end.
TEST(KernelFileFields, SplitsOnRunsOfBlanksTabsAndLineEnds)
{
    const std::vector<FieldsCase> cases{
        {"empty", "", {}},
        {"separators only", " \t\n ", {}},
        {"one field", "42", {"42"}},
        {"mixed runs at both ends", "\t cpu0  12\t\t34 \n5\n", {"cpu0", "12", "34", "5"}},
        {"stat tail after the name", " S 1 200 0 0", {"S", "1", "200", "0", "0"}},
    };
    for (const auto& testCase : cases) {
        std::vector<std::string> actual;
        for (const auto field : Platform::KernelFile::fields(testCase.line))
            actual.emplace_back(field);
        EXPECT_EQ(actual, testCase.expected) << testCase.name;
    }
}

}  // namespace
