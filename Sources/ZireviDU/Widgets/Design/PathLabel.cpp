#include "ZireviDU/Widgets/Design/PathLabel.h"

#include "ZireviDU/Widgets/Design/NameLines.h"

#include <QGuiApplication>

namespace ZireviDU {
namespace {

constexpr char16_t breakChance = u'\u200B';
// A part of a name longer than this many characters with no place to break (a name of one long
// word, up to 255 bytes) may break between any two of its characters, as a list row breaks it.
constexpr int longestUnbrokenRun = 12;

// A line may break after a folder separator, and, for long names such as
// "com.example.App.ThumbnailService.previews", where one of a name's parts ends: after a dot, a
// hyphen, an underscore or a plus sign (a space is a place to break already).
bool breaksAfter(QChar character)
{
    return character == QLatin1Char('/') || character == QLatin1Char('.') || character == QLatin1Char('-') ||
           character == QLatin1Char('_') || character == QLatin1Char('+');
}

}  // namespace

PathLabel::PathLabel(const QString& path, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
    : RedozuLabel(withBreakChances(path), spec, std::move(color), parent), path_(path)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAccessibleName(path);
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [this] { restoreExactText(QClipboard::Clipboard); });
    connect(clipboard, &QClipboard::selectionChanged, this, [this] { restoreExactText(QClipboard::Selection); });
}

QString PathLabel::withBreakChances(const QString& path)
{
    QString shown;
    shown.reserve(path.size() * 2);
    // Characters since the last place a line may break; a run that grows too long may break
    // after each further character (never inside a surrogate pair).
    int unbroken = 0;
    // A name's extension stays on the line of the letter before its dot.
    const qsizetype extension = extensionStart(path);
    for (qsizetype index = 0; index < path.size(); ++index) {
        const QChar character = path[index];
        shown += character;
        const bool breaks = breaksAfter(character) || character.isSpace();
        unbroken = breaks ? 0 : unbroken + 1;
        const bool splitsPair = character.isHighSurrogate() && index + 1 < path.size();
        const bool keepsExtension = extension > 0 && index >= extension - 2;
        if (!keepsExtension && (breaksAfter(character) || (unbroken > longestUnbrokenRun && !splitsPair))) {
            shown += QChar(breakChance);
        }
    }
    return shown;
}

QString PathLabel::selectedPath() const
{
    if (!hasSelectedText()) {
        return {};
    }
    // The drawn text is the path with break chances added: walked beside the path, a drawn
    // character that is not the path's next one is an added break chance.
    const QString shown = text();
    const int start = selectionStart();
    const int end = start + static_cast<int>(selectedText().size());
    QString exact;
    qsizetype inPath = 0;
    for (int index = 0; index < end && index < shown.size(); ++index) {
        const bool own = inPath < path_.size() && path_[inPath] == shown[index];
        if (own && index >= start) {
            exact += shown[index];
        }
        inPath += own ? 1 : 0;
    }
    return exact;
}

void PathLabel::restoreExactText(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasSelectedText() || clipboard->text(mode) != selectedText()) {
        return;
    }
    const QString exact = selectedPath();
    if (exact != selectedText()) {
        clipboard->setText(exact, mode);
    }
}

}  // namespace ZireviDU
