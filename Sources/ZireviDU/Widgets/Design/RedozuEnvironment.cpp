/*
 * Keeps the application's display settings and folders in one shared object and turns them into
 * fonts, colours, locales and path texts. Most setters go through assign(), which stores a new
 * value, brings the application up to date if the environment is installed, and then emits
 * changed(); widgets joined through follow() then read the new values. The platform's own font and
 * colour scheme are read when the shared object is made, so shared() has to be called first after
 * the application object exists and before anything replaces its palette or font.
 */
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include "Platform/Environment/XDGUserDirectories.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"

#include "ZireviDU/Core/Localization/LineBreakGuard.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuStyle.h"
#include "ZireviDU/Widgets/Design/ReturnPressesButtons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyleFactory>

#include <utility>

namespace ZireviDU {

RedozuEnvironment& RedozuEnvironment::shared()
{
    // Made once, on the first call. Without an application object at that moment it gets no
    // parent, and the desktop scheme stays at its light default.
    static RedozuEnvironment* environment = [] {
        auto* created = new RedozuEnvironment(QCoreApplication::instance());
        // The platform's palette, read before ours replaces it.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            // Written straight to the field, since nothing can be connected to changed() yet.
            created->systemColorScheme_ = schemeOfPalette(QGuiApplication::palette());
        }
        return created;
    }();
    return *environment;
}

// The desktop font is kept from here on because applyToApplication() replaces the application's
// font; asking for that later would return our own result. Without $HOME the home folder is empty
// until it is set.
RedozuEnvironment::RedozuEnvironment(QObject* parent)
    : QObject(parent)
    , homeDirectory_(qEnvironmentVariable("HOME").toStdString())
    , desktopFont_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::font()
                                                                                          : QFont())
{
}

// The common path of the setters. The application's palette, locale and font are renewed before
// changed() goes out, so a receiver that reads them from the application already meets the new
// ones. An equal value does nothing at all.
template <typename T>
void RedozuEnvironment::assign(T& field, T value)
{
    if (field == value) {
        return;
    }
    field = value;
    if (installed_) {
        applyToApplication();
    }
    emit changed();
}

void RedozuEnvironment::setAppearanceMode(RedozuAppearanceMode mode) { assign(appearanceMode_, mode); }
void RedozuEnvironment::setSystemColorScheme(ColorScheme scheme) { assign(systemColorScheme_, scheme); }
void RedozuEnvironment::setTextScale(RedozuTextScale scale) { assign(textScale_, scale); }
void RedozuEnvironment::setDynamicTypeSize(DynamicTypeSize size) { assign(dynamicTypeSize_, size); }
void RedozuEnvironment::setLanguage(AppLanguage language) { assign(language_, language); }
void RedozuEnvironment::setHomeDirectory(std::string homeDirectory) { assign(homeDirectory_, std::move(homeDirectory)); }
void RedozuEnvironment::setReducesMotion(bool reduces) { assign(reducesMotion_, reduces); }

void RedozuEnvironment::setDownloadsDirectory(std::optional<std::string> downloadsDirectory)
{
    // The first call changes the meaning even when the value does not: an empty optional stood for
    // "use the default folder" before it and means "no folder" after it. Since assign() would see
    // two equal values and stay silent, the signal is sent here.
    const bool wasSet = std::exchange(downloadsDirectorySet_, true);
    if (!wasSet && downloadsDirectory_ == downloadsDirectory) {
        emit changed();
        return;
    }
    assign(downloadsDirectory_, std::move(downloadsDirectory));
}

std::optional<std::string> RedozuEnvironment::downloadsDirectory() const
{
    return downloadsDirectorySet_ ? downloadsDirectory_ : Platform::XDGUserDirectories::defaults(homeDirectory_).download;
}

std::optional<std::string> RedozuEnvironment::shownDownloadsDirectory() const
{
    const auto folder = downloadsDirectory();
    if (!folder) {
        return std::nullopt;
    }
    return DisplayText::abbreviatingWithTilde(*folder, homeDirectory_);
}

void RedozuEnvironment::setCacheAndDataDirectories(std::string cacheDirectory, std::string dataDirectory)
{
    // Both folders are set together so that receivers get one changed(). The application needs no
    // renewal, as its palette, locale and font do not depend on folders.
    if (cacheDirectory == cacheDirectory_ && dataDirectory == dataDirectory_) {
        return;
    }
    cacheDirectory_ = std::move(cacheDirectory);
    dataDirectory_ = std::move(dataDirectory);
    emit changed();
}

