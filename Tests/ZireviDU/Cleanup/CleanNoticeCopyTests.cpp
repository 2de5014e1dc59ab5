#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

// The notice the view model publishes reads in the person's language: a refusal whose history
// could not be written either keeps the refusal first, each part translated on its own line.
TEST(CleanNoticeCopy, TheNoticeReadsInThePersonsLanguageWithTheRefusalFirst)
{
    const std::string refusal =
        "Nothing was moved: the record of this clean could not be written in /h/.local/share/Redozu (No space left on "
        "device)";
    struct Case {
        const char* name;
        std::string published;
        AppLanguage language;
        std::string expected;
    };
    const Case cases[] = {
        {"a refused clean whose history failed too", CleanNoticeCopy::refusalWithHistoryNotSaved(refusal),
         AppLanguage::french,
         "Rien n’a été déplacé : l’enregistrement de ce nettoyage n’a pas pu être écrit dans /h/.local/share/Redozu : "
         "Le disque est plein (plus d’espace disponible sur le périphérique)\n"
         "L’historique du nettoyage n’a pas pu être enregistré non plus."},
        {"the same in Korean", CleanNoticeCopy::refusalWithHistoryNotSaved(refusal), AppLanguage::korean,
         "아무것도 옮기지 않았습니다. 이 정리의 기록을 /h/.local/share/Redozu에 쓸 수 없습니다: 디스크가 가득 "
         "찼습니다(장치에 남은 공간 없음)\n정리 기록도 저장할 수 없습니다."},
        {"a refusal alone", refusal, AppLanguage::german,
         "Nichts wurde verschoben: Die Aufzeichnung dieser Bereinigung konnte nicht in /h/.local/share/Redozu "
         "geschrieben werden: Der Datenträger ist voll (kein Speicherplatz mehr auf dem Gerät)"},
        {"a history that could not be saved", std::string(CleanNoticeCopy::historyNotSaved.english),
         AppLanguage::german,
         "Der Bereinigungsverlauf konnte nicht gespeichert werden. Bereits in den Papierkorb verschobene Elemente "
         "bleiben dort."},
        {"a folder whose name breaks the line",
         CleanNoticeCopy::refusalWithHistoryNotSaved(
             "Nothing was moved: the record of this clean could not be written in /h/a\nb (Permission denied)"),
         AppLanguage::english,
         "Nothing was moved: the record of this clean could not be written in /h/a\nb: Permission denied\n"
         "The cleanup history could not be saved either."},
        {"a text the screen gave in its language", "Certains éléments n’ont pas pu être nettoyés.", AppLanguage::french,
         "Certains éléments n’ont pas pu être nettoyés."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanNoticeCopy::notice(RedozuCopy(c.language), c.published), c.expected) << c.name;
}

}  // namespace
