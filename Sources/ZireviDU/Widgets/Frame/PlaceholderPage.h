#pragma once

#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"

#include <QWidget>

class QLabel;

namespace ZireviDU {

// Stands in for a screen that is not part of the application yet: the section's title and
// subtitle, kept in the chosen language.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    PlaceholderPage(DashboardContext& context, MacDashboardSection section, QWidget* parent = nullptr);

private:
    void refresh();

    DashboardContext& context_;
    MacDashboardSection section_;
    QLabel* title_;
    QLabel* subtitle_;
};

}  // namespace ZireviDU
