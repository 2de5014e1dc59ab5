#pragma once

#include <QIcon>

#include <string_view>

namespace ZireviDU {

// A symbol drawn in the palette's secondary ink of the current scheme, for buttons: theme icons
// are drawn for one scheme and vanish on the other. Screens rebuild their buttons when the
// scheme changes, so the icon follows it.
QIcon insightSymbolIcon(std::string_view symbol, int pixelSize = 14);

}  // namespace ZireviDU
