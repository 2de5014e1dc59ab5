#include "ZireviDU/Widgets/Design/LayoutFitCheck.h"

#include "ZireviDU/Core/Localization/LineBreakGuard.h"
#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/TextRole.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>

namespace ZireviDU {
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

// Whether a scroll bar shows in its window, or will when the window is shown: a window checked
// before it is shown (the tour's popover) already has the scroll bars it draws.
bool showsScrollBar(const QScrollBar* bar)
{
    return bar->isVisibleTo(bar->window());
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
        if (showsScrollBar(area->horizontalScrollBar())) {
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
            if (ZireviDU::TextRole::isPrimary(*label)) {
                return QStringLiteral("cut primary text");
            }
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
    // The popover's buttons keep their titles to one line by design; a title is primary, so a
    // cut one is reported whatever the tooltip holds, unless the button marks it secondary.
    if (const auto* button = qobject_cast<const ZireviDU::RedozuMenuBarActionButton*>(widget)) {
        if (!button->isShortened()) {
            return {};
        }
        if (ZireviDU::TextRole::isPrimary(*button)) {
            return QStringLiteral("cut primary text");
        }
        return carriesWholeText(button, button->text()) ? QString() : QStringLiteral("shortened without tooltip");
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

// The first character a person reads of the text (a whole grapheme: a letter with its accents,
// an emoji with its modifiers).
QString firstCharacter(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1);
}

// A label too narrow to show even the first character of its text: squeezed to an ellipsis or
// to nothing, which no tooltip makes readable.
bool isNarrowerThanFirstCharacter(const QLabel& label, const QString& text)
{
    const QString first = firstCharacter(text);
    if (first.isEmpty()) {
        return false;
    }
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
    return room < label.fontMetrics().horizontalAdvance(first);
}

// The text without the marks layouts put in it: zero-width break chances in paths, the word
// joiners that keep Chinese and Japanese words whole, and the no-break spaces that hold a count to
// what it counts (read as the blanks they stand for).
QString withoutLayoutMarks(QString text)
{
    return RedozuEnvironment::readingOf(text.remove(QChar(0x200B)));
}

// A title, a button's title, a heading, a badge, a reason or an explanation shown with an ellipsis
// is cut, whatever its tooltip holds: each wraps whole. Only a path may be shortened, and only in
// its middle (textProblem asks that its whole text stay in its tooltip or accessible name).
QString elisionProblem(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const RedozuLabel*>(widget)) {
        const bool isPath = qobject_cast<const PathLabel*>(label) != nullptr || label->elideMode() == Qt::ElideMiddle;
        return label->isShortened() && !isPath ? QStringLiteral("elided text") : QString();
    }
    if (const auto* button = qobject_cast<const RedozuMenuBarActionButton*>(widget)) {
        return button->isShortened() ? QStringLiteral("elided text") : QString();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget); field != nullptr && field->text().isEmpty()) {
        const QMargins margins = field->textMargins();
        const int room = field->contentsRect().width() - margins.left() - margins.right() - 8;
        const QString prompt = field->placeholderText();
        return !prompt.isEmpty() && field->fontMetrics().horizontalAdvance(prompt) > room ? QStringLiteral("elided text")
                                                                                           : QString();
    }
    return {};
}

// The room a wrapping button gives its title: its width less what its one-line width adds to the
// title's advance (symbol, insets, shadow).
int buttonTitleRoom(const QAbstractButton& button)
{
    const int title = button.fontMetrics().horizontalAdvance(RedozuEnvironment::shared().wrappableText(button.text()));
    return button.width() - (button.sizeHint().width() - title);
}

// A wrapped text with a word wider than its line: the word is broken between two of its letters
// (or runs past the edge). A word wider than its box makes the box grow or the type a step smaller.
// A line that shrinks before it wraps counts too, on one line or more: its one word wider than the
// box even at its least size runs past the edge.
QString brokenWordProblem(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const auto* designed = qobject_cast<const RedozuLabel*>(label);
        const bool wraps = label->wordWrap() || (designed != nullptr && designed->hasHeightForWidth());
        if (!wraps || label->text().isEmpty() || qobject_cast<const PathLabel*>(label) != nullptr) {
            return {};
        }
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        const QFontMetrics drawn(designed != nullptr ? designed->drawnFont() : label->font());
        return widestUnbreakableRun(label->text(), drawn) > room + 1 ? QStringLiteral("word broken inside") : QString();
    }
    // The popover's buttons measure their own titles (see elisionProblem).
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button != nullptr && button->hasHeightForWidth() && !button->text().isEmpty() &&
        qobject_cast<const RedozuMenuBarActionButton*>(button) == nullptr) {
        const QString laidOut = RedozuEnvironment::shared().wrappableText(button->text());
        return widestUnbreakableRun(laidOut, button->fontMetrics()) > buttonTitleRoom(*button) + 1
                   ? QStringLiteral("word broken inside")
                   : QString();
    }
    return {};
}

