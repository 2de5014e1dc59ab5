/*
 * Keeps one page factory per section: adding a section again replaces the earlier factory, and
 * looking up an absent one gives null.
 */
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"

namespace ZireviDU {

void DashboardPageRegistry::addSection(MacDashboardSection section, DashboardPageFactory factory)
{
    sections_[section] = std::move(factory);
}

const DashboardPageFactory* DashboardPageRegistry::section(MacDashboardSection section) const
{
    const auto found = sections_.find(section);
    return found == sections_.end() ? nullptr : &found->second;
}

}  // namespace ZireviDU
