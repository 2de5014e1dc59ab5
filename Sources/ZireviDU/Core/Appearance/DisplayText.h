#pragma once

#include <string>
#include <string_view>

// How names and paths read from disk are shown. Shown copies only: ids and paths used for file
// operations stay byte-exact.
namespace ZireviDU::DisplayText {

// The text with every control character (C0, DEL, C1) and every bidirectional formatting
// character (LRM, RLM, ALM, the embeddings, overrides and isolates) written as "\u{XXXX}", and
// every byte that is not valid UTF-8 as "\x{XX}". A file named "invoice\u202Efdp.exe" therefore
// shows its real extension instead of a reversed one.
std::string escapedForDisplay(std::string_view text);

// "~" for the home folder itself, "~/…" below it, any other path unchanged. A home of "" or "/"
// abbreviates nothing.
std::string abbreviatingWithTilde(std::string_view path, std::string_view homeDirectory);

// The path as a file URL standardizes it (empty, "." and ".." components removed), abbreviated
// with "~" for the home folder: how sample paths and skipped paths are shown and copied.
std::string shownPath(std::string_view path, std::string_view homeDirectory);

}  // namespace ZireviDU::DisplayText
