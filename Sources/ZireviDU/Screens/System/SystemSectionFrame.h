#pragma once

#include <QScrollArea>
#include <QString>

#include <string>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class RedozuCard;

// The frame the System, CPU Analysis and Memory Analysis sections share: a vertical scroll area
// holding one large card (radius 28, level 1, 20 inside) whose column spaces its regions 14 apart.
class SystemSectionFrame : public QScrollArea {
    Q_OBJECT
public:
    explicit SystemSectionFrame(QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }

    // Small builders the section bodies share.
    static RedozuLabel* paragraph(double size, QWidget* parent = nullptr);
    // A secondary action button with a symbol, named for screen readers by its text.
    static QPushButton* actionButton(const std::string& symbol, QWidget* parent = nullptr);
    static void setButtonText(QPushButton* button, const QString& text);

private:
    RedozuCard* card_;
    QVBoxLayout* column_;
};

}  // namespace ZireviDU
