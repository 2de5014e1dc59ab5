// The fit check sees what a person sees: each case builds a small window with one fault (or a
// shortening the design allows) and names the reason the check must give, or none.
#include "Support/LayoutFit.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/TextRole.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

using Palette = RedozuDesign::Palette;

// A row delegate that reports its texts as the rows would paint them: the first text (the item's
// name, or another primary text such as a button's title) whole or cut to `shownName`, the second
// at `detailRect` relative to the row, then `extra` (their rectangles relative to the row too).
class ReportingDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Left empty, the first text is reported whole; a value stands for the text after cutting. An
    // empty shown text can therefore only be reported through `extra`, as the dropped badge case
    // does.
    QString shownName;
    // Relative to the row's top left corner. The first text takes x 0 to 100, so the cases put
    // this at x 110 and only its height or width makes a fault.
    QRect detailRect;
    // Decides which reason a cut first text earns: the name cases expect "elided name", the button
    // title case, with this false, "cut primary text".
    bool firstIsName = true;
    // Entries are maps in the form TextRole::paintedText makes, appended after the two fixed
    // texts.
    QVariantList extra;

    // Q_INVOKABLE lets the method be called by name through the meta-object, without knowing this
    // class. It needs Q_OBJECT and, as the class lives in a .cpp file, the .moc include further
    // down.
    Q_INVOKABLE QVariantList rowTexts(const QModelIndex& index, const QRect& rowRect) const
    {
        const QString name = index.data().toString();
        // The rectangle is 100 wide whatever the text's length, so a cut is told by "shown"
        // differing from "text" and not by the rectangle. It takes the row's full height and so
        // stays inside the row.
        QVariantList texts{QVariantMap{{"text", name}, {"shown", shownName.isEmpty() ? name : shownName},
                                       {"rect", QRect(rowRect.topLeft(), QSize(100, rowRect.height()))},
                                       {"primary", true}, {"name", firstIsName}},
                           QVariantMap{{"text", QStringLiteral("detail")}, {"shown", QStringLiteral("detail")},
                                       {"rect", detailRect.translated(rowRect.topLeft())}, {"primary", false}}};
        // The method is const and is asked about different rows, so each entry is copied before
        // its rectangle is moved. For a row at (0, 20), QRect(180, 0, 100, 10) becomes QRect(180,
        // 20, 100, 10), while `extra` stays relative for the next call.
        for (const QVariant& entry : extra) {
            QVariantMap text = entry.toMap();
            text.insert(QStringLiteral("rect"), text.value(QStringLiteral("rect")).toRect().translated(rowRect.topLeft()));
            texts << text;
        }
        return texts;
    }
};

// Gives a label kept to one line at a fixed width, with no layout that could widen it. The parent
// owns it; the pointer is for further setup, such as a minimum scale or another elide mode.
RedozuLabel* oneLineLabel(const QString& text, QWidget* parent, int width)
{
    auto* label = new RedozuLabel(text, RedozuFontSpec::regular(13), &Palette::ink, parent);
    label->setSingleLine();
    label->setGeometry(0, 0, width, 30);
    return label;
}

// Twelve buttons in a column taller than the scroll area that holds it.
void columnOfButtons(QWidget& window, Qt::ScrollBarPolicy policy)
{
    auto* area = new QScrollArea(&window);
    area->setVerticalScrollBarPolicy(policy);
    // The column follows the viewport's size but is not made smaller than its layout's minimum, so
    // twelve buttons stay taller than the 160 pixels of the area and overflow it instead of being
    // squashed.
    area->setWidgetResizable(true);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    for (int index = 0; index < 12; ++index) {
        layout->addWidget(new QPushButton(QStringLiteral("Section %1").arg(index), column));
    }
    area->setWidget(column);
    area->setGeometry(0, 0, 240, 160);
}

// Builds the one-row list that the delegate cases share and takes over the delegate. `firstText`
// is the item's own text, which rowTexts() reports as the whole first text; pass the uncut name
// here and the cut one in shownName.
QListView* listWith(ReportingDelegate* delegate, QWidget* parent,
                    const QString& firstText = QStringLiteral("holiday-photo.jpg"))
{
    auto* list = new QListView(parent);
    list->setModel(new QStringListModel({firstText}, list));
    // A view does not take ownership of its item delegate, so without this parent the delegate
    // would outlive the list and leak.
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setGeometry(0, 0, 300, 200);
    return list;
}

