#pragma once

#include "ZireviDU/Widgets/Design/PanelCard.h"

#include <QPointer>

#include <functional>

class QPushButton;

namespace ZireviDU {

class RedozuLabel;
class SymbolView;

// A panel whose body opens under a disclosure button. The body is built by `content` only while
// the card is expanded and destroyed when it collapses, so a closed card holds nothing. It starts
// collapsed.
class DetailDisclosureCard : public PanelCard {
    Q_OBJECT
public:
    using ContentBuilder = std::function<QWidget*()>;

    DetailDisclosureCard(const QString& title, const QString& detailsTitle, std::string systemImage, RedozuTint tint,
                         ContentBuilder content, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // The body while expanded, else null.
    QWidget* content() const { return content_; }
    QPushButton* disclosureButton() const { return button_; }
    // The button's title, for a change of language.
    void setDetailsTitle(const QString& detailsTitle);
    // "chevron.up" while expanded, else "chevron.down".
    std::string chevronSymbol() const;

signals:
    void expandedChanged(bool expanded);

private:
    ContentBuilder builder_;
    QPushButton* button_;
    SymbolView* chevron_;
    RedozuLabel* detailsTitle_;
    QPointer<QWidget> holder_;  // the body with its 10 points above
    QPointer<QWidget> content_;
    bool expanded_ = false;
};

}  // namespace ZireviDU
