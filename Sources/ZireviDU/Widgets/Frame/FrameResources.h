#pragma once

namespace ZireviDU {

// Registers the frame's built-in artwork (":/redozu/..."); the library is static, so its
// resources load only when asked for. Safe to call more than once.
void ensureFrameResources();

}  // namespace ZireviDU
