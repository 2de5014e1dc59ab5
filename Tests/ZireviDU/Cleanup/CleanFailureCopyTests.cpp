/*
 * Checks how the reason stored for a failed clean or restore is worded for the person. A stored
 * English sentence goes through fromStoredText, which turns it back into a reason, and then
 * through CleanFailureCopy::reason, which words it in the chosen language without the item's own
 * path. The same wording is the key by which groupedByReason gathers failed items, so a change in
 * wording can also change the groups. A sweep over the reason codes looks for wordings that are
 * missing in a language.
 */
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"

#include "CleanerCore/Model/CleanupCandidate.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace ZireviDU;

namespace {

// The given texts name this item, so a reason that still showed it on its own would fail the
// comparison. A path beneath it, such as its key.pem, is a different path and stays in the
// sentence.
const std::string item = "/home/tester/.cache/big.log";

// The reasons a clean gives, as the history stores them (read back from those sentences), in the
// person's language: the item's own path left out, other paths and the system's error kept, the
// error in words.
TEST(CleanFailureCopy, ReasonsReadInThePersonsLanguageAndNameAFullDisk)
{
    // One stored sentence and its expected wording. The name is printed only when the row fails.
    struct Case {
        const char* name;
        std::string given;
        AppLanguage language;
        std::string expected;
    };
    // The last row is the fallback: a sentence of no known shape comes back exactly as stored,
    // item path included, even though French was asked for.
    const Case cases[] = {
        {"full disk at the info file", "Could not record the item in the Trash (No space left on device): " + item,
         AppLanguage::french,
         "Impossible d’écrire l’entrée de l’élément dans la Corbeille : Le disque est plein (plus d’espace disponible "
         "sur le périphérique)"},
        {"full disk at the record",
         "Nothing was moved: the record of this clean could not be written in /home/tester/.local/share/Redozu (No "
         "space left on device)",
         AppLanguage::german,
         "Nichts wurde verschoben: Die Aufzeichnung dieser Bereinigung konnte nicht in /home/tester/.local/share/Redozu "
         "geschrieben werden: Der Datenträger ist voll (kein Speicherplatz mehr auf dem Gerät)"},
        {"full disk in English", "Could not move to the Trash (No space left on device): " + item, AppLanguage::english,
         "Could not move the item to the Trash: The disk is full (no space left on the device)"},
        {"another user's Trash",
         "The Trash folder /home/tester/.local/share/Trash belongs to another user: " + item, AppLanguage::french,
         "Le dossier de la Corbeille /home/tester/.local/share/Trash appartient à un autre utilisateur : rien n’y est "
         "déplacé"},
        {"a Trash others may write in", "The Trash folder /v/.Trash-1000/info can be written by other users: " + item,
         AppLanguage::korean, "휴지통 폴더 /v/.Trash-1000/info에 다른 사용자도 쓸 수 있어서 그 안으로 옮기지 않습니다"},
        {"a Trash folder that could not be made",
         "The Trash folder /h/Trash could not be made or opened (Permission denied): " + item, AppLanguage::german,
         "Der Papierkorb-Ordner /h/Trash konnte nicht angelegt oder geöffnet werden: Zugriff verweigert"},
        {"a race: the item changed",
         "Refusing to clean because the item changed since it was scanned: " + item, AppLanguage::french,
         "L’élément a changé depuis l’analyse"},
        {"a protected file inside the item", "Refusing to clean protected user data path: " + item + "/key.pem",
         AppLanguage::german, "Das Element enthält geschützte persönliche Daten: " + item + "/key.pem"},
        {"a system error alone", "Permission denied", AppLanguage::japanese, "アクセス権がありません"},
        {"a text of another shape", "Something else entirely: " + item, AppLanguage::french,
         "Something else entirely: " + item},
    };
    // Parsing and wording run together here, so a failing row can mean that the stored shape was
    // not recognised or that its translation changed. An unrecognised shape shows up as the
    // English sentence in the result.
    for (const auto& c : cases)
        EXPECT_EQ(CleanFailureCopy::reason(RedozuCopy(c.language), Platform::FailureReason::fromStoredText(c.given), item),
                  c.expected)
            << c.name;
}

// Items are gathered by the reason they are said with: texts that differ only in the item they
// name are one reason, others stay apart, in the order each first occurs.
TEST(CleanFailureCopy, FailedItemsGatherByTheReasonTheyAreSaidWith)
{
    // Builds a failed item in which the path and the stored reason are what matter. The other
    // values are fixed fillers, so items can differ in their group only through these two
    // arguments.
    const auto failed = [](const std::string& path, const std::string& reason) {
        return CleanerCore::FailedCleanItem{
            CleanerCore::CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), std::nullopt,
                                                CleanerCore::CleanupCategory::userCaches, 1, std::nullopt,
                                                std::nullopt, false, CleanerCore::CleanupSafety::safe, false,
                                                std::nullopt),
            Platform::FailureReason::fromStoredText(reason), {}, {}, {}};
    };
    // Both beginnings end in a space because the path is appended directly; the result has to
    // match the stored sentence's shape to be recognised.
    const std::string fullDisk = "Could not move to the Trash (No space left on device): ";
    const std::string protectedData = "Refusing to clean protected user data path: ";
    // The order matters: the expected groups refer to these items by position, from 0 for /h/a to
    // 5 for /h/f.
    const std::vector<CleanerCore::FailedCleanItem> items{
        failed("/h/a", fullDisk + "/h/a"),
        failed("/h/b", "Refusing to clean symbolic link: /h/b"),
        failed("/h/c", fullDisk + "/h/c"),
        failed("/h/d", protectedData + "/h/d/key.pem"),
        failed("/h/e", protectedData + "/h/e/key.pem"),
        failed("/h/f", fullDisk + "/h/f"),
    };
    const auto groups = CleanFailureCopy::groupedByReason(RedozuCopy(AppLanguage::german), items);
    // Copied into plain pairs so that one comparison covers the wording, the item positions and
    // the order of the groups.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> said;
    for (const auto& group : groups)
        said.emplace_back(group.reason, group.items);
    // The full disk sentences of items 0, 2 and 5 become equal once each loses its own path, so
    // they share a group, placed first because item 0 is first. Items 3 and 4 name different
    // key.pem files, which stay in the wording and keep them apart.
    EXPECT_EQ(said, (std::vector<std::pair<std::string, std::vector<std::size_t>>>{
                        {CleanFailureCopy::reason(RedozuCopy(AppLanguage::german), items[0].reason, "/h/a"), {0, 2, 5}},
                        {"Das Element ist ein Verweis, und Verweise werden nicht bereinigt", {1}},
                        {"Das Element enthält geschützte persönliche Daten: /h/d/key.pem", {3}},
                        {"Das Element enthält geschützte persönliche Daten: /h/e/key.pem", {4}},
                    }));
    EXPECT_TRUE(CleanFailureCopy::groupedByReason(RedozuCopy(AppLanguage::german), {}).empty());
}

