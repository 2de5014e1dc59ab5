// The interface test programs' application object stops a test whose resizes nest without end
// and names the widgets involved, where the stack would otherwise run out somewhere deep in Qt.
#include "Support/GeometryGuardedApplication.h"

#include <QResizeEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Answers every resize with a wider one: each answer is delivered inside the one before it.
class EverWiderWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent* event) override { resize(event->size().width() + 1, event->size().height()); }
};

TEST(GeometryGuardedApplication, AbortsResizesThatNestWithoutEndAndNamesTheirReceivers)
{
    // A fresh process runs the statement: the application's threads make a plain fork unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            QWidget window;
            window.setAttribute(Qt::WA_DontShowOnScreen);
            auto* runaway = new EverWiderWidget(&window);
            runaway->setObjectName(QStringLiteral("everWider"));
            window.show();
            runaway->resize(40, 40);
        },
        "nest more than 200 deep(.|\n)*Resize -> QWidget \"everWider\"");
}

}  // namespace
