#include "DesignTestSupport.h"

#include "Support/PrivateSessionBus.h"
#include "ZireviDU/Widgets/Design/DesktopColorScheme.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSegmentedControl.h"
#include "ZireviDU/Widgets/Design/RedozuStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyle>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <QFontInfo>
#include <QPainter>

#include <cstdlib>
#include <map>

using namespace ZireviDU;
using DesignTest::EnvironmentTest;

namespace {

using RedozuEnvironmentTests = EnvironmentTest;

// The label is made once, before the loop, so it has to pick up each new scale by itself. A
// nominal 13 becomes 13, 15 and 18 pixels.
TEST_F(RedozuEnvironmentTests, TextScaleChangesPixelSizesOfEveryFollowingLabel)
{
    RedozuLabel label(QStringLiteral("Text"), RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink);
    const std::pair<RedozuTextScale, int> cases[] = {
        {RedozuTextScale::standard, 13}, {RedozuTextScale::large, 15}, {RedozuTextScale::extraLarge, 18}};
    for (const auto& [scale, pixels] : cases) {
        environment().setTextScale(scale);
        EXPECT_EQ(environment().font(RedozuFontSpec::regular(13)).pixelSize(), pixels);
        EXPECT_EQ(label.font().pixelSize(), pixels);
    }
}

TEST_F(RedozuEnvironmentTests, ALabelMeasuresAgainWhenItsTextFontOrMarginsChange)
{
    // Heights are kept per width: each thing they depend on must measure afresh.
    environment().setTextScale(RedozuTextScale::standard);
    RedozuLabel label(QStringLiteral("One short line"), RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink);
    const int oneLine = label.heightForWidth(200);
    // The same question asked twice must give the same answer, whether it is measured or taken
    // from the kept heights.
    EXPECT_EQ(label.heightForWidth(200), oneLine);
    label.setText(QStringLiteral("A much longer text that cannot fit on one line two hundred pixels wide"));
    const int wrapped = label.heightForWidth(200);
    EXPECT_GT(wrapped, oneLine);
    // The same text at another width needs its own entry: half the width must give more height
    // than the one kept for 200.
    EXPECT_GT(label.heightForWidth(100), wrapped);
    environment().setTextScale(RedozuTextScale::extraLarge);
    EXPECT_GT(label.heightForWidth(200), wrapped);
    // Going back to the standard scale must give the first height again, so nothing measured with
    // the larger font may survive the change.
    environment().setTextScale(RedozuTextScale::standard);
    EXPECT_EQ(label.heightForWidth(200), wrapped);
    // A top margin adds exactly its own 10 pixels, as the width left for the text, and so its line
    // breaks, stay the same.
    label.setContentsMargins(0, 10, 0, 0);
    EXPECT_EQ(label.heightForWidth(200), wrapped + 10);
}

// A tag in a row that leaves it room keeps its whole text on one line, and wraps only where the
// row is narrower than the text (a plain wrapping label asks for a narrow block and breaks it).
TEST_F(RedozuEnvironmentTests, ATagLabelAsksForOneLineAndWrapsOnlyWhenNarrower)
{
    environment().setTextScale(RedozuTextScale::extraLarge);
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString text = QStringLiteral("Apple-Einstellungen");
    auto* tag = new RedozuLabel(text, RedozuFontSpec::medium(10).monospaced(), &RedozuDesign::Palette::accent);
    tag->setPrefersOneLine();
    layout->addWidget(tag);
    layout->addStretch(1);
    // Measured with the tag's own font after the scale was set, so the two row widths below follow
    // the fonts of the machine instead of being fixed numbers.
    const int oneLine = tag->fontMetrics().horizontalAdvance(text);
    // Three times the text width leaves ample room; half of it plus 20 is narrower than the text
    // and forces a wrap.
    for (const int width : {oneLine * 3, oneLine / 2 + 20}) {
        row.resize(width, 200);
        row.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
        // Runs the layout now instead of waiting for the event loop, so the tag's width belongs to
        // this row width.
        layout->activate();
        const bool roomy = width > oneLine;
        EXPECT_EQ(tag->width() >= oneLine, roomy) << width;
        // One pixel above the font height is allowed for rounding; anything taller means a second
        // line.
        EXPECT_EQ(tag->heightForWidth(tag->width()) > tag->fontMetrics().height() + 1, !roomy) << width;
    }
}

TEST_F(RedozuEnvironmentTests, AShortenedLabelCarriesItsWholeTextAsTooltipAndNameWhileCutAndDropsThemWhenItFits)
{
    QWidget window;
    window.resize(300, 100);
    auto* label = new RedozuLabel(QString(), RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink, &window);
    label->setSingleLine();
    label->setGeometry(0, 0, 80, 20);
    const QString whole = QStringLiteral("A name far too long for eighty pixels");
    // A hidden label may put off finding out whether its text is cut, so the tooltip and name must
    // be right once the window is shown.
    label->setText(whole);  // while hidden
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(label->isShortened());
    EXPECT_EQ(label->toolTip(), whole);
    EXPECT_EQ(label->accessibleName(), whole);
    // Both texts were set by the label itself while it was cut, so it must also take them away, or
    // a screen reader would go on reading the old long name.
    label->setText(QStringLiteral("Short"));
    EXPECT_TRUE(label->toolTip().isEmpty());
    EXPECT_TRUE(label->accessibleName().isEmpty());  // read by its text, as shown
    // The same change while hidden, this time on a label that has been shown before: showing it
    // again must bring the tooltip up to date.
    label->hide();
    label->setText(whole);
    label->show();
    EXPECT_EQ(label->toolTip(), whole);
    // A cut label given another text is read by the new one.
    const QString other = QStringLiteral("Another name too long for eighty pixels");
    label->setText(other);
    EXPECT_EQ(label->accessibleName(), other);
    // A name its owner gave it stays, whatever its text.
    label->setAccessibleName(QStringLiteral("Owner's name"));
    label->setText(whole);
    EXPECT_EQ(label->accessibleName(), QStringLiteral("Owner's name"));
    label->setText(QStringLiteral("Short"));
    EXPECT_EQ(label->accessibleName(), QStringLiteral("Owner's name"));
}

// The label says it is shortened exactly when its line is painted with an ellipsis, and a title
// that shrinks before it wraps is never painted with one while it holds one line: a line's glyphs
// reach a fraction past its rounded advance, where the ellipsis cuts ("Bereinigungsübersic…").
TEST_F(RedozuEnvironmentTests, ALineIsShortenedExactlyWhenItIsPaintedWithAnEllipsis)
{
    // A least scale of 1.0 forbids shrinking, so the label can only cut its text. With 0.75 it may
    // draw smaller and then wrap before it cuts.
    for (const double leastScale : {1.0, 0.75}) {
        for (const QString& text : {QStringLiteral("Bereinigungsübersicht"), QStringLiteral("Récapitulatif du nettoyage"),
                                    QStringLiteral("Sélectionnés"), QStringLiteral("Resumen de limpieza")}) {
            RedozuLabel label(text, RedozuFontSpec::bold(20), &RedozuDesign::Palette::ink);
            label.setSingleLine();
            label.setMinimumScale(leastScale);
            const int whole = label.sizeHint().width();
            // Goes pixel by pixel from up to 40 under the natural width to 2 over it, because
            // rounding errors show only within a pixel or so of the exact fit. It never goes below
            // the minimum the label itself asks for.
            for (int width = std::max(label.minimumSizeHint().width(), whole - 40); width <= whole + 2; ++width) {
                label.resize(width, label.heightForWidth(width));
                const int room = label.contentsRect().width();
                // Qt's own elision is the independent measure here. It is asked with the font the
                // label really draws with, which may be smaller than its nominal font, and with
                // the width inside the margins.
                const bool ellipsis = QFontMetrics(label.drawnFont()).elidedText(text, Qt::ElideRight, room) != text;
                if (leastScale < 1.0) {
                    // A label taller than one line has wrapped, and a one-line elision says
                    // nothing about it, so only single-line heights are checked.
                    if (label.height() <= label.fontMetrics().height()) {
                        EXPECT_FALSE(ellipsis) << text.toStdString() << " at " << width;
                    }
                } else {
                    EXPECT_EQ(label.isShortened(), ellipsis) << text.toStdString() << " at " << width;
                }
            }
        }
    }
}

TEST_F(RedozuEnvironmentTests, SystemModeFollowsTheDesktopAndFixedModesDoNot)
{
    // Counts three signals: the switch to system mode, the change to dark and the switch to light.
    // Setting light a second time must not add a fourth, as each signal makes its listeners
    // update.
    QSignalSpy changed(&environment(), &RedozuEnvironment::changed);
    environment().setAppearanceMode(RedozuAppearanceMode::system);
    environment().setSystemColorScheme(ColorScheme::dark);
    EXPECT_EQ(environment().colorScheme(), ColorScheme::dark);
    // Compares addresses, not colours: the environment hands out the shared dark palette itself.
    EXPECT_EQ(&environment().palette(), &RedozuDesign::darkPalette());
    environment().setAppearanceMode(RedozuAppearanceMode::light);
    EXPECT_EQ(environment().colorScheme(), ColorScheme::light);
    environment().setAppearanceMode(RedozuAppearanceMode::light);  // no change, no signal
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(RedozuEnvironmentTests, InstalledEnvironmentRepaintsPlainWidgetsWithTheScheme)
{
    environment().installOnApplication();
    useScheme(ColorScheme::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), DesignTest::paletteColor(ColorScheme::dark, &RedozuDesign::Palette::background));
    // The application's style must be the project's own, drawn on top of Fusion, so the look does
    // not depend on the desktop's Qt theme.
    auto* style = qobject_cast<RedozuStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    useScheme(ColorScheme::light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), DesignTest::paletteColor(ColorScheme::light, &RedozuDesign::Palette::ink));
    // Plain controls take the text size.
    environment().setTextScale(RedozuTextScale::extraLarge);
    // The expected size comes from the environment's own scaling of 13, so this line holds even if
    // the scale factors change.
    EXPECT_EQ(QApplication::font().pixelSize(), environment().pixelSize(13));
}

