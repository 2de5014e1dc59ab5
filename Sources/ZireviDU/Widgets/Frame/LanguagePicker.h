#pragma once

#include "ZireviDU/Widgets/Design/PanelCard.h"

#include <QFrame>

class QComboBox;
class QLabel;

namespace ZireviDU {

class DashboardRootState;
class RedozuLabel;

// The card through which the user chooses the interface language: a short explanation and a menu
// of the eight languages, each by its own name, bound to the stored language. Every picker in the
// window edits the same setting, and the whole window follows a change at once.
class LanguagePicker : public QFrame {
    Q_OBJECT

public:
    explicit LanguagePicker(DashboardRootState& state, QWidget* parent = nullptr);

    QComboBox* menu() const { return menu_; }
    QLabel* title() const { return title_; }
    RedozuLabel* explanation() const { return explanation_; }

private:
    void refresh();

    DashboardRootState& state_;
    QLabel* title_;
    RedozuLabel* explanation_;
    QComboBox* menu_;
};

// The picker as the panel card that Settings and the Cleanup scan options show: the title beside
// the globe symbol in the accent colour, then the explanation and the menu.
class LanguagePickerCard : public PanelCard {
    Q_OBJECT

public:
    explicit LanguagePickerCard(DashboardRootState& state, QWidget* parent = nullptr);

    LanguagePicker* picker() const { return picker_; }

private:
    LanguagePicker* picker_;
};

}  // namespace ZireviDU
