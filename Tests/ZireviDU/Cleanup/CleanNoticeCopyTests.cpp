/*
 * Checks the notice shown after a clean that was refused or whose history could not be saved.
 * CleanNoticeCopy::notice receives the published English text together with the structured
 * refusal, and translates the text only where it recognises it as that refusal's sentence, as the
 * history message, or as both joined. Other text passes through as it is.
 */
#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace ZireviDU;

namespace {

using Platform::FailureReason;

// The notice the view model publishes reads in the person's language, worded from the refused
// clean's reason: a refusal whose history could not be written either keeps the refusal first,
// each part translated on its own line.
TEST(CleanNoticeCopy, TheNoticeReadsInThePersonsLanguageWithTheRefusalFirst)
{
    const auto refusal = FailureReason::inFolder(FailureReason::Code::recordNotBegun, "/h/.local/share/Redozu", {}, ENOSPC);
    const auto lineBreaking = FailureReason::inFolder(FailureReason::Code::recordNotBegun, "/h/a\nb", {}, EACCES);
    // The published text and the refusal are separate fields so that a row can pair a text with a
    // refusal it did not come from.
    struct Case {
        const char* name;
        std::string published;
        std::optional<FailureReason> refusal;
        AppLanguage language;
        std::string expected;
    };
    const Case cases[] = {
        {"a refused clean whose history failed too", CleanNoticeCopy::refusalWithHistoryNotSaved(refusal), refusal,
         AppLanguage::french,
         "Rien n’a été déplacé : l’enregistrement de ce nettoyage n’a pas pu être écrit dans /h/.local/share/Redozu : "
         "Le disque est plein (plus d’espace disponible sur le périphérique)\n"
         "L’historique du nettoyage n’a pas pu être enregistré non plus."},
        {"the same in Korean", CleanNoticeCopy::refusalWithHistoryNotSaved(refusal), refusal, AppLanguage::korean,
         "아무것도 옮기지 않았습니다. 이 정리의 기록을 /h/.local/share/Redozu에 쓸 수 없습니다: 디스크가 가득 "
         "찼습니다(장치에 남은 공간 없음)\n정리 기록도 저장할 수 없습니다."},
        {"a refusal alone", refusal.storedText(), refusal, AppLanguage::german,
         "Nichts wurde verschoben: Die Aufzeichnung dieser Bereinigung konnte nicht in /h/.local/share/Redozu "
         "geschrieben werden: Der Datenträger ist voll (kein Speicherplatz mehr auf dem Gerät)"},
        {"a history that could not be saved", std::string(CleanNoticeCopy::historyNotSaved.english), refusal,
         AppLanguage::german,
         "Der Bereinigungsverlauf konnte nicht gespeichert werden. Bereits in den Papierkorb verschobene Elemente "
         "bleiben dort."},
        {"a folder whose name holds a line break, shown escaped", CleanNoticeCopy::refusalWithHistoryNotSaved(lineBreaking),
         lineBreaking, AppLanguage::english,
         "Nothing was moved: the record of this clean could not be written in /h/a\\u{000A}b: Permission denied\n"
         "The cleanup history could not be saved either."},
        {"a text the screen gave in its language", "Certains éléments n’ont pas pu être nettoyés.", refusal,
         AppLanguage::french, "Certains éléments n’ont pas pu être nettoyés."},
        {"an earlier refusal's sentence is not this one's", refusal.storedText(), lineBreaking, AppLanguage::german,
         refusal.storedText()},
    };
    // The last row passes the sentence of the Redozu refusal along with the other refusal. They do
    // not match, so the sentence stays in English although German was asked for.
    for (const auto& c : cases)
        EXPECT_EQ(CleanNoticeCopy::notice(RedozuCopy(c.language), c.published, c.refusal), c.expected) << c.name;
}

}  // namespace
