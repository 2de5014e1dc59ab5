#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <QWidget>

namespace ZireviDU {

enum class RedozuPillKind { neutral, accent, safe, caution, review };

// A capsule label: upper-case monospaced text at its full natural width (it never shrinks or
// wraps), coloured by its kind.
class RedozuPill : public QWidget {
    Q_OBJECT
public:
    RedozuPill(const QString& text, RedozuPillKind kind, QWidget* parent = nullptr);

    struct Colors {
        RedozuColor foreground;
        RedozuColor background;
        RedozuColor border;
        friend bool operator==(const Colors&, const Colors&) = default;
    };
    static Colors colors(RedozuPillKind kind, const RedozuDesign::Palette& palette);

    QString text() const { return text_; }
    RedozuPillKind kind() const { return kind_; }
    void setText(const QString& text);
    void setKind(RedozuPillKind kind);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString text_;
    RedozuPillKind kind_;
};

}  // namespace ZireviDU
