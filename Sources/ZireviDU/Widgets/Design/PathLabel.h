#pragma once

#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QClipboard>

namespace ZireviDU {

// A file path that wraps onto as many lines as its width needs, breaking after a "/" (or, in a
// long name, where one of its parts ends: after ".", "-", "_" or "+"; in a part of one long word,
// anywhere) rather than running past the edge, and can be selected. The break chances are invisible marks in the
// drawn text only: what the user copies (with the keyboard, the context menu or the X11
// selection) is the path's exact text.
class PathLabel : public RedozuLabel {
    Q_OBJECT
public:
    PathLabel(const QString& path, RedozuFontSpec spec, RedozuTint color, QWidget* parent = nullptr);

    QString path() const { return path_; }
    // The selected part of the path as the path holds it (no break marks).
    QString selectedPath() const;

    // The path as drawn: a zero-width break chance after every "/", ".", "-", "_" and "+", and
    // after each character of a part grown too long without one; none at or inside the name's
    // extension (see extensionStart), nor just before its dot.
    static QString withBreakChances(const QString& path);

private:
    void restoreExactText(QClipboard::Mode mode);

    QString path_;
};

}  // namespace ZireviDU
