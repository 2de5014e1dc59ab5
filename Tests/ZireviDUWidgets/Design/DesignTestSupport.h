/*
 * Shared ground for the widget tests: a fixture that resets the process-wide environment around
 * each test, and helpers that render a widget and compare its colours. A pixel check usually
 * selects a scheme, renders, works out the expected colour with paletteColor and blended, and
 * hands both to near, whose failure message names the two colours.
 */
#pragma once

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace DesignTest {

// Puts the shared environment into a known state for a test and back to the defaults after it.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    // TearDown runs even after a failed ASSERT, so an aborted test does not pass its language or
    // scheme on to the next.
    void TearDown() override { reset(); }

    static ZireviDU::RedozuEnvironment& environment() { return ZireviDU::RedozuEnvironment::shared(); }

    static void useScheme(ZireviDU::ColorScheme scheme)
    {
        environment().setAppearanceMode(scheme == ZireviDU::ColorScheme::dark ? ZireviDU::RedozuAppearanceMode::dark
                                                                              : ZireviDU::RedozuAppearanceMode::light);
    }

private:
    static void reset()
    {
        auto& shared = environment();
        shared.setAppearanceMode(ZireviDU::RedozuAppearanceMode::light);
        shared.setSystemColorScheme(ZireviDU::ColorScheme::light);
        shared.setTextScale(ZireviDU::RedozuTextScale::large);
        shared.setDynamicTypeSize(ZireviDU::DynamicTypeSize::large);
        shared.setLanguage(ZireviDU::AppLanguage::english);
        shared.setReducesMotion(false);
    }
};

// The widget rendered offscreen at 1x.
inline QImage render(QWidget& widget, QSize size = {})
{
    // The default QSize is invalid, which means keep a size already set, or else take the size
    // hint. Resizing sets WA_Resized, so a second render keeps the first one's size.
    if (size.isValid()) {
        widget.resize(size);
    } else if (!widget.testAttribute(Qt::WA_Resized)) {
        widget.resize(widget.sizeHint());
    }
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Colours within a small tolerance per channel (antialiasing, blending rounding).
inline ::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 6)
{
    // Channels are judged separately and the limit is inclusive: at 6, a difference of 6 passes
    // and 7 fails. Alpha is not compared.
    const bool close = std::abs(actual.red() - expected.red()) <= tolerance &&
                       std::abs(actual.green() - expected.green()) <= tolerance &&
                       std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (close) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not near " << expected.name().toStdString();
}

// `over` blended at `opacity` onto `under`.
inline QColor blended(QColor over, double opacity, QColor under)
{
    // Adding 0.5 before the cast rounds to nearest: 200 at 0.48 over 100 is 96 + 52 = 148.
    const auto mix = [&](int a, int b) { return static_cast<int>(a * opacity + b * (1 - opacity) + 0.5); };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

// The field is a pointer to member, so one table entry yields the right colour under either
// scheme.
inline QColor paletteColor(ZireviDU::ColorScheme scheme, ZireviDU::RedozuDesign::PaletteColor field)
{
    return ZireviDU::RedozuEnvironment::toQColor(ZireviDU::RedozuDesign::palette(scheme).*field);
}

inline QAccessibleInterface* accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

}  // namespace DesignTest
