#pragma once

#include "Platform/Preferences/InMemoryPreferences.h"

namespace TestSupport {

// In-memory preferences with English chosen, so message texts do not depend on the locale the
// tests run under.
struct EnglishPreferences : Platform::InMemoryPreferences {
    EnglishPreferences() { setString("redozu.language", "en"); }
};

}  // namespace TestSupport
