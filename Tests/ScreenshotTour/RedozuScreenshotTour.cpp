// Renders every screen of the dashboard, in light and dark, in English, Korean and Japanese (all
// eight languages with REDOZU_TOUR_LANGUAGES=all, or a comma-separated list of language codes),
// into PNG files named <scene>-<appearance>-<language>.png in the folder given as the only
// argument. Beside each picture, <name>.fit lists every widget whose text does not fit or which
// does not fit the window (empty when all fits) and <name>.texts every text the picture's window
// holds, one per line. It runs on the offscreen platform on a fixture home, so it needs no
// display and no network.
#include "TourScenes.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "Support/FixtureTree.h"
#include "Support/GeometryGuardedApplication.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using ZireviDU::AppLanguage;

struct Look {
    AppLanguage language;
    const char* appearance;
};

RedozuMac::RedozuApplicationEnvironment fixtureEnvironment(const std::string& root, const Look& look)
{
    // No D-Bus: nothing the tour shows reaches the desktop.
    auto environment = RedozuMac::RedozuApplicationEnvironment::fixture(root, QDBusConnection(QString()));
    auto preferences = std::make_unique<Platform::InMemoryPreferences>();
    preferences->setString(ZireviDU::appLanguageStorageKey, std::string(ZireviDU::rawValue(look.language)));
    preferences->setString(ZireviDU::appearanceModeStorageKey, look.appearance);
    preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
    // REDOZU_TOUR_TEXT_SCALE=standard|large|extraLarge renders at another text size.
    if (const char* scale = std::getenv("REDOZU_TOUR_TEXT_SCALE"))
        preferences->setString(ZireviDU::textScaleStorageKey, scale);
    environment.preferences = std::move(preferences);
    return environment;
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    for (const QString& line : lines) {
        file.write(line.toUtf8());
        file.write("\n");
    }
    return file.error() == QFileDevice::NoError;
}

// English, Korean and Japanese; REDOZU_TOUR_LANGUAGES=all gives all eight, or a list such as
// "de,es" (commas or spaces). Nothing, after saying which, when a code names no language.
std::optional<std::vector<AppLanguage>> tourLanguages()
{
    const char* chosen = std::getenv("REDOZU_TOUR_LANGUAGES");
    if (chosen == nullptr) {
        return std::vector{AppLanguage::english, AppLanguage::korean, AppLanguage::japanese};
    }
    const auto all = ZireviDU::allAppLanguages();
    if (std::string_view(chosen) == "all") {
        return std::vector<AppLanguage>(all.begin(), all.end());
    }
    std::vector<AppLanguage> languages;
    for (const QString& code : QString::fromLatin1(chosen).split(QRegularExpression(QStringLiteral("[,\\s]+")),
                                                                 Qt::SkipEmptyParts)) {
        const auto named = std::find_if(all.begin(), all.end(), [&](AppLanguage language) {
            const std::string_view raw = ZireviDU::rawValue(language);
            return code == QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
        });
        if (named == all.end()) {
            std::fprintf(stderr, "tour: REDOZU_TOUR_LANGUAGES names no language \"%s\"\n", qPrintable(code));
            return std::nullopt;
        }
        languages.push_back(*named);
    }
    return languages;
}

bool renderLook(const Look& look, const QDir& output, int& written)
{
    TestSupport::FixtureTree home;
    RedozuTour::ScanHold scanHold;
    auto environment = fixtureEnvironment(home.root(), look);
    environment.fileSystem = &scanHold.fileSystem();
    RedozuMac::RedozuApplicationServices services(std::move(environment));
    ZireviDU::DashboardWindow& window = *services.frame().window(ZireviDU::dashboardPages());
    // REDOZU_TOUR_WINDOW=<width>x<height> renders at another window size (a narrow or a tall one).
    if (const char* size = std::getenv("REDOZU_TOUR_WINDOW")) {
        const QStringList sides = QString::fromLatin1(size).split(QLatin1Char('x'));
        if (sides.size() == 2)
            window.resize(sides[0].toInt(), sides[1].toInt());
    }
    window.show();
    RedozuTour::TourStage stage{services, window, [look](const std::string& root) {
                                    return std::make_unique<RedozuMac::RedozuApplicationServices>(
                                        fixtureEnvironment(root, look));
                                },
                                {},
                                scanHold};
    // REDOZU_TOUR_ONLY=<prefix> renders only the scenes whose name starts with it.
    const char* only = std::getenv("REDOZU_TOUR_ONLY");
    for (const RedozuTour::TourScene& scene : RedozuTour::tourScenes()) {
        if (only != nullptr && !scene.name.starts_with(only)) {
            continue;
        }
        QWidget* subject = scene.stage(stage);
        // Until no event is left: a layout that re-flows (an adaptive grid, a row that stacks)
        // asks its parents to lay out again in a later event.
        TestSupport::settleLayouts();
        const QString name = QString::fromStdString(scene.name) + QLatin1Char('-') +
                             QLatin1String(look.appearance) + QLatin1Char('-') +
                             QString::fromUtf8(ZireviDU::rawValue(look.language).data());
        if (!subject->grab().toImage().save(output.filePath(name + QStringLiteral(".png"))) ||
            !writeLines(output.filePath(name + QStringLiteral(".fit")), TestSupport::layoutFitProblems(subject)) ||
            !writeLines(output.filePath(name + QStringLiteral(".texts")), TestSupport::visibleTexts(subject))) {
            QTextStream(stderr) << "tour: could not write " << output.filePath(name) << '\n';
            return false;
        }
        stage.sceneResources.reset();
        ++written;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    TestSupport::GeometryGuardedApplication application(argc, argv);
    ZireviDU::RedozuEnvironment::shared().installOnApplication();
    if (argc != 2) {
        QTextStream(stderr) << "usage: RedozuScreenshotTour <output folder>\n";
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(output.path())) {
        QTextStream(stderr) << "tour: cannot create " << output.path() << '\n';
        return 1;
    }
    const auto languages = tourLanguages();
    if (!languages) {
        return 2;
    }
    int written = 0;
    for (const AppLanguage language : *languages) {
        for (const char* appearance : {"light", "dark"}) {
            if (!renderLook({language, appearance}, output, written)) {
                return 1;
            }
        }
    }
    QTextStream(stdout) << "tour: " << written << " pictures in " << output.absolutePath() << '\n';
    return 0;
}
