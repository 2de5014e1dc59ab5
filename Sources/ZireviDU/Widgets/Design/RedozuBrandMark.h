#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

namespace ZireviDU {

// The application's mark, 42 × 42 and hidden from assistive technology: the installed application
// icon when one is found, else the drawn mark (a gradient square with a white plus), with a blue
// shadow below.
class RedozuBrandMark : public QWidget {
    Q_OBJECT
public:
    explicit RedozuBrandMark(QWidget* parent = nullptr);

    // Looked up once per process, on first use, whether found or not.
    static const std::optional<QImage>& bundleIconImage();
    // The lookup itself: in each folder in order, "AppIcon.icns" then "Redozu.icns"; the first file
    // that reads and decodes wins, and a read or decoding failure moves on to the next.
    static std::optional<QImage> findIconImage(const std::vector<std::filesystem::path>& folders);
    // The drawn mark at a size, without its shadow.
    static QImage drawnMark(int size);

    // The mark plus room for its shadow: 6 on the sides, 16 below.
    QSize sizeHint() const override { return {42 + 2 * sideRoom, 42 + bottomRoom}; }
    QRect markRect() const { return {sideRoom, 0, 42, 42}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int sideRoom = 6;
    static constexpr int bottomRoom = 16;
};

}  // namespace ZireviDU
