/*
 * Builds the notice shown for a problem with the settings file, in the user's language.
 * settingsProblemNotice() picks a title, takes the body from settingsProblemBody(), adds the path
 * and supplies the button text. Each sentence passes through text(), which chooses between the
 * Korean wording and the localized English one.
 */
#include "ZireviDU/Core/Dashboard/SettingsProblemCopy.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"

#include <string_view>

namespace ZireviDU {
namespace {

// Korean is returned as written here; every other language, English included, goes through
// localizedEnglishCopy(). Both wordings must therefore say the same thing when one is edited.
std::string text(AppLanguage language, std::string_view english, std::string_view korean)
{
    return language == AppLanguage::korean ? std::string(korean) : localizedEnglishCopy(language, english);
}

}  // namespace

std::string settingsProblemBody(AppLanguage language, SettingsProblemKind kind)
{
    // The texts promise different outcomes: the first three kinds say that changes are not saved,
    // the next two that a copy of the file was kept, and the last that changes live until Redozu
    // quits. A kind must match what the settings code really did.
    switch (kind) {
    case SettingsProblemKind::notARegularFile:
        return text(language,
                    "Something other than a settings file stands at its path, so Redozu started with the default "
                    "settings and will not save changes until it is removed.",
                    "설정 파일 자리에 다른 항목이 있어 Redozu가 기본 설정으로 시작했습니다. 이 항목을 없앨 때까지 "
                    "변경 사항은 저장되지 않습니다.");
    case SettingsProblemKind::notPermitted:
        return text(language,
                    "Redozu is not allowed to read the settings file (permission denied), so it started with the "
                    "default settings and saves no changes in this run. The file was left as it is.",
                    "설정 파일을 읽을 권한이 없어(권한 거부) Redozu가 기본 설정으로 시작했으며, 이번 실행에서는 "
                    "변경 사항을 저장하지 않습니다. 파일은 그대로 두었습니다.");
    case SettingsProblemKind::cannotOpen:
        return text(language,
                    "The settings file could not be read, so Redozu started with the default settings and saves no "
                    "changes in this run. The file was left as it is.",
                    "설정 파일을 읽을 수 없어 Redozu가 기본 설정으로 시작했으며, 이번 실행에서는 변경 사항을 저장하지 "
                    "않습니다. 파일은 그대로 두었습니다.");
    case SettingsProblemKind::unreadable:
        return text(language,
                    "The settings file is damaged. Redozu kept a copy of it and started with the settings it could "
                    "read.",
                    "설정 파일이 손상되었습니다. Redozu가 사본을 보관하고 읽을 수 있는 설정으로 시작했습니다.");
    case SettingsProblemKind::unreadableValue:
        return text(language,
                    "A setting in the settings file could not be read. Redozu kept a copy of the file and uses the "
                    "default for that setting.",
                    "설정 파일의 설정 하나를 읽을 수 없습니다. Redozu가 파일 사본을 보관하고 그 설정에는 기본값을 "
                    "사용합니다.");
    case SettingsProblemKind::saveFailed:
        return text(language,
                    "Redozu could not save the settings. Your changes apply until Redozu quits.",
                    "Redozu가 설정을 저장하지 못했습니다. 변경 사항은 Redozu를 종료할 때까지 적용됩니다.");
    }
    return {};
}

SettingsProblemNotice settingsProblemNotice(AppLanguage language, SettingsProblemKind kind, const std::string& path)
{
    // Only saveFailed concerns writing; the other five kinds share the title about reading.
    const std::string title = kind == SettingsProblemKind::saveFailed
                                  ? text(language, "Settings could not be saved", "설정을 저장할 수 없습니다")
                                  : text(language, "Settings could not be read", "설정을 읽을 수 없습니다");
    // The path stands in its own paragraph after a blank line. Only the path is escaped, because
    // it comes from outside while the other texts are fixed.
    return {title, settingsProblemBody(language, kind) + "\n\n" + DisplayText::escapedForDisplay(path),
            text(language, "OK", "확인")};
}

}  // namespace ZireviDU
