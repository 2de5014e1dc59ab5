#pragma once

#include <stdexcept>
#include <string>

namespace ZireviDU {

// Why a folder cannot be a custom scan folder; the text (English in every language) ends with
// the folder's standardized path.
class CustomScanFolderError : public std::runtime_error {
public:
    enum class Kind { notDirectory, unsafeRoot };

    static CustomScanFolderError notDirectory(const std::string& path)
    {
        return {Kind::notDirectory, "Selected item is not an accessible folder: " + path};
    }
    static CustomScanFolderError unsafeRoot(const std::string& path)
    {
        return {Kind::unsafeRoot, "Selected folder is too broad or protected for cleanup scanning: " + path};
    }

    Kind kind() const { return kind_; }

private:
    CustomScanFolderError(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}

    Kind kind_;
};

}  // namespace ZireviDU
