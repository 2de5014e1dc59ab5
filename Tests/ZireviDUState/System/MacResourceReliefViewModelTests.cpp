/*
 * Runs the relief view model against a scripted fake system, checking how it sorts running
 * applications, guards the selection and sends quit requests. A test writes a listing into the
 * fake's state, refreshes the model, selects candidates, then asks for a quit batch and compares
 * statuses, signals and the fake's counters. Listings and batches finish through the event loop,
 * so the tests spin it with qWaitFor before they look at results. The order matters: selecting
 * needs an installed listing, and a batch needs a selection.
 */
#include "FakeReliefSystem.h"

#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace ZireviDUStateTests {
namespace {

using CleanerCore::ResourceReliefActionStatus;
using CleanerCore::ResourceReliefCandidate;
using ZireviDU::MacResourceReliefViewModel;
using ZireviDU::ResourceReliefDisplayMetric;
using Status = ResourceReliefActionStatus;

// Passed to the model as its own process identifier; a listed application with this number must be
// refused for selection.
constexpr std::int32_t ownProcess = 4242;

// Keeps the order of the input, so comparing the result with a literal list checks the sorting as
// well as the content.
std::vector<std::string> names(const std::vector<ResourceReliefCandidate>& candidates)
{
    std::vector<std::string> result;
    for (const auto& candidate : candidates)
        result.push_back(candidate.displayName);
    return result;
}

// Returns a reference into the model's current list, so use it at once and look the candidate up
// again after a refresh.
const ResourceReliefCandidate& named(const MacResourceReliefViewModel& model, const std::string& name)
{
    const auto& candidates = model.candidates();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const auto& candidate) { return candidate.displayName == name; });
    // Throwing ends the test with the missing name in the message, where dereferencing the end
    // iterator would be undefined.
    if (found == candidates.end())
        throw std::runtime_error("no candidate " + name);
    return *found;
}

class ReliefViewModelTest : public testing::Test {
protected:
    std::unique_ptr<MacResourceReliefViewModel> makeModel()
    {
        return std::make_unique<MacResourceReliefViewModel>(system.providers(), ownProcess, "io.redozu.Redozu");
    }

    // Refreshes and waits until the listing is installed.
    void refresh(MacResourceReliefViewModel& model)
    {
        // Taken before the call: the model is also idle before a refresh starts, so only a higher
        // count together with an idle model shows that this listing has come and gone.
        const int before = system.state().listings;
        model.refreshCandidates();
        ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings > before && !model.isRefreshing(); }));
    }

    // Sends the current selection as one batch, waits for the callback and reduces the results to
    // their statuses, in the order they were reported.
    std::vector<ResourceReliefActionStatus> quitSelection(MacResourceReliefViewModel& model)
    {
        std::optional<std::vector<CleanerCore::ResourceReliefActionResult>> results;
        model.requestQuitForSelection([&](const auto& answer) { results = answer; });
        // An ASSERT cannot be used in a function that returns a value. If the wait times out, the
        // value_or below yields an empty list and the caller's comparison fails as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return results.has_value(); }));
        std::vector<ResourceReliefActionStatus> statuses;
        for (const auto& result : results.value_or(std::vector<CleanerCore::ResourceReliefActionResult>{}))
            statuses.push_back(result.status);
        return statuses;
    }

    // Belongs to the fixture, so it outlives the models, which are locals of the test bodies.
    FakeReliefSystem system;
};

// Builds a bare candidate for the sorting test, with no fake system involved. An empty cpu means
// that no share was measured, which is not the same as 0.
ResourceReliefCandidate candidate(std::string name, std::optional<double> cpu, bool frontmost = false,
                                  std::string bundle = "", std::int32_t processIdentifier = 1)
{
    ResourceReliefCandidate result;
    result.displayName = std::move(name);
    result.usage.cpuFractionOfTotalCapacity = cpu;
    result.isFrontmost = frontmost;
    result.bundleIdentifier = std::move(bundle);
    result.processIdentifier = processIdentifier;
    return result;
}

