#include "CleanerCore/Safety/NoTouchPathPolicy.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CleanerCore::NoTouchPathPolicy {
namespace {

using Components = std::vector<std::string>;

// "/" first, then every name of the standardized path, each lower-cased.
Components normalizedComponents(std::string_view path)
{
    Components components = Platform::FileURL::fileURLWithPath(Platform::standardizePath(path)).pathComponents();
    for (auto& component : components)
        component = Platform::Text::lowercased(component);
    return components;
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& entries)
{
    return std::find(entries.begin(), entries.end(), text) != entries.end();
}

template <std::size_t N>
bool endsWithOneOf(std::string_view text, const std::array<std::string_view, N>& suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(), [text](std::string_view suffix) { return text.ends_with(suffix); });
}

bool isAppleIdentifier(std::string_view name)
{
    return name == "com.apple" || name.starts_with("com.apple.");
}

bool isAppleGroupIdentifier(std::string_view name)
{
    return name == "group.com.apple" || name.starts_with("group.com.apple.") || isAppleIdentifier(name);
}

// The system's own application and group containers under any Library folder.
bool containsAppleContainer(const Components& c)
{
    const auto n = c.size();
    if (n < 3)
        return false;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        if (c[j] != "library")
            continue;
        if (c[j + 1] == "containers") {
            if (j + 2 < n && isAppleIdentifier(c[j + 2]))
                return true;
        } else if (c[j + 1] == "group containers") {
            if (j + 2 < n && isAppleGroupIdentifier(c[j + 2]))
                return true;
        }
    }
    return false;
}

// Keychains, mail, messages, cloud storage and file providers of any Library folder. The first
// "Mobile Documents" decides for the whole path: only its own ".Trash" is left unprotected.
bool containsSensitiveLibraryPath(const Components& c)
{
    const auto n = c.size();
    if (n < 2)
        return false;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        if (c[j] != "library")
            continue;
        const auto& x = c[j + 1];
        if (x == "keychains" || x == "mail" || x == "messages" || x == "cloudstorage")
            return true;
        if (x == "mobile documents")
            return j + 2 >= n || c[j + 2] != ".trash";
        if (isOneOf(x, fileProviderComponents))
            return true;
        if (x == "application support" && j + 2 < n &&
            (c[j + 2] == "clouddocs" || isOneOf(c[j + 2], fileProviderComponents)))
            return true;
    }
    return false;
}

bool containsProtectedBundleOrImageComponent(const Components& c)
{
    return std::any_of(c.begin(), c.end(), [](const std::string& component) {
        return endsWithOneOf(component, mediaLibrarySuffixes) || endsWithOneOf(component, backupSuffixes) ||
               isOneOf(component, protectedImageNames);
    });
}

bool startsAt(const Components& c, std::size_t position, std::initializer_list<std::string_view> run)
{
    if (position + run.size() > c.size())
        return false;
    return std::equal(run.begin(), run.end(), c.begin() + static_cast<std::ptrdiff_t>(position));
}

// SSH and GnuPG keys, pass, Thunderbird profiles, the desktop keyrings and Evolution's mail.
bool containsLinuxSecretStore(const Components& c)
{
    for (std::size_t j = 0; j < c.size(); ++j) {
        if (isOneOf(c[j], secretStoreComponents) || startsAt(c, j, {".local", "share", "keyrings"}) ||
            startsAt(c, j, {".local", "share", "evolution", "mail"}))
            return true;
    }
    return false;
}

}  // namespace

bool isNoTouchPath(std::string_view path)
{
    const auto components = normalizedComponents(path);
    return containsAppleContainer(components) || containsSensitiveLibraryPath(components) ||
           containsProtectedBundleOrImageComponent(components) || containsLinuxSecretStore(components);
}

bool isNoTouchPath(const Platform::FileURL& url)
{
    return isNoTouchPath(std::string_view(url.path()));
}

}  // namespace CleanerCore::NoTouchPathPolicy
