/*
 * Writes a FailureReason as its fixed English sentence and reads such a sentence back. Both
 * directions work from one table of templates, which is cut on first use into fixed pieces and
 * slots. Writing joins the pieces with the reason's values. Reading tries the templates in turn,
 * searching for a split of the text that fits, and otherwise keeps the text as it came. The table
 * is indexed by code, so its order must match the Code enum.
 */
#include "Platform/Foundation/FailureReason.h"

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Platform {
namespace {

using Code = FailureReason::Code;

// Each code's stored sentence: "{path}", "{folder}", "{error}" (the system's description of the
// errno) and "{text}" stand for the reason's values. Indexed by the code. The sentences are what
// the history has always stored: never reword one.
constexpr std::array<std::string_view, failureReasonCodeCount> storedSentences{
    "Path is outside the active scan scope: {path}",
    "Refusing to clean critical path: {path}",
    "Refusing to clean protected user data path: {path}",
    "Refusing to clean symbolic link: {path}",
    "Could not verify file attributes safely: {path}",
    "Refusing to clean because the item changed since it was scanned: {path}",
    "Refusing to clean because the item changed since the scan result: {path}",
    "Refusing to clean because validation exceeded the scanned item limit: {path}",
    "Could not verify cleanup operation after it completed: {path}",
    "Could not restore because the trashed item is missing: {path}",
    "Could not restore because an item already exists at: {path}",
    "Could not restore because the trashed item identity is unavailable: {path}",
    "Could not restore because the trashed item changed: {path}",
    "Move to Trash is only available on macOS",
    "{error}: {path}",
    "No Trash folder on the item's own volume can take it, and it is never copied between volumes: {path}",
    "The Trash folder {folder} is a link or not a folder: {path}",
    "The Trash folder {folder} could not be made or opened ({error}): {path}",
    "The Trash folder {folder} could not be read: {path}",
    "The Trash folder {folder} is on another volume: {path}",
    "The Trash folder {folder} belongs to another user: {path}",
    "The Trash folder {folder} can be written by other users: {path}",
    "The data folder {folder} could not be made or opened ({error}): {path}",
    "The home Trash {folder} cannot take the item: {path}",
    "Could not record the item in the Trash ({error}): {path}",
    "Could not move to the Trash without copying between volumes: {path}",
    "Could not move to the Trash ({error}): {path}",
    "Could not find a free name in the Trash: {path}",
    "The item was replaced by another after it was checked; nothing was moved: {path}",
    "The item was replaced by another after it was checked; what took its place was moved to the Trash ({folder}) and "
    "could not be put back ({error}): {path}",
    "Could not restore without copying between volumes: {path}",
    "Could not restore from the Trash ({error}): {path}",
    "Nothing was moved: the record of this clean could not be written in {folder} ({error})",
    "Could not record the move in the cleanup history ({error})",
    "The copy to keep is missing or changed since the scan, so this copy was left in place. Rescan before removing "
    "duplicates.",
    "{error}",
    "The work stopped on an unexpected error: {text}",
    "{text}",
};

enum class Slot { path, folder, error, text };

// A stored sentence cut into its fixed pieces and the slots between them: literals[i] stands
// before slots[i]; the last literal ends the sentence.
struct Shape {
    // Holds one more entry than slots, with empty pieces where a slot opens or closes the
    // sentence: "{error}: {path}" gives "", ": " and "". The views point into the constant table,
    // so they stay valid.
    std::vector<std::string_view> literals;
    std::vector<Slot> slots;
};

// Cuts the sentence wherever a '{' begins one of the four names; a brace that begins none stays in
// the fixed text.
Shape shapeOf(std::string_view sentence)
{
    static constexpr std::array<std::pair<std::string_view, Slot>, 4> names{{
        {"{path}", Slot::path}, {"{folder}", Slot::folder}, {"{error}", Slot::error}, {"{text}", Slot::text}}};
    Shape shape;
    std::size_t start = 0;
    for (std::size_t at = sentence.find('{'); at != std::string_view::npos; at = sentence.find('{', at + 1)) {
        for (const auto& [name, slot] : names) {
            if (sentence.substr(at).starts_with(name)) {
                shape.literals.push_back(sentence.substr(start, at - start));
                shape.slots.push_back(slot);
                start = at + name.size();
                // The loop searches on from at + 1, so this makes it resume exactly at start,
                // where another slot may follow.
                at = start - 1;
                break;
            }
        }
    }
    shape.literals.push_back(sentence.substr(start));
    return shape;
}

// Built on the first call; other threads arriving meanwhile wait until it is complete.
const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = [] {
        std::vector<Shape> made;
        for (const auto sentence : storedSentences)
            made.push_back(shapeOf(sentence));
        return made;
    }();
    return all;
}

// The errno whose description is `text`, from the system's own table.
std::optional<int> systemErrorNamed(std::string_view text)
{
    static const std::unordered_map<std::string, int> byDescription = [] {
        std::unordered_map<std::string, int> table;
        // Where two codes share a description, try_emplace keeps the lower one. Code 0 is not
        // entered.
        for (int code = 1; code < 256; ++code)
            table.try_emplace(std::strerror(code), code);
        return table;
    }();
    const auto found = byDescription.find(std::string(text));
    if (found == byDescription.end())
        return std::nullopt;
    return found->second;
}

// Fills `reason`'s values from `text` laid out as `shape`, trying every place a fixed piece can
// stand (a folder or a path may hold the same characters as the piece after it).
bool fill(const Shape& shape, std::size_t slot, std::string_view text, FailureReason& reason)
{
    if (slot == shape.slots.size())
        return text.empty();
    // The slot's value ends where this piece begins. Places are tried from the left, so the
    // shortest value that lets the rest fit wins: in "Permission denied: /a: b" the error ends at
    // the first ": " and the path keeps the second.
    const auto next = shape.literals[slot + 1];
    const bool isLast = slot + 1 == shape.slots.size();
    // The last slot has a single candidate, since its closing piece must end the text: for
    // "({error})" the value is everything before the final ")".
    for (std::size_t at = isLast ? (text.ends_with(next) ? text.size() - next.size() : std::string_view::npos)
                                 : text.find(next);
         at != std::string_view::npos; at = isLast ? std::string_view::npos : text.find(next, at + 1)) {
        const auto value = text.substr(0, at);
        switch (shape.slots[slot]) {
        case Slot::path:
            reason.path = value;
            break;
        case Slot::folder:
            reason.folder = value;
            break;
        case Slot::text:
            reason.text = value;
            break;
        case Slot::error:
            // Only a known description can fill an error slot. Otherwise continue moves on to the
            // next place for the piece, and when none is left the call returns false, so the slot
            // before it tries a longer value.
            if (const auto code = systemErrorNamed(value))
                reason.systemError = *code;
            else
                continue;
            break;
        }
        // If the rest does not fit, the next place overwrites the value just set, so a reason that
        // is filled in the end holds only the values of the split that matched.
        if (fill(shape, slot + 1, text.substr(at + next.size()), reason))
            return true;
    }
    return false;
}

}  // namespace

