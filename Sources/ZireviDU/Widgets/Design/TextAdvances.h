#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace ZireviDU {

// The advances of texts in one font, each shaped once: a long list's rows repeat their sizes,
// details and badges, and shaping them row after row is what makes laying such a list out slow.
// Holds at most `capacity` texts, starting over when full, so texts that never repeat cost memory
// only up to the bound.
class TextAdvances {
public:
    explicit TextAdvances(const QFont& font, qsizetype capacity = 4096) : metrics_(font), capacity_(capacity) {}

    // QFontMetrics::horizontalAdvance of the text.
    int of(const QString& text);
    const QFontMetrics& metrics() const { return metrics_; }

private:
    QFontMetrics metrics_;
    qsizetype capacity_;
    QHash<QString, int> advances_;
};

}  // namespace ZireviDU