TEST(ReliefOrdering, UsageFirstThenFrontmostNameBundleAndProcess)
{
    struct Case {
        const char* title;
        std::vector<ResourceReliefCandidate> input;
        std::vector<std::string> expected;
    };
    // In the first case Beta, Delta and Zed tie at 0.30: Beta leads because it is frontmost, then
    // Delta comes before Zed by name. Gamma follows with 0.05, and Alpha, without a share, goes
    // last although its name sorts first.
    const Case cases[] = {
        {"shares 0.30, absent, 0.30, 0.05",
         {candidate("Zed", 0.30), candidate("Alpha", std::nullopt), candidate("Beta", 0.30, true),
          candidate("Gamma", 0.05), candidate("Delta", 0.30)},
         {"Beta", "Delta", "Zed", "Gamma", "Alpha"}},
        {"names equal but for case: bundle, then process",
         {candidate("mail", std::nullopt, false, "b.x", 5), candidate("Mail", std::nullopt, false, "a.x", 9),
          candidate("MAIL", std::nullopt, false, "a.x", 3)},
         {"MAIL", "Mail", "mail"}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(names(MacResourceReliefViewModel::sortedCandidates(testCase.input, ResourceReliefDisplayMetric::cpu)),
                  testCase.expected)
            << testCase.title;
}

TEST_F(ReliefViewModelTest, RefreshInstallsBothOrdersAndAsksTheCapabilityOnce)
{
    system.change([](auto& state) {
        // The two shares are chosen so that the orders differ: by cpu 0.30, 0.05, none gives
        // Browser, Editor, Player; by memory 0.40, 0.20, 0.10 gives Editor, Player, Browser.
        state.listing = {application("Editor", 10, 0.05, 0.40), application("Browser", 11, 0.30, 0.10),
                         application("Player", 12, std::nullopt, 0.20)};
    });
    const auto model = makeModel();
    EXPECT_TRUE(model->candidates().empty());
    EXPECT_EQ(system.state().listings, 0) << "creation does not refresh";
    QSignalSpy changed(model.get(), &MacResourceReliefViewModel::candidatesChanged);

    refresh(*model);
    // One listing must announce itself once, although it serves two display orders.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(names(model->candidates()), (std::vector<std::string>{"Browser", "Editor", "Player"}));
    EXPECT_EQ(names(model->displayedCandidates(ResourceReliefDisplayMetric::cpu)),
              (std::vector<std::string>{"Browser", "Editor", "Player"}));
    // Player has no cpu share but does have a memory share, so a value missing for one metric must
    // not push it to the end under the other.
    EXPECT_EQ(names(model->displayedCandidates(ResourceReliefDisplayMetric::memory)),
              (std::vector<std::string>{"Editor", "Player", "Browser"}));
}

TEST_F(ReliefViewModelTest, OnlyActionableCandidatesAreSelectedAndPrunedByLaterListings)
{
    auto hidden = application("Hidden Helper", 20);
    hidden.isUserVisible = false;
    system.change([&](auto& state) {
        // Two ordinary applications and two that must be refused: one not visible to the user, and
        // one carrying the process identifier the model was given as its own.
        state.listing = {application("Editor", 10), application("Browser", 11), hidden, application("Redozu", ownProcess)};
    });
    const auto model = makeModel();
    refresh(*model);
    // Created after the refresh, so that it counts only the changes caused by the selection steps
    // below.
    QSignalSpy availability(model.get(), &MacResourceReliefViewModel::canRequestQuitForSelectionChanged);
    EXPECT_FALSE(model->canRequestQuitForSelection()) << "empty selection";

    model->setSelected(named(*model, "Hidden Helper"), true);
    model->setSelected(named(*model, "Redozu"), true);
    EXPECT_EQ(model->selectedCount(), 0u);

    model->setSelected(named(*model, "Editor"), true);
    model->setSelected(named(*model, "Browser"), true);
    EXPECT_EQ(model->selectedCount(), 2u);
    EXPECT_TRUE(model->canRequestQuitForSelection());
    // Only the first selection turns availability from false to true; going from one to two
    // selected changes nothing and must not signal.
    EXPECT_EQ(availability.count(), 1);
    EXPECT_EQ(model->actionableCandidates().size(), 2u);

    // The editor has quit; the next listing drops it from the selection.
    system.change([](auto& state) { state.listing = {application("Browser", 11)}; });
    refresh(*model);
    // The identifier is built by hand from process and bundle, because the Editor has left the
    // list and named() would throw.
    EXPECT_FALSE(model->isSelected(CleanerCore::ResourceReliefCandidateID::make(10, "org.example.10")));
    EXPECT_EQ(model->selectedCount(), 1u);

    model->setSelected(named(*model, "Browser"), false);
    EXPECT_FALSE(model->canRequestQuitForSelection());
    // Dropping the Editor left one candidate selected and availability true, so the second signal
    // comes from deselecting the Browser.
    EXPECT_EQ(availability.count(), 2);
}

TEST_F(ReliefViewModelTest, EachRequestIsCheckedAgainAndGetsItsStatusInListOrder)
{
    // These are the answers to the second look taken when quitting is requested; the listing still
    // shows all seven as ordinary applications.
    auto reused = application("Other App", 2);
    auto ended = application("C Ended", 3);
    ended.isTerminated = true;
    auto endedElsewhere = application("Other Ended", 4);
    endedElsewhere.isTerminated = true;
    auto hidden = application("E Hidden", 5);
    hidden.isUserVisible = false;
    system.change([&](auto& state) {
        // The letters A to G keep the names in a known order, which the expected statuses below
        // follow.
        state.listing = {application("A Gone", 1), application("B Reused", 2), application("C Ended", 3),
                         application("D Ended Elsewhere", 4), application("E Hidden", 5), application("F Refuses", 6),
                         application("G Quits", 7)};
        // Process 1 is no longer found, 2 now has another name, 3 has ended, 4 has both another
        // name and ended, and 5 is no longer visible. Processes 6 and 7 have no entry here and get
        // as far as the quit request, which 6 turns down.
        state.lookups = {{1, std::nullopt}, {2, reused}, {3, ended}, {4, endedElsewhere}, {5, hidden}};
        state.quitAnswers = {{6, false}};
    });
    const auto model = makeModel();
    refresh(*model);
    for (const auto& candidate : model->candidates())
        model->setSelected(candidate, true);

    std::optional<std::vector<CleanerCore::ResourceReliefActionResult>> results;
    EXPECT_TRUE(model->requestQuitForSelection([&](const auto& answer) { results = answer; }));
    EXPECT_TRUE(model->isRequestingQuit());
    EXPECT_FALSE(model->canRequestQuitForSelection()) << "while a batch runs";
    bool secondAnswered = false;
    // A request made during a batch is refused, yet its callback still runs before the call
    // returns, with an empty answer. The flag starts false, so it also shows that the callback ran
    // at all.
    EXPECT_FALSE(model->requestQuitForSelection([&](const auto& answer) { secondAnswered = answer.empty(); }));
    EXPECT_TRUE(secondAnswered);

    ASSERT_TRUE(QTest::qWaitFor([&] { return results.has_value(); }));
    std::vector<Status> statuses;
    for (const auto& result : *results)
        statuses.push_back(result.status);
    // Process 4 reports alreadyExited and not staleCandidate: having ended counts before the
    // changed name.
    EXPECT_EQ(statuses, (std::vector<Status>{Status::alreadyExited, Status::staleCandidate, Status::alreadyExited,
                                             Status::alreadyExited, Status::protected_, Status::failedToSend,
                                             Status::requestSent}));
    // The result keeps the name the user selected, not "Other App", which the second look found.
    EXPECT_EQ((*results)[1].displayName, "B Reused");
    EXPECT_EQ((*results)[1].candidateID, named(*model, "B Reused").id);
    EXPECT_NE((*results)[0].id, (*results)[1].id);
    // The five candidates that failed the second look must never reach the system; 6 is recorded
    // because it was asked, even though it refused.
    EXPECT_EQ(system.state().quitRequests, (std::vector<std::int32_t>{6, 7}));
    EXPECT_EQ(model->lastResults(), *results);
    // The whole batch leaves the selection, including the candidates whose request failed.
    EXPECT_EQ(model->selectedCount(), 0u);
    EXPECT_FALSE(model->isRequestingQuit());
}

TEST_F(ReliefViewModelTest, NothingSelectedInTheListChangesNothing)
{
    system.change([](auto& state) { state.listing = {application("Editor", 10)}; });
    const auto model = makeModel();
    refresh(*model);
    model->setSelected(named(*model, "Editor"), true);
    // The empty listing prunes the Editor from the selection, so the request below has nothing to
    // act on: it returns false, starts no batch and leaves the last results unannounced.
    system.change([](auto& state) { state.listing = {}; });
    refresh(*model);
    QSignalSpy results(model.get(), &MacResourceReliefViewModel::lastResultsChanged);
    EXPECT_FALSE(model->requestQuitForSelection());
    EXPECT_EQ(results.count(), 0);
    EXPECT_FALSE(model->isRequestingQuit());
}

TEST_F(ReliefViewModelTest, RefusedCapabilityReportsEachCandidateWithoutAskingOrRefreshing)
{
    system.change([](auto& state) { state.listing = {application("Editor", 10), application("Browser", 11)}; });
    const auto model = makeModel();
    refresh(*model);
    model->setSelected(named(*model, "Editor"), true);
    model->setSelected(named(*model, "Browser"), true);

    // Changed after the listing and the selection, so the batch can only notice it by asking for
    // the capability again at request time.
    system.change([](auto& state) { state.capability = ResourceReliefCapability::unknown; });
    const int listingsBefore = system.state().listings;
    EXPECT_EQ(quitSelection(*model), (std::vector<Status>{Status::unavailableInSandbox, Status::unavailableInSandbox}));
    EXPECT_EQ(model->capability(), ResourceReliefCapability::unknown);
    EXPECT_TRUE(system.state().quitRequests.empty());
    // Gives a refresh that was wrongly queued the chance to run before the listings are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(system.state().listings, listingsBefore);
    EXPECT_FALSE(model->isRefreshing());
    EXPECT_EQ(model->selectedCount(), 0u);

    model->setSelected(named(*model, "Editor"), true);
    EXPECT_EQ(model->selectedCount(), 0u) << "selection is refused while quitting is not allowed";
}

TEST_F(ReliefViewModelTest, DelayedRefreshFollowsOnlyWhenARequestWasSent)
{
    system.change([](auto& state) {
        state.listing = {application("Editor", 10)};
        state.quitAnswers = {{10, false}};
    });
    const auto model = makeModel();
    refresh(*model);
    model->setSelected(named(*model, "Editor"), true);
    EXPECT_EQ(quitSelection(*model), (std::vector<Status>{Status::failedToSend}));
    // Listing 1 came from the explicit refresh and listing 2 follows the batch at once, even
    // though its only request failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings == 2 && !model->isRefreshing(); }));
    EXPECT_EQ(system.state().delaysStarted, 0) << "nothing was sent, so only the immediate refresh runs";

    system.change([](auto& state) { state.quitAnswers.clear(); });
    model->setSelected(named(*model, "Editor"), true);
    EXPECT_EQ(quitSelection(*model), (std::vector<Status>{Status::requestSent}));
    // The accepted request brings listing 3 immediately and starts one delay, which stays blocked
    // on the gate until the test opens it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings == 3 && system.state().delaysStarted == 1; }));
    system.state().delayGate->open();
    // Listing 4 is the delayed refresh, run once the gate has let the delay finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings == 4 && !model->isRefreshing(); }));
}

TEST_F(ReliefViewModelTest, ASecondBatchReplacesTheWaitingDelayedRefresh)
{
    system.change([](auto& state) { state.listing = {application("Editor", 10)}; });
    const auto model = makeModel();
    refresh(*model);
    model->setSelected(named(*model, "Editor"), true);
    EXPECT_EQ(quitSelection(*model), (std::vector<Status>{Status::requestSent}));
    // The first delay must already be waiting when the second batch starts, or there would be
    // nothing to replace.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().delaysStarted == 1 && !model->isRefreshing(); }));
    model->setSelected(named(*model, "Editor"), true);
    EXPECT_EQ(quitSelection(*model), (std::vector<Status>{Status::requestSent}));
    // The gate is still shut, so a delay that has ended can only have been cancelled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().delaysEnded == 1 && system.state().delaysStarted == 2; }))
        << "the first delay is cut short";
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings == 3 && !model->isRefreshing(); }));

    system.state().delayGate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings == 4 && !model->isRefreshing(); }));
    // Listings so far: the explicit refresh, one right after each of the two batches, and one
    // delayed. A surviving first delay would add a fifth, and this turn of the event loop lets it
    // show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(system.state().listings, 4) << "one delayed refresh, not two";
}

