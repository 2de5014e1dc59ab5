#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QAbstractButton;
class QWidget;

namespace ZireviDU {

// A set of exclusive choices (appearance, text size, scan mode, review cadence, a cleanup
// profile) read and driven as a desktop radio group, the same everywhere: a screen reader meets
// radio buttons with their checked state inside a group named by its heading; Tab stops once on
// the group, on its checked choice (the first one while none is); the arrow keys move to the
// previous or next choice and choose it, wrapping round at the ends. The buttons keep their own
// look and their own clicked handlers: a choice made by an arrow key is a click.
class ExclusiveChoices final : public QObject {
    Q_OBJECT

public:
    // `group` holds the choices (anywhere inside it) and is what a screen reader names by the
    // heading.
    explicit ExclusiveChoices(QWidget& group);

    // Adds a checkable choice, after those added before (the arrows' order).
    void add(QAbstractButton* choice);
    // The group's name for a screen reader: the heading over it, in the person's language.
    void setHeading(const QString& heading);
    const std::vector<QAbstractButton*>& choices() const { return choices_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Only the checked choice (else the first) stays a Tab stop; the others take the focus from
    // a click or an arrow key.
    void followChecked();
    // The enabled, shown choice `step` places from `from`, wrapping round; null when none other.
    QAbstractButton* neighbour(QAbstractButton* from, int step) const;

    QWidget& group_;
    std::vector<QAbstractButton*> choices_;
};

}  // namespace ZireviDU
