#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>

namespace ZireviDU {

// What a launch says when Redozu already runs for this user but did not answer its request to
// show the window: this launch does not start a second one.
std::string runningInstanceNotAnsweringMessage(AppLanguage language);

}  // namespace ZireviDU
