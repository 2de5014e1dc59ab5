/*
 * Checks the life of a cache context: seeding from a container's folder name, enriching with a
 * running application, and storing as JSON. Seeding decides whether the name gives a possible
 * bundle identifier, and enrichment depends on that identifier being present. Trimming belongs to
 * the constructors and seeding, whereas decoding keeps texts as stored. The running application
 * type gets the same constructor and JSON checks, since its trimmed values are what enrichment
 * copies into a context.
 */
#include "CleanerCore/Model/AppCacheContext.h"
#include "CleanerCore/Model/AppCacheRunningApplicationIdentity.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using TestSupport::decoded;
using TestSupport::throughJsonText;

namespace {

using Kind = AppCacheContainerKind;
using State = AppCacheRunningState;
using Source = AppCacheIdentitySource;

// Goes through make, so blanks around either text are trimmed before a context sees them.
AppCacheRunningApplicationIdentity application(const char* bundleIdentifier, const char* displayName = "Editor")
{
    return AppCacheRunningApplicationIdentity::make(displayName, bundleIdentifier, 42, false, false, true);
}

}  // namespace

// The accepted form has at least three components separated by dots, none of them empty. The first
// takes lower-case letters and numbers alone, so "alpha-x" fails there, while a later one may hold
// capitals and hyphens, as in "gamma-two". Nothing is trimmed first: a leading space or a trailing
// newline is enough to reject the text.
TEST(AppCacheContextTests, ConservativeBundleIdentifiers)
{
    struct Case {
        const char* text;
        bool conservative;
    };
    // A hex escape in a C++ literal swallows every hex digit after it. When adding a row, split
    // the literal if a letter from a to f or a digit follows an escape.
    const Case cases[] = {
        {"alpha.beta.gamma", true},
        {"alpha.beta.Gamma", true},
        {"alpha.beta.gamma-two", true},
        {"9alpha.beta.gamma", true},
        {"alpha.beta.gamma.delta", true},
        {"\xc3\xa9t\xc3\xa9.beta.\xce\xb3\xce\xac\xce\xbc\xce\xbc\xce\xb1", true},  // non-ASCII letters
        {"e\xcc\x81t\xc3\xa9.beta.gamma", true},  // decomposed accent in the first component
        {"alpha.beta.\xd9\xa3", true},            // Arabic-Indic digit three
        {"alpha.beta", false},
        {"Alpha.beta.gamma", false},
        {"\xc3\x89t\xc3\xa9.beta.gamma", false},  // upper-case accented letter first
        {"alpha-x.beta.gamma", false},            // "-" is not a lower-case letter or number
        {"alpha.beta.my_tool", false},
        {"alpha..gamma", false},
        {"alpha.beta.gamma.", false},
        {".alpha.beta.gamma", false},
        {"alpha.beta.gam ma", false},
        {" alpha.beta.gamma", false},
        {"alpha.beta.gamma\n", false},
        {"alpha.beta.-\xcc\x81", false},  // a mark on a hyphen is not a letter
        {"alpha.beta.\xff", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppCacheContext::isConservativeBundleIdentifier(c.text), c.conservative) << c.text;
}

TEST(AppCacheContextTests, SeedsGroupContainers)
{
    // The "group." prefix is removed and the rest must pass the conservative check, which
    // "alpha.beta.gamma" does.
    const auto matched = AppCacheContext::seed(Kind::groupContainer, "group.alpha.beta.gamma");
    EXPECT_EQ(matched.possibleBundleIdentifier, "alpha.beta.gamma");
    EXPECT_EQ(matched.identitySource, Source::groupContainerPossibleMatch);
    EXPECT_EQ(matched.runningState, State::unknown);
    // Each name fails differently: "group.alpha.beta" leaves two components where three are
    // needed, "Group." differs in letter case from the expected prefix, and a team prefix is not
    // stripped. The full folder name is kept in all three cases.
    for (const char* name : {"group.alpha.beta", "Group.alpha.beta.gamma", "TEAM1234.alpha.beta.gamma"}) {
        const auto seed = AppCacheContext::seed(Kind::groupContainer, name);
        EXPECT_FALSE(seed.possibleBundleIdentifier) << name;
        EXPECT_EQ(seed.identitySource, Source::unknown) << name;
        EXPECT_EQ(seed.containerIdentifier, name);
    }
}

TEST(AppCacheContextTests, SeedsApplicationContainers)
{
    // Seeding trims the folder name before using it for both identifiers, and leaves the letter
    // case alone.
    const auto seed = AppCacheContext::seed(Kind::appContainer, "  alpha.Beta.Editor ");
    EXPECT_EQ(seed, AppCacheContext::make(Kind::appContainer, "alpha.Beta.Editor", "alpha.Beta.Editor", std::nullopt,
                                          std::nullopt, State::unknown, Source::appContainerPath));
    // No conservative check for application containers: the folder name is the identifier.
    EXPECT_EQ(AppCacheContext::seed(Kind::appContainer, "Odd_Name").possibleBundleIdentifier, "Odd_Name");
    // A blank name trims to an empty container identifier. The possible identifier is then absent
    // rather than empty, so the source falls back to unknown.
    const auto blank = AppCacheContext::seed(Kind::appContainer, "   ");
    EXPECT_EQ(blank.containerIdentifier, "");
    EXPECT_FALSE(blank.possibleBundleIdentifier);
    EXPECT_EQ(blank.identitySource, Source::unknown);
    EXPECT_FALSE(blank.displayNameForAppContainerFallback());
    EXPECT_EQ(seed.displayNameForAppContainerFallback(), "Editor");
    // This seed does have a possible identifier, "alpha.beta.gamma", so the missing name comes
    // from the container kind.
    EXPECT_FALSE(AppCacheContext::seed(Kind::groupContainer, "group.alpha.beta.gamma").displayNameForAppContainerFallback());
}

// The last non-empty component is chosen first and trimmed afterwards. "alpha.beta." therefore
// skips its empty end and gives "beta", whereas "alpha.beta. " picks the single space, trims it to
// nothing and gives no name instead of going back to "beta".
TEST(AppCacheContextTests, DisplayNameFallback)
{
    struct Case {
        const char* bundleIdentifier;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"alpha.beta.PhotoEditor", "PhotoEditor"}, {"Editor", "Editor"}, {"alpha.beta.", "beta"},
        {"", std::nullopt},                        {"...", std::nullopt}, {"alpha.beta. ", std::nullopt},
        {"alpha.beta. Tool ", "Tool"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppCacheContext::displayNameFallback(c.bundleIdentifier), c.name) << c.bundleIdentifier;
}

// An optional text that is blank after trimming becomes absent, so a present value built this way
// is never empty. The container identifier is not optional and make stores it untouched; seeding
// is what trims it.
TEST(AppCacheContextTests, ConstructorsTrimOptionalTexts)
{
    const auto context = AppCacheContext::make(Kind::groupContainer, " kept as is ", " a.b.c\n", "  ", std::nullopt,
                                               State::running, Source::runningAppExactMatch);
    EXPECT_EQ(context.containerIdentifier, " kept as is ");
    EXPECT_EQ(context.possibleBundleIdentifier, "a.b.c");
    EXPECT_FALSE(context.matchedRunningBundleIdentifier);
    const auto app = AppCacheRunningApplicationIdentity::make(" \t", " Alpha.Beta ", -1, true, false, true);
    EXPECT_FALSE(app.displayName);
    EXPECT_EQ(app.bundleIdentifier, "Alpha.Beta");
}

TEST(AppCacheContextTests, Enrichment)
{
    const auto appSeed = AppCacheContext::seed(Kind::appContainer, "alpha.beta.Editor");
    const auto groupSeed = AppCacheContext::seed(Kind::groupContainer, "group.alpha.beta.gamma");
    const auto running = application(" ALPHA.BETA.EDITOR ", " Photo Editor ");

    const auto matched = appSeed.enriched(&running);
    EXPECT_EQ(matched, AppCacheContext::make(Kind::appContainer, "alpha.beta.Editor", "alpha.beta.Editor",
                                             "ALPHA.BETA.EDITOR", "Photo Editor", State::running,
                                             Source::runningAppExactMatch));
    // The identifiers differ here, "alpha.beta.gamma" against "ALPHA.BETA.EDITOR", yet the state
    // becomes running. A non-null application is taken as the match without comparison, so finding
    // the right one is up to the caller.
    EXPECT_EQ(groupSeed.enriched(&running).runningState, State::running);

    // Enriching a matched context again with no match drops the match.
    const auto unmatched = matched.enriched(nullptr);
    // The source returns to appContainerPath as well, so it is worked out anew from the container
    // kind and does not linger from the earlier match.
    EXPECT_EQ(unmatched, AppCacheContext::make(Kind::appContainer, "alpha.beta.Editor", "alpha.beta.Editor",
                                               std::nullopt, std::nullopt, State::notRunning,
                                               Source::appContainerPath));
    const auto group = groupSeed.enriched(nullptr);
    // With no match a group container stays unknown, unlike the application container above, which
    // becomes notRunning. Its identifier is just a possible match, so finding no application for
    // it proves nothing.
    EXPECT_EQ(group.runningState, State::unknown);
    EXPECT_EQ(group.identitySource, Source::groupContainerPossibleMatch);

    // Without a possible identifier the application is ignored and earlier matches dropped.
    auto orphan = matched;
    // Clearing the field by hand gives a state that seeding a non-blank application container does
    // not produce: a container name with no possible identifier, still carrying an old match.
    orphan.possibleBundleIdentifier.reset();
    EXPECT_EQ(orphan.enriched(&running), AppCacheContext::make(Kind::appContainer, "alpha.beta.Editor", std::nullopt,
                                                               std::nullopt, std::nullopt, State::unknown,
                                                               Source::unknown));
}

TEST(AppCacheContextTests, JsonRoundTripsAndFailsOnBadInput)
{
    const auto seed = AppCacheContext::seed(Kind::groupContainer, "group.alpha.beta.gamma");
    const auto running = application("alpha.beta.gamma");
    // The three contexts cover the optional fields in different mixes: a possible identifier
    // alone, all of them filled by a match, and none.
    for (const auto& context : {seed, seed.enriched(&running), AppCacheContext::seed(Kind::appContainer, "")})
        EXPECT_EQ(throughJsonText(context), context);
    // Absent optional fields are left out of the object instead of being written as null, while
    // the empty container identifier is still written because that key is required.
    const nlohmann::json bare = AppCacheContext::seed(Kind::appContainer, "");
    EXPECT_EQ(bare, nlohmann::json::parse(
                        R"({"containerKind":"appContainer","containerIdentifier":"","runningState":"unknown",)"
                        R"("identitySource":"unknown"})"));

    // Reading keeps blanks as stored.
    const auto stored = decoded<AppCacheContext>(
        R"({"containerKind":"appContainer","containerIdentifier":" x ","possibleBundleIdentifier":" ",)"
        R"("matchedRunningDisplayName":null,"runningState":"notRunning","identitySource":"appContainerPath","z":1})");
    // Decoding bypasses the trimming done by make, so the blank possible identifier stays " " and
    // does not become absent. A null counts as absent, and the extra key "z" is ignored.
    EXPECT_EQ(stored.containerIdentifier, " x ");
    EXPECT_EQ(stored.possibleBundleIdentifier, " ");
    EXPECT_FALSE(stored.matchedRunningDisplayName);

    // These four keys are required. Each is first removed, then put back with a number where a
    // string belongs, and both must fail.
    for (const char* key : {"containerKind", "containerIdentifier", "runningState", "identitySource"}) {
        auto broken = nlohmann::json(seed);
        broken.erase(key);
        EXPECT_THROW(broken.get<AppCacheContext>(), Platform::Json::DecodingError) << key;
        broken[key] = 5;
        EXPECT_THROW(broken.get<AppCacheContext>(), Platform::Json::DecodingError) << key;
    }
    // Enum texts are matched exactly: "unknown" is a valid state and source, but "Unknown" is not.
    // The container identifier is not in this list because it accepts any string.
    for (const char* key : {"containerKind", "runningState", "identitySource"}) {
        auto broken = nlohmann::json(seed);
        broken[key] = "Unknown";
        EXPECT_THROW(broken.get<AppCacheContext>(), Platform::Json::DecodingError) << key;
    }
    auto wrongType = nlohmann::json(seed);
    // An optional field may be missing or null, but a present value of the wrong type is an error
    // and is not read as absent.
    wrongType["possibleBundleIdentifier"] = 5;
    EXPECT_THROW(wrongType.get<AppCacheContext>(), Platform::Json::DecodingError);
}

TEST(AppCacheContextTests, RunningApplicationJson)
{
    const auto app = application("alpha.beta.gamma");
    EXPECT_EQ(throughJsonText(app), app);
    // A negative process identifier and two missing texts must survive the round trip. The flags
    // differ from those of the first application, so a decoder that returned fixed flags would
    // fail.
    const auto anonymous = AppCacheRunningApplicationIdentity::make(std::nullopt, std::nullopt, -7, true, true, false);
    const nlohmann::json json = anonymous;
    EXPECT_FALSE(json.contains("displayName"));
    EXPECT_FALSE(json.contains("bundleIdentifier"));
    EXPECT_EQ(throughJsonText(anonymous), anonymous);
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. Plain narrowing would
    // turn it into 0, so the decoder has to check the range and throw.
    EXPECT_THROW(decoded<AppCacheRunningApplicationIdentity>(
                     R"({"processIdentifier":4294967296,"isFrontmost":true,"isTerminated":false,"isUserVisible":true})"),
                 Platform::Json::DecodingError);
    // The missing isUserVisible must throw; a silent default would affect which application wins
    // when several share an identifier.
    EXPECT_THROW(decoded<AppCacheRunningApplicationIdentity>(
                     R"({"processIdentifier":1,"isFrontmost":true,"isTerminated":false})"),
                 Platform::Json::DecodingError);
}