// A row of the list reporting one more painted text.
void listWithText(QWidget& window, const QString& text, const QString& shown, TextRole::Painted role,
                  const QStringList& lines = {})
{
    auto* delegate = new ReportingDelegate;
    // A harmless detail in line with the first text, ending at x 170. The extra text starts at
    // 180, so no two texts share space and the extra one alone can be at fault.
    delegate->detailRect = QRect(110, 0, 60, 10);
    // `text` is the whole text, `shown` what is left of it after cutting, and `lines` where it
    // wraps. Passing the same string twice with two lines tests the break alone.
    delegate->extra << TextRole::paintedText(text, shown, QRect(180, 0, 100, 10), role, lines);
    listWith(delegate, &window);
}

// Callers that pass a width of 10 want the label only to measure with its font, and set the real
// geometry afterwards.
RedozuLabel* wrappingLabel(const QString& text, QWidget* parent, int width)
{
    auto* label = new RedozuLabel(text, RedozuFontSpec::semibold(17), &Palette::ink, parent);
    // The height is asked for at this very width, so that the wrapped text has its room and the
    // case tests the width alone.
    label->setGeometry(0, 0, width, label->heightForWidth(width));
    return label;
}

// A list longer than any geometry the cases give it.
QListView* listOfSixtyRows(QWidget& window)
{
    // No geometry is set here. A caller has to set one low enough for sixty rows to overflow, as
    // both do with a height of 100.
    auto* list = new QListView(&window);
    QStringList rows;
    for (int index = 0; index < 60; ++index) {
        rows << QStringLiteral("Row %1").arg(index);
    }
    list->setModel(new QStringListModel(rows, list));
    return list;
}

// A row of the list reporting one more painted text: an item's name on these two lines.
void listWithName(QWidget& window, const QStringList& lines)
{
    // The lines are joined with nothing between them, so a dot or hyphen that ends a part must
    // stand in the lines themselves: "org.gnome." and "TextEditor." give "org.gnome.TextEditor.".
    const QString name = lines.join(QString());
    listWithText(window, name, name, {.primary = true, .name = true}, lines);
}

// One window to build and the verdict expected for it. The name is printed with a failure, so it
// should tell the case from its neighbours.
struct Case {
    const char* name;
    // Fills the window with children of its own, which are destroyed with it. It may also check
    // its own setup with EXPECT, so that a case whose premise no longer holds fails by itself.
    std::function<void(QWidget& window)> build;
    // Compared as a part of a reported problem, so the start of a reason is enough. The longer
    // name reasons also quote up to twelve characters on each side of the break, as in
    // "ditor.spelli|ng-dictionar", where the final y is left out.
    const char* reason;  // "" when the check must find nothing
};

