/*
 * Builds a warning card from the faults found while loading the cleanup history. Two kinds of
 * fault share it: those with files or places to point at go through addFault, which writes a
 * sentence and then the paths, and those known only by a count go through a local helper that
 * writes the sentence alone. A fault with no paths or a zero count leaves no trace on the card,
 * and the order of the calls in the constructor is the order on screen.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryFaultNotice.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;

// Returns without adding anything when there are no paths, so callers pass their lists unchecked.
// The path labels of one fault all share one object name, the sentence's name with "Path" added.
void addFault(PanelCard& card, const QString& objectName, const std::string& sentence,
              const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    auto* said = CleanupWidgets::wrappingLabel(qText(sentence), RedozuFontSpec::regular(13), &Palette::caution, &card);
    said->setObjectName(objectName);
    card.bodyLayout()->addWidget(said);
    for (const auto& path : paths) {
        // Escaped because a file name may hold characters that would not show plainly in a label.
        // Copying from the label therefore yields the escaped form.
        auto* shown = CleanupWidgets::wrappingLabel(qText(DisplayText::escapedForDisplay(path)), RedozuFontSpec::regular(12), &Palette::ink3, &card);
        shown->setObjectName(objectName + QStringLiteral("Path"));
        if (auto* label = qobject_cast<QLabel*>(shown))
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        card.bodyLayout()->addWidget(shown);
    }
}

// The Trash places of moves whose recorded paths do not match the disk (where each item was
// found, else where the record said), the first few of them: the count says how many in all.
std::vector<std::string> mismatchedPlaces(const CleanupHistoryFaults& faults)
{
    // With eight mismatched moves the card lists five places, while its sentence still gets the
    // count of eight.
    constexpr std::size_t shownLimit = 5;
    std::vector<std::string> places;
    for (const auto& move : faults.mismatchedJournalMoves) {
        if (places.size() == shownLimit)
            break;
        places.push_back(move.trashPath.value_or(move.recordedTrashPath));
    }
    return places;
}

}  // namespace

CleanupHistoryFaultNotice::CleanupHistoryFaultNotice(const CleanupHistoryFaults& faults, AppLanguage language,
                                                     QWidget* parent)
    : PanelCard(QString(), "exclamationmark.triangle", &Palette::caution, parent)
{
    const CleanupScreenCopy copy(language);
    setObjectName(QStringLiteral("historyFaultNotice"));
    setTitle(qText(copy.text(CleanupText::historyTitle)));
    bodyLayout()->setSpacing(6);
    // Turns the optional path into a list of none or one, the form addFault takes.
    std::vector<std::string> history;
    if (faults.setAsideHistoryPath)
        history.push_back(*faults.setAsideHistoryPath);
    addFault(*this, QStringLiteral("historySetAsideNotice"), copy.copy.setAsideHistoryNotice(), history);
    addFault(*this, QStringLiteral("journalSetAsideNotice"), StoredDataFaultCopy::setAsideJournalNotice(copy.copy),
             faults.setAsideJournalPaths);
    const auto addNote = [this](const char* name, const std::string& text) {
        auto* said = CleanupWidgets::wrappingLabel(qText(text), RedozuFontSpec::regular(13), &Palette::caution, this);
        said->setObjectName(QString::fromLatin1(name));
        bodyLayout()->addWidget(said);
    };
    if (faults.possiblyUnlistedJournalMoveCount > 0)
        addNote("journalCutNotice",
                StoredDataFaultCopy::cutJournalNote(copy.copy, faults.possiblyUnlistedJournalMoveCount));
    if (faults.unreadableJournalLineCount > 0)
        addNote("journalUnreadableNotice",
                StoredDataFaultCopy::unreadableJournalLinesNote(copy.copy, faults.unreadableJournalLineCount));
    // The count comes from the full list of moves, not from the shortened list of places passed
    // beside it.
    addFault(*this, QStringLiteral("journalMismatchedNotice"),
             StoredDataFaultCopy::mismatchedJournalMovesNote(
                 copy.copy, static_cast<std::int64_t>(faults.mismatchedJournalMoves.size())),
             mismatchedPlaces(faults));
    addFault(*this, QStringLiteral("journalUntouchedNotice"), StoredDataFaultCopy::untouchedJournalNotice(copy.copy),
             faults.untouchedJournalPaths);
}

}  // namespace ZireviDU
