#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <utility>

namespace ZireviDU {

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
        done(watcher->future().takeResult());
    });
    watcher->setFuture(std::move(future));
}

}  // namespace ZireviDU
