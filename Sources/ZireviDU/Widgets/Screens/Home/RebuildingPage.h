#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RefreshWhenShown.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace ZireviDU {

// A scrolling page whose content is built afresh from the current state whenever something it
// shows changes: the language, the appearance, the text size, or a signal passed to
// `rebuildOn()`; the page's notices stand above it, kept through every rebuild. Changes arriving
// together cause one rebuild; while the page is hidden in a window on screen, changes only mark
// it stale and it is rebuilt as it is shown. The scroll position and the focused
// control (found again by its object name) survive a rebuild, so keyboard users stay in place.
class RebuildingPage : public QScrollArea {
    Q_OBJECT

public:
    explicit RebuildingPage(QWidget* parent = nullptr);

    // Builds the content now (tests read it at once) and cancels a pending rebuild.
    void rebuildNow();

    template <typename Sender, typename Signal>
    void rebuildOn(Sender* sender, Signal signal)
    {
        if (sender != nullptr)
            connect(sender, signal, this, &RebuildingPage::scheduleRebuild);
    }

protected:
    // The page's content for the current state; the page takes ownership.
    virtual QWidget* buildContent() = 0;
    // Call at the end of the subclass's constructor.
    void start();
    void scheduleRebuild();
    // The page's widgets all take a new text size themselves (the design widgets follow it): a
    // change of the text size alone lays the page out again, its controls and the focus kept
    // (a screen reader goes on reading the control it was on), the focused control in view.
    void keepThroughTextSizeChanges() { keepsThroughTextSize_ = true; }

private:
    // What the content was last built for, of the environment: all of it but the text size.
    struct BuiltFor {
        AppLanguage language;
        RedozuAppearanceMode appearanceMode;
        ColorScheme systemColorScheme;
        bool operator==(const BuiltFor&) const = default;
        static BuiltFor current();
    };
    void environmentChanged();
    void keepFocusInView();

    QVBoxLayout* column_ = nullptr;
    bool keepsThroughTextSize_ = false;
    std::optional<BuiltFor> builtFor_;
    QPointer<QWidget> content_;  // the content as last built
    CoalescedCall pendingRebuild_{this, [this] { rebuildNow(); }};
    RefreshWhenShown* rebuildWhenShown_ = new RefreshWhenShown(this, [this] { rebuildNow(); });
};

}  // namespace ZireviDU
