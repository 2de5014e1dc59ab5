#pragma once

#include <string_view>

namespace ZireviDU::RedozuWindowID {

// The dashboard window's identifier; also its object name, so tools and tests find it.
inline constexpr std::string_view dashboard = "redozu-dashboard";

}  // namespace ZireviDU::RedozuWindowID