TEST_F(ReliefViewModelTest, AListingThatNeverArrivesIsGivenUpAndDoesNotBlockTheNext)
{
    auto gate = std::make_shared<Gate>();
    system.change([&](auto& state) {
        state.listing = {application("Editor", 10)};
        // Holds back one listing only; the later refresh for the Browser must answer while this
        // gate is still shut.
        state.nextListingGate = gate;
    });
    auto providers = system.providers();
    // Shortened so that the test need not wait out the usual limit. The model is built directly
    // because makeModel passes the providers on unchanged.
    providers.refreshTimeout = std::chrono::milliseconds(20);
    MacResourceReliefViewModel model(providers, ownProcess, std::nullopt);
    // Declared after the model so that it runs first: a failed assertion must end the test,
    // not leave the model's destructor waiting on a listing that never answers.
    struct OpenOnExit {
        std::shared_ptr<Gate> gate;
        ~OpenOnExit() { gate->open(); }
    } openOnExit{gate};
    QSignalSpy refreshing(&model, &MacResourceReliefViewModel::isRefreshingChanged);

    model.refreshCandidates();
    model.refreshCandidates();  // dropped while one runs
    // The two changes are the start and the giving up; the dropped second call adds none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshing.count() == 2; }));
    EXPECT_FALSE(model.isRefreshing());
    EXPECT_TRUE(model.candidates().empty());

    system.change([](auto& state) { state.listing = {application("Browser", 11)}; });
    model.refreshCandidates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isRefreshing() && !model.candidates().empty(); }));

    // The hung listing answers at last, with what is by now an old list: it is dropped.
    system.change([](auto& state) { state.listing = {application("Editor", 10)}; });
    gate->open();
    // Three refresh calls make two listings in all, since the second call was dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.state().listings == 2; }));
    QCoreApplication::processEvents();
    // Had the late answer been installed, the list would now read Editor.
    EXPECT_EQ(names(model.candidates()), (std::vector<std::string>{"Browser"}));
}

}  // namespace
}  // namespace ZireviDUStateTests
