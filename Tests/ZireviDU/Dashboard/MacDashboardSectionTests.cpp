/*
 * Checks the section enum behind the dashboard: the conversion between a section and its stored
 * text, the symbol of each section, and the split of the sections into three sidebar lists. The
 * tests lean on allCases, which yields the enumerators in declaration order.
 */
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <gtest/gtest.h>

#include <set>

using namespace ZireviDU;

namespace {

TEST(MacDashboardSection, RawValuesAreCaseSensitiveCaseNames)
{
    EXPECT_EQ(macDashboardSectionFromRawValue("iosGuide"), MacDashboardSection::iosGuide);
    EXPECT_EQ(macDashboardSectionFromRawValue("reviewEvidence"), MacDashboardSection::reviewEvidence);
    EXPECT_EQ(macDashboardSectionFromRawValue("Dashboard"), std::nullopt);
    EXPECT_EQ(macDashboardSectionFromRawValue(""), std::nullopt);
    for (auto section : CleanerCore::allCases<MacDashboardSection>()) {
        // The round trip through id covers the sections not spelled out above, so a new one cannot
        // be left out of the parser unnoticed.
        EXPECT_EQ(macDashboardSectionFromRawValue(id(section)), section);
    }
}

TEST(MacDashboardSection, SystemImagesInDeclarationOrder)
{
    const std::vector<std::string_view> expected{
        "rectangle.grid.2x2", "sparkles",   "doc.text.magnifyingglass", "square.grid.3x3.fill",
        "internaldrive",      "arrow.down.circle", "doc.on.doc",        "doc.badge.gearshape",
        "gauge.with.dots.needle.67percent", "cpu", "memorychip", "iphone", "gearshape",
    };
    // Expected symbols are matched by position, so reordering the enum fails here even when no
    // symbol changed.
    std::vector<std::string_view> images;
    for (auto section : CleanerCore::allCases<MacDashboardSection>()) {
        images.push_back(systemImage(section));
    }
    EXPECT_EQ(images, expected);
}

TEST(MacDashboardSection, SidebarGroupsInOrderWithoutTheIOSGuide)
{
    using S = MacDashboardSection;
    EXPECT_EQ(std::vector(sidebarPrimary.begin(), sidebarPrimary.end()),
              (std::vector{S::dashboard, S::cleanup, S::reviewEvidence}));
    EXPECT_EQ(std::vector(sidebarAdvanced.begin(), sidebarAdvanced.end()),
              (std::vector{S::heatmap, S::largeFiles, S::downloads, S::duplicates, S::security}));
    EXPECT_EQ(std::vector(sidebarFooter.begin(), sidebarFooter.end()),
              (std::vector{S::system, S::cpuAnalysis, S::memoryAnalysis, S::settings}));

    // A set drops repeats, so a size of 12 from lists of 3, 5 and 4 proves that no section sits in
    // two lists.
    std::set<S> all(sidebarPrimary.begin(), sidebarPrimary.end());
    all.insert(sidebarAdvanced.begin(), sidebarAdvanced.end());
    all.insert(sidebarFooter.begin(), sidebarFooter.end());
    EXPECT_EQ(all.size(), 12U);
    EXPECT_FALSE(all.count(S::iosGuide));
}

}  // namespace