// A text limited to some lines and cut there must say so: its last line shown ends with an
// ellipsis, and its whole text is both its tooltip and its accessible name.
QString unmarkedLineLimitProblem(const QWidget* widget)
{
    const auto* label = qobject_cast<const RedozuLabel*>(widget);
    if (label == nullptr || label->maximumLines() <= 0) {
        return {};
    }
    const QStringList lines = label->limitedLines();
    const QString whole = withoutLayoutMarks(label->sourceText());
    if (lines.isEmpty() || withoutLayoutMarks(lines.join(QString())).simplified() == whole.simplified()) {
        return {};
    }
    const bool marked = lines.last().trimmed().endsWith(QChar(0x2026));
    const bool carried = (plainToolTip(label).contains(whole) || label->toolTip().contains(whole)) &&
                         label->accessibleName().contains(whole);
    return marked && carried ? QString() : QStringLiteral("line-limited text cut without a mark");
}

// What the rule on shortening finds in a widget's text: elided, or broken inside a word.
QString shorteningProblem(const QWidget* widget)
{
    const QString elided = elisionProblem(widget);
    return elided.isEmpty() ? brokenWordProblem(widget) : elided;
}

// Where two lines meet, as a reader finds it in a report: "…end|start…".
QString breakPlace(const QString& before, const QString& after)
{
    return before.right(12) + QLatin1Char('|') + after.left(12);
}

// Where a wrapped row text's lines break a word between its letters, as "…end|start…"; empty
// when every line ends where a reader may break (between words; a name also where one of its
// parts ends, which the name's own rule checks).
QString breakInsideWord(const QStringList& lines)
{
    const QString joined = lines.join(QString());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, joined);
    qsizetype at = 0;
    for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
        at += lines[line].size();
        breaks.setPosition(at);
        if (!breaks.isAtBoundary()) {
            return breakPlace(lines[line], lines[line + 1]);
        }
    }
    return {};
}

// Where a name on several lines is broken inside one of its parts although a part of it ends
// late on the line before, as "…end|start…": a name breaks where a part ends, and between letters
// only when no part ends in the last quarter of the line (a long part, or a narrow list where its
// letters count more). Empty when every break is sound.
QString nameBrokenInsidePart(const QStringList& lines)
{
    const QString whole = lines.join(QString());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, whole);
    const auto breaksAt = [&](qsizetype at) {
        breaks.setPosition(at);
        return ZireviDU::endsNamePart(whole[at - 1]) || breaks.isAtBoundary();
    };
    qsizetype lineStart = 0;
    for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
        const qsizetype length = lines[line].size();
        const qsizetype at = lineStart + length;
        if (length > 0 && !breaksAt(at)) {
            for (qsizetype end = at - 1; (end - lineStart) * 4 >= length * 3 && end > lineStart; --end) {
                if (breaksAt(end)) {
                    return breakPlace(lines[line], lines[line + 1]);
                }
            }
        }
        lineStart = at;
    }
    return {};
}