std::string FailureReason::storedText() const
{
    // The code is the table index, so it must be one of the enum's values.
    const auto& shape = shapes()[static_cast<std::size_t>(code)];
    std::string sentence(shape.literals.front());
    for (std::size_t slot = 0; slot < shape.slots.size(); ++slot) {
        switch (shape.slots[slot]) {
        case Slot::path:
            sentence += path;
            break;
        case Slot::folder:
            sentence += folder;
            break;
        case Slot::error:
            sentence += std::strerror(systemError);
            break;
        case Slot::text:
            sentence += text;
            break;
        }
        // The piece after each slot follows its value. For moveNotRecorded with errno 13, Linux
        // gives a sentence ending in "(Permission denied)".
        sentence += shape.literals[slot + 1];
    }
    return sentence;
}

FailureReason FailureReason::fromStoredText(std::string_view text)
{
    // In the table's order, the sentences with the fewest fixed words ("{error}: {path}") after
    // every more particular one; a text of no shape stays as it came.
    for (int index = 0; index < failureReasonCodeCount; ++index) {
        const auto code = static_cast<Code>(index);
        // The template of given is "{text}" alone and would match anything; the return after the
        // loop covers it.
        if (code == Code::given)
            break;
        const auto& shape = shapes()[static_cast<std::size_t>(index)];
        // fill sees only what follows the first piece, so that piece is checked here. It is empty
        // for "{error}: {path}", which stands before many other templates; it does not take their
        // sentences, because its error slot needs a known description.
        if (!text.starts_with(shape.literals.front()))
            continue;
        // Made anew for each code, since a failed fill can leave values behind.
        FailureReason reason{code, {}, {}, 0, {}};
        if (fill(shape, 0, text.substr(shape.literals.front().size()), reason))
            return reason;
    }
    return givenText(std::string(text));
}

}  // namespace Platform
