#include "ZireviDU/Widgets/Frame/FrameResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initFrameResources()
{
    Q_INIT_RESOURCE(FrameResources);
}

namespace ZireviDU {

void ensureFrameResources()
{
    static const bool once = (initFrameResources(), true);
    (void)once;
}

}  // namespace ZireviDU