// Where a name on several lines has its extension begin a line, with or without its dot, as
// "…end|start…": a reader keeps "img" with "upgrade." Empty when no line begins there.
QString nameExtensionApart(const QStringList& lines)
{
    const QString whole = lines.join(QString());
    const qsizetype extension = ZireviDU::extensionStart(whole);
    qsizetype lineStart = 0;
    for (qsizetype line = 0; extension > 0 && line + 1 < lines.size(); ++line) {
        lineStart += lines[line].size();
        if (lineStart >= extension - 1 && lineStart < whole.size()) {
            return breakPlace(lines[line], lines[line + 1]);
        }
    }
    return {};
}

// What the shortening rule finds in one painted row text: a badge the row drops, a text other
// than a path or a long name shown cut, a wrapped text broken inside a word. Empty when none.
QString rowShorteningProblem(const QVariantMap& part)
{
    const QString text = withoutLayoutMarks(part.value(QStringLiteral("text")).toString());
    const QString shown = withoutLayoutMarks(part.value(QStringLiteral("shown")).toString());
    if (part.value(QStringLiteral("badge")).toBool() && shown.trimmed().isEmpty()) {
        return QStringLiteral("dropped badge");
    }
    const bool name = part.value(QStringLiteral("name")).toBool();
    if (!name && !part.value(QStringLiteral("primary")).toBool() && !part.value(QStringLiteral("path")).toBool() &&
        !shown.trimmed().isEmpty() && shown != text) {
        return QStringLiteral("elided row text");
    }
    const QStringList lines = part.value(QStringLiteral("lines")).toStringList();
    if (const QString broken = name ? nameBrokenInsidePart(lines) : breakInsideWord(lines); !broken.isEmpty()) {
        return (name ? QStringLiteral("name broken inside a part (") : QStringLiteral("word broken inside (")) + broken +
               QLatin1Char(')');
    }
    if (const QString apart = name ? nameExtensionApart(lines) : QString(); !apart.isEmpty()) {
        return QStringLiteral("name's extension on a line of its own (") + apart + QLatin1Char(')');
    }
    return {};
}

// Where lines meet as a reader judges them, beyond the plain line-breaking rules: Chinese and
// Japanese words are found with ICU's dictionary and the program's own Chinese words (the rules
// allow a break between any two of their letters), and a number belongs with its unit ("30 MB",
// "69,5 Ko") and with what it counts ("12 items", "9 个项目") in every language.

// The places of `text` (without layout marks) where a line may not break: inside a Chinese or
// Japanese word, or between a count and what it counts (as the wrapping layout holds them).
QSet<qsizetype> placesInsideWords(const QString& text)
{
    QSet<qsizetype> inside;
    const std::u16string guarded = wordBoundaryLineBreaks(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())),
        RedozuEnvironment::shared().language());
    // A joiner holds the letters on either side of it; a blank made a no-break space holds a count
    // to the word after it.
    qsizetype at = 0;
    for (const char16_t unit : guarded) {
        if (unit == 0x2060) {
            inside.insert(at);
            continue;
        }
        if (unit == 0x00A0 && text[at] == QLatin1Char(' ')) {
            inside.insert(at + 1);
        }
        ++at;
    }
    return inside;
}

// A line that ends with a number, and one that begins with a size unit (as the size formatter
// writes them in the eight languages).
bool endsWithNumber(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("\\d[\\s\\x{00A0}]*$"));
    return number.match(line).hasMatch();
}

bool beginsWithUnit(const QString& line)
{
    static const QRegularExpression unit(QStringLiteral(
        "^\\s*(bytes?|Bytes?|octets?|[KMGTP]B|[KMGTP]o|\\x{30D0}\\x{30A4}\\x{30C8}|\\x{5B57}\\x{8282}|\\x{4F4D}\\x{5143}\\x{7D44})(?![\\p{L}])"));
    return unit.match(line).hasMatch();
}

