#pragma once

#include <QWidget>

class QVBoxLayout;
class QString;

namespace ZireviDU {

class RedozuCard;
class RedozuLabel;
class RedozuPill;

// What the two metric cards (the home strip's pulse card and the system screens' metric card)
// share: the level-1 card frame with its column, the title with its badge, and the big value line.
namespace MetricCardParts {

// Padding 15, full width, at least 126 high, and a column with spacing 10.
QVBoxLayout* frame(RedozuCard* card);
// 26-point semibold monospaced ink on one line, shrinking to 75 % before it is cut.
RedozuLabel* valueLabel(const QString& value, QWidget* parent);
// The width a card's frame takes beside its column's contents (shadow, padding, margins).
int frameChrome(const RedozuCard* card);

}  // namespace MetricCardParts

// A metric card's title and its badge: the badge beside the title, bottoms aligned, while both
// fit on one line; under the title otherwise, where the title wraps rather than being cut. The
// arrangement follows the width the header is given, decided when it is resized or a text or
// font changes (the header follows the environment; its owner calls `refresh()` after new texts).
class MetricCardHeader : public QWidget {
public:
    // Takes `title` (a wrapping label) and `badge` as its children.
    MetricCardHeader(RedozuLabel* title, RedozuPill* badge, QWidget* parent = nullptr);

    // The narrowest width at which the badge sits beside the whole title, the title wrapped at
    // its spaces onto at most three lines.
    int besideWidth() const { return besideWidth_; }
    bool badgeBesideTitle() const { return besideAt(width()); }
    // Places the title and badge again after their texts changed, and asks for the new height.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool besideAt(int width) const { return width >= besideWidth_; }
    int measureBesideWidth() const;
    int oneLineTitleHeight() const;
    int titleWidthAt(int width) const;
    void place();

    RedozuLabel* title_;
    RedozuPill* badge_;
    int besideWidth_ = 0;  // measured again whenever the texts or the font change
};

}  // namespace ZireviDU
