/*
 * Measures, paints and handles clicks for the rows of a list of cleanup candidates, some of them
 * section headers. Text widths come first, from a worker through measurer() or on demand in
 * measureNames(); together with the row width they pick a row's shape, from which sizeHint() takes
 * the height. Painting, tooltips and clicks then place the row through one shared layout(), so
 * what is drawn is also what is hit. measureHeights() builds the layout object the rest relies on,
 * so it runs first. A change of font, language or list width refreshes the affected measures
 * before sizeHintChanged asks the view to lay out again.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"

#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Design/TextRole.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowMeasures.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <array>
#include <optional>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;

// Shared by the card, its focus ring and the icon tile; the ring follows the card's corners only
// while both use the same radius.
constexpr int rowRadius = 16;
// The least of the parent folder a wide row keeps room for beside its disclosure.
constexpr int leastPathWidth = 60;
// A wide row's name line keeps room for this many average characters; below that the row
// stacks, so a short name ("JetBrains", "fontconfig") reads whole.
constexpr int leastNameCharacters = 12;
// A size text as wide as most: the wide row keeps its room on the name's line.
constexpr std::int64_t sampleSizeBytes = 9'990'000;
// A size text as wide as any a home folder holds.
constexpr std::int64_t widestSizeBytes = 999'900'000'000;

RedozuEnvironment& environment()
{
    return RedozuEnvironment::shared();
}

QFont font(const RedozuFontSpec& spec)
{
    return environment().font(spec);
}

QColor color(RedozuDesign::PaletteColor field)
{
    return environment().color(field);
}

QColor color(RedozuColor value, double opacity = 1.0)
{
    QColor result = RedozuEnvironment::toQColor(value);
    result.setAlphaF(static_cast<float>(result.alphaF() * opacity));
    return result;
}

// These are descriptions, turned into fonts at each use, so a new text scale needs no update here.
// A text must be measured and painted with the same spec, or its room no longer fits it.
const RedozuFontSpec nameSpec = RedozuFontSpec::semibold(13);
const RedozuFontSpec badgeSpec = RedozuFontSpec::medium(10).monospaced().tracking(0.5);
const RedozuFontSpec categorySpec = RedozuFontSpec::regular(10.5).monospaced();
const RedozuFontSpec pathSpec = RedozuFontSpec::regular(11).monospaced();
const RedozuFontSpec contextSpec = RedozuFontSpec::medium(11.5);
const RedozuFontSpec sizeSpec = RedozuFontSpec::medium(15).monospaced();
const RedozuFontSpec disclosureSpec = RedozuFontSpec::semibold(12);

// One wrapped text of the open explanation, in its font and colour.
struct DetailLine {
    QString text;
    RedozuFontSpec spec;
    QColor color;
    // The text is stored as written and turned to capitals both where it is measured and where it
    // is drawn. Capitals are usually wider, so leaving it out of the measuring could wrap a line
    // the height did not count.
    bool upperCase = false;
};

// The order here is the order on screen. detailsHeight(), rowTextsOf() and explanationLines() all
// read this list, so a line added here gets its room and is drawn without further changes. A row
// with neither context nor advisory has 3 lines; with both it has 1 + 1 + 7 + 2 = 11.
std::vector<DetailLine> detailLines(const CandidateRowView& row)
{
    const QColor tint = color(row.categoryColor);
    std::vector<DetailLine> lines{{qText(row.trustExplanationText), RedozuFontSpec::medium(13), color(&Palette::ink)}};
    if (row.appCacheContextText) {
        lines.push_back({qText(*row.appCacheContextText), RedozuFontSpec::medium(13), tint});
    }
    if (const auto& advisory = row.developerAdvisory) {
        lines.push_back({qText(row.developerAdvisorySectionTitle), RedozuFontSpec::semibold(10).monospaced().tracking(0.5),
                         tint, true});
        lines.push_back({qText(advisory->title), RedozuFontSpec::semibold(13), color(&Palette::ink)});
        // Pointers spare copying the five strings into the list; they stay valid because the
        // advisory belongs to the row, which outlives the loop.
        for (const std::string* text : {&advisory->summary, &advisory->regeneration, &advisory->impact,
                                        &advisory->prerequisite, &advisory->action}) {
            lines.push_back({qText(*text), RedozuFontSpec::regular(12.5), color(&Palette::ink3)});
        }
    }
    lines.push_back({qText(row.reasonText), RedozuFontSpec::regular(13), color(&Palette::ink3)});
    lines.push_back({qText(row.actionText), RedozuFontSpec::medium(13), tint});
    return lines;
}

int wrappedHeight(const DetailLine& line, int width)
{
    const QFontMetrics metrics(font(line.spec));
    const QString text = line.upperCase ? line.text.toUpper() : line.text;
    // The height of 1 << 20 pixels is room without a practical limit, so only the width makes the
    // text wrap. A width of zero or less is raised to 1 to keep the rectangle valid.
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, text).height();
}

int lineHeight(const RedozuFontSpec& spec)
{
    return QFontMetrics(font(spec)).height();
}

// Measures candidates' names and parent folders as their rows draw them. Holds its own fonts, so
// a worker can measure a whole list with it.
class CandidateTextMeasure {
public:
    CandidateTextMeasure(const QFont& nameFont, const QFont& pathFont, std::string home)
        : names_(nameFont), paths_(pathFont), home_(std::move(home))
    {
    }

    int name(const CleanerCore::CleanupCandidate& candidate) const
    {
        // A pixel of slack, as elision measures a hair wider than the advance.
        const std::string& name = candidate.displayName;
        // The 2 added pixels must stay the same as in nameWidth(): this width picks the row's
        // shape, that one places the name in it, and a difference could cut a name that was
        // counted as fitting.
        return names_.of(name, [&] { return qText(CleanupScreenDecisions::shownName(name)); }) + 2;
    }
    // Rows of one folder follow each other: the last folder's width is kept.
    int path(const CleanerCore::CleanupCandidate& candidate)
    {
        std::string parent = CleanupScreenDecisions::parentPath(candidate.url.path());
        // The negative width means nothing is measured yet. Without that test, a first candidate
        // whose parent is an empty string would match the empty lastParent_ and get -1 as its
        // width. This cache also makes the method non-const, so two threads need a measure of
        // their own.
        if (parent != lastParent_ || lastPathWidth_ < 0) {
            lastPathWidth_ = paths_.horizontalAdvance(qText(CleanupScreenDecisions::shownPath(parent, home_))) + 1;
            lastParent_ = std::move(parent);
        }
        return lastPathWidth_;
    }

private:
    NameWidths names_;
    QFontMetrics paths_;
    std::string home_;
    std::string lastParent_;
    int lastPathWidth_ = -1;
};

// A badge with its category after it.
int tagsWidth(const std::vector<int>& badges, const std::vector<int>& categories,
              const CleanerCore::CleanupCandidate& candidate)
{
    // The enum values serve as indexes, so both vectors must have been filled by measureTags()
    // first. A badge of 60 and a category of 50 pixels give 110 plus the gap.
    return badges[static_cast<std::size_t>(candidate.safety)] + CandidateRowLayout::tagGap +
           categories[static_cast<std::size_t>(candidate.category)];
}

// The order is name, name with tags on the same line, tags alone, path. ShapeWidthRange::take()
// builds its values in the same order.
CandidateRowLayout::ShapeWidths shapeWidths(int name, int tags, int path)
{
    return {name, name + CandidateRowLayout::tagGap + tags, tags, path};
}

// The widest and narrowest of each width among some rows.
struct ShapeWidthRange {
    CandidateRowLayout::ShapeWidths widest;
    CandidateRowLayout::ShapeWidths narrowest;
    // Tells the first row apart. Without it the minimum would be taken against the starting values
    // instead of a real row's; with no rows at all, both ends keep those starting values.
    bool empty = true;

    void take(const CandidateRowLayout::ShapeWidths& row)
    {
        if (empty) {
            widest = row;
            narrowest = row;
            empty = false;
            return;
        }
        // Each width is compared on its own, so the result may match no single row. Rows with name
        // 200 and path 50, and name 80 and path 300, give a widest of 200 and 300 and a narrowest
        // of 80 and 50. Every row taken still lies between the two, width by width, which
        // rowsShareShapeAt() depends on.
        widest = {std::max(widest.name, row.name), std::max(widest.nameWithTags, row.nameWithTags),
                  std::max(widest.tags, row.tags), std::max(widest.path, row.path)};
        narrowest = {std::min(narrowest.name, row.name), std::min(narrowest.nameWithTags, row.nameWithTags),
                     std::min(narrowest.tags, row.tags), std::min(narrowest.path, row.path)};
    }
};

}  // namespace

// The model and the view are used for as long as the delegate lives, so both must outlive it. The
// row layout is built before any signal is connected, since a later handler may already ask it for
// shapes.
CandidateRowDelegate::CandidateRowDelegate(CandidateListModel& model, QListView& view, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), view_(view)
{
    // The heights follow the fonts, which change only with the text scale or the language.
    measureHeights();
    // The order matters: the new row layout and the new widths must both be in place before
    // updateUniformRows() compares shapes, and the signal comes last because the view then asks
    // for heights.
    connect(&RedozuEnvironment::shared(), &RedozuEnvironment::changed, this, [this] {
        measureHeights();
        // Emptying the widths is also what makes measureNames() start afresh: the list and its
        // revision are unchanged, and only the differing size shows that the widths are gone.
        nameWidths_.clear();  // measured in the old font
        nameLines_.clear();
        measureNames();
        updateUniformRows();
        // An invalid index names no single row: the whole list is to be laid out again.
        emit sizeHintChanged(QModelIndex());
    });
    // Other rows bring other names; the list lays its rows out again anyway. A refresh of the
    // same rows keeps their names.
    connect(&model_, &QAbstractItemModel::modelReset, this, &CandidateRowDelegate::measureNames);
    // Resize events of the list's visible area go to the viewport, not to the delegate, so
    // eventFilter() has to listen there.
    view_.viewport()->installEventFilter(this);
}

// Fills one width per enum value, at the index of that value, in the current fonts and language.
// tagsWidth() indexes these vectors without a check, so this runs before any row's widths are put
// together.
void CandidateRowDelegate::measureTags()
{
    // The badges and categories of a list are a few texts: measured once each.
    const RedozuCopy copy(environment().language());
    badgeWidths_.resize(CleanerCore::RawValues<CleanerCore::CleanupSafety>::names.size());
    for (std::size_t safety = 0; safety < badgeWidths_.size(); ++safety) {
        badgeWidths_[safety] = badgeWidth(qText(copy.safetyName(static_cast<CleanerCore::CleanupSafety>(safety))));
    }
    categoryWidths_.resize(CleanerCore::RawValues<CleanerCore::CleanupCategory>::names.size());
    for (std::size_t category = 0; category < categoryWidths_.size(); ++category) {
        categoryWidths_[category] =
            categoryWidth(qText(copy.categoryName(static_cast<CleanerCore::CleanupCategory>(category))));
    }
}

// Names everything the measured widths depend on: the four fonts, the language of the badge and
// category texts, and the home folder, which changes how a path is shown. Widths taken under one
// key may be used only while the key is still the same; anything new that affects a width belongs
// in here too.
QString CandidateRowDelegate::measureKey() const
{
    QStringList parts;
    for (const RedozuFontSpec* spec : {&nameSpec, &pathSpec, &badgeSpec, &categorySpec}) {
        parts << font(*spec).toString();
    }
    parts << QString::number(static_cast<int>(environment().language())) << qText(environment().homeDirectory());
    return parts.join(QLatin1Char('|'));
}

CandidateListMeasurer CandidateRowDelegate::measurer()
{
    // Fonts travel as their descriptions: the worker makes fonts of its own from them, as a font
    // shared with this thread may not be used there.
    measureTags();
    // The function holds copies and no pointer to the delegate, so it can run on another thread
    // while the delegate changes its own widths or is destroyed.
    return [key = measureKey(), nameFont = font(nameSpec).toString(), pathFont = font(pathSpec).toString(),
            home = environment().homeDirectory(), badges = badgeWidths_,
            categories = categoryWidths_](const std::vector<CleanerCore::CleanupCandidate>& candidates) {
        QFont names;
        names.fromString(nameFont);
        QFont paths;
        paths.fromString(pathFont);
        CandidateTextMeasure measure(names, paths, home);
        auto measures = std::make_shared<CandidateRowMeasures>();
        // The key travels with the widths, so measureNames() can tell whether the fonts, language
        // or home folder changed while the worker was busy. The vectors below run parallel to the
        // candidates: entry 5 belongs to candidate 5.
        measures->key = key;
        measures->nameWidths.reserve(candidates.size());
        measures->pathWidths.reserve(candidates.size());
        measures->hasContextAt.reserve(candidates.size());
        ShapeWidthRange range;
        for (const CleanerCore::CleanupCandidate& candidate : candidates) {
            measures->nameWidths.push_back(measure.name(candidate));
            measures->pathWidths.push_back(measure.path(candidate));
            measures->hasContextAt.push_back(candidate.appCacheContext.has_value() ? 1 : 0);
            // The two widths just stored are read back with back(), so this has to follow the
            // pushes of the same candidate.
            range.take(shapeWidths(measures->nameWidths.back(),
                                   tagsWidth(badges, categories, candidate), measures->pathWidths.back()));
        }
        measures->widest = range.widest;
        measures->narrowest = range.narrowest;
        return std::shared_ptr<const CandidateListMeasures>(std::move(measures));
    };
}

// Keeps two results apart: the widths per candidate, which last as long as the list and the fonts
// do, and the widest and narrowest, which are worked out again on each call for the rows now
// shown. Without a list both ends stay at their defaults.
void CandidateRowDelegate::measureNames()
{
    widest_ = {};
    narrowest_ = {};
    const std::vector<CleanerCore::CleanupCandidate>* candidates = model_.candidates();
    if (candidates == nullptr) {
        return;
    }
    // The address alone does not show that a list was changed in place, which the revision does.
    // The size catches widths that were cleared for a new font.
    if (candidates != measuredCandidates_ || model_.revision() != measuredRevision_ ||
        nameWidths_.size() != candidates->size()) {
        measuredCandidates_ = candidates;
        measuredRevision_ = model_.revision();
        // Wrapped names are filed by position in the list, so after a change of list a position
        // may stand for another name.
        nameLines_.clear();
        everyRowWidths_.reset();
        // A scan's list comes measured from its worker, with these fonts unless they changed since.
        const auto* measured = dynamic_cast<const CandidateRowMeasures*>(offered_.get());
        // The cast gives null when nothing was offered or when the offer is of another type. The
        // count and the key must match too, or widths would land on the wrong candidates or come
        // from an old font; the rows are then measured here instead.
        if (measured != nullptr && measured->nameWidths.size() == candidates->size() && measured->key == measureKey()) {
            nameWidths_ = measured->nameWidths;
            pathWidths_ = measured->pathWidths;
            everyRowWidths_.emplace(measured->widest, measured->narrowest);
        } else {
            // -1 means not measured yet. A candidate's texts are measured when it is first shown,
            // so hidden ones cost nothing until then.
            nameWidths_.assign(candidates->size(), -1);
            pathWidths_.assign(candidates->size(), -1);
        }
    }
    // Comes before the loop below, because widthsAt() reads the badge and category widths.
    measureTags();
    std::size_t shown = 0;
    for (const CandidateIndexSection& section : model_.shownSections()) {
        shown += section.positions.size();
    }
    // With as many rows shown as there are candidates, the range of the whole list holds and the
    // loop is spared: sections of 40, 10 and 50 rows cover a list of 100. With only 60 shown, a
    // hidden long name must not count, so the range is taken from the shown rows.
    if (everyRowWidths_ && shown == candidates->size()) {
        widest_ = everyRowWidths_->first;
        narrowest_ = everyRowWidths_->second;
        return;
    }
    std::optional<CandidateTextMeasure> measure;  // made only when a row is new
    ShapeWidthRange range;
    for (const CandidateIndexSection& section : model_.shownSections()) {
        for (const std::size_t position : section.positions) {
            const CleanerCore::CleanupCandidate& candidate = (*candidates)[position];
            // These are references, so the widths measured below are stored for later calls.
            int& width = nameWidths_[position];
            int& path = pathWidths_[position];
            if (width < 0 || path < 0) {
                if (!measure) {
                    measure.emplace(font(nameSpec), font(pathSpec), environment().homeDirectory());
                }
                width = measure->name(candidate);
                path = measure->path(candidate);
            }
            range.take(widthsAt(position));
        }
    }
    widest_ = range.widest;
    narrowest_ = range.narrowest;
}

// The candidates must be present and the position must lie within them and the width vectors. A
// width still at -1 counts as 0, so it cannot make a sum smaller.
CandidateRowLayout::ShapeWidths CandidateRowDelegate::widthsAt(std::size_t position) const
{
    const CleanerCore::CleanupCandidate& candidate = (*model_.candidates())[position];
    return shapeWidths(std::max(nameWidths_[position], 0), tagsWidth(badgeWidths_, categoryWidths_, candidate),
                       std::max(pathWidths_[position], 0));
}

int CandidateRowDelegate::nameWidth(const QString& name)
{
    // A pixel of slack, as elision measures a hair wider than the advance.
    return QFontMetrics(font(nameSpec)).horizontalAdvance(name) + 2;
}

// Measured in capitals, as the badge is painted. The 14 pixels leave 7 on either side of the
// centred text, so a text of 40 gives a badge of 54.
int CandidateRowDelegate::badgeWidth(const QString& safetyName)
{
    return QFontMetrics(font(badgeSpec)).horizontalAdvance(safetyName.toUpper()) + 14;
}

int CandidateRowDelegate::categoryWidth(const QString& categoryName)
{
    return QFontMetrics(font(categorySpec)).horizontalAdvance(categoryName) + 2;
}

// A row without a position has no name of its own to wrap, so its shape comes from widths alone.
CandidateRowLayout::Shape CandidateRowDelegate::shapeOf(int row, int rowWidth) const
{
    const std::optional<std::size_t> position = model_.positionOf(row);
    if (!position) {
        return rowLayout_.shapeAt(rowWidth, measuredWidthsAt(position));
    }
    // The layout gets a function rather than a line count, because the count depends on a room
    // that only the layout knows. A name is wrapped only when the layout asks.
    return rowLayout_.shapeAt(rowWidth, measuredWidthsAt(position), [this, row, at = *position](int nameRoom) {
        return static_cast<int>(nameLinesAt(row, at, nameRoom).size());
    });
}

// The returned reference points into the cache, so a later call or a clear may change what it
// refers to; layout() copies the lines for that reason.
const QStringList& CandidateRowDelegate::nameLinesAt(int row, std::size_t position, int width) const
{
    // Only names wider than their room come here, each laid out once per width: the row's height
    // and its painted lines read the same lines.
    NameLinesAt& known = nameLines_[position];
    // One width is kept per position. Asking for 200, then 180, then 200 again wraps the name
    // three times, while repeated calls at one width wrap it once.
    if (known.width != width) {
        known = {width, wholeNameLines(qText(model_.rowView(row).displayName), font(nameSpec), width)};
    }
    return known.lines;
}

CandidateRowLayout::ShapeWidths CandidateRowDelegate::measuredWidthsAt(std::optional<std::size_t> position) const
{
    // Every shown row is measured as the list's rows are installed; one that is not yet (the
    // list's own layout running first) takes the widest row's lines.
    const bool measured = position && *position < nameWidths_.size() && nameWidths_[*position] >= 0;
    return measured ? widthsAt(*position) : widest_;
}

int CandidateRowDelegate::closedRowHeight(int row, int rowWidth) const
{
    const CleanerCore::CleanupCandidate* candidate = model_.candidate(row);
    // The context is looked up on the candidate, not in the row's texts, so laying out a long list
    // does not need those texts built. A missing candidate counts as having no context line.
    return rowLayout_.closedHeight(shapeOf(row, rowWidth), candidate && candidate->appCacheContext.has_value());
}

bool CandidateRowDelegate::rowsShareShapeAt(int rowWidth) const
{
    // Each line a row takes comes with a wider text, never a narrower one: a row lies between
    // the narrowest and the widest, and takes their lines when they take the same.
    return rowLayout_.shapeAt(rowWidth, narrowest_) == rowLayout_.shapeAt(rowWidth, widest_);
}

void CandidateRowDelegate::updateUniformRows()
{
    // Names on several lines take each as many as its own letters need.
    const int width = rowWidth();
    // With uniform sizes the list takes one row's height for all of them, so a wrong yes would cut
    // or space out rows. It therefore needs the model to agree, the narrowest and the widest row
    // to take the same shape, and names that stay on one line.
    view_.setUniformItemSizes(model_.hasUniformRows() && rowsShareShapeAt(width) &&
                              rowLayout_.shapeAt(width, widest_).nameLines == 1);
}

void CandidateRowDelegate::measureHeights()
{
    // The 4 pixels are the top inset that headerTexts() leaves. The two fonts are those of the
    // title and the count, and the taller one decides.
    headerHeight_ =
        4 + std::max(lineHeight(RedozuFontSpec::semibold(11).monospaced()), lineHeight(RedozuFontSpec::semibold(12)));
    const CleanupScreenCopy screen(environment().language());
    const QFontMetrics sizes(font(sizeSpec));
    CandidateRowLayout::Metrics metrics;
    metrics.nameText = lineHeight(nameSpec);
    metrics.tag = lineHeight(badgeSpec) + 4;
    metrics.path = lineHeight(pathSpec);
    metrics.context = lineHeight(contextSpec);
    metrics.size = lineHeight(sizeSpec);
    metrics.disclosure = lineHeight(disclosureSpec);
    // The sample sizes are formatted in the current language before they are measured, since
    // digits, separators and units may differ in width from one to the next.
    metrics.sampleSizeWidth = sizes.horizontalAdvance(qText(screen.bytes(sampleSizeBytes)));
    metrics.widestSizeWidth = sizes.horizontalAdvance(qText(screen.bytes(widestSizeBytes)));
    // The 6 + 10 pixels for the gap and the chevron must match those in textWidths(), which
    // measures the title a row really shows.
    metrics.disclosureWidth =
        QFontMetrics(font(disclosureSpec)).horizontalAdvance(qText(screen.text(CleanupText::whyListed))) + 6 + 10;
    // With an average character of 8 pixels this asks for 96 pixels of name.
    metrics.leastNameWidth = QFontMetrics(font(nameSpec)).averageCharWidth() * leastNameCharacters;
    metrics.leastPathWidth = leastPathWidth;
    // Takes the value paintRow() uses for a selected card. The height of a closed row takes no
    // account of selection, so ticking a row does not move the ones below it.
    metrics.shadow = RedozuCard::shadowMargins(3);
    rowLayout_ = CandidateRowLayout(metrics);
}

// The list's spacing is taken off on both sides: a viewport of 640 with a spacing of 8 gives 624.
// The floor of 200 keeps the layout workable while the viewport is still tiny, so one of 150
// counts as 200.
int CandidateRowDelegate::rowWidth() const
{
    return std::max(view_.viewport()->width() - 2 * view_.spacing(), 200);
}

bool CandidateRowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == view_.viewport()) {
        // Every row is as tall as its lines at the list's width, whatever changed it (the window,
        // a column beside the list opening, a splitter): the list lays its rows out again at each
        // new width, the one height of rows alike included. Posted: the list's own layout resizes
        // the viewport (its scroll bar shows) and must not be restarted from within.
        const auto* resize = static_cast<QResizeEvent*>(event);
        // A change of height alone leaves the lines as they are. The flag folds several resizes
        // into one layout: while one is waiting, further ones post nothing, and the waiting one
        // reads the newest width when it runs.
        if (resize->size().width() != resize->oldSize().width() && !relayoutPosted_) {
            relayoutPosted_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared first, so a resize set off by this very layout can post another. The
                    // call is tied to the delegate and is dropped if that is destroyed before it
                    // runs.
                    relayoutPosted_ = false;
                    updateUniformRows();
                    emit sizeHintChanged(QModelIndex());
                },
                Qt::QueuedConnection);
        }
    }
    // The base filter lets the event through, so the viewport still handles its own resize.
    return QObject::eventFilter(watched, event);
}

int CandidateRowDelegate::headerHeight() const
{
    return headerHeight_;
}

// Starts with 8 pixels and puts 7 between lines, the same step rowTextsOf() uses. Lines of 16, 32
// and 16 pixels give 8 + 16 + 39 + 23 = 86.
int CandidateRowDelegate::detailsHeight(const CandidateRowView& row, int width) const
{
    const auto lines = detailLines(row);
    int height = 8;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        height += wrappedHeight(lines[index], width) + (index > 0 ? 7 : 0);
    }
    return height;
}

// The width comes from the view and not from the option, so each row is measured at the same width
// as updateUniformRows() assumes.
QSize CandidateRowDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    const int width = rowWidth();
    if (model_.isHeader(index.row())) {
        return {width, headerHeight()};
    }
    // Every row is measured when the list lays out: a closed row's height needs no texts.
    const int closed = closedRowHeight(index.row(), width);
    if (!model_.isExpanded(index.row())) {
        return {width, closed};
    }
    // An open row adds 4 pixels above its explanation and 8 below: a closed height of 70 and
    // details of 86 give 168. The explanation must be wrapped here at the width it is later
    // painted in, or its last lines would not fit.
    return {width, closed + 4 + detailsHeight(model_.rowView(index.row()), rowLayout_.detailsWidth(width)) + 8};
}

// Painting, tooltips, reported texts and clicks all place a row through here. The shape follows
// the width of the given rectangle, which should be the one sizeHint() gave, or the lines may not
// suit the height.
CandidateRowDelegate::Layout CandidateRowDelegate::layout(const QRect& rect, int row) const
{
    const CandidateRowView& value = model_.rowView(row);
    const CandidateRowLayout::Shape shape = shapeOf(row, rect.width());
    const std::optional<std::size_t> position = model_.positionOf(row);
    // The lines are fetched at the room the shape was chosen with, so they are the ones its height
    // counted. A name on one line gets an empty list and is shortened to its room instead.
    const QStringList nameLines = shape.nameLines > 1 && position ? nameLinesAt(row, *position, shape.nameRoom) : QStringList();
    return rowLayout_.place(rect, textWidths(value), value.isSelected, shape, model_.isExpanded(row), nameLines);
}

// Measures the texts this row really shows, through the same helpers that fill the shared badge
// and category widths, so the places given out agree with the shape chosen earlier.
CandidateRowLayout::Texts CandidateRowDelegate::textWidths(const CandidateRowView& row) const
{
    CandidateRowLayout::Texts texts;
    texts.name = nameWidth(qText(row.displayName));
    texts.badge = badgeWidth(qText(row.safetyName));
    texts.category = categoryWidth(qText(row.categoryName));
    texts.size = QFontMetrics(font(sizeSpec)).horizontalAdvance(qText(row.sizeText));
    texts.disclosure = QFontMetrics(font(disclosureSpec)).horizontalAdvance(qText(row.detailsTitle)) + 6 + 10;
    texts.hasAppContext = row.appCacheContextText.has_value();
    return texts;
}

void CandidateRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The painter is shared with the other rows, so its pen, brush, font and hints are put back
    // afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (model_.isHeader(index.row())) {
        paintHeader(*painter, option.rect, index);
    } else {
        // The focus ring needs both the row to be the current one and the list itself to hold the
        // keyboard focus.
        paintRow(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_HasFocus) && view_.hasFocus());
    }
    painter->restore();
}

std::vector<CandidateRowDelegate::PaintedText> CandidateRowDelegate::headerTexts(const QRect& rect,
                                                                                const QModelIndex& index) const
{
    const QRect inner = rect.adjusted(4, 4, -4, 0);
    const QString count = qText(RedozuCopy(environment().language())
                                    .foundAcrossItems(index.data(CandidateListModel::sectionCountRole).toLongLong()));
    const QFont countFont = font(RedozuFontSpec::semibold(12));
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
    const QFont titleFont = font(RedozuFontSpec::semibold(11).monospaced().tracking(0.5));
    // The count keeps its full width and the title gets what is left, less 8 pixels. In a
    // rectangle of 300 the inner width is 292, so a count of 60 leaves the title 224.
    const QRect titleRect = inner.adjusted(0, 0, -(countWidth + 8), 0);
    const QString title = index.data(CandidateListModel::sectionTitleRole).toString().toUpper();
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1 that
    // sets the count flush with the edge.
    return {
        {count, count, QRect(inner.right() + 1 - countWidth, inner.top(), countWidth, inner.height()), countFont,
         color(&Palette::ink4), Qt::AlignRight | Qt::AlignVCenter, false},
        {title, QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, titleRect.width()), titleRect, titleFont,
         color(&Palette::ink3), Qt::AlignLeft | Qt::AlignVCenter, true},
    };
}

// Builds the row's texts once for both painting and rowTexts(), so what is reported cannot differ
// from what is drawn. Each entry keeps the full text beside the shown one; a difference between
// them means the text was shortened.
std::vector<CandidateRowDelegate::PaintedText> CandidateRowDelegate::rowTextsOf(const Layout& parts,
                                                                                const CandidateRowView& row,
                                                                                bool expanded) const
{
    std::vector<PaintedText> texts;
    const auto add = [&texts](const QRect& area, const QString& text, const RedozuFontSpec& spec, const QColor& pen,
                              Qt::TextElideMode mode, int alignment, bool primary) {
        // An empty area means the layout gave this text no place, so no entry is made. Code that
        // marks the last entry afterwards has to allow for that.
        if (area.isEmpty()) {
            return;
        }
        const QFont shownFont = font(spec);
        texts.push_back({text, QFontMetrics(shownFont).elidedText(text, mode, area.width()), area, shownFont, pen,
                         alignment, primary});
    };
    const int leading = Qt::AlignLeft | Qt::AlignVCenter;
    add(parts.name, qText(row.displayName), nameSpec, color(&Palette::ink), Qt::ElideRight, leading, true);
    if (!texts.empty()) {
        PaintedText& name = texts.back();
        name.isName = true;
        if (!parts.nameLines.isEmpty()) {
            name.lines = parts.nameLines;
            // Joined with nothing between, so a name that was only split over lines still equals
            // its full text and does not count as shortened.
            name.shown = name.lines.join(QString());
        }
    }
    // The badge and the category say what the item is: both always stand in the row, whole.
    add(parts.badge, qText(row.safetyName).toUpper(), badgeSpec, color(row.safetyColor), Qt::ElideRight, Qt::AlignCenter,
        false);
    texts.back().isBadge = true;
    add(parts.category, qText(row.categoryName), categorySpec, color(&Palette::ink4), Qt::ElideRight, leading, false);
    texts.back().isBadge = true;
    add(parts.path, qText(row.parentPath), pathSpec, color(&Palette::ink3), Qt::ElideMiddle, leading, false);
    // With an empty path area nothing was added, and the last entry would be the category, which
    // must not be marked as a path.
    if (!parts.path.isEmpty()) {
        texts.back().isPath = true;
    }
    if (row.appCacheContextText) {
        add(parts.context, qText(*row.appCacheContextText), contextSpec, color(row.categoryColor), Qt::ElideRight,
            leading, false);
    }
    // A size is not elided, since a number with its end cut off would mislead.
    add(parts.size, qText(row.sizeText), sizeSpec, color(&Palette::ink), Qt::ElideNone, Qt::AlignRight | Qt::AlignVCenter,
        false);
    // Measured as the layout measured it, with room for the rounding of its whole-pixel width
    // (within the gap before the chevron): a title given its whole width is never cut. A stacked
    // row shows the chevron alone.
    if (!parts.stacked) {
        // A title of 80 pixels is given 80 + 6 + 10 = 96 in all; taking off 14 leaves it 82, 2 to
        // spare, and 4 more before the 10-pixel chevron.
        add(parts.disclosure.adjusted(0, 0, -14, 0), qText(row.detailsTitle), disclosureSpec, color(&Palette::accent),
            Qt::ElideRight, leading, false);
    }
    // Turning paintsExplanation_ off leaves out only the texts: sizeHint() does not read it, so
    // the open row keeps its room.
    if (expanded && paintsExplanation_) {
        int top = parts.details.top();
        for (const DetailLine& line : detailLines(row)) {
            const int height = wrappedHeight(line, parts.details.width());
            const QString text = line.upperCase ? line.text.toUpper() : line.text;
            // Explanation lines wrap and are not shortened, so the shown text is the full one. The
            // rectangle is exactly as tall as the line was measured, and the next one starts 7
            // pixels below it.
            texts.push_back({text, text, QRect(parts.details.left(), top, parts.details.width(), height), font(line.spec),
                             line.color, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, false});
            top += height + 7;
        }
    }
    return texts;
}

QVariantList CandidateRowDelegate::rowTexts(const QModelIndex& index, const QRect& rowRect) const
{
    // An index kept from before the list shrank may point past the end; it yields an empty list.
    if (!index.isValid() || index.row() >= model_.rowCount()) {
        return {};
    }
    const std::vector<PaintedText> texts =
        model_.isHeader(index.row())
            ? headerTexts(rowRect, index)
            : rowTextsOf(layout(rowRect, index.row()), model_.rowView(index.row()), model_.isExpanded(index.row()));
    QVariantList result;
    for (const PaintedText& text : texts) {
        // Lines are reported only for a name on two or more of them, the same case in which
        // drawTexts() paints line by line.
        const QStringList lines = text.lines.size() > 1 ? text.lines : QStringList();
        result.push_back(TextRole::paintedText(text.text, text.shown, text.rect,
                                               {text.primary, text.isName, text.isPath, text.isBadge}, lines));
    }
    return result;
}

void CandidateRowDelegate::drawTexts(QPainter& painter, const std::vector<PaintedText>& texts)
{
    for (const PaintedText& text : texts) {
        painter.setFont(text.font);
        painter.setPen(text.color);
        if (text.lines.size() < 2) {
            painter.drawText(text.rect, text.alignment, text.shown);
        } else {
            paintNameLines(painter, text.rect, text.lines);
        }
    }
}

void CandidateRowDelegate::paintHeader(QPainter& painter, const QRect& rect, const QModelIndex& index) const
{
    drawTexts(painter, headerTexts(rect, index));
}

// Works from back to front: card, focus ring, tick, icon tile, badge and buttons, with the texts
// last so that no fill covers them.
void CandidateRowDelegate::paintRow(QPainter& painter, const QRect& rect, int rowIndex, bool hasFocus) const
{
    const ColorScheme scheme = environment().colorScheme();
    const bool dark = environment().isDark();
    const CandidateRowView& row = model_.rowView(rowIndex);
    const bool expanded = model_.isExpanded(rowIndex);
    const Layout parts = layout(rect, rowIndex);
    RedozuCard::paint(painter, parts.card, rowRadius, row.isSelected ? 3 : 2, row.isSelected, scheme);
    if (hasFocus) {
        painter.setPen(QPen(color(&Palette::accent), 2));
        // Without this the ring would be filled with whatever brush the painter still holds and
        // hide the card. The pen is 2 pixels wide, so moving the ring in by 1 keeps its outer edge
        // on the card's.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(parts.card).adjusted(1, 1, -1, -1), rowRadius, rowRadius);
    }
    RowSelectionIndicator::paint(painter, parts.checkBox.topLeft(), row.isSelected, true, scheme);

    const QColor tint = color(row.categoryColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(row.categoryColor, dark ? 0.18 : 0.12));
    painter.drawRoundedRect(parts.tile, rowRadius, rowRadius);
    // The pixmap is made for the screen's pixel density. Its size is then read in logical pixels,
    // the unit of the layout, so the icon is centred alike on dense and ordinary screens.
    const QPixmap symbol = RedozuSymbols::pixmap(row.categoryIcon, 17, tint, painter.device()->devicePixelRatioF());
    const QSize symbolSize = symbol.deviceIndependentSize().toSize();
    // QRect::center() rounds towards the top left, which the + 1 makes up for. In a tile 40 wide
    // starting at 0 the centre is 19, so a symbol 18 wide starts at 19 - 9 + 1 = 11 and has 11
    // pixels free on both sides.
    painter.drawPixmap(QRect(QPoint(parts.tile.center().x() - symbolSize.width() / 2 + 1,
                                    parts.tile.center().y() - symbolSize.height() / 2 + 1),
                             symbolSize),
                       symbol);

    if (!parts.badge.isEmpty()) {
        const QRectF badgeRect(parts.badge);
        // Half the height as radius makes the ends full half circles. Moving the outline in by
        // half a pixel keeps its 1-pixel stroke inside the badge's rectangle.
        const qreal radius = badgeRect.height() / 2.0;
        painter.setBrush(color(row.safetyColor, dark ? 0.18 : 0.12));
        painter.setPen(QPen(color(row.safetyColor, 0.8), 1));
        painter.drawRoundedRect(badgeRect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

    const QColor ink3 = color(&Palette::ink3);
    for (const auto& [area, symbolName] : {std::pair{parts.reveal, "folder"}, std::pair{parts.snooze, "clock.badge"}}) {
        const QPixmap icon = RedozuSymbols::pixmap(symbolName, 15, ink3, painter.device()->devicePixelRatioF());
        const QSize iconSize = icon.deviceIndependentSize().toSize();
        painter.drawPixmap(QRect(area.center() - QPoint(iconSize.width() / 2, iconSize.height() / 2), iconSize), icon);
    }
    const QPixmap chevron = RedozuSymbols::pixmap(expanded ? "chevron.up" : "chevron.down", parts.stacked ? 13 : 10,
                                                  color(&Palette::accent), painter.device()->devicePixelRatioF());
    if (parts.stacked) {
        const QSize chevronSize = chevron.deviceIndependentSize().toSize();
        painter.drawPixmap(QRect(parts.disclosure.center() - QPoint(chevronSize.width() / 2, chevronSize.height() / 2),
                                 chevronSize),
                           chevron);
    } else {
        // The chevron is 10 pixels wide and ends on the last pixel of its area: with right() at 99
        // it covers 90 to 99. The 5 is half its height.
        painter.drawPixmap(QPoint(parts.disclosure.right() - 9, parts.disclosure.center().y() - 5), chevron);
    }

    drawTexts(painter, rowTextsOf(parts, row, expanded));
}

// Gives the same texts, fonts and colours as the painted explanation but no positions, so whoever
// shows them does the wrapping.
std::vector<CandidateRowDelegate::ExplanationLine> CandidateRowDelegate::explanationLines(const CandidateRowView& row)
{
    std::vector<ExplanationLine> shown;
    for (const DetailLine& line : detailLines(row)) {
        shown.push_back({line.upperCase ? line.text.toUpper() : line.text, font(line.spec), line.color});
    }
    return shown;
}

// Names the button under the point, which must be in the same coordinates as the rectangle. The
// disclosure counts only in a stacked row, where it is a bare chevron; a wide row already spells
// its title out. Headers and rows out of range give an empty text.
QString CandidateRowDelegate::iconButtonTitle(const QRect& rect, int row, const QPoint& point) const
{
    if (row < 0 || row >= model_.rowCount() || model_.isHeader(row)) {
        return {};
    }
    const CandidateRowView& value = model_.rowView(row);
    const Layout parts = layout(rect, row);
    if (parts.reveal.contains(point)) {
        return qText(value.openInFinderTitle);
    }
    if (parts.snooze.contains(point)) {
        return qText(value.ignoreTitle);
    }
    if (parts.stacked && parts.disclosure.contains(point)) {
        return qText(value.detailsTitle);
    }
    return {};
}

bool CandidateRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // A button's title comes first; only where there is none is a shortened text looked for.
    QString title = iconButtonTitle(option.rect, index.row(), event->pos());
    if (title.isEmpty()) {
        title = shortenedTextAt(index, option.rect, event->pos());
    }
    if (title.isEmpty()) {
        QToolTip::hideText();
        return true;  // the row reads itself; no tooltip of its whole text
    }
    // Tooltips treat text that looks like markup as rich text, so a folder named with angle
    // brackets would be shown altered if it were not escaped.
    QToolTip::showText(event->globalPos(), title.toHtmlEscaped(), view);
    return true;
}

QString CandidateRowDelegate::shortenedTextAt(const QModelIndex& index, const QRect& rect, const QPoint& point) const
{
    // A path or category shortened to its room shows whole under the pointer.
    for (const QVariant& entry : rowTexts(index, rect)) {
        const QVariantMap text = entry.toMap();
        // Only a text that differs from its shown form gets a tooltip. This covers headers as
        // well, since rowTexts() also reports theirs, and the first match under the pointer wins.
        if (text.value(QStringLiteral("rect")).toRect().contains(point) &&
            text.value(QStringLiteral("shown")) != text.value(QStringLiteral("text"))) {
            return text.value(QStringLiteral("text")).toString();
        }
    }
    return {};
}

// Acts when the left button is let go and returns true only if an area was hit. False leaves the
// event to the view's usual handling, as for presses, other buttons and headers.
bool CandidateRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* /*model*/, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease || model_.isHeader(index.row())) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const int row = index.row();
    const CandidateRowView& value = model_.rowView(row);
    const Layout parts = layout(option.rect, row);
    const QPoint point = mouse->position().toPoint();
    // The buttons are asked before the selection area, so where the two overlap a click on a
    // button does not also tick the row.
    if (parts.reveal.contains(point)) {
        emit revealRequested(row);
    } else if (parts.snooze.contains(point)) {
        emit snoozeMenuRequested(row, parts.snooze);
    } else if (parts.disclosure.contains(point)) {
        // Opening a row is changed in the model at once, while the other actions go out as signals
        // for the owner of the list to carry out.
        model_.setExpanded(row, !model_.isExpanded(row));
    } else if (parts.selectionArea.contains(point)) {
        // Sends the state wanted, not just the fact of a click, so the receiver does not have to
        // look up the present one.
        emit selectionToggled(row, !value.isSelected);
    } else {
        return false;
    }
    return true;
}

}  // namespace ZireviDU