// Where wrapped lines part a number from its unit or from what it counts, or (in Chinese and
// Japanese) break a word between two of its letters: "number parted from its unit (…|…)" or
// "word broken inside (…|…)"; empty when every line ends where a reader breaks.
QString readerBreakProblem(const QStringList& lines)
{
    QStringList plain;
    for (const QString& line : lines) {
        plain << withoutLayoutMarks(line);
    }
    const QSet<qsizetype> inside = placesInsideWords(plain.join(QString()));
    qsizetype at = 0;
    for (qsizetype line = 0; line + 1 < plain.size(); ++line) {
        at += plain[line].size();
        const QString place = breakPlace(plain[line], plain[line + 1]);
        if (endsWithNumber(plain[line]) && (beginsWithUnit(plain[line + 1]) || inside.contains(at))) {
            return QStringLiteral("number parted from its unit (") + place + QLatin1Char(')');
        }
        if (inside.contains(at)) {
            return QStringLiteral("word broken inside (") + place + QLatin1Char(')');
        }
    }
    return {};
}

// A plain text's lines as a label paints it wrapped across `width` pixels: broken only where the
// line-breaking rules allow, a word wider than the line running past it.
QStringList paintedLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The same for a wrapping label, in the lines it draws at its width.
QString labelReaderBreakProblem(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label == nullptr || qobject_cast<const PathLabel*>(label) != nullptr || label->text().isEmpty()) {
        return {};
    }
    const auto* designed = qobject_cast<const RedozuLabel*>(label);
    if (designed != nullptr && designed->isWrappedAfterShrinking()) {
        return readerBreakProblem(paintedLines(label->text(), designed->drawnFont(), label->contentsRect().width()));
    }
    if (!label->wordWrap() || (designed != nullptr && designed->elideMode() == Qt::ElideMiddle)) {
        return {};
    }
    const int room = std::max(label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0), 1);
    const QFont drawn = designed != nullptr ? designed->drawnFont() : label->font();
    // A heading a step smaller paints its own lines; every other label lets its text run past the
    // edge rather than break a word (which the word rule reports), as the painter lays it out.
    if (drawn != label->font()) {
        return readerBreakProblem(wrappedLines(label->text(), drawn, room));
    }
    return readerBreakProblem(paintedLines(label->text(), drawn, room));
}

// The same for a row's painted text wrapped onto lines; a name keeps to its own rule (it breaks
// where one of its parts ends).
QString rowReaderBreakProblem(const QVariantMap& part)
{
    if (part.value(QStringLiteral("name")).toBool()) {
        return {};
    }
    return readerBreakProblem(part.value(QStringLiteral("lines")).toStringList());
}

// The part of `widget` a person can see: its rectangle in window coordinates, clipped by every
// ancestor up to the window (a scroll area's viewport shows only its visible part).
QRect visiblePartInWindow(const QWidget* widget, const QWidget* window)
{
    QRect visible(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr && ancestor != window;
         ancestor = ancestor->parentWidget()) {
        visible &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    }
    return visible & window->rect();
}

// Whether an item at `rect` (window coordinates) is in view within `visible` along the axes a
// person scrolls: whole, or, when it is longer than the visible part, at least partly.
bool isInView(const QRect& rect, const QRect& visible, Qt::Orientations axes = Qt::Horizontal | Qt::Vertical)
{
    const auto spanInView = [](int start, int length, int visibleStart, int visibleLength) {
        const int end = start + length;
        const int visibleEnd = visibleStart + visibleLength;
        if (length > visibleLength) {
            return start < visibleEnd && end > visibleStart;
        }
        return start >= visibleStart && end <= visibleEnd;
    };
    return (!axes.testFlag(Qt::Horizontal) || spanInView(rect.x(), rect.width(), visible.x(), visible.width())) &&
           (!axes.testFlag(Qt::Vertical) || spanInView(rect.y(), rect.height(), visible.y(), visible.height()));
}

// The axes along which a scroll area moves its contents; none when everything is laid out.
Qt::Orientations scrollAxes(const QAbstractScrollArea& area)
{
    Qt::Orientations axes;
    if (area.horizontalScrollBar()->maximum() > 0) {
        axes |= Qt::Horizontal;
    }
    if (area.verticalScrollBar()->maximum() > 0) {
        axes |= Qt::Vertical;
    }
    return axes;
}