TEST_F(RedozuEnvironmentTests, TheFileDialogsToolbarDrawsThemeIconsInTheInkOfItsButtons)
{
    RedozuStyle style;
    // Black and white are the two extremes of button text; an icon with a fixed colour would fail
    // with at least one of them.
    for (const QColor ink : {QColor(Qt::black), QColor(Qt::white)}) {
        QWidget dialog;
        QPalette colours = dialog.palette();
        // Only the active group is set. The icon has to take its colour from the palette of the
        // widget passed to the style, not from the application palette.
        colours.setColor(QPalette::Active, QPalette::ButtonText, ink);
        dialog.setPalette(colours);
        for (const QStyle::StandardPixmap standard :
             {QStyle::SP_ArrowBack, QStyle::SP_ArrowForward, QStyle::SP_FileDialogToParent,
              QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView}) {
            const QImage drawn = style.standardIcon(standard, nullptr, &dialog).pixmap(24).toImage();
            ASSERT_FALSE(drawn.isNull()) << standard;
            int inked = 0;
            int foreign = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor pixel = drawn.pixelColor(x, y);
                    // Three steps per channel allow for rounding when colours are stored
                    // premultiplied with alpha.
                    const bool isInk = std::abs(pixel.red() - ink.red()) <= 3 && std::abs(pixel.green() - ink.green()) <= 3 &&
                                       std::abs(pixel.blue() - ink.blue()) <= 3;
                    // Only nearly opaque pixels are judged. The faint ones at antialiased edges
                    // lose colour precision and would be counted as foreign without reason.
                    if (pixel.alpha() > 200) {
                        ++(isInk ? inked : foreign);
                    }
                }
            }
            // Without this lower bound an empty icon would pass, since it has no foreign pixels
            // either.
            EXPECT_GT(inked, 8) << "icon " << standard << " draws nothing in " << ink.name().toStdString();
            EXPECT_EQ(foreign, 0) << "icon " << standard << " is not all in " << ink.name().toStdString();
        }
    }
}