std::string RedozuEnvironment::cacheDirectory() const
{
    // Empty means not set. The default is built on each call, so it moves along with a later
    // setHomeDirectory().
    return cacheDirectory_.empty() ? homeDirectory_ + "/.cache" : cacheDirectory_;
}

std::string RedozuEnvironment::dataDirectory() const
{
    return dataDirectory_.empty() ? homeDirectory_ + "/.local/share" : dataDirectory_;
}

std::string RedozuEnvironment::shownCacheDirectory() const
{
    return DisplayText::abbreviatingWithTilde(cacheDirectory(), homeDirectory_);
}

FrameFolders RedozuEnvironment::frameFolders() const
{
    // The first three are full paths; the downloads folder goes in already shortened for display,
    // or as none.
    return {{homeDirectory_, cacheDirectory(), dataDirectory()}, shownDownloadsDirectory()};
}

QStringList RedozuEnvironment::fontFamilies(AppLanguage language, const QString& family)
{
    const auto cjkFamily = [language]() -> QString {
        switch (language) {
        case AppLanguage::simplifiedChinese: return QStringLiteral("Noto Sans CJK SC");
        case AppLanguage::traditionalChinese: return QStringLiteral("Noto Sans CJK TC");
        case AppLanguage::japanese: return QStringLiteral("Noto Sans CJK JP");
        case AppLanguage::korean: return QStringLiteral("Noto Sans CJK KR");
        case AppLanguage::english:
        case AppLanguage::spanish:
        case AppLanguage::french:
        case AppLanguage::german: return {};
        }
        return {};
    }();
    // A family that already is the language's own is not listed twice. In either result `family`
    // comes last, which font() relies on: Japanese with "Sans" gives "Noto Sans CJK JP", "Sans",
    // while English gives only "Sans".
    if (cjkFamily.isEmpty() || cjkFamily == family) {
        return {family};
    }
    return {cjkFamily, family};
}

QLocale RedozuEnvironment::qLocale(AppLanguage language)
{
    return QLocale(QString::fromLatin1(rawValue(language)));
}

QFont RedozuEnvironment::font(const RedozuFontSpec& spec) const
{
    // Starts from the platform's font, not the application's, which is itself a result of this
    // function once installed.
    QFont font = desktopFont_;
    if (spec.design == RedozuFontSpec::Design::monospaced) {
        // Figures keep their fixed width; only characters the fixed font lacks take the language's.
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QStringList families = fontFamilies(language_, font.family());
        // The fixed font is last in the list and moves to the front: "Noto Sans CJK JP", "Mono"
        // becomes "Mono", "Noto Sans CJK JP". With a single family the move changes nothing.
        families.move(families.size() - 1, 0);
        font.setFamilies(families);
    } else {
        font.setFamilies(fontFamilies(language_, font.family()));
    }
    font.setPixelSize(pixelSize(spec.size));
    font.setWeight(spec.weight);
    // The spacing is absolute, in pixels, and does not grow with the text scale as the size above
    // does.
    if (spec.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spec.letterSpacing);
    }
    return font;
}

QString RedozuEnvironment::wrappableText(const QString& text) const
{
    const std::u16string guarded = wordBoundaryLineBreaks(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())),
        language_);
    // When no break marks were added, the caller's own string is returned, which shares its data
    // instead of building a copy.
    if (std::u16string_view(guarded) ==
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()))) {
        return text;
    }
    return QString::fromUtf16(guarded.data(), static_cast<qsizetype>(guarded.size()));
}

// Works on its own copy of the text. No-break spaces the source itself contained become blanks
// too, so a comparison has to pass both texts through here, as readsAs() does.
QString RedozuEnvironment::readingOf(QString laidOut)
{
    return laidOut.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
}

void RedozuEnvironment::installOnApplication()
{
    // From now on assign() and restore() also renew the application. The style is set before the
    // palette and font, so that ours are the ones that stay; the application takes ownership of
    // the style.
    installed_ = true;
    QApplication::setStyle(new RedozuStyle);
    ReturnPressesButtons::install();
    RedozuAccessibility::installFactory();
    applyToApplication();
}

