#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace ZireviDU {

class NoticeSlot;
class RedozuLabel;
class VezaVeziveToolbarButton;

// The history and the Restore Center on the whole width of the Cleanup section: the detail column
// is too narrow for Trash paths and the restore and export buttons, so opening the history card
// shows them here, under a button that leads back to the review. The content is the detail
// panel's; this surface only hosts it and scrolls it.
//
// The header stays one line so the rows start high: the back button shows its title only while
// it and the page title both fit on one line beside each other; otherwise it shows its symbol
// alone, its title in its tooltip and its accessible name, and the page title gets the room.
class CleanupHistorySurface final : public QScrollArea {
    Q_OBJECT

public:
    explicit CleanupHistorySurface(QWidget* parent = nullptr);

    // Replaces the shown content (null empties the surface).
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    // The page's notices under the header, above the history.
    void holdNotices(NoticeSlot& notices);
    VezaVeziveToolbarButton* backButton() const { return back_; }

signals:
    void backRequested();

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void applyTexts();
    // Shows the back button's title or its symbol alone, whichever keeps the header on one line.
    void fitHeader();

    QVBoxLayout* column_ = nullptr;
    RedozuLabel* title_ = nullptr;
    VezaVeziveToolbarButton* back_ = nullptr;
    QString backTitle_;
    QPointer<QWidget> content_;
    // Fonts follow the environment in the widgets' own callbacks: measure after all of them ran.
    CoalescedCall pendingFit_{this, [this] { fitHeader(); }};
};

}  // namespace ZireviDU