TEST_F(RedozuEnvironmentTests, CheckBoxesShowTheirOutlineInDarkAndFadeWhenDisabled)
{
    environment().installOnApplication();
    useScheme(ColorScheme::dark);
    QCheckBox enabled;
    QCheckBox disabled;
    disabled.setEnabled(false);
    const auto outlinePixel = [](QCheckBox& box) {
        // The box is never shown, so it gets its size by hand before the style is asked where the
        // indicator lies and the box is grabbed.
        box.resize(box.sizeHint());
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        const QImage image = box.grab().toImage();
        // The left edge of the outline, half way down.
        QColor strongest = image.pixelColor(indicator.left(), indicator.center().y());
        // The outline may fall on any of the first three columns, depending on rounding and
        // antialiasing. In the dark scheme it is lighter than what surrounds it, so the lightest
        // of the three is taken.
        for (int x = indicator.left(); x < indicator.left() + 3; ++x) {
            const QColor color = image.pixelColor(x, indicator.center().y());
            if (color.lightness() > strongest.lightness()) {
                strongest = color;
            }
        }
        return strongest;
    };
    const QColor outline = outlinePixel(enabled);
    const QColor faded = outlinePixel(disabled);
    // A gap of 10 in lightness makes the fading visible, not merely a rounding difference.
    EXPECT_GT(outline.lightness(), faded.lightness() + 10) << outline.name().toStdString() << " " << faded.name().toStdString();
    EXPECT_TRUE(DesignTest::near(outline, DesignTest::paletteColor(ColorScheme::dark, &RedozuDesign::Palette::lineStrong), 40))
        << outline.name().toStdString();
}

