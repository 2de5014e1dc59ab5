#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include <array>
#include <string_view>

namespace ZireviDU {

class RedozuLabel;
class RedozuMenuBarStatusSnapshot;
class RedozuMenuBarStrings;
class RedozuProgressBar;
class SymbolView;

// The popover's card of three rows, CPU, memory and thermal state, each a symbol, a title, a bar
// and a value. Rows are named "cpuRow", "memoryRow" and "thermalRow"; their bars and values
// "<row>Bar" and "<row>Value".
class RedozuMenuBarSystemMetrics : public RedozuCard {
    Q_OBJECT

public:
    explicit RedozuMenuBarSystemMetrics(QWidget* parent = nullptr);

    void setSnapshot(const RedozuMenuBarStatusSnapshot& snapshot, const RedozuMenuBarStrings& strings);

    // The thermal bar's own scale: Critical 1, Serious 0.76, Fair 0.48, Nominal 0.22, else 0.
    static double thermalProgress(std::string_view thermalState);
    // Critical and Serious review, Fair caution, anything else safe.
    static RedozuDesign::PaletteColor thermalTint(std::string_view thermalState);
    // The memory bar takes the colour of its level (the used share and the pressure together), so
    // a nearly full memory under high pressure is not shown in the calm colour.
    static RedozuDesign::PaletteColor memoryTint(double usedFraction, std::string_view pressure);

private:
    // Sizes the titles' and the values' columns for the texts shown (see the .cpp).
    void fitColumns();
    struct Row {
        QWidget* row = nullptr;
        SymbolView* symbol = nullptr;
        RedozuLabel* title = nullptr;
        RedozuProgressBar* bar = nullptr;
        RedozuLabel* value = nullptr;
        RedozuDesign::PaletteColor tint = nullptr;
    };
    Row makeRow(const char* name, const char* symbol);
    void showRow(Row& row, const QString& title, const QString& value, double progress, RedozuDesign::PaletteColor tint);

    std::array<Row, 3> rows_;
};

}  // namespace ZireviDU
