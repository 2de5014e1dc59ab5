#include "CleanerCore/Safety/NoTouchPathPolicy.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CleanerCore::NoTouchPathPolicy {
namespace {

// Views into one lower-cased path text.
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

// ".trash-" followed by a user number: a volume's own Trash of one user.
bool isUserVolumeTrash(std::string_view name)
{
    constexpr std::string_view prefix = ".trash-";
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isNoTouchPath(std::string_view path, TrashFolders trashFolders)
{
    return FolderItems(path, trashFolders).isProtected();
}

// The rules read for one more name at the end of a path whose earlier names are already known,
// looking back at most three names. Every rule but one holds for a path once it holds for a
// part of it; the exception is the library rule's "Mobile Documents", which protects the folder
// itself and everything below it except its ".Trash": that answer waits for the next name.
Matcher::Step Matcher::evaluate(std::string_view lowered) const
{
    const auto back = [&](std::size_t k) {
        return k <= count_ ? std::string_view(recent_[(count_ - k) % 3]) : std::string_view();
    };
    const auto c1 = back(1), c2 = back(2), c3 = back(3);
    Step step;
    if (mobileDocumentsPending_) {
        if (lowered == ".trash")
            step.decidesLibraryRule = true;
        else
            step.holds = true;
    }
    // Apple containers.
    if (c2 == "library" && ((c1 == "containers" && isAppleIdentifier(lowered)) ||
                            (c1 == "group containers" && isAppleGroupIdentifier(lowered))))
        step.holds = true;
    // Sensitive library folders: the first library entry that applies decides.
    if (!libraryRuleDecided_ && !mobileDocumentsPending_) {
        if (c1 == "library") {
            if (lowered == "keychains" || lowered == "mail" || lowered == "messages" || lowered == "cloudstorage" ||
                isOneOf(lowered, fileProviderComponents))
                step.holds = true;
            else if (lowered == "mobile documents")
                step.waits = true;
        }
        if (c2 == "library" && c1 == "application support" &&
            (lowered == "clouddocs" || isOneOf(lowered, fileProviderComponents)))
            step.holds = true;
    }
    // Bundles, images, secret stores and Trash folders.
    if (endsWithOneOf(lowered, mediaLibrarySuffixes) || endsWithOneOf(lowered, backupSuffixes) ||
        isOneOf(lowered, protectedImageNames) || isOneOf(lowered, secretStoreComponents) ||
        (c2 == ".local" && c1 == "share" && lowered == "keyrings") ||
        (c3 == ".local" && c2 == "share" && c1 == "evolution" && lowered == "mail"))
        step.holds = true;
    if (trashFolders_ == TrashFolders::protect) {
        const bool cloudTrash = c2 == "library" && c1 == "mobile documents";
        if ((lowered == ".trash" && !cloudTrash) || isUserVolumeTrash(lowered) ||
            (c2 == ".local" && c1 == "share" && lowered == "trash"))
            step.holds = true;
    }
    return step;
}

bool Matcher::wouldProtect(std::string_view lowered) const
{
    if (verdict_ == Verdict::protectedPath)
        return true;
    const auto step = evaluate(lowered);
    return step.holds || step.waits;
}

void Matcher::push(std::string_view lowered)
{
    if (verdict_ == Verdict::protectedPath)
        return;
    const auto step = evaluate(lowered);
    if (step.decidesLibraryRule)
        libraryRuleDecided_ = true;
    mobileDocumentsPending_ = step.waits;
    verdict_ = step.holds ? Verdict::protectedPath : step.waits ? Verdict::protectedUnlessMore : Verdict::unprotected;
    recent_[count_ % 3].assign(lowered);
    ++count_;
}

FolderItems::FolderItems(std::string_view folderPath, TrashFolders trashFolders) : folder_(trashFolders)
{
    const auto lowered = loweredPath(folderPath);
    for (const auto component : normalizedComponents(lowered))
        if (component != "/")
            folder_.push(component);
}

bool FolderItems::isNoTouchItem(std::string_view name) const
{
    return folder_.wouldProtect(lowered(name));
}

FolderItems FolderItems::entering(std::string_view name) const
{
    FolderItems child = *this;
    child.folder_.push(lowered(name));
    return child;
}

// One name lower-cased; ASCII names, nearly all of them, letter by letter.
std::string FolderItems::lowered(std::string_view name)
{
    if (!isASCII(name))
        return Platform::Text::lowercased(name);
    std::string text(name);
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool isNoTouchPath(const Platform::FileURL& url, TrashFolders trashFolders)
{
    return isNoTouchPath(std::string_view(url.path()), trashFolders);
}

}  // namespace CleanerCore::NoTouchPathPolicy