// The scroll area whose viewport holds the widget, if any.
const QAbstractScrollArea* scrollAreaAround(const QWidget* widget)
{
    for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
            area != nullptr && area->viewport() == ancestor) {
            return area;
        }
    }
    return nullptr;
}

QRect rectInWindow(const QWidget* widget, const QWidget* window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// The sidebar's selected row, or a checked button of an exclusive set: an entry that says where
// the person is.
bool isSelectedEntry(const QWidget* widget)
{
    if (const auto* row = qobject_cast<const ZireviDU::SidebarRowButton*>(widget)) {
        return row->isSelectedRow();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button != nullptr && button->isCheckable() && button->isChecked() &&
           (button->autoExclusive() || (button->group() != nullptr && button->group()->exclusive()));
}

// The other entries of the selected entry's set: the sidebar's rows, the buttons of its group,
// or its exclusive siblings.
QList<const QWidget*> entriesBeside(const QWidget* widget)
{
    QList<const QWidget*> entries;
    if (qobject_cast<const ZireviDU::SidebarRowButton*>(widget) != nullptr) {
        for (const QWidget* row : widget->window()->findChildren<ZireviDU::SidebarRowButton*>()) {
            entries << row;
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button->group() != nullptr) {
        for (const QAbstractButton* entry : button->group()->buttons()) {
            entries << entry;
        }
    } else if (widget->parentWidget() != nullptr) {
        for (const QAbstractButton* entry :
             widget->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if (entry->autoExclusive()) {
                entries << entry;
            }
        }
    }
    entries.removeAll(widget);
    return entries;
}

// A selected entry a person would have to scroll to: outside its scroll area's visible part
// along the axes it scrolls, while another entry of its set is in view. A set scrolled away
// whole (a picker further down a page) is no such case, nor is a set its area lays out whole.
bool isSelectedEntryOutOfView(const QWidget* widget, const QWidget* window)
{
    const QAbstractScrollArea* area = scrollAreaAround(widget);
    if (area == nullptr || scrollAxes(*area) == Qt::Orientations()) {
        return false;
    }
    if (isInView(rectInWindow(widget, window), visiblePartInWindow(widget, window), scrollAxes(*area))) {
        return false;
    }
    const QList<const QWidget*> others = entriesBeside(widget);
    return std::any_of(others.begin(), others.end(), [window](const QWidget* entry) {
        return entry->isVisible() && !visiblePartInWindow(entry, window).isEmpty();
    });
}

// A design card whose texts are all hidden or squeezed to no area: it draws only its symbols
// and surface, the trace of a layout that gave its texts no room.
bool drawsNoText(const ZireviDU::RedozuCard* card, const QWidget* window)
{
    bool hasText = false;
    for (const QWidget* child : card->findChildren<QWidget*>()) {
        if (child->window() != card->window() || textOf(child).trimmed().isEmpty()) {
            continue;
        }
        hasText = true;
        // Scrolled out of view is no fault: a text counts when it has an area of its own.
        if (isShown(child, window)) {
            return false;
        }
    }
    return hasText;
}

QString describeRow(const QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    return describe(view, QStringLiteral("row %1: ").arg(index.row()) + text);
}

// The texts a row delegate paints, as it reports them through its rowTexts(index, rowRect)
// method; nothing for a delegate without one.
QVariantList paintedRowTexts(const QAbstractItemView* view, const QModelIndex& index, const QRect& rowRect)
{
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    QVariantList texts;
    if (delegate == nullptr ||
        delegate->metaObject()->indexOfMethod(QMetaObject::normalizedSignature("rowTexts(QModelIndex,QRect)")) < 0) {
        return texts;
    }
    QMetaObject::invokeMethod(delegate, "rowTexts", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, texts),
                              Q_ARG(QModelIndex, index), Q_ARG(QRect, rowRect));
    return texts;
}

// The rectangle a row is painted in. A list of one column paints its rows no wider than its
// contents or its viewport, whichever is wider, whatever width its items were last laid out at.
QRect paintedRowRect(const QAbstractItemView* view, const QModelIndex& index)
{
    QRect rect = view->visualRect(index);
    const auto* list = qobject_cast<const QListView*>(view);
    if (list != nullptr && list->viewMode() == QListView::ListMode && list->flow() == QListView::TopToBottom) {
        const int contents = view->viewport()->width() + view->horizontalScrollBar()->maximum();
        rect.setWidth(std::min(rect.width(), contents - 2 * list->spacing()));
    }
    return rect;
}

// Whether a row's item name is shown cut: a name shows whole, on as many lines as it needs (only
// a path may be shortened). The marks a layout puts in a text to break it are no part of it.
bool isElidedName(const QVariantMap& part, const QString& text, const QString& shown)
{
    return part.value(QStringLiteral("name")).toBool() && withoutLayoutMarks(shown) != withoutLayoutMarks(text);
}

// A row shorter than its own lines at its width: what it paints reaches over the next row. Asked
// of the delegate as the view would ask it, at the width the row is painted.
bool isShorterThanItsLines(const QAbstractItemView* view, const QModelIndex& index, const QRect& rowRect)
{
    const QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (delegate == nullptr || rowRect.isEmpty()) {
        return false;
    }
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = rowRect;
    return delegate->sizeHint(option, index).height() > rowRect.height();
}

// A row whose painted texts reach into the row under it, or which is shorter than its own lines.
void checkRowOverlap(const QAbstractItemView* view, const QModelIndex& index, QStringList& problems)
{
    const QRect rowRect = paintedRowRect(view, index);
    QRect painted;
    for (const QVariant& entry : paintedRowTexts(view, index, rowRect)) {
        painted |= entry.toMap().value(QStringLiteral("rect")).toRect();
    }
    const QModelIndex next = index.sibling(index.row() + 1, index.column());
    const bool reachesNext = next.isValid() && painted.isValid() && painted.bottom() > rowRect.bottom() &&
                             view->visualRect(next).intersects(painted);
    if (reachesNext || isShorterThanItsLines(view, index, rowRect)) {
        problems << QStringLiteral("row overlaps its neighbour: ") +
                        describeRow(view, index, index.data(Qt::DisplayRole).toString().left(60));
    }
}

// What does not fit of one row's painted texts: a primary text shown cut, a text reaching out of
// its row or past the view's right edge, a text with no room for its first character.
void checkRowTexts(const QAbstractItemView* view, const QModelIndex& index, QStringList& problems)
{
    const QRect rowRect = paintedRowRect(view, index);
    const QRect viewport = view->viewport()->rect();
    const bool scrollsSideways = showsScrollBar(view->horizontalScrollBar());
    for (const QVariant& entry : paintedRowTexts(view, index, rowRect)) {
        const QVariantMap part = entry.toMap();
        const QString text = part.value(QStringLiteral("text")).toString();
        const QString shown = part.value(QStringLiteral("shown")).toString();
        const QRect rect = part.value(QStringLiteral("rect")).toRect();
        if (text.trimmed().isEmpty()) {
            continue;
        }
        if (const QString problem = rowShorteningProblem(part); !problem.isEmpty()) {
            problems << problem + QStringLiteral(": ") + describeRow(view, index, text) + QStringLiteral(" (shown: ") +
                            shown.simplified() + QLatin1Char(')');
            continue;
        }
        if (const QString problem = rowReaderBreakProblem(part); !problem.isEmpty()) {
            problems << problem + QStringLiteral(": ") + describeRow(view, index, text);
            continue;
        }
        if (shown.trimmed().isEmpty() || shown.trimmed() == QStringLiteral("\u2026") ||
            rect.width() < view->fontMetrics().horizontalAdvance(firstCharacter(text))) {
            problems << QStringLiteral("row text narrower than its first character: ") + describeRow(view, index, text);
        } else if (isElidedName(part, text, shown)) {
            problems << QStringLiteral("elided name: ") + describeRow(view, index, text) + QStringLiteral(" (shown: ") +
                            shown.simplified() + QLatin1Char(')');
        } else if (part.value(QStringLiteral("primary")).toBool() && withoutLayoutMarks(shown) != withoutLayoutMarks(text)) {
            problems << QStringLiteral("cut primary text: ") + describeRow(view, index, text) +
                            QStringLiteral(" (shown: ") + shown.simplified() + QLatin1Char(')');
        }
        if (!rowRect.contains(rect)) {
            problems << QStringLiteral("row text outside its row: ") + describeRow(view, index, text);
        } else if (!scrollsSideways && (rect.left() < viewport.left() || rect.right() > viewport.right())) {
            problems << QStringLiteral("row text cut by its view: ") + describeRow(view, index, text);
        }
    }
}

// The rows of `parent` in the viewport's visible part, and those of their open branches.
void checkVisibleRows(const QAbstractItemView* view, const QModelIndex& parent, QStringList& problems)
{
    const QAbstractItemModel& model = *view->model();
    const QRect viewport = view->viewport()->rect();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (view->visualRect(index).intersects(viewport)) {
            checkRowTexts(view, index, problems);
            checkRowOverlap(view, index, problems);
        }
        if (tree != nullptr && tree->isExpanded(index)) {
            checkVisibleRows(view, index, problems);
        }
    }
}

// The view's current and selected items must lie in its visible part: a person has to see where
// they are. The view itself may be cut by a scroll area or the window around it.
void checkCurrentItems(const QAbstractItemView* view, const QWidget* window, QStringList& problems)
{
    QModelIndexList items;
    if (view->currentIndex().isValid()) {
        items << view->currentIndex();
    }
    if (view->selectionModel() != nullptr) {
        items += view->selectionModel()->selectedIndexes().mid(0, 20);
    }
    const QRect visible = visiblePartInWindow(view->viewport(), window);
    if (visible.isEmpty()) {
        return;  // the view itself is out of view: the page around it scrolls, not the view
    }
    Qt::Orientations axes = scrollAxes(*view);
    if (axes == Qt::Orientations()) {
        axes = Qt::Horizontal | Qt::Vertical;
    }
    QSet<QModelIndex> checked;
    for (const QModelIndex& index : items) {
        if (checked.contains(index)) {
            continue;
        }
        checked.insert(index);
        const QRect rect = view->visualRect(index);
        if (rect.isEmpty()) {
            continue;  // a hidden row or column
        }
        const QRect inWindow(view->viewport()->mapTo(window, rect.topLeft()), rect.size());
        if (!isInView(inWindow, visible, axes)) {
            problems << QStringLiteral("selected item out of view: ") +
                            describeRow(view, index, index.data(Qt::DisplayRole).toString());
        }
    }
}

// Whether `widget` shows something a person reads or works: a text, a button or a list.
bool showsContent(const QWidget* widget)
{
    return !textOf(widget).trimmed().isEmpty() || qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

// A widget another one stacked above it hides: a later sibling of it or of one of its ancestors
// (below the window) whose visible part lies over the widget's (a card drawn over the rows of a
// list). Such a widget is as lost as a clipped word.
const QWidget* coveringSibling(const QWidget* widget, const QWidget* window)
{
    const QRect shown = visiblePartInWindow(widget, window);
    if (shown.isEmpty()) {
        return nullptr;
    }
    for (const QWidget* level = widget; level != nullptr && level != window; level = level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        if (parent == nullptr) {
            break;
        }
        const QObjectList& siblings = parent->children();
        for (qsizetype index = siblings.indexOf(const_cast<QWidget*>(level)) + 1; index < siblings.size(); ++index) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings.at(index));
            if (sibling == nullptr || sibling->isWindow() || !isShown(sibling, window) ||
                sibling->property(floatsOverPageProperty).toBool() || !sibling->geometry().intersects(level->geometry())) {
                continue;
            }
            if (visiblePartInWindow(sibling, window).intersects(shown)) {
                return sibling;
            }
        }
    }
    return nullptr;
}

