#pragma once

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuStyle.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace TestSupport {

// What a test may change of the whole process's look, put back as it found it when the guard
// goes: the shared design environment (language, text size, scheme, folders, whether it is
// installed on the application) and the application's style, palette, font and default locale.
// The widget test programs hold one around every test, so a test that sets German at
// extra-large text, or installs the environment, leaves the next test the state it would meet
// in a process of its own.
class SharedEnvironmentGuard {
public:
    SharedEnvironmentGuard() = default;
    SharedEnvironmentGuard(const SharedEnvironmentGuard&) = delete;
    SharedEnvironmentGuard& operator=(const SharedEnvironmentGuard&) = delete;

    ~SharedEnvironmentGuard()
    {
        // The environment first: taken back to not installed, it no longer sets the font below.
        ZireviDU::RedozuEnvironment::shared().restore(environment_);
        if (QApplication::style() != style_) {
            // Setting a style deletes the one before: a new one of the same kind stands in.
            QApplication::setStyle(redozuStyle_ ? new ZireviDU::RedozuStyle : QStyleFactory::create(styleName_));
        }
        if (QApplication::palette() != palette_) {
            QApplication::setPalette(palette_);
        }
        if (QApplication::font() != font_) {
            QApplication::setFont(font_);
        }
        if (QLocale() != locale_) {
            QLocale::setDefault(locale_);
        }
    }

private:
    ZireviDU::RedozuEnvironment::Snapshot environment_ = ZireviDU::RedozuEnvironment::shared().snapshot();
    QPointer<QStyle> style_ = QApplication::style();
    bool redozuStyle_ = qobject_cast<ZireviDU::RedozuStyle*>(QApplication::style()) != nullptr;
    QString styleName_ = QApplication::style()->name();
    QPalette palette_ = QApplication::palette();
    QFont font_ = QApplication::font();
    QLocale locale_;
};

}  // namespace TestSupport
