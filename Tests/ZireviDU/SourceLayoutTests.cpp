// The interface module's three folders keep their one-way doors: Core/ knows no Qt, State/ uses
// Qt Core and Concurrent but no widget, and none of them reaches a library above it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The source tree comes from the environment, or from the working directory when the variable is
// not set, so a run without it has to start at the project's top folder.
fs::path sourceRoot()
{
    const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
    return fs::path(sourceDir ? sourceDir : ".") / "Sources";
}

struct Include {
    fs::path file;
    std::string header;
    bool angled = false;
};

std::vector<Include> includesUnder(const fs::path& folder)
{
    // Group 1 holds the opening bracket or quote and group 2 the header. The pattern is anchored
    // to the line start and allows blanks around the hash, so an include behind // is not counted.
    // Being static, it is compiled once.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    // The iterator throws if the folder does not exist, which fails the calling test.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, includeLine))
                found.push_back({entry.path(), match[2].str(), match[1].str() == "<"});
        }
    }
    return found;
}

bool isQtHeader(const Include& include)
{
    // Accepts names such as QWidget, with a capital after the Q, and those starting with Qt, whose
    // second letter is small. The cast is needed because isupper is undefined for negative char
    // values.
    return include.angled && include.header.size() > 1 && include.header[0] == 'Q'
           && (std::isupper(static_cast<unsigned char>(include.header[1])) || include.header.starts_with("Qt"));
}

// A Qt header State may use: one of Qt Core's or Qt Concurrent's, found in their folders.
bool isCoreOrConcurrentQtHeader(const std::string& header)
{
    const fs::path qtHeaders = REDOZU_QT_HEADERS;
    if (header.starts_with("QtCore/") || header.starts_with("QtConcurrent/"))
        return true;
    // With an error code, exists returns false on trouble instead of throwing, so a header that
    // cannot be found counts as not allowed.
    std::error_code error;
    return fs::exists(qtHeaders / "QtCore" / header, error) || fs::exists(qtHeaders / "QtConcurrent" / header, error);
}

std::string describe(const Include& include)
{
    return fs::relative(include.file, sourceRoot()).string() + " includes " + include.header;
}

struct Door {
    const char* folder;
    std::vector<std::string> forbiddenPrefixes;
};

}  // namespace

TEST(SourceLayout, EachFolderIncludesOnlyTheLibrariesBelowIt)
{
    // Each row names the folders above its own. The prefixes are compared with the header text as
    // written in the include line.
    const std::vector<Door> doors = {
        {"ZireviDU/Core", {"ZireviDU/State/", "ZireviDU/Widgets/", "RedozuMac/"}},
        {"ZireviDU/State", {"ZireviDU/Widgets/", "RedozuMac/"}},
        {"ZireviDU/Widgets", {"RedozuMac/"}},
        {"CleanerCore", {"ZireviDU/", "RedozuMac/"}},
        {"Platform", {"CleanerCore/", "ZireviDU/", "RedozuMac/"}},
    };
    for (const auto& door : doors) {
        const auto includes = includesUnder(sourceRoot() / door.folder);
        // An empty list would let the loop below pass without checking anything, for example after
        // a folder was renamed.
        ASSERT_FALSE(includes.empty()) << door.folder;
        for (const auto& include : includes) {
            for (const auto& prefix : door.forbiddenPrefixes)
                EXPECT_FALSE(include.header.starts_with(prefix)) << describe(include);
        }
    }
}

TEST(SourceLayout, CoreKnowsNoQtAndStateKnowsNoWidget)
{
    // Core may use no Qt header at all, while in State a Qt header is accepted if it belongs to
    // the two permitted modules.
    for (const auto& include : includesUnder(sourceRoot() / "ZireviDU/Core"))
        EXPECT_FALSE(isQtHeader(include)) << describe(include);
    for (const auto& include : includesUnder(sourceRoot() / "ZireviDU/State")) {
        if (isQtHeader(include)) {
            EXPECT_TRUE(isCoreOrConcurrentQtHeader(include.header)) << describe(include);
        }
    }
}

TEST(SourceLayout, TheQtHeaderCheckTellsCoreHeadersFromWidgetOnes)
{
    // These rows test the helpers themselves: QObject and QtConcurrentRun have no folder prefix
    // and are found by looking on disk, and the last row shows that a quoted include is never
    // taken for Qt.
    EXPECT_TRUE(isCoreOrConcurrentQtHeader("QObject"));
    EXPECT_TRUE(isCoreOrConcurrentQtHeader("QtConcurrentRun"));
    EXPECT_FALSE(isCoreOrConcurrentQtHeader("QWidget"));
    EXPECT_FALSE(isCoreOrConcurrentQtHeader("QPainter"));
    EXPECT_TRUE(isQtHeader({{}, "QWidget", true}));
    EXPECT_FALSE(isQtHeader({{}, "Qt6ThingThatIsNot", false}));
}
