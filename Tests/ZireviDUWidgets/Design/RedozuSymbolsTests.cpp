#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include "ZireviDU/Core/Appearance/PermissionWizardIcon.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace ZireviDU;

namespace {

// A symbol draws a shape: some of its box covered, not all of it. A theme drawing Qt's renderer
// cannot read (masks, filters) comes out as a solid block filling the whole box.
bool drawsAShape(std::string_view symbol)
{
    const QImage image = RedozuSymbols::pixmap(symbol, 16, Qt::black).toImage();
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            covered += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
        }
    }
    return covered > 0 && covered < image.width() * image.height() * 9 / 10;
}

TEST(RedozuSymbols, EveryMappedSymbolResolvesAndDraws)
{
    for (const auto& entry : RedozuSymbols::entries()) {
        SCOPED_TRACE(std::string(entry.symbol));
        EXPECT_FALSE(RedozuSymbols::icon(entry.symbol).isNull());
        EXPECT_TRUE(drawsAShape(entry.symbol));
    }
    EXPECT_TRUE(RedozuSymbols::icon("no.such.symbol").isNull());
}

TEST(RedozuSymbols, SymbolsOfTheCoreTablesAreMapped)
{
    for (auto section : CleanerCore::allCases<MacDashboardSection>()) {
        EXPECT_TRUE(RedozuSymbols::isKnown(systemImage(section))) << systemImage(section);
    }
}

// Every symbol name written in the sources next to a symbol or image call is in the map, so a
// screen cannot ship a name that shows nothing.
TEST(RedozuSymbols, EverySymbolNamedInTheSourcesIsMapped)
{
    const char* root = std::getenv("REDOZU_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::regex context(R"((systemImage|[Ss]ymbol|[Ii]con\b|Icon\(|SymbolView))");
    const std::regex literal(R"re("([a-z][a-z0-9]*(\.[a-z0-9]+)*)")re");
    const std::set<std::string> ignored{"Adwaita"};
    std::set<std::string> unknown;
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / "Sources")) {
        const auto extension = file.path().extension();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream stream(file.path());
        std::string line;
        while (std::getline(stream, line)) {
            if (!std::regex_search(line, context) || line.find("RedozuSymbols.cpp") != std::string::npos) {
                continue;
            }
            for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                if (name.find('.') == std::string::npos && !RedozuSymbols::isKnown(name)) {
                    continue;  // a single word is a symbol only when the map says so
                }
                if (!RedozuSymbols::isKnown(name) && !ignored.contains(name)) {
                    unknown.insert(file.path().filename().string() + ": " + name);
                }
            }
        }
    }
    std::ostringstream list;
    for (const auto& name : unknown) {
        list << name << "\n";
    }
    EXPECT_TRUE(unknown.empty()) << "add these to RedozuSymbols:\n" << list.str();
}

}  // namespace
