#pragma once

#include "CleanerCore/Foundation/UUID.h"

#include <string>

namespace ZireviDU {

// An alert (modal) or a notice (inline, on the Cleanup screen) reporting that an item could not
// be shown in the file manager or an export was not written. A new value has a new id, so the
// same texts are shown again.
struct FinderRevealAlert {
    CleanerCore::UUID id = CleanerCore::UUID::make();
    std::string title;
    std::string message;

    friend bool operator==(const FinderRevealAlert&, const FinderRevealAlert&) = default;
};

struct FinderRevealNotice {
    CleanerCore::UUID id = CleanerCore::UUID::make();
    std::string title;
    std::string message;

    friend bool operator==(const FinderRevealNotice&, const FinderRevealNotice&) = default;
};

}  // namespace ZireviDU