// The widgets are made inside the lambdas and not here, because this array is initialized with the
// program's globals and a QWidget needs an application object first. Cases often come in pairs, a
// fault beside its allowed twin; keep both when changing one.
const Case cases[] = {
    {"a primary label cut, its whole text in the tooltip",
     [](QWidget& window) { TextRole::markPrimary(*oneLineLabel(QStringLiteral("quarterly-report-final.pdf"), &window, 60)); },
     "cut primary text"},
    {"a path cut in its middle, its whole text in the tooltip",
     [](QWidget& window) {
         // The second call replaces the elide mode that oneLineLabel() set. A middle cut keeps
         // both ends of a path readable, which is why this passes and the same kind of label cut
         // in the next case does not.
         oneLineLabel(QStringLiteral("~/Documents/Reports/2026"), &window, 60)->setSingleLine(Qt::ElideMiddle);
     },
     ""},
    {"an explanation cut with an ellipsis, whatever its tooltip holds",
     [](QWidget& window) { oneLineLabel(QStringLiteral("Opens the history and the restore"), &window, 60); },
     "elided text"},
    {"a field's prompt cut, whatever its tooltip holds",
     [](QWidget& window) {
         auto* field = new QLineEdit(&window);
         field->setPlaceholderText(QStringLiteral("Filter by name, path, or category"));
         // The full prompt is put in the tooltip on purpose, to show that this does not excuse the
         // cut.
         field->setToolTip(field->placeholderText());
         field->setGeometry(0, 0, 80, 30);
     },
     "elided text"},
    {"a heading whose longest word is wider than its line, set a step smaller",
     [](QWidget& window) {
         auto* label = wrappingLabel(QStringLiteral("Bereinigungsverlaufsansicht"), &window, 10);
         label->setHeading();
         // Read after setHeading(), since that is what lets the label ask for less than its word
         // takes at full size.
         const int least = label->minimumSizeHint().width();
         EXPECT_LT(least, QFontMetrics(label->font()).horizontalAdvance(label->text()));
         label->setGeometry(0, 0, least, label->heightForWidth(least));
         // Shows that the word fits because it is drawn smaller, not because the label got more
         // room. Both fonts must be sized in pixels: pixelSize() is -1 for a font sized in points.
         EXPECT_LT(label->drawnFont().pixelSize(), label->font().pixelSize());
     },
     ""},
    {"a paragraph keeps the size the person chose: it asks for its longest word at that size",
     [](QWidget& window) {
         auto* label = wrappingLabel(QStringLiteral("Bereinigungsverlaufsansicht"), &window, 10);
         const int least = label->minimumSizeHint().width();
         // The opposite of the heading above: with no setHeading() the least width is more than
         // the word's full advance, so nothing has to shrink.
         EXPECT_GT(least, QFontMetrics(label->font()).horizontalAdvance(label->text()));
         label->setGeometry(0, 0, least, label->heightForWidth(least));
         EXPECT_EQ(label->drawnFont().pixelSize(), label->font().pixelSize());
     },
     ""},
    {"a paragraph narrower than its longest word",
     [](QWidget& window) { wrappingLabel(QStringLiteral("Bereinigungsverlaufsansicht"), &window, 120); },
     "word broken inside"},
    {"a row's detail wrapped between a number and its unit",
     [](QWidget& window) {
         // The trailing space stays on the first line, so the two lines joined give the text
         // again. The empty role marks it as neither name, path, badge nor primary text.
         listWithText(window, QStringLiteral("Frees 30 MB"), QStringLiteral("Frees 30 MB"), {},
                      {QStringLiteral("Frees 30 "), QStringLiteral("MB")});
     },
     "number parted from its unit"},
    {"a row's detail wrapped between a count and what it counts",
     [](QWidget& window) {
         listWithText(window, QStringLiteral("Moves 1,204 items"), QStringLiteral("Moves 1,204 items"), {},
                      {QStringLiteral("Moves 1,204 "), QStringLiteral("items")});
     },
     "number parted from its unit"},
    {"a row's detail wrapped after a number that ends a word",
     [](QWidget& window) {
         // A digit and a space before the break look like a count, but here the 4 belongs to the
         // word IPv4, so the break is allowed.
         listWithText(window, QStringLiteral("Uses IPv4 addresses"), QStringLiteral("Uses IPv4 addresses"), {},
                      {QStringLiteral("Uses IPv4 "), QStringLiteral("addresses")});
     },
     ""},
    {"a plain label wrapped where a line ends, between a count and what it counts",
     [](QWidget& window) {
         auto* label = new QLabel(QStringLiteral("Moves 12 items"), &window);
         label->setWordWrap(true);
         // Wide enough for "Moves 12 " but not for the whole of "items", so a plain QLabel wraps
         // exactly between the count and its noun.
         const int width = label->fontMetrics().horizontalAdvance(QStringLiteral("Moves 12 it"));
         label->setGeometry(0, 0, width, 200);
     },
     "number parted from its unit"},
    {"a design label wrapped at the same width, its count held to what it counts",
     [](QWidget& window) {
         auto* label = wrappingLabel(QStringLiteral("Moves 12 items"), &window, 10);
         // The same text and measure as for the plain label, so the difference in verdict comes
         // from how the design label chooses its breaks: "12 items" has to go to the next line
         // together.
         const int width = label->fontMetrics().horizontalAdvance(QStringLiteral("Moves 12 it"));
         label->setGeometry(0, 0, width, label->heightForWidth(width));
     },
     ""},
    {"a label whose size wraps as a whole, its number held to its unit",
     [](QWidget& window) {
         // The no-break space ties 69,5 to MB, so the text can only wrap after "Borrará".
         const QString text = QStringLiteral("Borrará 69,5\u00A0MB");
         auto* label = wrappingLabel(text, &window, 10);
         // The 4 extra pixels make sure the number itself would fit on the first line. Only the
         // tie to its unit sends it to the second, which is what the case is about.
         const int width = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Borrará 69,5")) + 4;
         label->setGeometry(0, 0, width, label->heightForWidth(width));
     },
     ""},
    {"a heading narrower than its longest word even a step smaller",
     [](QWidget& window) { wrappingLabel(QStringLiteral("Bereinigungsverlaufsansicht"), &window, 60); },
     "word broken inside"},
    {"a title that shrinks before it wraps, narrower than its one word even at its least size",
     [](QWidget& window) { oneLineLabel(QStringLiteral("Sélectionnés"), &window, 40)->setMinimumScale(0.75); },
     "word broken inside"},
    {"a title that shrinks before it wraps, given its text after it was set up, at its least width",
     [](QWidget& window) {
         auto* label = oneLineLabel(QString(), &window, 10);
         label->setMinimumScale(0.75);
         // The text comes last on purpose: the least width has to follow it and not stay at what
         // the empty label needed.
         label->setText(QStringLiteral("Sélectionnés"));
         const int least = label->minimumSizeHint().width();
         // At a scale of 0.75 the word still needs about three quarters of its full advance, so a
         // hint above half of it shows that the new text was measured.
         EXPECT_GT(least, label->fontMetrics().horizontalAdvance(label->text()) / 2);
         label->setGeometry(0, 0, least, label->heightForWidth(least));
     },
     ""},
    {"a wrapping button narrower than a word of its title",
     [](QWidget& window) {
         auto* button = new VezaVeziveToolbarButton(QStringLiteral("Désélectionner visibles"), false, 15, &window);
         // Confirms the premise: if the word fitted in 90 pixels, the geometry below would break
         // nothing.
         EXPECT_GT(button->minimumSizeHint().width(), 90);  // never asks for less than the word
         button->setGeometry(0, 0, 90, button->heightForWidth(90));
     },
     "word broken inside"},
    {"wrapping buttons at their least width, with titles that lay out wider than their advance",
     [](QWidget& window) {
         // Each padding gets a column of its own, 15 at x 0 with the flag true and 22 at x 200
         // with it false, so that both sets fit in one window.
         for (const int padding : {15, 22}) {
             int top = 0;
             for (const QString& title : {QStringLiteral("Export Redacted CSV"), QStringLiteral("Exportar JSON anonimizado"),
                                          QStringLiteral("导出 CSV 报告")}) {
                 auto* button = new VezaVeziveToolbarButton(title, padding == 15, padding, &window);
                 const int least = button->minimumSizeHint().width();
                 button->setGeometry(padding == 15 ? 0 : 200, top, least, button->heightForWidth(least));
                 // Adds the height the button really has, so the next one starts below it and does
                 // not cover it, which would be reported as another problem.
                 top += button->height();
             }
         }
     },
     ""},
    {"a label squeezed to less than its first letter",
     [](QWidget& window) { oneLineLabel(QStringLiteral("Wide"), &window, 4); }, "narrower than its first character"},
    {"a button title is primary unless marked otherwise",
     [](QWidget& window) {
         auto* button = new QPushButton(QStringLiteral("Open"), &window);
         EXPECT_TRUE(TextRole::isPrimary(*button));
         // Replaces the default role, so the second check shows that an explicit mark wins over
         // what the widget's type implies.
         TextRole::markSecondary(*button);
         EXPECT_FALSE(TextRole::isPrimary(*button));
     },
     ""},
    {"the checked entry of an exclusive set scrolled out of view",
     [](QWidget& window) {
         auto* scroll = new QScrollArea(&window);
         scroll->setGeometry(0, 0, 200, 100);
         auto* column = new QWidget;
         auto* layout = new QVBoxLayout(column);
         for (int index = 0; index < 8; ++index) {
             auto* entry = new QPushButton(QStringLiteral("Entry %1").arg(index), column);
             // Has to come before setChecked(), which does nothing on a button that is not
             // checkable.
             entry->setCheckable(true);
             entry->setAutoExclusive(true);
             // The last of eight is checked. The area stays scrolled to the top, so the first
             // entries show while the chosen one lies below the 100 pixel viewport.
             entry->setChecked(index == 7);
             layout->addWidget(entry);
         }
         // Without setWidgetResizable() the column takes its size from its layout at this call, so
         // the buttons must have been added before it.
         scroll->setWidget(column);
     },
     "selected item out of view"},
    {"a picker scrolled away whole with the page around it",
     [](QWidget& window) {
         auto* scroll = new QScrollArea(&window);
         scroll->setGeometry(0, 0, 200, 100);
         auto* column = new QWidget;
         auto* layout = new QVBoxLayout(column);
         // Pushes all three buttons below the 100 pixel viewport. No part of the set is in sight
         // then, so a missing selection misleads nobody; in the case above part of the set still
         // shows.
         layout->addSpacing(300);
         for (int index = 0; index < 3; ++index) {
             auto* entry = new QPushButton(QStringLiteral("Size %1").arg(index), column);
             entry->setCheckable(true);
             entry->setAutoExclusive(true);
             entry->setChecked(index == 2);
             layout->addWidget(entry);
         }
         scroll->setWidget(column);
     },
     ""},
    {"a card whose only text is hidden",
     [](QWidget& window) {
         // The label is hidden explicitly, so showing the window later does not bring it back and
         // the card stays without readable text.
         auto* card = new RedozuCard(16, 1, false, &window);
         card->setGeometry(0, 0, 200, 80);
         (new RedozuLabel(QStringLiteral("Title"), RedozuFontSpec::regular(13), &Palette::ink, card))->hide();
     },
     "card without text"},
    {"a row whose name is painted whole and its detail inside the row",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         delegate->detailRect = QRect(110, 0, 60, 10);
         listWith(delegate, &window);
     },
     ""},
    {"a row whose name is painted cut",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         delegate->shownName = QStringLiteral("holiday-\u2026");
         delegate->detailRect = QRect(110, 0, 60, 10);
         listWith(delegate, &window);
     },
     "elided name"},
    // 45 characters, shown as their first 40 and an ellipsis: a name shows whole, however long.
    {"a name longer than 40 characters cut after its first 40",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         const QString name = QStringLiteral("family-holiday-photos-2025-summer-beach-day-3");
         // Keeps "family-holiday-photos-2025-summer-beach-" and drops "day-3".
         delegate->shownName = name.left(40) + QStringLiteral("\u2026");
         delegate->detailRect = QRect(110, 0, 60, 10);
         listWith(delegate, &window, name);
     },
     "elided name"},
    {"a row whose texts reach into the row under it",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         // With 30 pixels the detail starts at its row's top and runs past the end of a lower row,
         // but stays well inside the 200 pixel list.
         delegate->detailRect = QRect(110, 0, 60, 30);
         // One row has no neighbour, so the model is replaced by one with two. The list still owns
         // the first model; the window owns this one.
         listWith(delegate, &window)->setModel(new QStringListModel({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, &window));
     },
     "row overlaps its neighbour"},

    {"a button title in a row cut after 40 characters as a long name may be",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         const QString title = QStringLiteral("Select the extra copies in every group found");
         // The title has 44 characters and loses its last four, "ound". Its length is no excuse,
         // just as with the long name above.
         delegate->shownName = title.left(40) + QStringLiteral("\u2026");
         delegate->firstIsName = false;
         delegate->detailRect = QRect(110, 0, 60, 10);
         listWith(delegate, &window, title);
     },
     "cut primary text"},
    {"a row text that reaches below its row",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         // Taller than the whole list, and with one row there is no neighbour to overlap, so the
         // reason is the row's own edge.
         delegate->detailRect = QRect(110, 0, 60, 400);
         listWith(delegate, &window);
     },
     "row text outside its row"},
    {"a row's badge that the row does not show",
     [](QWidget& window) { listWithText(window, QStringLiteral("MANUAL REVIEW"), QString(), {.badge = true}); },
     "dropped badge"},
    {"a row's reason cut with an ellipsis",
     [](QWidget& window) {
         // A cut at the end is a fault in ordinary row text even though the text is not primary;
         // the path role in the next case is what permits a shortening.
         listWithText(window, QStringLiteral("Old download"), QStringLiteral("Old dow\u2026"), {});
     },
     "elided row text"},
    {"a row's path cut in its middle",
     [](QWidget& window) {
         listWithText(window, QStringLiteral("~/Téléchargements"), QStringLiteral("~/Té\u2026ents"), {.path = true});
     },
     ""},
    {"a row's detail wrapped between two letters of a word",
     [](QWidget& window) {
         listWithText(window, QStringLiteral("Téléchargements item"), QStringLiteral("Téléchargements item"), {},
                      {QStringLiteral("Téléchargem"), QStringLiteral("ents item")});
     },
     "word broken inside"},
    {"a row's detail wrapped between words",
     [](QWidget& window) {
         listWithText(window, QStringLiteral("Téléchargements item"), QStringLiteral("Téléchargements item"), {},
                      {QStringLiteral("Téléchargements "), QStringLiteral("item")});
     },
     ""},
    {"a name broken inside a part though a part of it ends late on its first line",
     [](QWidget& window) { listWithName(window, {"org.gnome.TextEditor.spelli", "ng-dictionary"}); },
     "name broken inside a part (ditor.spelli|ng-dictionar)"},
    {"a name broken where a part ends",
     [](QWidget& window) { listWithName(window, {"org.gnome.TextEditor.", "spelling-dictionary"}); }, ""},
    {"a name on three lines, each broken where a part ends",
     [](QWidget& window) { listWithName(window, {"org.gnome.", "TextEditor.", "spelling-dictionary"}); }, ""},
    {"a name whose third line begins inside a part though the part before ends late on the line",
     [](QWidget& window) { listWithName(window, {"org.", "gnome.TextEditor.spel", "ling-dictionary"}); },
     "name broken inside a part"},
    {"a name of one long part broken between letters",
     [](QWidget& window) { listWithName(window, {"aaaaaaaaaaaaaaaa", "aaaaaa.deb"}); }, ""},
    {"a name whose extension begins a line of its own",
     [](QWidget& window) { listWithName(window, {"full-system-image-before-upgrade.", "img"}); },
     "name's extension on a line of its own (ore-upgrade.|img)"},
    {"a name whose extension begins a line with its dot",
     [](QWidget& window) { listWithName(window, {"aaaaaaaaaaaaaaaaaaaaaa", ".deb"}); },
     "name's extension on a line of its own"},
    {"a name whose extension stays with the part before it",
     [](QWidget& window) { listWithName(window, {"full-system-image-before-", "upgrade.img"}); }, ""},
    {"a row text with no room for its first letter",
     [](QWidget& window) {
         auto* delegate = new ReportingDelegate;
         // One pixel is less than a letter takes, though the delegate still reports the text as
         // shown whole.
         delegate->detailRect = QRect(110, 0, 1, 10);
         listWith(delegate, &window);
     },
     "row text narrower than its first character"},
    {"a view's current row scrolled out of view",
     [](QWidget& window) {
         auto* list = listOfSixtyRows(window);
         list->setGeometry(0, 0, 200, 100);
         // Without following it: the view would scroll to its current row once shown.
         list->setAutoScroll(false);
         // Row 59 is the last of the sixty, far below a view 100 pixels high that is then held at
         // the top.
         list->setCurrentIndex(list->model()->index(59, 0));
         list->scrollToTop();
     },
     "selected item out of view"},
    {"a button a card made after it lies over",
     [](QWidget& window) {
         (new QPushButton(QStringLiteral("Settings"), &window))->setGeometry(0, 100, 120, 30);
         (new RedozuCard(22, 1, false, &window))->setGeometry(0, 110, 200, 80);
     },
     "covered by a sibling"},
    {"a button beside a card, touching none of it",
     [](QWidget& window) {
         (new QPushButton(QStringLiteral("Settings"), &window))->setGeometry(0, 100, 120, 30);
         (new RedozuCard(22, 1, false, &window))->setGeometry(0, 130, 200, 80);
     },
     ""},
    {"rows past a scroll area's bottom edge where no scroll bar shows",
     [](QWidget& window) { columnOfButtons(window, Qt::ScrollBarAlwaysOff); },
     "cut by a scroll area's edge where no scroll bar shows"},
    {"the same rows with the area's scroll bar",
     [](QWidget& window) { columnOfButtons(window, Qt::ScrollBarAsNeeded); },
     ""},
    {"list rows past its bottom edge where no scroll bar shows",
     [](QWidget& window) {
         auto* list = listOfSixtyRows(window);
         // The rows overflow as in other lists, but without a bar nothing tells a person that
         // there is more.
         list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         list->setGeometry(0, 0, 200, 100);
     },
     "rows cut by a scroll area's edge where no scroll bar shows"},
};

