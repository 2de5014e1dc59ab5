#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemView;
class QPushButton;
class QWidget;

namespace ZireviDU {

// A painted list row draws its icon buttons; a screen reader and the keyboard need real
// controls. This is one borderless button over an icon of the view's current row, named by the
// icon's title and described by the row's item, reachable with Tab after the list, and pressing
// it does what clicking the icon does. It follows the current row as it changes, scrolls or is
// laid out again, and hides while the current row has no such icon or the icon is not wholly in
// the view's visible part. Assistive technology finds it inside the current row's list item
// (see RowListAccessibility).
class RowOverlayButton final : public QObject {
    Q_OBJECT

public:
    // Where the icon lies in a row and what the button is called there.
    struct Placement {
        QRect area;
        QString title;        // the accessible name and tooltip
        QString description;  // the row's item, read after the title
    };
    // The placement of the icon in the row drawn at `itemRect`, or none when the row has none.
    using Place = std::function<std::optional<Placement>(int row, const QRect& itemRect)>;

    RowOverlayButton(QAbstractItemView& view, const QString& objectName, Place place, std::function<void(int row)> press);

    QPushButton* button() const { return button_; }
    // Moves the button over the current row's icon, names it, or hides it.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView& view_;
    // Kept apart from the view: the filter still sees the viewport's last events while the view
    // is being destroyed, when the view can no longer be asked for it.
    QWidget* const viewport_;
    Place place_;
    QPushButton* button_;
};

}  // namespace ZireviDU
