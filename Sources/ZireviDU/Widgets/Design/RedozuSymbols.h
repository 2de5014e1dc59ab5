#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <span>
#include <string_view>

// The design's symbol names ("lock.fill", "arrow.clockwise") stay text in the presenters; this map
// turns them into icons: the symbolic icon of the desktop's freedesktop theme, whatever theme Qt
// reports; else Adwaita's; else a bundled SVG (also where no theme icon fits).
namespace ZireviDU::RedozuSymbols {

struct Entry {
    std::string_view symbol;
    std::string_view themeIcon;  // empty: the bundled SVG ":/redozu/symbols/<symbol>.svg"
};

// Every symbol name the interface uses.
std::span<const Entry> entries();
bool isKnown(std::string_view symbol);

// The icon of a symbol; a null icon for a name the map does not know or that does not resolve.
QIcon icon(std::string_view symbol);

// The symbol drawn in one colour at `pixelSize` (symbols keep fixed sizes: the text scale does
// not change them), cached per name, size, colour and device pixel ratio.
QPixmap pixmap(std::string_view symbol, int pixelSize, const QColor& tint, qreal devicePixelRatio = 1.0);

}  // namespace ZireviDU::RedozuSymbols
