#include "CleanerCore/Safety/NoTouchPathPolicy.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CleanerCore::NoTouchPathPolicy {
namespace {

// Views into one lower-cased path text. The rule runs for every item a scan walks, so it builds
// no string per component.
using Components = std::vector<std::string_view>;

bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The standardized path with every component lower-cased on its own.
std::string loweredPath(std::string_view path)
{
    const auto standardized = Platform::standardizePath(path);
    // ASCII lower-casing goes letter by letter, so the whole text can go at once.
    if (isASCII(standardized))
        return Platform::Text::lowercased(standardized);
    std::string lowered;
    for (const auto& name : Platform::FileURL::fileURLWithPath(standardized).pathComponents()) {
        if (name == "/")
            continue;
        lowered += '/';
        lowered += Platform::Text::lowercased(name);
    }
    return lowered.empty() ? std::string("/") : lowered;
}

// "/" first, then every name of the lower-cased path.
Components normalizedComponents(std::string_view loweredPath)
{
    Components components{"/"};
    std::size_t start = 1;
    while (start < loweredPath.size()) {
        const auto end = std::min(loweredPath.find('/', start), loweredPath.size());
        components.push_back(loweredPath.substr(start, end - start));
        start = end + 1;
    }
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
    return std::any_of(c.begin(), c.end(), [](std::string_view component) {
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

// ".trash-" followed by a user number: a volume's own Trash of one user.
bool isUserVolumeTrash(std::string_view name)
{
    constexpr std::string_view prefix = ".trash-";
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Trash folders hold what the history still lists as restorable: a volume's ".Trash" and
// ".Trash-$uid" and the home Trash in the data folder. The cloud documents' own ".Trash" keeps
// the exception the library rule gives it.
bool containsTrashFolder(const Components& c)
{
    for (std::size_t j = 0; j < c.size(); ++j) {
        const bool cloudTrash = j >= 2 && c[j - 2] == "library" && c[j - 1] == "mobile documents";
        if ((c[j] == ".trash" && !cloudTrash) || isUserVolumeTrash(c[j]) ||
            startsAt(c, j, {".local", "share", "trash"}))
            return true;
    }
    return false;
}

bool protects(const Components& components, TrashFolders trashFolders = TrashFolders::protect)
{
    return containsAppleContainer(components) || containsSensitiveLibraryPath(components) ||
           containsProtectedBundleOrImageComponent(components) || containsLinuxSecretStore(components) ||
           (trashFolders == TrashFolders::protect && containsTrashFolder(components));
}

}  // namespace

bool isNoTouchPath(std::string_view path, TrashFolders trashFolders)
{
    const auto lowered = loweredPath(path);
    return protects(normalizedComponents(lowered), trashFolders);
}

FolderItems::FolderItems(std::string_view folderPath)
    : loweredFolder_(loweredPath(folderPath)), components_(normalizedComponents(loweredFolder_))
{
}

// The components are views into the folder's own text, so a copy takes views into its copy.
FolderItems::FolderItems(const FolderItems& other)
    : loweredFolder_(other.loweredFolder_), components_(normalizedComponents(loweredFolder_))
{
}

FolderItems& FolderItems::operator=(const FolderItems& other)
{
    if (this != &other) {
        loweredFolder_ = other.loweredFolder_;
        components_ = normalizedComponents(loweredFolder_);
    }
    return *this;
}

bool FolderItems::isNoTouchItem(std::string_view name)
{
    if (isASCII(name)) {
        loweredName_.assign(name);
        for (auto& c : loweredName_)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    } else {
        loweredName_ = Platform::Text::lowercased(name);
    }
    components_.push_back(loweredName_);
    const bool result = protects(components_);
    components_.pop_back();
    return result;
}

bool isNoTouchPath(const Platform::FileURL& url, TrashFolders trashFolders)
{
    return isNoTouchPath(std::string_view(url.path()), trashFolders);
}

}  // namespace CleanerCore::NoTouchPathPolicy
