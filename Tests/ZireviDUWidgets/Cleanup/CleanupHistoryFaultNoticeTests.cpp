/*
 * Builds the notice about faults in the cleanup history from a hand-made set of faults and reads
 * back the labels it shows. The labels are found by their object names, so the same checks work in
 * each of the eight languages listed. Afterwards two of the faults are taken away and their lines
 * must disappear.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryFaultNotice.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using ZireviDU::AppLanguage;
using ZireviDU::CleanupHistoryFaults;

QStringList texts(const QWidget& notice, const char* name)
{
    QStringList shown;
    // Japanese lines carry word joiners that keep words whole when they wrap.
    for (const auto* label : notice.findChildren<QLabel*>(QString::fromLatin1(name)))
        shown << QString(label->text()).remove(QChar(0x2060));
    return shown;
}

// A recovered record with unreadable lines and moves whose paths do not match the disk: the notice
// says how many of each, in every language, and names where each changed move's item lies.
TEST(CleanupHistoryFaultNotice, SaysHowManyLinesOfAKeptRecordCouldNotBeReadOrDoNotMatchTheDisk)
{
    CleanupHistoryFaults faults;
    faults.setAsideJournalPaths = {"/data/Redozu/cleanup-audit-log.json.journal-X.undecodable-1-Y"};
    faults.unreadableJournalLineCount = 3;
    // The first move has a third path that differs from its first (item-1 against itex-1), while
    // the second has no value there.
    faults.mismatchedJournalMoves = {
        {"/home/u/.local/share/Trash/files/itex-1", "/home/u/.cache/item-1", "/home/u/.local/share/Trash/files/item-1",
         "/home/u/.cache/item-1", std::nullopt},
        {"/nowhere/files/item-2", "/home/u/.cache/item-2", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto language : {AppLanguage::korean, AppLanguage::english, AppLanguage::japanese,
                                AppLanguage::simplifiedChinese, AppLanguage::traditionalChinese, AppLanguage::spanish,
                                AppLanguage::french, AppLanguage::german}) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const ZireviDU::CleanupHistoryFaultNotice notice(faults, language);
        const QStringList unreadable = texts(notice, "journalUnreadableNotice");
        const QStringList mismatched = texts(notice, "journalMismatchedNotice");
        ASSERT_EQ(unreadable.size(), 1);
        ASSERT_EQ(mismatched.size(), 1);
        // Only the count is looked for, since the words around it change with the language.
        EXPECT_TRUE(unreadable[0].contains(QLatin1Char('3'))) << unreadable[0].toStdString();
        EXPECT_TRUE(mismatched[0].contains(QLatin1Char('2'))) << mismatched[0].toStdString();
        // The English lines start with these words, so finding them elsewhere means that the text
        // fell back to English.
        if (language != AppLanguage::english) {
            EXPECT_FALSE(unreadable[0].startsWith(QStringLiteral("Lines")) || mismatched[0].startsWith(QStringLiteral("Moves")))
                << "translated";
        }
        // The third path is shown where there is one, so the first move gives item-1 and not
        // itex-1; the second falls back to its first path.
        EXPECT_EQ(texts(notice, "journalMismatchedNoticePath"),
                  (QStringList{"/home/u/.local/share/Trash/files/item-1", "/nowhere/files/item-2"}));
    }

    faults.unreadableJournalLineCount = 0;
    faults.mismatchedJournalMoves.clear();
    // The set-aside record is still in faults, so this notice has to leave out the two other lines
    // although one fault remains.
    const ZireviDU::CleanupHistoryFaultNotice quiet(faults, AppLanguage::english);
    EXPECT_TRUE(texts(quiet, "journalUnreadableNotice").isEmpty());
    EXPECT_TRUE(texts(quiet, "journalMismatchedNotice").isEmpty());
}

}  // namespace