// Takes each case through the same steps: build, show without a screen, let the layouts finish,
// check. The checks are EXPECTs, so one failing case does not stop those after it.
TEST(LayoutFitRules, ReportWhatAPersonCannotReadAndAllowWhatTheDesignShortens)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, destroyed at the end of the loop body with its children, so
        // nothing carries over to the next.
        QWidget window;
        window.resize(400, 300);
        c.build(window);
        // Must be set before show(). The window then counts as visible and its layouts run, but
        // nothing appears on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        // Some cases leave the places of their buttons to a layout, so geometry may be read only
        // after this.
        TestSupport::settleLayouts();
        const QStringList problems = TestSupport::layoutFitProblems(&window);
        // Stricter than the other branch: any problem fails the case here, while a case with a
        // reason passes once one problem contains it, whatever else is listed.
        if (*c.reason == '\0') {
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_FALSE(problems.filter(QString::fromLatin1(c.reason)).isEmpty())
                << problems.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Japanese and Chinese have no spaces: a line may end only where a word ends (in Japanese where a
// phrase ends, after its particles), never inside a compound or the kana that end a word, nor
// inside a Chinese word ICU's dictionary lacks ("预览"); a count stays with what it counts.
TEST(LayoutFitRules, ChineseAndJapaneseLinesBreakBetweenWords)
{
    RedozuEnvironment& environment = RedozuEnvironment::shared();
    // The environment is shared by the whole process, so its language is kept here and put back
    // after the last case.
    const AppLanguage before = environment.language();
    const QString text = QStringLiteral("サイズと変更日を確認");
    const QString detail = QStringLiteral("サイズと変更日を確認してください。");
    const QString review = QStringLiteral("清理预览");
    const QString moved = QStringLiteral("9 个项目将被移至回收站");
    struct LineCase {
        const char* name;
        AppLanguage language;
        std::function<void(QWidget& window)> build;
        // True when the check must report a word broken inside or a number parted from what
        // follows it.
        bool broken;
    };
    // A width that ends a line after `start` (inside the word that follows it).
    const auto endingAfter = [](const QLabel& label, const QString& start) {
        // The 2 pixels make sure `start` itself fits while the next character does not. After
        // "サイズと変更" the line ends before 日, in the middle of 変更日.
        return QFontMetrics(label.font()).horizontalAdvance(start) + 2;
    };
    const auto plainLabel = [&](QWidget& window, const QString& shown, const QString& start) {
        auto* label = new QLabel(shown, &window);
        label->setWordWrap(true);
        label->setGeometry(0, 0, endingAfter(*label, start), 200);
    };
    // Made at a width of 10 first because the real width depends on the label's own font. It gets
    // the same kind of width as plainLabel, so the two differ only in how they choose a break.
    const auto designLabel = [&](QWidget& window, const QString& shown, const QString& start) {
        auto* label = wrappingLabel(shown, &window, 10);
        label->setGeometry(0, 0, endingAfter(*label, start), 200);
    };
    // Reports the text as shown whole with the given breaks, so the row's verdict depends on where
    // the lines part and not on any cut.
    const auto detailOn = [](QWidget& window, const QStringList& lines) {
        const QString whole = lines.join(QString());
        listWithText(window, whole, whole, {}, lines);
    };
    // The lambdas hold the strings and helpers above by reference, which is sound because they are
    // called before this function returns.
    const LineCase cases[] = {
        {"a plain label breaks wherever the line ends", AppLanguage::japanese,
         [&](QWidget& window) { plainLabel(window, text, QStringLiteral("サイズと変更")); }, true},
        {"a design label breaks between phrases", AppLanguage::japanese,
         [&](QWidget& window) { designLabel(window, text, QStringLiteral("サイズと変更")); }, false},
        {"a row's detail broken inside a compound", AppLanguage::japanese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("サイズと変更"), QStringLiteral("日を確認してください。")}); },
         true},
        {"a row's detail broken inside the kana that end a word", AppLanguage::japanese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("サイズと変更日を確認してくだ"), QStringLiteral("さい。")}); },
         true},
        {"a row's detail broken between phrases", AppLanguage::japanese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("サイズと変更日を"), QStringLiteral("確認してください。")}); },
         false},
        {"a row's count parted from what it counts", AppLanguage::japanese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("選択中 12"), QStringLiteral("件")}); }, true},
        {"a plain label breaks inside a word ICU's dictionary lacks", AppLanguage::simplifiedChinese,
         [&](QWidget& window) { plainLabel(window, review, QStringLiteral("清理预")); }, true},
        {"a design label keeps that word whole", AppLanguage::simplifiedChinese,
         [&](QWidget& window) { designLabel(window, review, QStringLiteral("清理预")); }, false},
        {"a title that shrinks before it wraps keeps that word whole", AppLanguage::simplifiedChinese,
         [&](QWidget& window) {
             auto* label = oneLineLabel(review, &window, 10);
             label->setMinimumScale(0.75);
             // Room for three of the four characters at the least scale of 0.75. If each were 13
             // pixels wide, 39 * 3 / 4 + 2 gives 31, while all four shrunk still need about 39, so
             // shrinking alone is not enough.
             const int width = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("清理预")) * 3 / 4 + 2;
             label->setGeometry(0, 0, width, label->heightForWidth(width));
             // Confirms that the label really had to wrap; had the text fitted after shrinking,
             // the case would prove nothing about breaks.
             EXPECT_TRUE(label->isWrappedAfterShrinking());
         },
         false},
        {"a row's detail broken inside such a word", AppLanguage::simplifiedChinese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("9 个项目将被移"), QStringLiteral("至回收站")}); }, true},
        {"a row's detail broken between words", AppLanguage::simplifiedChinese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("9 个项目将被"), QStringLiteral("移至回收站")}); }, false},
        {"a row's count parted from what it counts", AppLanguage::simplifiedChinese,
         [&](QWidget& window) { detailOn(window, {QStringLiteral("9 "), QStringLiteral("个项目将被移至回收站")}); }, true},
        {"a design label wrapped inside a word of the traditional list", AppLanguage::traditionalChinese,
         [&](QWidget& window) { designLabel(window, QStringLiteral("選單列即時預覽"), QStringLiteral("選單列即時預")); },
         false},
        {"a plain label at the same width", AppLanguage::traditionalChinese,
         [&](QWidget& window) { plainLabel(window, QStringLiteral("選單列即時預覽"), QStringLiteral("選單列即時預")); }, true},
    };
    // Keeps just the two reasons about line breaks. Other problems these hand-sized widgets may
    // cause do not count here.
    static const QRegularExpression parted(QStringLiteral("word broken inside|number parted from its unit"));
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the widgets are built, so that they measure and wrap in the case's language
        // from the start.
        environment.setLanguage(c.language);
        QWidget window;
        window.resize(400, 300);
        c.build(window);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        TestSupport::settleLayouts();
        const QStringList broken = TestSupport::layoutFitProblems(&window).filter(parted);
        // Works both ways: a missing report fails a case that breaks a word, and an unexpected one
        // fails a case that does not.
        EXPECT_EQ(!broken.isEmpty(), c.broken) << broken.join(QLatin1Char('\n')).toStdString();
    }
    // Reached even after failed cases, because EXPECT does not leave the function. An ASSERT in
    // the loop would return early and leave the last language set for later tests.
    environment.setLanguage(before);
}

}  // namespace

