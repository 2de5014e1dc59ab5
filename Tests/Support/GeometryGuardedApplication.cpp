/*
 * Watches how deeply resize, move and layout request deliveries nest, and aborts the process with
 * a listing once they go past depthBound. notify() pushes an entry on deliveries_ before passing
 * such an event on and pops it when delivery ends, so the vector's size is the current depth. If a
 * resize handler causes a move to be delivered at once, the depth is 2 until the move returns.
 */
#include "Support/GeometryGuardedApplication.h"

#include <QEvent>
#include <QTextStream>

#include <cstdlib>

namespace TestSupport {
namespace {

bool isGeometryEvent(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::Resize || type == QEvent::Move || type == QEvent::LayoutRequest;
}

const char* eventName(int type)
{
    switch (type) {
    case QEvent::Resize:
        return "Resize";
    case QEvent::Move:
        return "Move";
    default:
        // Only the three types accepted by isGeometryEvent() are recorded, so what remains here is
        // a layout request.
        return "LayoutRequest";
    }
}

}  // namespace

GeometryGuardedApplication::GeometryGuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Room for the one entry beyond the bound that triggers the report, so pushing never
    // reallocates.
    deliveries_.reserve(depthBound + 1);
}

GeometryGuardedApplication::~GeometryGuardedApplication()
{
    // The variable only has to be set; its value is not looked at.
    if (std::getenv("REDOZU_GEOMETRY_DEPTH_REPORT") != nullptr) {
        QTextStream(stderr) << "deepest nesting of resizes, moves and layout requests: " << deepest_ << " (bound "
                            << depthBound << ")\n";
    }
}

bool GeometryGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Other events pass through uncounted, even when delivered inside a counted one.
    if (receiver == nullptr || event == nullptr || !isGeometryEvent(event)) {
        return QApplication::notify(receiver, event);
    }
    deliveries_.push_back({receiver, receiver->metaObject()->className(), static_cast<int>(event->type())});
    const int depth = static_cast<int>(deliveries_.size());
    if (depth > deepest_) {
        deepest_ = depth;
    }
    // A depth equal to the bound is still allowed; the next level aborts before its event is
    // delivered.
    if (depth > depthBound) {
        reportRunawayNesting();
    }
    // Popped however the delivery ends: a test's exception must not leave the count behind.
    struct Pop {
        std::vector<Delivery>& deliveries;
        ~Pop() { deliveries.pop_back(); }
    } pop{deliveries_};
    return QApplication::notify(receiver, event);
}

void GeometryGuardedApplication::reportRunawayNesting() const
{
    QTextStream out(stderr);
    out << "resizes, moves and layout requests nest more than " << depthBound
        << " deep: a widget changes a size while one is delivered to it. Outermost first:\n";
    for (const Delivery& delivery : deliveries_) {
        out << "  " << eventName(delivery.eventType) << " -> " << delivery.className;
        if (delivery.receiver != nullptr && !delivery.receiver->objectName().isEmpty()) {
            out << " \"" << delivery.receiver->objectName() << '"';
        }
        out << '\n';
    }
    // abort() runs no destructors, so the stream has to be flushed by hand or the listing could be
    // lost.
    out.flush();
    std::abort();
}

}  // namespace TestSupport
