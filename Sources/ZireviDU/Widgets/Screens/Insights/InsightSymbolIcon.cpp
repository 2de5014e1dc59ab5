/*
 * Renders a symbol in the current secondary ink and wraps it as an icon, at the application's
 * pixel ratio or at 1.0 before an application object exists.
 */
#include "ZireviDU/Widgets/Screens/Insights/InsightSymbolIcon.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include <QGuiApplication>

namespace ZireviDU {

QIcon insightSymbolIcon(std::string_view symbol, int pixelSize)
{
    const QColor ink = RedozuEnvironment::shared().color(&RedozuDesign::Palette::ink2);
    return QIcon(RedozuSymbols::pixmap(symbol, pixelSize, ink, qApp != nullptr ? qApp->devicePixelRatio() : 1.0));
}

}  // namespace ZireviDU