// The colour on the left edge of `widget`, half way down, as drawn now.
QColor leftEdge(QWidget& widget)
{
    // Lets pending focus changes and repaints take effect first, or the grab could show the state
    // before them.
    QApplication::processEvents();
    const QImage image = widget.grab().toImage();
    return image.pixelColor(1, image.height() / 2);
}

// Focus put on `widget` the way the keyboard or the pointer would.
void focus(QWidget& widget, Qt::FocusReason reason)
{
    // Qt gives keyboard focus only to a widget in the active window, so the window is shown and
    // activated before focus is set, and the events are handled before anyone looks at the result.
    widget.window()->show();
    QApplication::setActiveWindow(widget.window());
    widget.setFocus(reason);
    QApplication::processEvents();
}

TEST_F(RedozuEnvironmentTests, KeyboardFocusShowsAnAccentRingOnButtonsFieldsAndSegmentsInBothSchemes)
{
    environment().installOnApplication();
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(scheme == ColorScheme::dark ? "dark" : "light");
        useScheme(scheme);
        const QColor accent = DesignTest::paletteColor(scheme, &RedozuDesign::Palette::accent);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* button = new QPushButton(QStringLiteral("Export CSV"));
        auto* field = new QLineEdit;
        // The first segment is selected, so it is the one that Tab is expected to reach further
        // down.
        auto* segments = new RedozuSegmentedControl(QStringLiteral("size"), {QStringLiteral("Standard"), QStringLiteral("Large")},
                                                    0, QStringLiteral("Text size"), QString());
        row->addWidget(button);
        row->addWidget(field);
        row->addWidget(segments);
        QAbstractButton* chosen = segments->segments().front();

        // A click leaves focus without a ring on a button; a field shows its focus either way.
        focus(*button, Qt::MouseFocusReason);
        // The button has focus at this point, but by mouse, so it must not look focused. The field
        // is checked too, to show that its accent edge later comes from focus and is not always
        // there.
        EXPECT_FALSE(DesignTest::near(leftEdge(*button), accent, 30)) << leftEdge(*button).name().toStdString();
        EXPECT_FALSE(DesignTest::near(leftEdge(*field), accent, 30));
        focus(*field, Qt::MouseFocusReason);
        EXPECT_TRUE(DesignTest::near(leftEdge(*field), accent, 30)) << leftEdge(*field).name().toStdString();
        // Tab lands on the chosen segment, Shift+Tab twice back on the button: both ringed.
        QTest::keyClick(field, Qt::Key_Tab);
        // Asserted before looking at colours: if focus went elsewhere, the edge of this segment
        // would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), chosen);
        EXPECT_TRUE(DesignTest::near(leftEdge(*chosen), accent, 30)) << leftEdge(*chosen).name().toStdString();
        // The first step back goes from the segment to the field, the second from the field to the
        // button. The button that had no ring after the click must now have one, because focus
        // came by keyboard.
        QTest::keyClick(chosen, Qt::Key_Backtab);
        QTest::keyClick(field, Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), button);
        EXPECT_TRUE(DesignTest::near(leftEdge(*button), accent, 30)) << leftEdge(*button).name().toStdString();
    }
}