#include "LayoutFitRulesTests.moc"

// A label limited to some lines whose text goes on past them says so where a person reads it: its
// last line ends with an ellipsis, and the whole text is its tooltip and its accessible name.
TEST(LayoutFitRules, ALineLimitedTextCutShowsItsMark)
{
    QWidget window;
    window.resize(400, 300);
    const QString whole = QStringLiteral("Skipped because it was changed recently, within the last day");
    auto* label = new RedozuLabel(whole, RedozuFontSpec::regular(13), &Palette::ink, &window);
    // Comes before heightForWidth(), so the height asked for is that of the limited text.
    label->setMaximumLines(2);
    label->setGeometry(0, 0, 90, label->heightForWidth(90));
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    TestSupport::settleLayouts();
    const QStringList lines = label->limitedLines();
    // An ASSERT, because the next line reads the last entry and must not run on an empty list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.join(QLatin1Char('|')).toStdString();
    // Looks for the escaped text inside the tooltip, so markup may stand around it. The accessible
    // name below is plain text and must match exactly.
    EXPECT_TRUE(label->toolTip().contains(whole.toHtmlEscaped()));
    EXPECT_EQ(label->accessibleName(), whole);
    EXPECT_TRUE(TestSupport::layoutFitProblems(&window).filter(QStringLiteral("without a mark")).isEmpty());
    // Wide enough, it shows whole with no mark.
    label->setGeometry(0, 0, 390, label->heightForWidth(390));
    // The lines are joined with nothing between them, so they must keep their own spaces, and an
    // added ellipsis would make the comparison fail. The label is already shown, so its new size
    // takes effect at once.
    EXPECT_EQ(label->limitedLines().join(QString()), whole);
}