RedozuEnvironment::Snapshot RedozuEnvironment::snapshot() const
{
    // The order must match the members of Snapshot: neighbours of the same type, such as the cache
    // and data folders, would swap without a compile error. The desktop font is left out because
    // it does not change after construction.
    return {appearanceMode_,     systemColorScheme_,     textScale_,      dynamicTypeSize_,
            language_,           homeDirectory_,         downloadsDirectory_, downloadsDirectorySet_,
            cacheDirectory_,     dataDirectory_,         reducesMotion_,  installed_};
}

void RedozuEnvironment::restore(const Snapshot& snapshot)
{
    if (snapshot == this->snapshot()) {
        return;
    }
    // The fields are written directly, as the setters would send one changed() each and show
    // receivers a half-restored state. A new setting has to be added to Snapshot, to snapshot()
    // and to this list.
    appearanceMode_ = snapshot.appearanceMode;
    systemColorScheme_ = snapshot.systemColorScheme;
    textScale_ = snapshot.textScale;
    dynamicTypeSize_ = snapshot.dynamicTypeSize;
    language_ = snapshot.language;
    homeDirectory_ = snapshot.homeDirectory;
    downloadsDirectory_ = snapshot.downloadsDirectory;
    downloadsDirectorySet_ = snapshot.downloadsDirectorySet;
    cacheDirectory_ = snapshot.cacheDirectory;
    dataDirectory_ = snapshot.dataDirectory;
    reducesMotion_ = snapshot.reducesMotion;
    installed_ = snapshot.installed;
    if (installed_) {
        applyToApplication();
    }
    emit changed();
}

void RedozuEnvironment::applyToApplication()
{
    QApplication::setPalette(qPalette(palette()));
    // The default locale is taken by QLocale objects made after this call; existing ones keep
    // theirs.
    QLocale::setDefault(qLocale(language_));
    // Plain controls (drop-downs, fields, check boxes) follow the text size and the language's
    // families too.
    QApplication::setFont(font(RedozuFontSpec::regular(13)));
}

QPalette RedozuEnvironment::qPalette(const RedozuDesign::Palette& palette)
{
    QPalette result;
    const auto set = [&](QPalette::ColorRole role, RedozuColor color) {
        result.setColor(QPalette::All, role, toQColor(color));
    };
    set(QPalette::Window, palette.background);
    set(QPalette::WindowText, palette.ink);
    set(QPalette::Base, palette.elevated1);
    set(QPalette::AlternateBase, palette.elevated2);
    set(QPalette::ToolTipBase, palette.elevated1);
    set(QPalette::ToolTipText, palette.ink);
    set(QPalette::PlaceholderText, palette.ink4);
    set(QPalette::Text, palette.ink);
    set(QPalette::Button, palette.elevated1);
    set(QPalette::ButtonText, palette.ink);
    set(QPalette::BrightText, palette.review);
    set(QPalette::Light, palette.elevated1);
    set(QPalette::Midlight, palette.elevated3);
    set(QPalette::Mid, palette.line);
    set(QPalette::Dark, palette.lineStrong);
    set(QPalette::Shadow, RedozuColor::hex(0x000000));
    set(QPalette::Highlight, palette.accent);
    set(QPalette::HighlightedText, palette.accentForeground);
    set(QPalette::Link, palette.accent);
    set(QPalette::LinkVisited, palette.accentDeep);
    // Has to come after the roles above, since setting a role for all groups would overwrite its
    // disabled colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        result.setColor(QPalette::Disabled, role, toQColor(palette.ink4));
    }
    return result;
}

QColor RedozuEnvironment::toQColor(RedozuColor color)
{
    QColor result(color.red, color.green, color.blue);
    // The opacity runs from 0 to 1: 0.8 becomes an alpha of 204 out of 255.
    result.setAlphaF(static_cast<float>(color.opacity));
    return result;
}

ColorScheme RedozuEnvironment::schemeOfPalette(const QPalette& palette)
{
    // Lightness runs from 0 to 255: a window grey of 32 counts as dark, one of 239 as light, and
    // exactly 128 as light.
    return palette.color(QPalette::Window).lightness() < 128 ? ColorScheme::dark : ColorScheme::light;
}

void RedozuEnvironment::follow(QObject* receiver, std::function<void()> apply)
{
    // Runs before `apply` is moved into the connection, which leaves it unusable here. Callers in
    // a constructor must have set up whatever it uses. Each call adds another connection, so a
    // receiver that follows twice is called twice per change.
    apply();
    QObject::connect(&shared(), &RedozuEnvironment::changed, receiver, std::move(apply));
}

}  // namespace ZireviDU
