#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <QUnhandledException>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ZireviDU {

// What an error that escaped a background task says, for the log.
inline std::string describeFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const QUnhandledException& unhandled) {
        return unhandled.exception() ? describeFailure(unhandled.exception()) : std::string("unknown error");
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

// Hands the value of `future` to `done` on `receiver`'s thread once it is ready, moved out of the
// future rather than copied (a scan's report may hold a hundred thousand candidates). The watcher
// is a child of the receiver: when the receiver is destroyed first, `done` never runs. Call from
// the receiver's thread.
template <typename T>
void deliverOnReceiver(QFuture<T> future, QObject* receiver, std::function<void(T)> done)
{
    auto* watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        std::optional<T> value;
        try {
            value.emplace(watcher->future().takeResult());
        } catch (...) {
            // An error the work did not turn into its result would end the program here. The
            // workers of cleans and scans answer with their reason; any other is told and dropped.
            qCritical("Redozu: a background task ended on an error: %s",
                      describeFailure(std::current_exception()).c_str());
            return;
        }
        done(std::move(*value));
    });
    watcher->setFuture(std::move(future));
}

}  // namespace ZireviDU
