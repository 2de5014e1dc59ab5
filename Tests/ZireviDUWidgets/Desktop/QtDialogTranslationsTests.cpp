/*
 * Switches Qt's own texts between the interface languages and reads them back, both by direct
 * lookup and from a real file dialog. The translations belong to the object that applied them and
 * must go when it does.
 */
#include "ZireviDU/Widgets/Desktop/QtDialogTranslations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// Looks the text up anew on each call, through the translators installed at that moment. Without a
// match Qt returns the source text "Cancel".
QString qtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(QtDialogTranslations, QtsOwnButtonsSpeakEachInterfaceLanguageAndEnglishAgainAfterwards)
{
    struct Case {
        AppLanguage language;
        const char* cancel;
    };
    // English comes last, so it has to displace the German text before it.
    const Case cases[] = {
        {AppLanguage::korean, "취소"},      {AppLanguage::japanese, "キャンセル"},
        {AppLanguage::simplifiedChinese, "取消"}, {AppLanguage::traditionalChinese, "取消"},
        {AppLanguage::spanish, "Cancelar"}, {AppLanguage::french, "Annuler"},
        {AppLanguage::german, "Abbrechen"}, {AppLanguage::english, "Cancel"},
    };
    QtDialogTranslations translations;
    for (const Case& shown : cases) {
        EXPECT_TRUE(translations.apply(shown.language)) << QtDialogTranslations::qtLocaleName(shown.language).toStdString();
        EXPECT_EQ(qtCancel(), QString::fromUtf8(shown.cancel));
    }
    translations.apply(AppLanguage::german);
    {
        QFileDialog dialog(nullptr, QStringLiteral("Export"));
        // A native dialog would have no Qt label to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text(), QStringLiteral("Suchen in:"));
    }
}

TEST(QtDialogTranslations, WithoutQtsFilesTheTextsStayEnglishAndNothingStaysInstalled)
{
    {
        QtDialogTranslations translations;
        translations.apply(AppLanguage::french);
    }
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel")) << "removed with its owner";
    QTemporaryDir empty;
    // An empty folder offers no translation to load, so apply() must report false.
    QtDialogTranslations missing(empty.path());
    EXPECT_FALSE(missing.apply(AppLanguage::french));
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace ZireviDU
