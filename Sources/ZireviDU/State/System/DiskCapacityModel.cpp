/*
 * Reads the disk capacity on a worker thread and publishes the result through the receiver's
 * signals. refresh() raises the reading flag and starts the reader; deliverOnReceiver hands the
 * snapshot to finish(), which lowers the flag. Until then further refreshes return at once.
 */
#include "ZireviDU/State/System/DiskCapacityModel.h"

#include "Platform/Environment/PlatformEnvironment.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace ZireviDU {
namespace {

// Never destroyed, so that a read stuck on a dead network volume does not hold up the exit.
QThreadPool& volumeReaders()
{
    static auto* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(2);
        return made;
    }();
    return *pool;
}

}  // namespace

DiskCapacityModel::DiskCapacityModel(Reader reader, QObject* parent)
    : QObject(parent), reader_(std::move(reader))
{
    if (!reader_)
        reader_ = [] {
            return DiskCapacitySnapshot::current(Platform::systemFileSystem(),
                                                 Platform::PlatformEnvironment::current().homeDirectory);
        };
}

void DiskCapacityModel::refresh()
{
    if (isReading_)
        return;
    // Set before the signal, so that a slot calling refresh() again returns instead of starting a
    // second read.
    isReading_ = true;
    emit isReadingChanged();
    deliverOnReceiver<DiskCapacitySnapshot>(QtConcurrent::run(&volumeReaders(), reader_), this,
                                            [this](DiskCapacitySnapshot capacity) { finish(capacity); });
}

void DiskCapacityModel::finish(const DiskCapacitySnapshot& capacity)
{
    if (capacity != capacity_) {
        capacity_ = capacity;
        emit capacityChanged();
    }
    // Lowered after the capacity is stored, so that whoever reacts to the end of reading already
    // sees the new value.
    isReading_ = false;
    emit isReadingChanged();
}

}  // namespace ZireviDU
