#pragma once

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class VezaVeziveToolbarButton;

// The history and the Restore Center on the whole width of the Cleanup section: the detail column
// is too narrow for Trash paths and the restore and export buttons, so opening the history card
// shows them here, under a button that leads back to the review. The content is the detail
// panel's; this surface only hosts it and scrolls it.
class CleanupHistorySurface final : public QScrollArea {
    Q_OBJECT

public:
    explicit CleanupHistorySurface(QWidget* parent = nullptr);

    // Replaces the shown content (null empties the surface).
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    VezaVeziveToolbarButton* backButton() const { return back_; }

signals:
    void backRequested();

private:
    void applyTexts();

    QVBoxLayout* column_ = nullptr;
    RedozuLabel* title_ = nullptr;
    VezaVeziveToolbarButton* back_ = nullptr;
    QPointer<QWidget> content_;
};

}  // namespace ZireviDU