// A widget inside a scroll area that could scroll up and down but shows no vertical scroll bar,
// reaching past the visible part's top or bottom edge: nothing tells a person that the rest is
// there, nor lets them reach it without a wheel.
bool isCutByEdgeWithoutScrollBar(const QWidget* widget)
{
    for (const QWidget* ancestor = widget->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (!isViewport(ancestor)) {
            continue;
        }
        const auto* area = static_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
        if (showsScrollBar(area->verticalScrollBar())) {
            return false;
        }
        const QRect inViewport(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
        return inViewport.top() < 0 || inViewport.bottom() >= ancestor->height();
    }
    return false;
}

// A list whose rows reach past its bottom edge while it shows no vertical scroll bar.
bool hidesRowsWithoutScrollBar(const QAbstractItemView& view)
{
    return view.verticalScrollBar()->maximum() > 0 && !showsScrollBar(view.verticalScrollBar());
}

// At the window's default size (or larger) and a text size up to large, every sidebar section
// shows whole: the sections are how a person finds everything else.
bool isSidebarSectionOutOfViewAtDefaultWindow(const QWidget* widget, const QWidget* window)
{
    if (qobject_cast<const ZireviDU::SidebarRowButton*>(widget) == nullptr ||
        ZireviDU::RedozuEnvironment::shared().textScale() == ZireviDU::RedozuTextScale::extraLarge ||
        window->width() < ZireviDU::DashboardWindow::defaultWidth ||
        window->height() < ZireviDU::DashboardWindow::defaultHeight) {
        return false;
    }
    return visiblePartInWindow(widget, window) != rectInWindow(widget, window);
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
            } else if (scrolled && showsContent(widget) && isCutByEdgeWithoutScrollBar(widget)) {
                problems << QStringLiteral("cut by a scroll area's edge where no scroll bar shows: ") +
                                describe(widget, text);
                outOfPlace.insert(widget);
            } else if (const QWidget* cover = showsContent(widget) ? coveringSibling(widget, window) : nullptr) {
                problems << QStringLiteral("covered by a sibling: ") + describe(widget, text) + QStringLiteral(" (under ") +
                                describe(cover, textOf(cover)) + QLatin1Char(')');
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
        } else if (const auto* label = qobject_cast<const QLabel*>(widget);
                   label != nullptr && isNarrowerThanFirstCharacter(*label, text)) {
            problems << QStringLiteral("narrower than its first character: ") + describe(widget, text);
        } else if (const QString shortened = shorteningProblem(widget); !shortened.isEmpty()) {
            problems << shortened + QStringLiteral(": ") + describe(widget, text);
        } else if (const QString parted = labelReaderBreakProblem(widget); !parted.isEmpty()) {
            problems << parted + QStringLiteral(": ") + describe(widget, text);
        }
        if (const QString unmarked = unmarkedLineLimitProblem(widget); !unmarked.isEmpty()) {
            problems << unmarked + QStringLiteral(": ") + describe(widget, text);
        }
        if (isSelectedEntry(widget) && !parentReported && !outOfPlace.contains(widget) &&
            isSelectedEntryOutOfView(widget, window)) {
            problems << QStringLiteral("selected item out of view: ") + describe(widget, text);
        }
        if (!parentReported && !outOfPlace.contains(widget) && isSidebarSectionOutOfViewAtDefaultWindow(widget, window)) {
            problems << QStringLiteral("sidebar section out of view at the default window: ") + describe(widget, text);
        }
        if (const auto* card = qobject_cast<const ZireviDU::RedozuCard*>(widget); card != nullptr && drawsNoText(card, window)) {
            problems << QStringLiteral("card without text: ") + describe(widget, text);
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view != nullptr && view->model() != nullptr) {
            checkVisibleRows(view, view->rootIndex(), problems);
            checkCurrentItems(view, window, problems);
            if (hidesRowsWithoutScrollBar(*view)) {
                problems << QStringLiteral("rows cut by a scroll area's edge where no scroll bar shows: ") +
                                describe(view, text);
            }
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

}  // namespace ZireviDU
