#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QString>

#include <memory>

class QTranslator;

namespace ZireviDU {

// Qt's own dialogs and buttons (the file dialog's "Look in", "File name", "Save", "Cancel") speak
// the interface language: Qt's translations for it are installed in the application, and taken
// out again for English or a language Qt has none for.
class QtDialogTranslations final {
public:
    // `folder` holds Qt's translation files; Qt's installed translations when empty.
    explicit QtDialogTranslations(QString folder = {});
    ~QtDialogTranslations();
    QtDialogTranslations(const QtDialogTranslations&) = delete;
    QtDialogTranslations& operator=(const QtDialogTranslations&) = delete;

    // Installs the translations for `language`; true when Qt's texts are now in that language.
    bool apply(AppLanguage language);

    // Qt's name for the language's translation files ("zh_CN" for Simplified Chinese), or empty
    // where Qt's texts are already in the language (English).
    static QString qtLocaleName(AppLanguage language);

private:
    QString folder_;
    std::unique_ptr<QTranslator> installed_;
};

}  // namespace ZireviDU
