#include "ZireviDU/Widgets/Design/PathLabel.h"

#include <QGuiApplication>

namespace ZireviDU {
namespace {

constexpr char16_t breakChance = u'\u200B';

// A line may break after a folder separator, and, for long names such as
// "com.example.App.ThumbnailService.previews", after a dot, a hyphen or an underscore.
bool breaksAfter(QChar character)
{
    return character == QLatin1Char('/') || character == QLatin1Char('.') || character == QLatin1Char('-') ||
           character == QLatin1Char('_');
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
    for (const QChar character : path) {
        shown += character;
        if (breaksAfter(character)) {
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
    // Every break character of the drawn text is followed by one added break chance; everything
    // else is the path's own (a break chance the path itself holds, too).
    const QString shown = text();
    const int start = selectionStart();
    const int end = start + static_cast<int>(selectedText().size());
    QString exact;
    for (int index = 0; index < end && index < shown.size(); ++index) {
        if (index >= start) {
            exact += shown[index];
        }
        if (breaksAfter(shown[index])) {
            ++index;
        }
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