// Tab stops on the chosen segment; the arrow keys move the choice, as in any group of options.
TEST_F(RedozuEnvironmentTests, SegmentedControlChoosesWithTheArrowKeysAndFollowsTheTextSize)
{
    environment().installOnApplication();
    RedozuSegmentedControl control(QStringLiteral("appearance"),
                                   {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")}, 0,
                                   QStringLiteral("Appearance"), QStringLiteral("Follow the desktop"));
    // Watches the signal as well as the state: one key press must report exactly one choice, with
    // the new index as its argument.
    QSignalSpy chosen(&control, &RedozuSegmentedControl::chosen);
    focus(*control.segments().front(), Qt::TabFocusReason);
    // Right moves the choice from index 0 to 1 and applies it at once, with no further key to
    // confirm.
    QTest::keyClick(control.segments().front(), Qt::Key_Right);
    EXPECT_EQ(control.selected(), 1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 1);
    // A screen reader lands on a single segment, so the segment carries its own title as name and
    // the description of the whole control.
    EXPECT_EQ(control.segments()[1]->accessibleName(), QStringLiteral("Light"));
    EXPECT_EQ(control.segments()[1]->accessibleDescription(), QStringLiteral("Follow the desktop"));

    // Taken before the scale changes, as the baseline: larger text must also widen what the
    // control asks for, or its titles would no longer fit.
    const int narrow = control.sizeHint().width();
    environment().setTextScale(RedozuTextScale::extraLarge);
    EXPECT_EQ(control.segments().front()->font().pixelSize(), environment().pixelSize(13));
    EXPECT_GT(control.sizeHint().width(), narrow);
}

// A drop-down given the width it asks for shows its whole choice beside the chevron, at every
// text size and in scripts whose characters are wide.
TEST_F(RedozuEnvironmentTests, ADropDownAtItsOwnWidthShowsItsWholeChoice)
{
    environment().installOnApplication();
    for (const RedozuTextScale scale : {RedozuTextScale::standard, RedozuTextScale::large, RedozuTextScale::extraLarge}) {
        environment().setTextScale(scale);
        for (const QString& choice : {QStringLiteral("All safety levels"), QStringLiteral("すべての安全レベル"),
                                      QStringLiteral("Alle Sicherheitsstufen")}) {
            QComboBox menu;
            // Makes the size hint follow the widest item. With one item in the menu, that is the
            // choice being checked.
            menu.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            menu.addItem(choice);
            menu.resize(menu.sizeHint());
            QStyleOptionComboBox option;
            option.initFrom(&menu);
            // initFrom() fills in only what all widgets share, such as state, rectangle and font,
            // so the current text is set by hand.
            option.currentText = choice;
            // The edit field is the part left for the text once the style has taken its frame and
            // arrow, so this is the width that must hold the whole choice.
            const QRect field =
                menu.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &menu);
            EXPECT_GE(field.width(), menu.fontMetrics().horizontalAdvance(choice))
                << choice.toStdString() << " at " << ZireviDU::rawValue(scale);
        }
    }
    environment().setTextScale(RedozuTextScale::standard);
}

