#pragma once

#include "Platform/Preferences/Preferences.h"

#include <QObject>
#include <QString>

namespace ZireviDU {

// Turns the change announcements of a preferences object into a Qt signal on this object's
// thread, so that screens and models can connect to one key or to all. A change made on another
// thread arrives queued; one made on this thread arrives at once.
class PreferencesChangeNotifier final : public QObject {
    Q_OBJECT

public:
    // `preferences` must outlive the notifier.
    explicit PreferencesChangeNotifier(Platform::Preferences& preferences, QObject* parent = nullptr);

    Platform::Preferences& preferences() const { return preferences_; }

signals:
    void valueChanged(const QString& key);

private:
    Platform::Preferences& preferences_;
    Platform::PreferencesObservation observation_;
};

}  // namespace ZireviDU
