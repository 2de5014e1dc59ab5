#pragma once

#include <QString>

#include <string_view>

namespace ZireviDU {

// The core's UTF-8 text as a QString (every widget folder converts through this one).
inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ZireviDU
