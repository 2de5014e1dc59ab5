#pragma once

#include "ZireviDU/Core/Appearance/DynamicTypeSize.h"
#include "ZireviDU/Core/Appearance/RedozuAppearanceMode.h"
#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QObject>
#include <QPalette>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace ZireviDU {

// The display settings every window of the application draws with: the stored appearance mode,
// the desktop's colour scheme, the text scale, the desktop's type size and the interface
// language. There is one per application (`shared()`); the composition root binds the stored
// preferences and the desktop's colour scheme to it, and every window follows its `changed()`
// signal, so changing a setting redraws the dashboard and the popover at once.
//
// How a widget uses it:
//
//     auto& environment = RedozuEnvironment::shared();
//     const RedozuDesign::Palette& palette = environment.palette();      // resolved scheme
//     label->setFont(environment.font(RedozuFontSpec::semibold(17)));  // scaled pixel size
//     RedozuEnvironment::follow(this, [this] { applyDesign(); });      // now and on every change
//
// The design widgets of this folder (RedozuLabel, RedozuCard, RedozuPill…) already follow it.
// After `installOnApplication()` the Fusion style and a QPalette made from the design palette
// are applied to the whole application, so plain Qt widgets follow the scheme too.
class RedozuEnvironment : public QObject {
    Q_OBJECT
public:
    // The application's environment, made on first use with the defaults a view outside the
    // dashboard gets: appearance `system`, text scale `large`, type size large, English, and the
    // desktop scheme read from the application palette's lightness.
    static RedozuEnvironment& shared();

    explicit RedozuEnvironment(QObject* parent = nullptr);

    RedozuAppearanceMode appearanceMode() const { return appearanceMode_; }
    ColorScheme systemColorScheme() const { return systemColorScheme_; }
    RedozuTextScale textScale() const { return textScale_; }
    DynamicTypeSize dynamicTypeSize() const { return dynamicTypeSize_; }
    AppLanguage language() const { return language_; }
    // The home folder paths are shown relative to ("~/…"): the process's $HOME unless set.
    const std::string& homeDirectory() const { return homeDirectory_; }
    // The user's downloads folder as the insight scan reads it (the desktop's user folders), or
    // until that is set, the default one in the home folder; none when the desktop switched it off.
    std::optional<std::string> downloadsDirectory() const;
    // The same written from the home folder ("~/…"), as screens name it.
    std::optional<std::string> shownDownloadsDirectory() const;
    // The user's cache and data folders as the cleanup scan reads them ($XDG_CACHE_HOME,
    // $XDG_DATA_HOME), or until they are set, the default ones in the home folder.
    std::string cacheDirectory() const;
    std::string dataDirectory() const;
    // The cache folder written from the home folder ("~/.cache"), as texts name it.
    std::string shownCacheDirectory() const;
    // Every folder the frame's texts name.
    FrameFolders frameFolders() const;
    // The desktop asks for less motion (animations turned off): live indicators hold still.
    bool reducesMotion() const { return reducesMotion_; }

    // Each setter emits changed() only when the value changes.
    void setAppearanceMode(RedozuAppearanceMode mode);
    void setSystemColorScheme(ColorScheme scheme);
    void setTextScale(RedozuTextScale scale);
    void setDynamicTypeSize(DynamicTypeSize size);
    void setLanguage(AppLanguage language);
    void setHomeDirectory(std::string homeDirectory);
    void setDownloadsDirectory(std::optional<std::string> downloadsDirectory);
    void setCacheAndDataDirectories(std::string cacheDirectory, std::string dataDirectory);
    void setReducesMotion(bool reduces);

    // The scheme windows draw with: the appearance mode resolved against the desktop's scheme.
    ColorScheme colorScheme() const { return resolvedColorScheme(appearanceMode_, systemColorScheme_); }
    bool isDark() const { return colorScheme() == ColorScheme::dark; }
    const RedozuDesign::Palette& palette() const { return RedozuDesign::palette(colorScheme()); }
    QColor color(RedozuDesign::PaletteColor field) const { return toQColor(palette().*field); }

