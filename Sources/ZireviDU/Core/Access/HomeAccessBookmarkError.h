#pragma once

#include <stdexcept>
#include <string>

namespace ZireviDU {

// Why a picked folder cannot become the home-folder grant; the text ends with the picked
// folder's standardized path.
class HomeAccessBookmarkError : public std::runtime_error {
public:
    enum class Kind { notDirectory, notCurrentUserHome };

    static HomeAccessBookmarkError notDirectory(const std::string& path)
    {
        return {Kind::notDirectory, "Selected item is not a folder: " + path};
    }
    static HomeAccessBookmarkError notCurrentUserHome(const std::string& path)
    {
        return {Kind::notCurrentUserHome, "Selected folder is not your home folder: " + path};
    }

    Kind kind() const { return kind_; }

private:
    HomeAccessBookmarkError(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

    Kind kind_;
};

}  // namespace ZireviDU