// A character drawn in black on white, for comparing glyph forms.
QImage drawn(const QString& text, const QFont& font)
{
    // A fixed size, format and background make two drawings comparable pixel by pixel with ==.
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

TEST_F(RedozuEnvironmentTests, EachLanguageDrawsHanCharactersInTheFormsOfItsOwnFamily)
{
    const std::pair<AppLanguage, QString> cases[] = {
        {AppLanguage::simplifiedChinese, QStringLiteral("Noto Sans CJK SC")},
        {AppLanguage::traditionalChinese, QStringLiteral("Noto Sans CJK TC")},
        {AppLanguage::japanese, QStringLiteral("Noto Sans CJK JP")},
        {AppLanguage::korean, QStringLiteral("Noto Sans CJK KR")},
    };
    // 直 and 骨 are drawn differently in Chinese and Japanese; the same character in each font.
    const QString han = QStringLiteral("\u76F4\u9AA8");
    // Keeps one drawing per language so that the forms can be compared with each other after the
    // loop.
    std::map<AppLanguage, QImage> drawings;
    for (const auto& [language, family] : cases) {
        SCOPED_TRACE(family.toStdString());
        environment().setLanguage(language);
        const QFont font = environment().font(RedozuFontSpec::regular(20));
        ASSERT_FALSE(font.families().isEmpty());
        // Checks the family that was asked for, while the next line checks the one Qt really
        // found. Without the second, a missing font would be replaced silently and the comparison
        // of glyphs would mean little.
        EXPECT_EQ(font.families().front(), family);
        EXPECT_EQ(QFontInfo(font).family(), family) << "the family is not installed";
        const QFont fixed = environment().font(RedozuFontSpec::regular(13).monospaced());
        EXPECT_EQ(fixed.families().size(), 2);  // the fixed font first, then the language's
        EXPECT_EQ(fixed.families().back(), family);

        // The reference: the same family named directly at the same pixel size. Equal images show
        // that the environment's font really draws the characters from that family and not from a
        // fallback.
        QFont named(family);
        named.setPixelSize(font.pixelSize());
        drawings[language] = drawn(han, font);
        EXPECT_EQ(drawings[language], drawn(han, named));
    }
    // Both Chinese forms are compared with the Japanese one, as these are the pairs known to
    // differ for the two characters chosen.
    EXPECT_NE(drawings[AppLanguage::simplifiedChinese], drawings[AppLanguage::japanese]);
    EXPECT_NE(drawings[AppLanguage::traditionalChinese], drawings[AppLanguage::japanese]);

    for (auto language : {AppLanguage::english, AppLanguage::german}) {
        environment().setLanguage(language);
        // Languages without Han characters must not list a CJK family, which would otherwise also
        // draw their Latin text.
        for (const QString& family : environment().font(RedozuFontSpec::regular(13)).families()) {
            EXPECT_FALSE(family.startsWith(QStringLiteral("Noto Sans CJK"))) << family.toStdString();
        }
    }
}

TEST_F(RedozuEnvironmentTests, InstalledEnvironmentGivesPlainWidgetsTheLanguagesFamilyAndLocale)
{
    environment().installOnApplication();
    environment().setLanguage(AppLanguage::simplifiedChinese);
    EXPECT_EQ(QApplication::font().families().front(), QStringLiteral("Noto Sans CJK SC"));
    // A QLocale made without arguments is the application's default, so this shows that the
    // language change set the default locale along with the font.
    EXPECT_EQ(QLocale().script(), QLocale::SimplifiedHanScript);
    environment().setLanguage(AppLanguage::korean);
    EXPECT_EQ(QApplication::font().families().front(), QStringLiteral("Noto Sans CJK KR"));
    // A second change must replace the first, for the font as well as for the locale.
    EXPECT_EQ(QLocale().language(), QLocale::Korean);
}

TEST(RedozuEnvironmentLocale, EachLanguageHasItsOwnLocale)
{
    // The two Chinese locales share a language and differ only in script, so the script is
    // compared; for the others the language is enough.
    EXPECT_EQ(RedozuEnvironment::qLocale(AppLanguage::simplifiedChinese).script(), QLocale::SimplifiedHanScript);
    EXPECT_EQ(RedozuEnvironment::qLocale(AppLanguage::traditionalChinese).script(), QLocale::TraditionalHanScript);
    EXPECT_EQ(RedozuEnvironment::qLocale(AppLanguage::japanese).language(), QLocale::Japanese);
    EXPECT_EQ(RedozuEnvironment::qLocale(AppLanguage::korean).language(), QLocale::Korean);
    EXPECT_EQ(RedozuEnvironment::qLocale(AppLanguage::german).language(), QLocale::German);
}

// The desktop portal's Settings interface as a test double on its own connection.
class PortalSettingsDouble : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The scheme as the portal sends it: 1 asks for dark, 2 for light, and 0 states no preference.
    uint value = 1;
    bool animations = false;

public slots:
    // Exported over D-Bus as a method with this name and these arguments, so renaming the slot or
    // changing its parameters breaks the call.
    QDBusVariant Read(const QString& settingsNamespace, const QString& key)
    {
        if (settingsNamespace == QLatin1String("org.gnome.desktop.interface") && key == QLatin1String("enable-animations")) {
            // Animations off is what should make the environment ask for reduced motion. The
            // answer is nested like the one for the colour scheme.
            return QDBusVariant(QVariant::fromValue(QDBusVariant(animations)));
        }
        if (settingsNamespace != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) {
            return QDBusVariant(QVariant());
        }
        // The value sits in a variant inside another variant, the double wrapping that Read is
        // known for, so the reader has to unwrap twice.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }

signals:
    void SettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);
};