    // A font for the spec at the scaled pixel size (13 points at `standard` is 13 px), in the
    // families of the interface language.
    QFont font(const RedozuFontSpec& spec) const;
    // The families text is drawn with in `language`: Chinese, Japanese and Korean put their own
    // Noto Sans CJK family first (SC, TC, JP, KR), so that Han characters take that language's
    // forms instead of those of whichever CJK face fontconfig lists first; then `family`.
    static QStringList fontFamilies(AppLanguage language, const QString& family);
    // The locale Qt's own texts and font choices follow in `language`.
    static QLocale qLocale(AppLanguage language);
    int pixelSize(double points) const { return RedozuDesign::scaledFontSize(points, textScale_, dynamicTypeSize_); }
    // How many times larger than at standard size text is drawn (1.38 at extra-large).
    double textScaleFactor() const { return factor(textScale_) * factor(dynamicTypeSize_); }

    // The text as a wrapping layout should see it: in Chinese and Japanese with word joiners
    // inside words, so a wrapped heading or button breaks only between words, and in every
    // language with one between a count and what it counts (see wordBoundaryLineBreaks).
    // Display only.
    QString wrappableText(const QString& text) const;
    // The text a reader meets in a laid-out one: without its word joiners, its no-break spaces
    // read as blanks. A laid-out text (or its lines joined) shows a text whole when both read
    // the same.
    static QString readingOf(QString laidOut);
    static bool readsAs(const QString& laidOut, const QString& text) { return readingOf(laidOut) == readingOf(text); }

    // Sets the Fusion style, the palette of the current scheme, and the language's font families
    // and locale on the application, now and on every change.
    void installOnApplication();

    // Every value the environment holds, whether it is installed on the application included.
    struct Snapshot {
        RedozuAppearanceMode appearanceMode;
        ColorScheme systemColorScheme;
        RedozuTextScale textScale;
        DynamicTypeSize dynamicTypeSize;
        AppLanguage language;
        std::string homeDirectory;
        std::optional<std::string> downloadsDirectory;
        bool downloadsDirectorySet;
        std::string cacheDirectory;
        std::string dataDirectory;
        bool reducesMotion;
        bool installed;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    // Takes back every value of `snapshot`, with one changed() when any differs. The style,
    // palette and font on the application stay as they are: an environment taken back to not
    // installed only stops changing them.
    void restore(const Snapshot& snapshot);
    // The QPalette of a design palette, for the Fusion style and plain widgets.
    static QPalette qPalette(const RedozuDesign::Palette& palette);

    static QColor toQColor(RedozuColor color);
    // The scheme a platform palette suggests: dark when its window colour is dark.
    static ColorScheme schemeOfPalette(const QPalette& palette);

    // Runs `apply` now and after every change, for as long as `receiver` lives.
    static void follow(QObject* receiver, std::function<void()> apply);

signals:
    void changed();

private:
    template <typename T>
    void assign(T& field, T value);
    void applyToApplication();

    RedozuAppearanceMode appearanceMode_ = RedozuAppearanceMode::system;
    ColorScheme systemColorScheme_ = ColorScheme::light;
    RedozuTextScale textScale_ = defaultTextScale;
    DynamicTypeSize dynamicTypeSize_ = DynamicTypeSize::large;
    AppLanguage language_ = AppLanguage::english;
    std::string homeDirectory_;
    std::optional<std::string> downloadsDirectory_;
    bool downloadsDirectorySet_ = false;
    std::string cacheDirectory_;  // empty until set
    std::string dataDirectory_;
    QFont desktopFont_;  // the platform's font, before the language's families replace it
    bool reducesMotion_ = false;
    bool installed_ = false;
};

}  // namespace ZireviDU
