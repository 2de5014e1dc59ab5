/*
 * Builds a card as one column: a header holding an icon and a title, then an empty body layout
 * that callers fill. The header's private layout tests at each width whether the title's least
 * width still fits next to the icon. Both the height it reports and the places it sets follow that
 * one test, so the two agree. The icon and title are created before that layout, which keeps
 * pointers to both.
 */
#include "ZireviDU/Widgets/Design/PanelCard.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {
namespace {

// The header's icon tile and title: the title beside the tile while its longest word fits there,
// otherwise under it across the whole width, so that a narrow card breaks no word of its title.
class IconAndTitleLayout final : public QLayout {
public:
    IconAndTitleLayout(QWidget* icon, QWidget* title, int spacing) : icon_(icon), title_(title), spacing_(spacing)
    {
        setContentsMargins(0, 0, 0, 0);
        // The order matters: titleLeast() reads the title's item at index 1.
        items_ << new QWidgetItem(icon) << new QWidgetItem(title);
    }
    // Deletes only the layout items; a QWidgetItem doesn't own its widget, so the icon and title
    // stay with their parent.
    ~IconAndTitleLayout() override { qDeleteAll(items_); }

    void addItem(QLayoutItem* item) override { items_ << item; }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }
    // The caller owns the item taken out, as the destructor no longer sees it.
    QLayoutItem* takeAt(int index) override { return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    // Without this a parent layout would use the height from sizeHint() and leave no room for a
    // title that wraps.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QSize icon = icon_->sizeHint();
        if (beside(width)) {
            // With an icon 30 wide and spacing 12, a width of 200 leaves the title 158 to wrap in.
            return std::max(icon.height(), title_->heightForWidth(width - icon.width() - spacing_));
        }
        return icon.height() + spacing_ / 2 + title_->heightForWidth(width);
    }
    QSize sizeHint() const override
    {
        const QSize icon = icon_->sizeHint();
        const QSize title = title_->sizeHint();
        return {icon.width() + spacing_ + title.width(), std::max(icon.height(), title.height())};
    }
    QSize minimumSize() const override
    {
        const QSize icon = icon_->sizeHint();
        const QSize title = titleLeast();
        // The wider of the two, not their sum: the header may shrink until the title goes under
        // the icon. Summing them would rule that arrangement out.
        return {std::max(icon.width(), title.width()), std::max(icon.height(), title.height())};
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        const QSize icon = icon_->sizeHint();
        if (beside(rect.width())) {
            const int titleWidth = rect.width() - icon.width() - spacing_;
            // The height needed, not the height of `rect`: spare height stays below the header.
            // The shorter of icon and title is centred against the taller, so an icon 30 high
            // beside a title 50 high starts 10 down.
            const int height = heightForWidth(rect.width());
            icon_->setGeometry(QRect(QPoint(rect.left(), rect.top() + (height - icon.height()) / 2), icon));
            title_->setGeometry(rect.left() + icon.width() + spacing_,
                                rect.top() + (height - title_->heightForWidth(titleWidth)) / 2, titleWidth,
                                title_->heightForWidth(titleWidth));
            return;
        }
        icon_->setGeometry(QRect(rect.topLeft(), icon));
        title_->setGeometry(rect.left(), rect.top() + icon.height() + spacing_ / 2, rect.width(),
                            title_->heightForWidth(rect.width()));
    }

private:
    bool beside(int width) const { return width - icon_->sizeHint().width() - spacing_ >= titleLeast().width(); }
    // The title's least size as a layout takes it: a least width its owner set (a title that
    // shrinks before it wraps) counts as well as the one it asks for.
    QSize titleLeast() const { return items_[1]->minimumSize(); }

    QWidget* icon_;
    QWidget* title_;
    int spacing_;
    QList<QLayoutItem*> items_;
};

}  // namespace

PanelCard::PanelCard(const QString& title, std::string systemImage, RedozuTint tint, QWidget* parent)
    : RedozuCard(22, 1, false, parent)
{
    setPadding(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    icon_ = new SymbolView(std::move(systemImage), 14, tint, this);
    icon_->setTile(30, 11, tint.withOpacity(0.12, 0.18));
    title_ = new RedozuLabel(title, RedozuFontSpec::semibold(17), &RedozuDesign::Palette::ink, this);
    title_->setHeading();
    column->addLayout(new IconAndTitleLayout(icon_, title_, 12));
    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_);
}

void PanelCard::setTint(RedozuTint tint)
{
    icon_->setColor(tint);
    // The tile's colour is derived from the tint, so it has to be set again along with the icon's.
    icon_->setTile(30, 11, tint.withOpacity(0.12, 0.18));
}

void PanelCard::setTitle(const QString& title)
{
    title_->setText(title);
    title_->setHeading();
}

QString PanelCard::title() const { return title_->sourceText(); }

}  // namespace ZireviDU
