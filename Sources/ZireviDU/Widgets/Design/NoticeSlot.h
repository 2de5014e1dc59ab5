#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QVBoxLayout;

namespace ZireviDU {

// The place at the top of a page's own scrolling content where the notices about stored data
// set aside stand: they scroll with the page, never in a scroll area of their own beside it.
// Every page shape has one: a scrolling page at the top of its column, a split page at the top of
// its column's scroll (or of the empty state standing where the list will be), a layer (the
// empty state, a scan's progress) above it in the scroll that holds it. Hidden while it holds
// nothing shown.
class NoticeSlot final : public QWidget {
    Q_OBJECT

public:
    explicit NoticeSlot(QWidget* parent = nullptr);
    // Notices lent to the slot go back to their homes, never deleted with the page.
    ~NoticeSlot() override;

    void insertWidget(int index, QWidget* notice);
    void addWidget(QWidget* notice);
    // Places `notice` (which belongs to `home`) first: it stands here until another slot takes it,
    // and goes back to `home` when this slot goes.
    void lend(QWidget& notice, QWidget& home);

    // Stands at `index` of `layout`, taken out of the layout it stood in: a page whose shape
    // changes (a list in place of its empty state) moves its slot, the notices in it, to the top
    // of the scroll now shown.
    void placeIn(QBoxLayout& layout, int index);

    // The width its notices need wherever the slot stands now (none while it holds nothing shown):
    // a column that holds the slot in one of a page's shapes counts it in all of them, so that
    // moving the slot never changes which shape the page takes.
    int neededWidth() const;

    // The slot of what `page` shows, if it has one.
    static NoticeSlot* of(QWidget& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void changed();

    QVBoxLayout* column_;
    struct Lent {
        QPointer<QWidget> notice;
        QPointer<QWidget> home;
    };
    std::vector<Lent> lent_;
};

}  // namespace ZireviDU
