#pragma once

#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"

#include <QObject>

#include <functional>

namespace ZireviDU {

// The home volume's capacity for the dashboard and the menu bar, read on a worker: a home on a
// network volume that stops answering blocks only that worker, never the window, and never the
// program's exit. A refresh while one runs is dropped.
//
// Published values and their change signals:
//   capacity()   capacityChanged()
//   isReading()  isReadingChanged()
class DiskCapacityModel final : public QObject {
    Q_OBJECT

public:
    using Reader = std::function<DiskCapacitySnapshot()>;

    // `reader` runs on the worker; by default it reads the volume of the user's home.
    explicit DiskCapacityModel(Reader reader = {}, QObject* parent = nullptr);

    const DiskCapacitySnapshot& capacity() const { return capacity_; }
    bool isReading() const { return isReading_; }

    void refresh();

signals:
    void capacityChanged();
    void isReadingChanged();

private:
    void finish(const DiskCapacitySnapshot& capacity);

    Reader reader_;
    DiskCapacitySnapshot capacity_;
    bool isReading_ = false;
};

}  // namespace ZireviDU
