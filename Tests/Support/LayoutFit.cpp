#include "Support/LayoutFit.h"

#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace TestSupport {
namespace {

QString describe(const QWidget* widget, const QString& text)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += QLatin1Char(' ') + widget->objectName();
    } else {
        // A plain container says where it is: its nearest named ancestor.
        for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr;
             ancestor = ancestor->parentWidget()) {
            if (!ancestor->objectName().isEmpty() && !ancestor->objectName().startsWith(QLatin1String("qt_"))) {
                name += QStringLiteral(" in ") + QString::fromLatin1(ancestor->metaObject()->className()) +
                        QLatin1Char(' ') + ancestor->objectName();
                break;
            }
        }
    }
    QString shown = text.simplified();
    return name + QStringLiteral(": ") + shown;
}

QString textOf(const QWidget* widget)
{
    if (const auto* path = qobject_cast<const ZireviDU::PathLabel*>(widget)) {
        return path->path();
    }
    if (const auto* label = qobject_cast<const ZireviDU::RedozuLabel*>(widget)) {
        return label->sourceText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

// Shown on screen as part of `window`: every ancestor up to it is shown and it has an area.
bool isShown(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window) && widget->width() > 0 && widget->height() > 0;
}

bool isViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area != nullptr && area->viewport() == widget;
}

// Inside a scroll area that does not scroll sideways, a widget wider than the visible part is cut
// (scrolling up and down shows every row, nothing shows its right end).
bool isCutAcrossScrolling(const QWidget* widget)
{
    for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (!isViewport(ancestor)) {
            continue;
        }
        const auto* area = static_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
        if (area->horizontalScrollBar()->isVisible()) {
            return false;
        }
        const QRect inViewport(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
        return inViewport.left() < 0 || inViewport.right() >= ancestor->width();
    }
    return false;
}

QString plainToolTip(const QWidget* widget)
{
    const QString tip = widget->toolTip();
    return Qt::mightBeRichText(tip) || tip.contains(QLatin1Char('&')) ? QTextDocumentFragment::fromHtml(tip).toPlainText()
                                                                      : tip;
}

// The whole text reaches a person who meets the shortened one: in the tooltip or the name read out.
bool carriesWholeText(const QWidget* widget, const QString& text)
{
    return plainToolTip(widget).contains(text) || widget->toolTip().contains(text) ||
           widget->accessibleName().contains(text);
}

// The reason a text does not fit its widget, or an empty text.
QString textProblem(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const ZireviDU::RedozuLabel*>(widget)) {
        if (label->sourceText().isEmpty()) {
            return {};
        }
        if (label->isShortened()) {
            // A path's zero-width break chances help it wrap; they are no part of its text.
            QString whole = label->sourceText();
            whole.remove(QChar(0x200B));
            return carriesWholeText(label, whole) ? QString() : QStringLiteral("shortened without tooltip");
        }
        if (label->hasHeightForWidth() && label->maximumLines() == 0 &&
            label->height() < label->heightForWidth(label->width())) {
            return QStringLiteral("clipped text");
        }
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) {
            return {};
        }
        if (label->wordWrap()) {
            return label->height() < label->heightForWidth(label->width()) ? QStringLiteral("clipped text") : QString();
        }
        const QSize needed = label->sizeHint();
        return label->width() < needed.width() || label->height() < needed.height() ? QStringLiteral("clipped text")
                                                                                    : QString();
    }
    // The popover's buttons keep their titles to one line by design: a cut title is allowed when
    // the whole one reaches the person another way, as for a label with a line limit.
    if (const auto* button = qobject_cast<const ZireviDU::RedozuMenuBarActionButton*>(widget)) {
        return button->isShortened() && !carriesWholeText(button, button->text())
                   ? QStringLiteral("shortened without tooltip")
                   : QString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) {
            return {};
        }
        // A button that wraps its label asks for the height of its lines instead of a width.
        if (button->hasHeightForWidth()) {
            return button->height() < button->heightForWidth(button->width()) ? QStringLiteral("clipped text")
                                                                              : QString();
        }
        return button->width() < button->sizeHint().width() ? QStringLiteral("clipped text") : QString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        option.iconSize = combo->iconSize();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        int needed = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (!option.currentIcon.isNull()) {
            needed += option.iconSize.width() + 4;
        }
        return field.width() < needed ? QStringLiteral("clipped text") : QString();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        const QString shown = field->text().isEmpty() ? field->placeholderText() : QString();
        if (shown.isEmpty()) {
            return {};
        }
        const QMargins margins = field->textMargins();
        const int room = field->contentsRect().width() - margins.left() - margins.right() - 8;
        if (field->fontMetrics().horizontalAdvance(shown) <= room) {
            return {};
        }
        // A prompt is one line by nature: cut, it must be whole where a person can still meet it.
        return carriesWholeText(field, shown) ? QString() : QStringLiteral("shortened without tooltip");
    }
    return {};
}

