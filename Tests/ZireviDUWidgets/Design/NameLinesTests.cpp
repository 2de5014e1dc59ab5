#include "DesignTestSupport.h"

#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"

#include <QFontMetrics>

#include <algorithm>

using namespace ZireviDU;
using namespace DesignTest;

namespace {

using NameLinesTest = EnvironmentTest;

QFont bodyFont()
{
    return RedozuEnvironment::shared().font(RedozuFontSpec::semibold(15));
}

int advance(const QString& text)
{
    return QFontMetrics(bodyFont()).horizontalAdvance(text) + 2;
}

TEST_F(NameLinesTest, WrappedLinesBreakBetweenWordsAndInsideAWordOnlyWhenItAloneIsTooWide)
{
    const QString heading = QStringLiteral("Vorsicht bei der Duplikatbereinigung");
    const QString longWord = QStringLiteral("Duplikatbereinigung");
    struct Case {
        const char* name;
        int width;
        QStringList expected;  // empty: the long word is broken inside, the first line is still whole words
    };
    const QString words = QStringLiteral("Vorsicht bei der ");
    const Case cases[] = {
        {"room for all", advance(heading), {heading}},
        {"room for the long word", std::max(advance(words.trimmed()), advance(longWord)), {words, longWord}},
        {"long word wider than the line", advance(longWord.left(12)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = wrappedLines(heading, bodyFont(), c.width);
        EXPECT_EQ(lines.join(QString()), heading);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(lines, c.expected);
            continue;
        }
        // "Vorsicht bei der D / uplikatbereinigun / g" is what a break anywhere gives: here the
        // short words end their lines, and only the long word is broken, over lines of its own.
        qsizetype wordLines = 0;
        QString joined;
        while (wordLines < lines.size() && joined.size() < words.size()) {
            joined += lines[wordLines++];
        }
        EXPECT_EQ(joined, words);
        EXPECT_GE(lines.size() - wordLines, 2);
        for (const QString& line : lines) {
            EXPECT_LE(QFontMetrics(bodyFont()).horizontalAdvance(line.trimmed()), c.width) << line.toStdString();
        }
    }
    EXPECT_TRUE(wrappedLines(QString(), bodyFont(), 100).isEmpty());
}

// French sets a space before ":", "?" and "!": the mark stays with the word before it, and the
// line breaks at the space before that word instead.
TEST_F(NameLinesTest, AMarkAfterASpaceStaysWithTheWordBeforeIt)
{
    for (const QString& text : {QStringLiteral("Recommandation du fichier conservé : dossier privilégié"),
                                QStringLiteral("Voulez-vous vraiment continuer ?")}) {
        const qsizetype mark = std::max(text.indexOf(QStringLiteral(" :")), text.indexOf(QStringLiteral(" ?")));
        const QString beforeMark = text.left(mark);
        // As wide as the text up to the mark: a layout breaking at every space puts the mark first
        // on the next line.
        const QStringList lines = wrappedLines(text, bodyFont(), advance(beforeMark));
        ASSERT_GE(lines.size(), 2) << text.toStdString();
        EXPECT_EQ(lines.join(QString()), text);
        for (const QString& line : lines) {
            EXPECT_FALSE(line.startsWith(QLatin1Char(':')) || line.startsWith(QLatin1Char('?'))) << line.toStdString();
        }
    }
}

TEST_F(NameLinesTest, ANameBreaksWhereOneOfItsPartsEndsAndAnywhereOnlyWhenNoneFillsTheLine)
{
    struct Case {
        const char* name;
        QString itemName;
        QString room;  // the line is as wide as this text
        QString first;
    };
    const Case cases[] = {
        {"after an underscore, not inside amd64", QStringLiteral("google-chrome-stable_current_amd64-v2.deb"),
         QStringLiteral("google-chrome-stable_current_amd6"), QStringLiteral("google-chrome-stable_current_")},
        {"after a dot", QStringLiteral("screen-recording.quarterly-review.mov"),
         QStringLiteral("screen-recording.quarter"), QStringLiteral("screen-recording.")},
        {"after a dot, where the first break between words lies past the line",
         QStringLiteral("org.gnome.TextEditor.spelling-dictionary"), QStringLiteral("org.gnome.TextEditor.spelli"),
         QStringLiteral("org.gnome.TextEditor.")},
        {"between words", QStringLiteral("Quarterly review recording.mov"), QStringLiteral("Quarterly review reco"),
         QStringLiteral("Quarterly review ")},
        {"anywhere in one long part", QStringLiteral("aaaaaaaaaaaaaaaaaaaaaa.deb"),
         QStringLiteral("aaaaaaaaaaaaaaaa"), QStringLiteral("aaaaaaaaaaaaaaaa")},
        // The extension stays with its name: "…before-upgrade. / img" leaves it alone.
        {"before the part ahead of the extension", QStringLiteral("backup-2023-12-full-system-image-before-upgrade.img"),
         QStringLiteral("backup-2023-12-full-system-image-before-upgrade.i"),
         QStringLiteral("backup-2023-12-full-system-image-before-")},
        {"anywhere in one long part, a letter of it kept with the extension", QStringLiteral("aaaaaaaaaaaaaaaaaaaaaa.deb"),
         QStringLiteral("aaaaaaaaaaaaaaaaaaaaaa.d"), QStringLiteral("aaaaaaaaaaaaaaaaaaaaa")},
        // A part that fits a line whole begins the next one, though the line ends early.
        {"where a part ends early, the next part whole", QStringLiteral("Library-thumbnails_org.example"),
         QStringLiteral("Library-thumbnai"), QStringLiteral("Library-")},
        // Unless keeping every part whole would take more than a line more than filling the lines.
        {"anywhere, where whole parts would take two lines more",
         QStringLiteral("abcdefgh-abcdefgh-abcdefgh-abcdefgh-abcdefgh-abcdefgh-"), QStringLiteral("abcdefgh-abcdefg"),
         QStringLiteral("abcdefgh-abcdefg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = wholeNameLines(c.itemName, bodyFont(), advance(c.room));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.first().toStdString(), c.first.toStdString());
        EXPECT_EQ(lines.join(QString()).toStdString(), c.itemName.toStdString());
        // The Restore Center's name label breaks it only where a row may.
        const QString drawn = PathLabel::withBreakChances(c.itemName);
        const qsizetype extension = extensionStart(c.itemName);
        if (extension > 0) {
            EXPECT_FALSE(drawn.mid(drawn.lastIndexOf(QLatin1Char('.')) - 1).contains(QChar(0x200B)))
                << drawn.toStdString();
        }
    }
}

}  // namespace

// A list asks for the line counts of the same texts at width after width while its window is
// resized, narrower and back: every remembered count must be the one the lines would have.
TEST_F(NameLinesTest, RememberedLineCountsMatchTheWrappedLinesAtEveryWidth)
{
    const QStringList texts{QStringLiteral("Vorsicht bei der Duplikatbereinigung"),
                            QStringLiteral("5 copies · 16 KB in the extras · 12 KB selectable, keep the one in Documents"),
                            QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmütze"), QStringLiteral("·"),
                            QString(), QStringLiteral("重複ファイルを確認してから、不要なコピーだけをゴミ箱に移動します。")};
    for (const QFont& font : {bodyFont(), RedozuEnvironment::shared().font(RedozuFontSpec::regular(10.5).monospaced())}) {
        WrappedLineCounts counts(font);
        std::vector<int> widths;
        for (int width = 420; width >= 1; width -= 3) {
            widths.push_back(width);
        }
        for (int width = 2; width <= 430; width += 7) {
            widths.push_back(width);
        }
        for (const int width : widths) {
            for (const QString& text : texts) {
                ASSERT_EQ(counts.at(text, width), wrappedLines(text, font, width).size())
                    << text.toStdString() << " at " << width;
            }
        }
    }
}
