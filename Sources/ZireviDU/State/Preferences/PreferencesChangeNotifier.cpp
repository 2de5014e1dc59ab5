/*
 * One observer registered at construction feeds the signal for every key, copying the key into a
 * QString so a queued emit does not depend on the caller's string.
 */
#include "ZireviDU/State/Preferences/PreferencesChangeNotifier.h"

#include <QPointer>
#include <QThread>

namespace ZireviDU {

PreferencesChangeNotifier::PreferencesChangeNotifier(Platform::Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences)
{
    observation_ = preferences_.observeEveryKey([this](const std::string& key) {
        const auto text = QString::fromStdString(key);
        // thread() is asked at each change, so the choice follows a moveToThread().
        if (QThread::currentThread() == thread()) {
            emit valueChanged(text);
            return;
        }
        QMetaObject::invokeMethod(
            this, [self = QPointer(this), text] {
                if (self)
                    emit self->valueChanged(text);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace ZireviDU
