#pragma once

#include "Support/FixtureTree.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace TestSupport {

// Switches the process's numeric locale to German (decimal comma) for the life of the object:
// an installed locale, or one compiled into a temporary folder from the system's locale sources.
// `active()` is false when neither can be had; the previous locale comes back on destruction.
class GermanNumericLocale {
public:
    GermanNumericLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) { active_ = select(); }
    ~GermanNumericLocale()
    {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        if (compiled_)
            ::unsetenv("LOCPATH");
    }
    GermanNumericLocale(const GermanNumericLocale&) = delete;
    GermanNumericLocale& operator=(const GermanNumericLocale&) = delete;

    bool active() const { return active_; }

    // What the C library prints for 1.5 right now: "1,5" while the German locale is in force.
    static std::string printedOneAndAHalf()
    {
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return text;
    }

private:
    bool select()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
                return true;
        const auto command = "localedef -i de_DE -f UTF-8 '" + scratch_.path("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return false;
        ::setenv("LOCPATH", scratch_.root().c_str(), 1);
        compiled_ = true;
        return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }

    FixtureTree scratch_;
    std::string previous_;
    bool compiled_ = false;
    bool active_ = false;
};

}  // namespace TestSupport
