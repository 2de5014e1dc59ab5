#pragma once

#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QAbstractButton>

namespace ZireviDU {

// One sidebar row: the section's symbol tile, its title and, on the security row, the number of
// findings. Screen readers hear a button whose state says whether it is the selected section.
class SidebarRowButton : public QAbstractButton {
    Q_OBJECT

public:
    SidebarRowButton(MacDashboardSection section, QWidget* parent = nullptr);

    MacDashboardSection section() const { return section_; }
    bool isSelectedRow() const { return selected_; }
    void setSelectedRow(bool selected);
    // The trailing count; 0 shows none.
    int count() const { return count_; }
    void setCount(int count);
    // Keeps room for a count of two digits while the row shows none, so that the sidebar keeps its
    // width when a count appears.
    void setReservesCountRoom(bool reserves);
    void setFramePalette(const FramePalette& palette);

    // The hint's width fits the whole title on one line; a narrower row wraps it and grows taller.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Makes the accessibility layer describe rows with their selected state; called once.
    static void installAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QFont titleFont() const;
    QString countText() const;
    // Room the count takes at the row's end, gap included; 0 without a count.
    int countRoom() const;
    QRect titleRect(int width, int height) const;
    // The title as the row lays it out in lines.
    QString laidOutTitle() const;

    MacDashboardSection section_;
    bool selected_ = false;
    // The focus ring marks focus reached from the keyboard only: focus a click left behind, or
    // that comes back with the window, would look like a second selected row.
    bool showsFocusRing_ = false;
    int count_ = 0;
    bool reservesCountRoom_ = false;
    FramePalette palette_;
};

}  // namespace ZireviDU
