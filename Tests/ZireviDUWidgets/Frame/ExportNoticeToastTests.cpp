#include "ZireviDU/Widgets/Frame/ExportNoticeToast.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// The notice over a page filled with `page`, drawn as the window shows it; the pixel at the
// middle of the notice.
QRgb noticeMiddleOver(const QColor& page)
{
    QWidget host;
    host.resize(700, 500);
    QPalette colours = host.palette();
    colours.setColor(QPalette::Window, page);
    host.setPalette(colours);
    host.setAutoFillBackground(true);
    ExportNoticeToast notice(&host);
    notice.present(QStringLiteral("Export saved"), QStringLiteral("The file was saved.\n~/Documents/history.csv"),
                   QStringLiteral("OK"));
    host.show();
    QApplication::processEvents();
    const QImage shown = host.grab().toImage();
    // Left of the texts, inside the card: a point only the card's fill covers.
    const QRect card = notice.geometry();
    return shown.pixel(card.left() + 14, card.center().y());
}

TEST(ExportNoticeToast, ThePageNeverShowsThroughTheNoticeInEitherAppearance)
{
    for (const RedozuAppearanceMode mode : {RedozuAppearanceMode::light, RedozuAppearanceMode::dark}) {
        RedozuEnvironment::shared().setAppearanceMode(mode);
        EXPECT_EQ(noticeMiddleOver(Qt::magenta), noticeMiddleOver(Qt::green))
            << (mode == RedozuAppearanceMode::dark ? "dark" : "light");
    }
    RedozuEnvironment::shared().setAppearanceMode(RedozuAppearanceMode::light);
}

}  // namespace
}  // namespace ZireviDU
