#pragma once

// The fit check lives with the design system so that the real program can run it too (through
// its test hooks); the tests keep calling it by the names they always used.
#include "ZireviDU/Widgets/Design/LayoutFitCheck.h"

namespace TestSupport {

using ZireviDU::layoutFitProblems;
using ZireviDU::settleLayouts;
using ZireviDU::visibleTexts;

}  // namespace TestSupport
