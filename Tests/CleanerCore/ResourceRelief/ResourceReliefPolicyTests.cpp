/*
 * Builds process snapshots by hand, runs them through ResourceReliefPolicy, and checks which
 * become candidates, whether a candidate is actionable or why it isn't, how a list is ordered, and
 * when a later snapshot still stands for an earlier candidate. Snapshots start from one helper
 * that describes a visible, running, background application, and each test changes just the fields
 * its rule depends on. Policies are built afresh for the checks, so the tests share no state and
 * can run in any order. Expected reasons and orders are spelled out in tables, which makes the
 * precedence between rules part of what is tested.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefPolicy.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

using namespace CleanerCore;
using Reason = ResourceReliefProtectionReason;

namespace {

// The process id that the policies here take as their own. application() defaults to 500, so a
// snapshot counts as the policy's own process only when a test passes this value.
constexpr std::int32_t ownProcess = 100;

// The defaults are chosen so that no rule about visibility or termination applies; what remains is
// decided by name, identifier and process id. The executable name stays absent, which keeps the
// rule about program names out of play until a test sets it.
ResourceReliefProcessSnapshot application(std::optional<std::string> name, std::optional<std::string> bundleIdentifier,
                                          std::int32_t processIdentifier = 500)
{
    return ResourceReliefProcessSnapshot{
        .displayName = std::move(name),
        .bundleIdentifier = std::move(bundleIdentifier),
        .processIdentifier = processIdentifier,
        .isFrontmost = false,
        .isTerminated = false,
        .isUserVisible = true,
        .launchDate = Platform::Date{1000},
        .usage = ResourceReliefUsageMetrics::make(0.4, 1 << 20, 0.1),
        .executableName = std::nullopt,
    };
}

// Leaves out the constructor's protected identifiers, so these policies work with the built-in
// set; tests that need another set call the constructor themselves.
ResourceReliefPolicy policy(std::optional<std::string> ownBundleIdentifier = "com.acme.relief",
                            ResourceReliefCapability capability = ResourceReliefCapability::supported)
{
    return ResourceReliefPolicy(ownProcess, std::move(ownBundleIdentifier), capability);
}

// Reduces candidates to their process ids so that a wrong order prints as a short list of numbers.
// This tells entries apart only if the test gives each snapshot its own id.
std::vector<std::int32_t> processOrder(const std::vector<ResourceReliefCandidate>& candidates)
{
    std::vector<std::int32_t> order;
    for (const auto& candidate : candidates)
        order.push_back(candidate.processIdentifier);
    return order;
}

}  // namespace

// Several rules can apply to one process, but a candidate carries a single reason, so the order of
// the checks is visible to callers. The rows with two applicable rules fix that order; the others
// show each rule on its own.
TEST(ResourceReliefPolicyTests, EligibilityTakesTheFirstRuleThatApplies)
{
    struct Case {
        const char* what;
        ResourceReliefProcessSnapshot snapshot;
        std::optional<std::string> ownBundleIdentifier;
        ResourceReliefCapability capability;
        std::optional<Reason> reason;  // absent: actionable
    };
    // Both the terminated and the visibility rule apply to this snapshot. The table expects
    // alreadyTerminated, so termination has to be checked before visibility.
    auto terminatedHidden = application("Gone", "com.acme.gone");
    terminatedHidden.isTerminated = true;
    terminatedHidden.isUserVisible = false;
    // Carries a protected identifier and is hidden as well. The expected reason is notUserVisible,
    // so visibility has to be checked before protection.
    auto hidden = application("Helper", "com.apple.finder");
    hidden.isUserVisible = false;
    const auto supported = ResourceReliefCapability::supported;
    // Identifiers are compared after trimming and without regard to case: " COM.Acme.Relief " is
    // the same as "com.acme.relief". An absent or empty own identifier must match nothing, or each
    // application without an identifier would be taken for the current one. An unknown capability
    // gets the same answer as a known sandbox, so only an explicit supported leads to an
    // actionable candidate.
    const Case cases[] = {
        {"own process, other identifier", application("Me", "com.other", ownProcess), "com.acme.relief", supported,
         Reason::currentApplication},
        {"own identifier in capitals with a blank", application("Relief", "com.acme.relief"), " COM.Acme.Relief ",
         supported, Reason::currentApplication},
        {"no own identifier", application("Tool", std::nullopt), std::nullopt, supported, std::nullopt},
        {"empty own identifier", application("Tool", std::nullopt), "", supported, std::nullopt},
        {"terminated and hidden", terminatedHidden, "com.acme.relief", supported, Reason::alreadyTerminated},
        {"hidden beats protected", hidden, "com.acme.relief", supported, Reason::notUserVisible},
        {"protected system application", application("Finder", "  COM.APPLE.FINDER  "), "com.acme.relief", supported,
         Reason::protectedSystemApplication},
        {"unknown capability", application("Editor", "com.acme.editor"), "com.acme.relief",
         ResourceReliefCapability::unknown, Reason::sandboxUnavailable},
        {"sandboxed", application("Editor", "com.acme.editor"), "com.acme.relief", ResourceReliefCapability::appSandbox,
         Reason::sandboxUnavailable},
        {"ordinary application", application("Editor", "com.acme.editor"), "com.acme.relief", supported, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto candidate = policy(c.ownBundleIdentifier, c.capability).candidate(c.snapshot);
        // The candidate is dereferenced below, so an absent one has to end the test here; the
        // message names the row that failed.
        ASSERT_TRUE(candidate) << c.what;
        const auto expected =
            c.reason ? ResourceReliefEligibility::unavailable(*c.reason) : ResourceReliefEligibility::actionable;
        EXPECT_EQ(candidate->eligibility, expected) << c.what;
    }
}

// Matching works only if the stored identifiers and the one asked about go through the same
// normalization. "org.gnome.Shell" and "Xwayland" would slip through if just one side were
// lowercased.
TEST(ResourceReliefPolicyTests, ProtectedIdentifiersAreStoredNormalized)
{
    // These snapshots have no executable name, so the bundle identifier alone has to bring the
    // protection.
    for (const char* identifier : {"com.apple.finder", "com.apple.dock", "org.gnome.Shell", "org.kde.plasmashell",
                                   "Xwayland", "gnome-session-binary", "dbus-broker", "wireplumber",
                                   "polkit-gnome-authentication-agent-1", "gnome-keyring-daemon"})
        EXPECT_EQ(policy("io.redozu.Redozu", ResourceReliefCapability::supported)
                      .candidate(application("Session", identifier))
                      ->eligibility.reason,
                  Reason::protectedSystemApplication)
            << identifier;
    // Three entries are given and two are kept: " Org.KDE.Plasma " trims and lowercases to
    // "org.kde.plasma", which is a duplicate of the second. The third is written with the single
    // code point for é, as the bytes C3 A9.
    const ResourceReliefPolicy custom(ownProcess, std::nullopt, ResourceReliefCapability::supported,
                                      {" Org.KDE.Plasma ", "org.kde.plasma", "Caf\xC3\xA9"});
    EXPECT_EQ(custom.protectedIdentifiers().size(), 2u);
    // A decomposed é matches the precomposed one it was given as.
    EXPECT_EQ(custom.candidate(application("Café", "cafe\xCC\x81"))->eligibility,
              ResourceReliefEligibility::unavailable(Reason::protectedSystemApplication));
    // Capitals in the snapshot's identifier make no difference either, since it is normalized
    // before the lookup.
    EXPECT_EQ(custom.candidate(application("Plasma", "ORG.KDE.PLASMA"))->eligibility.reason,
              Reason::protectedSystemApplication);
}

// Session programs may run without a bundle identifier or under one that says nothing about them,
// so the program name has to be enough to protect them. The display name plays no part: the rows
// use plain words such as "Shell" or "Sound".
TEST(ResourceReliefPolicyTests, TheLinuxSessionsOwnProgramsAreNeverOfferedWhateverTheirEntryIsCalled)
{
    struct Case {
        const char* name;
        std::optional<std::string> bundleIdentifier;
        std::optional<std::string> executable;
        // True expects protectedSystemApplication, false expects an actionable candidate; no row
        // allows another reason.
        bool isSessionComponent;
    };
    // A program is recognized by the last part of its path, trimmed and lowercased: "
    // /usr/libexec/XDG-Desktop-Portal " counts as "xdg-desktop-portal". The negative rows guard
    // against matching too loosely: "dbus-monitor" shares its start with "dbus-broker-launch", and
    // "pipe" is the start of "pipewire-pulse", yet both stay actionable. An absent or blank
    // program name protects nothing.
    const Case cases[] = {
        // Known by the program the process runs, whatever its desktop entry says.
        {"Portal", "xdg-desktop-portal-gtk", "xdg-desktop-portal-gtk", true},
        {"Portal", "org.example.portal", "xdg-desktop-portal-gnome", true},
        {"Portal", std::nullopt, " /usr/libexec/XDG-Desktop-Portal ", true},
        {"Documents", std::nullopt, "xdg-document-portal", true},
        {"Shell", "org.gnome.Shell", "gnome-shell", true},
        {"Calendar", std::nullopt, "gnome-shell-calendar-server", true},
        {"Panel", std::nullopt, "xfce4-panel", true},
        {"Tray", std::nullopt, "trayer", true},
        {"Openbox", std::nullopt, "openbox", true},
        {"KWin", std::nullopt, "kwin_wayland", true},
        {"Compositor", std::nullopt, "picom", true},
        {"Notifications", std::nullopt, "dunst", true},
        {"Session", std::nullopt, "gnome-session-binary", true},
        {"Bus", std::nullopt, "dbus-broker-launch", true},
        {"Resolver", std::nullopt, "systemd", true},
        {"IBus", std::nullopt, "ibus-daemon", true},
        {"Fcitx", std::nullopt, "fcitx5", true},
        {"Sound", std::nullopt, "pipewire-pulse", true},
        {"Sound", std::nullopt, "wireplumber", true},
        {"Sound", std::nullopt, "pulseaudio", true},
        {"Files", std::nullopt, "gvfsd-fuse", true},
        {"Accessibility", std::nullopt, "at-spi-bus-launcher", true},
        {"Authentication", std::nullopt, "polkit-kde-authentication-agent-1", true},
        {"Wallet", "org.kde.kwalletd6", "kwalletd6", true},
        {"Keyring", std::nullopt, "gnome-keyring-daemon", true},
        // Ordinary applications, some with names close to the session's own.
        {"Firefox", "firefox", "firefox", false},
        {"Terminal", "org.gnome.Terminal", "gnome-terminal-server", false},
        {"Bus monitor", std::nullopt, "dbus-monitor", false},
        {"Pipes", std::nullopt, "pipe", false},
        {"Editor", "org.gnome.TextEditor", std::nullopt, false},
        {"Blank", std::nullopt, "  ", false},
    };
    for (const auto& c : cases) {
        auto snapshot = application(c.name, c.bundleIdentifier);
        snapshot.executableName = c.executable;
        // The policy's own identifier occurs in no row, and the process ids differ too, so
        // currentApplication can't hide the result being tested.
        const auto candidate = policy("io.redozu.Redozu").candidate(snapshot);
        ASSERT_TRUE(candidate) << c.name;
        const auto expected = c.isSessionComponent
                                  ? ResourceReliefEligibility::unavailable(Reason::protectedSystemApplication)
                                  : ResourceReliefEligibility::actionable;
        // Display names such as "Sound" and "Portal" repeat in the table, so the program name is
        // printed too, with "-" standing for an absent one.
        EXPECT_EQ(candidate->eligibility, expected) << c.name << " " << c.executable.value_or("-");
    }
    // The same table holds whatever protected set the policy was given.
    auto portal = application("Portal", std::nullopt);
    portal.executableName = "xdg-desktop-portal-kde";
    // The snapshot has no bundle identifier, so the program name alone must bring the protection.
    EXPECT_EQ(ResourceReliefPolicy(ownProcess, std::nullopt, ResourceReliefCapability::supported, {})
                  .candidate(portal)
                  ->eligibility.reason,
              Reason::protectedSystemApplication);
}

// A candidate needs something to show the user: the trimmed name, or the bundle identifier if the
// name is absent or blank. With neither, there is no candidate at all, as opposed to an
// unavailable one.
TEST(ResourceReliefPolicyTests, CandidateTakesTheNameOrElseTheBundleIdentifier)
{
    const auto named = policy().candidate(application("  Editor \n", " com.Acme.App "));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->displayName, "Editor");
    // The identifier is carried over exactly as given, with blanks and capitals; normalization
    // affects comparisons and the id, not this field.
    EXPECT_EQ(named->bundleIdentifier, " com.Acme.App ");
    EXPECT_EQ(named->launchDate, Platform::Date{1000});
    EXPECT_EQ(named->usage, ResourceReliefUsageMetrics::make(0.4, 1 << 20, 0.1));

    const auto unnamed = policy().candidate(application("   ", "com.Acme.App"));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->displayName, "com.Acme.App");
    // The id joins the normalized identifier and the process id with a colon, so "com.Acme.App"
    // running as process 500 gives "com.acme.app:500".
    EXPECT_EQ(unnamed->id.rawValue, "com.acme.app:500");

    // The first two have neither a usable name nor a usable identifier; a lone tab counts as
    // blank. The third has an empty identifier but is kept for its name.
    const std::vector<ResourceReliefProcessSnapshot> snapshots{application(std::nullopt, std::nullopt, 1),
                                                               application(" ", "\t", 2), application("Kept", "", 3)};
    EXPECT_FALSE(policy().candidate(snapshots[0]));
    EXPECT_FALSE(policy().candidate(snapshots[1]));
    // In a list, snapshots that give no candidate are dropped without affecting the rest, so only
    // process 3 remains.
    EXPECT_EQ(processOrder(policy().candidates(snapshots)), std::vector<std::int32_t>{3});
}

TEST(ResourceReliefPolicyTests, CandidatesSortFrontmostThenNameThenIdentifierThenProcess)
{
    // The name order is the user's locale's; English letters sort alike in every Latin locale.
    auto zeta = application("Zeta", "z", 1);
    // By name Zeta would come last; being frontmost has to outrank the name and put it first.
    zeta.isFrontmost = true;
    // "alpha" before "Beta" shows that the name order is not plain byte order, in which capitals
    // come first. The five entries named Mail tie on the name: the absent identifier (6) leads,
    // "Com.b.mail" (5) follows, and the three with "com.b.mail" are ordered by process id as 4, 7,
    // 8. Process 8 is given ahead of 7, so merely keeping the input order would fail.
    const std::vector<ResourceReliefProcessSnapshot> snapshots{
        application("Beta", "b", 2),     application("alpha", "a", 3), application("Mail", "com.b.mail", 4),
        application("Mail", "Com.b.mail", 5), application("Mail", std::nullopt, 6), application("Mail", "com.b.mail", 8),
        application("Mail", "com.b.mail", 7), zeta,
    };
    // Equal names fall back to code-point order of the identifier ("C" before "c", absent first).
    EXPECT_EQ(processOrder(policy().candidates(snapshots)), (std::vector<std::int32_t>{1, 3, 2, 6, 5, 4, 7, 8}));
}

// A candidate may be acted on some time after it was made, and a process id can be reused in
// between. The match therefore takes in the process id, identifier, name and launch date, but not
// values that vary while the same process runs.
TEST(ResourceReliefPolicyTests, IdentityMatchesOnlyTheSameLaunchOfTheSameApplication)
{
    const auto base = application("Editor", "com.acme.editor");
    const auto candidate = *policy().candidate(base);
    struct Case {
        const char* what;
        ResourceReliefProcessSnapshot fresh;
        bool matches;
    };
    // Changes a copy and leaves base alone, so each row differs from the candidate only in the way
    // its label says.
    auto differently = [&](auto change) {
        auto fresh = base;
        change(fresh);
        return fresh;
    };
    // Dates 1000 and 1001 with the same process id stand for a relaunch and must not match. In the
    // last row the fresh snapshot can't even form a candidate, which has to count as no match.
    const Case cases[] = {
        {"unchanged", base, true},
        {"usage and focus changed", differently([](auto& s) { s.usage = {}; s.isFrontmost = true; }), true},
        {"identifier case and blanks", differently([](auto& s) { s.bundleIdentifier = " COM.ACME.EDITOR"; }), true},
        {"pid reused", differently([](auto& s) { s.processIdentifier = 501; }), false},
        {"other application", differently([](auto& s) { s.bundleIdentifier = "com.acme.other"; }), false},
        {"renamed", differently([](auto& s) { s.displayName = "Editor 2"; }), false},
        {"relaunched", differently([](auto& s) { s.launchDate = Platform::Date{1001}; }), false},
        {"launch date lost", differently([](auto& s) { s.launchDate.reset(); }), false},
        {"no name left", differently([](auto& s) { s.displayName.reset(); s.bundleIdentifier.reset(); }), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(policy().identityMatches(c.fresh, candidate), c.matches) << c.what;

    // With no launch date on either side the remaining fields decide, and the two match. If only
    // one side has a date, nothing shows that it is the same launch, so the answer is false.
    auto undated = base;
    undated.launchDate.reset();
    const auto undatedCandidate = *policy().candidate(undated);
    EXPECT_TRUE(policy().identityMatches(undated, undatedCandidate));
    EXPECT_FALSE(policy().identityMatches(base, undatedCandidate));
    // Two absent or blank identifiers are the same identifier.
    auto blank = application("Tool", "  ");
    const auto blankCandidate = *policy().candidate(application("Tool", std::nullopt));
    EXPECT_TRUE(policy().identityMatches(blank, blankCandidate));
}

// The reason is looked at before the actionable flag; the flag matters only when there is no
// reason.
TEST(ResourceReliefPolicyTests, ActionStatusFollowsTheReasonFirst)
{
    struct Case {
        ResourceReliefEligibility eligibility;
        ResourceReliefActionStatus status;
    };
    using Status = ResourceReliefActionStatus;
    // The second and third rows build combinations by hand to show this precedence. {true,
    // alreadyTerminated} gives alreadyExited although the flag says actionable, and {false, no
    // reason} falls back to protected_. Reasons without a status of their own, such as
    // notUserVisible, end in protected_ as well.
    const Case cases[] = {
        {ResourceReliefEligibility::actionable, Status::requestSent},
        {{false, std::nullopt}, Status::protected_},
        {{true, Reason::alreadyTerminated}, Status::alreadyExited},
        {ResourceReliefEligibility::unavailable(Reason::sandboxUnavailable), Status::unavailableInSandbox},
        {ResourceReliefEligibility::unavailable(Reason::currentApplication), Status::protected_},
        {ResourceReliefEligibility::unavailable(Reason::protectedSystemApplication), Status::protected_},
        {ResourceReliefEligibility::unavailable(Reason::missingUserFacingIdentity), Status::protected_},
        {ResourceReliefEligibility::unavailable(Reason::notUserVisible), Status::protected_},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceReliefPolicy::actionStatus(c.eligibility), c.status) << rawValue(c.status);
}
