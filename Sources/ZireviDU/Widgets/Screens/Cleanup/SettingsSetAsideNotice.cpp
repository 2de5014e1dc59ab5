/*
 * Turns the settings file problems into one caution card, with a sentence and a path for each
 * problem in the order given.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/SettingsSetAsideNotice.h"

#include "ZireviDU/Core/Dashboard/SettingsProblemCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ZireviDU {

SettingsSetAsideNotice::SettingsSetAsideNotice(const std::vector<SettingsFileProblem>& problems, AppLanguage language,
                                               QWidget* parent)
    : PanelCard(QString(), "exclamationmark.triangle", &RedozuDesign::Palette::caution, parent)
{
    using Palette = RedozuDesign::Palette;
    setObjectName(QStringLiteral("settingsSetAsideNotice"));
    // front() on an empty vector is undefined behaviour, so the caller must check before building
    // the notice. The first problem alone sets the title: two problems of different kinds give one
    // title, then two sentences and two paths.
    const SettingsFileProblem& first = problems.front();
    setTitle(qText(settingsProblemNotice(language, first.kind, first.shownPath().toStdString()).title));
    bodyLayout()->setSpacing(6);
    for (const SettingsFileProblem& problem : problems) {
        auto* said = CleanupWidgets::wrappingLabel(qText(settingsProblemBody(language, problem.kind)),
                                                   RedozuFontSpec::regular(13), &Palette::caution, this);
        said->setObjectName(QStringLiteral("settingsSetAsideSentence"));
        bodyLayout()->addWidget(said);
        auto* path = CleanupWidgets::wrappingLabel(problem.shownPath(), RedozuFontSpec::regular(12), &Palette::ink3, this);
        path->setObjectName(QStringLiteral("settingsSetAsidePath"));
        // Text interaction flags belong to QLabel, so the cast is needed to set them; if it fails,
        // the path is still shown but cannot be selected.
        if (auto* label = qobject_cast<QLabel*>(path)) {
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        bodyLayout()->addWidget(path);
    }
}

}  // namespace ZireviDU
