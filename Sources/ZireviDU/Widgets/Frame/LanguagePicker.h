#pragma once

#include <QFrame>

class QComboBox;
class QLabel;

namespace ZireviDU {

class DashboardRootState;

// The card through which the user chooses the interface language: a short explanation and a menu
// of the eight languages, each by its own name, bound to the stored language. Every picker in the
// window edits the same setting, and the whole window follows a change at once.
class LanguagePicker : public QFrame {
    Q_OBJECT

public:
    explicit LanguagePicker(DashboardRootState& state, QWidget* parent = nullptr);

    QComboBox* menu() const { return menu_; }
    QLabel* title() const { return title_; }
    QLabel* explanation() const { return explanation_; }

private:
    void refresh();

    DashboardRootState& state_;
    QLabel* title_;
    QLabel* explanation_;
    QComboBox* menu_;
};

}  // namespace ZireviDU
