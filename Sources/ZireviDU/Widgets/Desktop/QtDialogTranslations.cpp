/*
 * Swaps the translator that gives Qt's own widgets their language. apply() first takes out the
 * translator it installed before, then turns the language into Qt's file name and loads that file
 * from the folder. The object owns the one translator it has installed, so it must live as long as
 * those texts are wanted.
 */
#include "ZireviDU/Widgets/Desktop/QtDialogTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ZireviDU {

QtDialogTranslations::QtDialogTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder))
{
}

QtDialogTranslations::~QtDialogTranslations()
{
    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
    }
}

QString QtDialogTranslations::qtLocaleName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::korean: return QStringLiteral("ko");
    case AppLanguage::english: return {};
    case AppLanguage::japanese: return QStringLiteral("ja");
    case AppLanguage::simplifiedChinese: return QStringLiteral("zh_CN");
    case AppLanguage::traditionalChinese: return QStringLiteral("zh_TW");
    case AppLanguage::spanish: return QStringLiteral("es");
    case AppLanguage::french: return QStringLiteral("fr");
    case AppLanguage::german: return QStringLiteral("de");
    }
    return {};
}

bool QtDialogTranslations::apply(AppLanguage language)
{
    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
        installed_.reset();
    }
    const QString name = qtLocaleName(language);
    if (name.isEmpty()) {
        // An empty name is a success only for English, which needs no file; a value the switch
        // does not know also gives an empty name, but returns false.
        return language == AppLanguage::english;
    }
    auto translator = std::make_unique<QTranslator>();
    // qtbase_<name>.qm holds the texts of Qt's widgets and dialogs.
    if (!translator->load(QStringLiteral("qtbase_") + name, folder_)) {
        // The former translator is already out, so a failed load does not bring the former
        // language back.
        return false;
    }
    // The application takes no ownership; the move below keeps the same object alive at the same
    // address.
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
    return true;
}

}  // namespace ZireviDU
