#pragma once

#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QWidget>

namespace ZireviDU {

// A count or summary on a continuous capsule: the text inset 10 left and right and 6 above and
// below (3 when compact, beside a compact button), in its own colour on a fill. The candidate list's hidden-items and selection pills, and
// the selection pills of the insight lists.
class SummaryCapsule final : public QWidget {
    Q_OBJECT

public:
    SummaryCapsule(RedozuFontSpec spec, RedozuTint foreground, RedozuTint background, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColors(RedozuTint foreground, RedozuTint background);
    void setCompact(bool compact);
    QColor foreground() const { return foreground_.resolve(); }
    QColor background() const { return background_.resolve(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RedozuFontSpec spec_;
    RedozuTint foreground_;
    RedozuTint background_;
    QString text_;
    bool compact_ = false;
};

}  // namespace ZireviDU
