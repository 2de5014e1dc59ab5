#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each record separator (0x1E) into at least `count` parts; missing parts are
// empty. Lets one input carry several files.
inline std::vector<std::string_view> parts(std::string_view input, std::size_t count)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= input.size()) {
        const auto end = input.find('\x1e', start);
        if (end == std::string_view::npos) {
            result.push_back(input.substr(start));
            break;
        }
        result.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    result.resize(std::max(result.size(), count));
    return result;
}

// A private scratch folder for the whole fuzzing run, removed at exit.
inline const std::string& scratchFolder()
{
    struct Folder {
        std::string path;
        Folder()
        {
            const char* base = std::getenv("TMPDIR");
            path = std::string(base && *base ? base : "/tmp") + "/redozu-fuzz-XXXXXX";
            if (::mkdtemp(path.data()) == nullptr)
                std::abort();
        }
        ~Folder() { std::filesystem::remove_all(path); }
    };
    static const Folder folder;
    return folder.path;
}

// Replaces the file at `relative` below the scratch folder with `contents`.
inline std::string writeScratchFile(const std::string& relative, std::string_view contents)
{
    const std::filesystem::path path = scratchFolder() + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fclose(file);
    return path.string();
}

// Stops the run with a message when a property of the code under test does not hold.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)

}  // namespace Fuzz
