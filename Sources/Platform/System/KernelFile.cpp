/*
 * Turns the kernel's small text files into strings, lines, columns and numbers. Callers take a
 * whole text from read(), pick a line with lineValue(), cut it with fields() and convert a column
 * with unsignedNumber() or signedNumber(). No state is kept between calls. The views that
 * lineValue() and fields() return point into the caller's text, which must outlive them.
 */
#include "Platform/System/KernelFile.h"

#include <charconv>

namespace Platform::KernelFile {

std::optional<std::string> read(const FileSystem& fileSystem, const std::string& path, std::uint64_t limit)
{
    auto parent = fileSystem.openParent(path, LinkPolicy::followLinks);
    if (!parent)
        return std::nullopt;
    auto file = fileSystem.openFileForReadingAt(parent->first, parent->second);
    if (!file)
        return std::nullopt;
    std::string contents;
    char buffer[4096];
    for (;;) {
        // The offset is what has been gathered so far, so a short read just continues; only a
        // count of 0 ends the file.
        const auto count = fileSystem.readAt(*file, buffer, sizeof buffer, contents.size());
        if (!count)
            return std::nullopt;
        if (*count == 0)
            return contents;
        // Checked before appending, so `contents` never outgrows `limit`; a text of exactly
        // `limit` bytes still passes.
        if (contents.size() + *count > limit)
            return std::nullopt;
        contents.append(buffer, *count);
    }
}

std::vector<std::string> entryNames(const FileSystem& fileSystem, const std::string& path)
{
    std::vector<std::string> names;
    auto directory = fileSystem.openDirectory(path, LinkPolicy::followLinks);
    if (!directory)
        return names;
    for (auto& entry : fileSystem.entries(*directory))
        names.push_back(std::move(entry.name));
    return names;
}

std::optional<std::string_view> lineValue(std::string_view text, std::string_view key)
{
    for (std::size_t lineStart = 0; lineStart < text.size();) {
        // A last line without a break gives npos, cut here to the text's end; `lineStart` then
        // passes it and the loop stops.
        const auto lineEnd = std::min(text.find('\n', lineStart), text.size());
        const auto line = text.substr(lineStart, lineEnd - lineStart);
        // A plain prefix test: "cpu" would also match "cpu0", so a key should include its
        // delimiter. Blanks after the key stay in the value.
        if (line.starts_with(key))
            return line.substr(key.size());
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

std::vector<std::string_view> fields(std::string_view line)
{
    // A character test rather than find_first_of, which looks each character up in the set with
    // a library call: a process listing splits a thousand stat lines of fifty fields each.
    const auto isSeparator = [](char character) { return character == ' ' || character == '\t' || character == '\n'; };
    std::vector<std::string_view> result;
    std::size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && isSeparator(line[position]))
            ++position;
        const auto start = position;
        while (position < line.size() && !isSeparator(line[position]))
            ++position;
        // Trailing separators leave `start` at the end, and no empty column is added: "a  b\n"
        // gives "a" and "b".
        if (position > start)
            result.push_back(line.substr(start, position - start));
    }
    return result;
}

namespace {

template <typename T>
std::optional<T> wholeNumber(std::string_view text)
{
    T value{};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character that does not fit, so "12 kB" is refused
    // only because `stop` falls short of `end`. A number too large for T sets `error`.
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::uint64_t> unsignedNumber(std::string_view text)
{
    return wholeNumber<std::uint64_t>(text);
}

std::optional<std::int64_t> signedNumber(std::string_view text)
{
    return wholeNumber<std::int64_t>(text);
}

}  // namespace Platform::KernelFile