// Every reason a clean or a restore can give has its own wording in every language: none falls
// back to English, or to the stored sentence, in a language that has a table.
TEST(CleanFailureCopy, EveryReasonCodeIsWordedInEveryLanguage)
{
    using Code = Platform::FailureReason::Code;
    const RedozuCopy english(AppLanguage::english);
    // Walks the codes by number, so they must run from 0 without gaps and failureReasonCodeCount
    // must grow with them; a code beyond the count would go unchecked.
    for (int index = 0; index < Platform::failureReasonCodeCount; ++index) {
        const auto code = static_cast<Code>(index);
        if (code == Code::given)
            continue;  // a text that came as it is, worded where it is the scanner's own
        // Each detail is filled in, so whichever of them a code's sentence uses, it has something
        // to show. The path lies inside the item rather than being the item, so it is not left
        // out.
        const Platform::FailureReason reason{code, item + "/key.pem", "/home/tester/.local/share/Trash", ENOSPC,
                                             "bad_alloc"};
        const auto inEnglish = CleanFailureCopy::reason(english, reason, item);
        EXPECT_FALSE(inEnglish.empty()) << index;
        for (const auto language : allAppLanguages()) {
            if (language == AppLanguage::english)
                continue;
            const auto said = CleanFailureCopy::reason(RedozuCopy(language), reason, item);
            // A wording equal to the English one means that the language has no entry for this
            // code.
            EXPECT_NE(said, inEnglish) << "code " << index << " in " << static_cast<int>(language);
            // Catches a sentence that is translated only in part. The sample paths do not contain
            // this text, so a match can come only from the wording.
            EXPECT_EQ(said.find("The "), std::string::npos) << said;
        }
    }
}

// The count chooses between singular and plural: 1 gives "élément", 40 gives "éléments".
TEST(CleanFailureCopy, TheListsOwnTextsCountTheirItems)
{
    const RedozuCopy french(AppLanguage::french);
    EXPECT_EQ(CleanFailureCopy::failedItemsTitle(french, 40), "Non déplacés : 40 éléments");
    EXPECT_EQ(CleanFailureCopy::failedItemsTitle(french, 1), "Non déplacés : 1 élément");
    EXPECT_EQ(CleanFailureCopy::showAllFailedItems(RedozuCopy(AppLanguage::german), 40), "Alle 40 anzeigen");
    EXPECT_EQ(CleanFailureCopy::reviewResultDetails(RedozuCopy(AppLanguage::english)), "Review the result details");
}

}  // namespace
