/*
 * Lets the user pick the interface language from a menu and keeps the texts in step with it. A
 * choice goes only to `DashboardRootState`; its `languageChanged` signal then brings `refresh`,
 * which rewrites the texts and selects the stored language. Several pickers on one state therefore
 * agree without knowing each other. The card wraps a picker and shows the picker's title as its
 * own.
 */
#include "ZireviDU/Widgets/Frame/LanguagePicker.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ZireviDU {

LanguagePicker::LanguagePicker(DashboardRootState& state, QWidget* parent)
    : QFrame(parent)
    , state_(state)
    , title_(plainLabel(this, QStringLiteral("languageTitle")))
    , explanation_(new RedozuLabel(QString(), RedozuFontSpec::regular(15), &RedozuDesign::Palette::ink3, this))
    , menu_(new QComboBox(this))
{
    setObjectName(QStringLiteral("languagePicker"));
    explanation_->setObjectName(QStringLiteral("languageExplanation"));
    menu_->setObjectName(QStringLiteral("languageMenu"));
    for (const AppLanguage language : allAppLanguages()) {
        // The item shows the language's name but carries its raw value, which the choice handler
        // and `refresh` look up, so neither depends on the order of the menu.
        menu_->addItem(qText(displayName(language)), qText(rawValue(language)));
    }
    menu_->setMinimumWidth(170);
    menu_->setMaximumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(title_);
    layout->addWidget(explanation_);
    layout->addWidget(menu_, 0, Qt::AlignLeft);
    // `activated` comes only from the user's choice, not from `setCurrentIndex`, so `refresh`
    // cannot write the language back. A value that names no language is ignored.
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        if (const auto language = appLanguageFromRawValue(menu_->itemData(index).toString().toStdString())) {
            state_.setLanguage(*language);
        }
    });
    connect(&state_, &DashboardRootState::languageChanged, this, &LanguagePicker::refresh);
    refresh();
    // Texts and menu at the chosen text size, like the cards around the picker.
    RedozuEnvironment::follow(this, [this] {
        const RedozuEnvironment& environment = RedozuEnvironment::shared();
        title_->setFont(environment.font(RedozuFontSpec::semibold(15)));
        menu_->setFont(environment.font(RedozuFontSpec::regular(13)));
    });
}

void LanguagePicker::refresh()
{
    const RedozuLocalizer localizer{state_.language()};
    const QString title = qText(localizer.string(RedozuI18nKey::languageTitle));
    const QString body = qText(localizer.string(RedozuI18nKey::settingsLanguageBody));
    title_->setText(title);
    explanation_->setText(body);
    menu_->setAccessibleName(title);
    menu_->setAccessibleDescription(body);
    // Selecting the stored language is no choice of the user, so others listening to the menu are
    // not told.
    const QSignalBlocker blocker(menu_);
    menu_->setCurrentIndex(menu_->findData(qText(rawValue(state_.language()))));
}

LanguagePickerCard::LanguagePickerCard(DashboardRootState& state, QWidget* parent)
    : PanelCard(QString(), "globe", &RedozuDesign::Palette::accent, parent), picker_(new LanguagePicker(state, this))
{
    setObjectName(QStringLiteral("languageCard"));
    // The card's header shows the title instead. The hidden label still gets its text from
    // `refresh`, and the card reads it there.
    picker_->title()->hide();
    picker_->layout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(picker_);
    const auto retitle = [this] { setTitle(picker_->title()->text()); };
    retitle();
    // Connected after the picker's own `refresh`, which its constructor connected. Qt calls slots
    // in the order of connection, so the label already has the new title when it is copied.
    connect(&state, &DashboardRootState::languageChanged, this, retitle);
}

}  // namespace ZireviDU
