#pragma once

#include <QApplication>
#include <QPointer>

#include <vector>

namespace TestSupport {

// The application object of every interface test program. A widget that changes a size while a
// size is being delivered to it (a constraint set in a resize handler, a height that depends on
// the arrangement it decides) can make the deliveries nest without end, until the stack runs out
// far from the cause. This application counts how deeply resizes, moves and layout requests nest
// while they are delivered; past a depth no widget tree reaches it prints the chain of receivers
// and aborts, so the test that met such a loop names the widgets in it.
// REDOZU_GEOMETRY_DEPTH_REPORT=1 prints the deepest nesting met when the program ends.
class GeometryGuardedApplication : public QApplication {
public:
    // Deeper than any widget tree of the program nests its deliveries.
    static constexpr int depthBound = 200;

    GeometryGuardedApplication(int& argc, char** argv);
    ~GeometryGuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    int deepestNesting() const { return deepest_; }

private:
    struct Delivery {
        QPointer<QObject> receiver;
        const char* className;
        int eventType;
    };

    [[noreturn]] void reportRunawayNesting() const;

    std::vector<Delivery> deliveries_;
    int deepest_ = 0;
};

}  // namespace TestSupport