TEST_F(RedozuEnvironmentTests, PortalSchemeIsReadAndFollowedThroughSettingChanged)
{
    // A bus of its own keeps the test away from the real desktop portal, whose answer would depend
    // on the machine.
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection service = bus.connection();
    PortalSettingsDouble portal;
    // The object is registered before the name is taken, so a caller that sees the name finds the
    // object already there.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    environment().setAppearanceMode(RedozuAppearanceMode::system);
    // The fallback is light while the portal says dark, so a dark result can only have come from
    // the portal.
    DesktopColorScheme reader(bus.connection(), ColorScheme::light);
    // Bound before the start, so the first value read already reaches the environment. The spy is
    // attached before the start too, or it could miss the first change.
    reader.bind(environment());
    QSignalSpy changes(&reader, &DesktopColorScheme::colorSchemeChanged);
    reader.start();
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(environment().colorScheme(), ColorScheme::dark);
    // Animations turned off on the desktop: the environment asks for less motion.
    EXPECT_TRUE(QTest::qWaitFor([&] { return environment().reducesMotion(); }, 5000));

    // Built by hand to carry its own value. The double still answers 1, so the change to light can
    // only come from what the signal carries, not from reading the setting again.
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
           << QVariant::fromValue(QDBusVariant(uint{2}));
    ASSERT_TRUE(service.send(signal));
    // Each wait() looks for a further signal, so this one is not satisfied by the change that was
    // recorded earlier.
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(environment().colorScheme(), ColorScheme::light);
}

TEST(DesktopColorScheme, PortalValuesMapToSchemesAndNoPreferenceKeepsTheFallback)
{
    // Wraps a number in two variants, the same shape as the double's answer.
    const auto nested = [](uint value) { return QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value)))); };
    // Each fallback is the opposite of the expected scheme, so returning the fallback by mistake
    // would fail here.
    EXPECT_EQ(DesktopColorScheme::schemeForPortalValue(nested(1), ColorScheme::light), ColorScheme::dark);
    EXPECT_EQ(DesktopColorScheme::schemeForPortalValue(nested(2), ColorScheme::dark), ColorScheme::light);
    // Zero states no preference and must give back the fallback that was passed in.
    EXPECT_EQ(DesktopColorScheme::schemeForPortalValue(nested(0), ColorScheme::dark), ColorScheme::dark);
    // A text is not a valid answer even when it reads "dark": only numbers are understood, so the
    // light fallback stays.
    EXPECT_EQ(DesktopColorScheme::schemeForPortalValue(QVariant(QStringLiteral("dark")), ColorScheme::light),
              ColorScheme::light);
}

TEST(DesktopColorScheme, WithoutAPortalTheFallbackHolds)
{
    // The bus runs but offers no services, so the read has to end without an answer.
    PrivateSessionBus bus(ServicesOnTheBus::none);
    ASSERT_TRUE(bus.isRunning());
    DesktopColorScheme reader(bus.connection(), ColorScheme::dark);
    QSignalSpy changes(&reader, &DesktopColorScheme::colorSchemeChanged);
    // When nothing changes there is no change signal to wait for. The end of the read is what
    // tells the test that the reader has given up and that the count of zero is final.
    QSignalSpy finished(&reader, &DesktopColorScheme::readFinished);
    reader.start();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(changes.count(), 0);
    // The dark fallback given to the constructor is still in force after the failed read.
    EXPECT_EQ(reader.colorScheme(), ColorScheme::dark);
}

}  // namespace

#include "RedozuEnvironmentTests.moc"