QString fieldText(const QWidget* widget)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    }
    return textOf(widget);
}

}  // namespace

void settleLayouts()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 12 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

QStringList layoutFitProblems(QWidget* window)
{
    return layoutFitProblems(window, window);
}

QStringList layoutFitProblems(QWidget* window, const QWidget* within)
{
    QStringList problems;
    // Widgets already reported as out of place: their children are not listed again.
    QSet<const QWidget*> outOfPlace;
    const QRect windowRect = window->rect();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A window parented to this one (a dialog, another page shown beside it) is a window of
        // its own with its own edges, and so is everything in it: it is checked on its own.
        if (!isShown(widget, window) || widget->window() != window ||
            (widget != within && !within->isAncestorOf(widget))) {
            continue;
        }
        const QString text = textOf(widget);
        bool parentReported = false;
        for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr && ancestor != window;
             ancestor = ancestor->parentWidget()) {
            parentReported = parentReported || outOfPlace.contains(ancestor);
        }
        if (!parentReported) {
            const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
            const QWidget* parent = widget->parentWidget();
            // Inside a scrolling viewport a row may lie beyond the visible part: that is scrolling,
            // not a cut. Otherwise a child must lie within its parent and the window.
            bool scrolled = false;
            for (const QWidget* ancestor = parent; ancestor != nullptr && ancestor != window;
                 ancestor = ancestor->parentWidget()) {
                scrolled = scrolled || isViewport(ancestor);
            }
            if (scrolled && isCutAcrossScrolling(widget)) {
                problems << QStringLiteral("cut by scroll area: ") + describe(widget, text) +
                                QStringLiteral(" (%1 px wide)").arg(widget->width());
                outOfPlace.insert(widget);
            } else if (!scrolled && !windowRect.contains(inWindow)) {
                problems << QStringLiteral("outside window: ") + describe(widget, text);
                outOfPlace.insert(widget);
            } else if (parent != nullptr && parent != window && !isViewport(parent) &&
                       !parent->rect().contains(widget->geometry())) {
                problems << QStringLiteral("cut by parent: ") + describe(widget, text);
                outOfPlace.insert(widget);
            }
        }
        const QString problem = textProblem(widget);
        if (!problem.isEmpty()) {
            problems << problem + QStringLiteral(": ") + describe(widget, text);
        }
    }
    return problems;
}

QStringList visibleTexts(QWidget* window)
{
    QStringList texts;
    QSet<QString> seen;
    const auto add = [&](const QString& text) {
        const QString line = text.simplified();
        if (!line.isEmpty() && !seen.contains(line)) {
            seen.insert(line);
            texts << line;
        }
    };
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget != window && !isShown(widget, window)) {
            continue;
        }
        add(fieldText(widget));
        add(plainToolTip(widget));
        add(widget->accessibleName());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view != nullptr && view->model() != nullptr) {
            const QAbstractItemModel& model = *view->model();
            const QRect visible = view->viewport()->rect();
            for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model.index(row, 0, view->rootIndex());
                if (!view->visualRect(index).intersects(visible)) {
                    continue;
                }
                for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)}) {
                    add(model.data(index, role).toString());
                }
            }
        }
    }
    return texts;
}

}  // namespace TestSupport
