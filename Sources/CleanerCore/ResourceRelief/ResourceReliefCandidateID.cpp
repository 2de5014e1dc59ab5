/*
 * Builds the text that identifies a candidate from its bundle identifier and process identifier,
 * and stores it in JSON as a bare string. The bundle identifier is normalized and filtered by
 * user-perceived character before the process identifier is appended.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefCandidateID.h"

#include "Platform/Foundation/Json.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace CleanerCore {
namespace {

// A user-perceived character (a letter with its accents is one) is kept when it begins with a
// letter or a number, or is one of the punctuation marks that bundle identifiers use.
bool isIdentifierCharacter(const icu::UnicodeString& character)
{
    // The whole character must equal the mark, so a "." carrying a combining accent is dropped.
    if (character == u"." || character == u"-" || character == u"_")
        return true;
    // Reads a full code point, even one stored as a surrogate pair.
    const auto mask = U_GET_GC_MASK(character.char32At(0));
    return (mask & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

std::string identifierCharacters(const std::string& text)
{
    const auto unicode = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the result independent of the user's language settings.
    std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // An empty result makes the caller fall back to "pid".
    if (U_FAILURE(status))
        return {};
    characters->setText(unicode);
    icu::UnicodeString kept;
    for (auto start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        // A read-only view into the text above, which must outlive it; append copies the
        // characters.
        const auto character = unicode.tempSubStringBetween(start, end);
        if (isIdentifierCharacter(character))
            kept.append(character);
    }
    std::string result;
    kept.toUTF8String(result);
    return result;
}

}  // namespace

ResourceReliefCandidateID ResourceReliefCandidateID::make(std::int32_t processIdentifier,
                                                          const std::optional<std::string>& bundleIdentifier)
{
    // For process 412, "Com.Example.App 2" becomes "com.example.app2:412", the inner space being
    // dropped; an absent or fully filtered identifier gives "pid:412".
    auto prefix = bundleIdentifier
                      ? identifierCharacters(Platform::Text::lowercased(Platform::Text::trimmed(*bundleIdentifier)))
                      : std::string();
    if (prefix.empty())
        prefix = "pid";
    return ResourceReliefCandidateID{prefix + ":" + std::to_string(processIdentifier)};
}

void to_json(nlohmann::json& json, const ResourceReliefCandidateID& id)
{
    json = id.rawValue;
}

void from_json(const nlohmann::json& json, ResourceReliefCandidateID& id)
{
    // Takes the stored text as it is, without filtering it again.
    id = ResourceReliefCandidateID{Platform::Json::asString(json, "a candidate identity")};
}

}  // namespace CleanerCore
