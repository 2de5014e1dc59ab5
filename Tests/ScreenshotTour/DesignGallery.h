#pragma once

#include <QWidget>

namespace RedozuTour {

// Every shared piece of the design system on one page, in the environment's current appearance,
// text scale and language, so a single picture shows how they look together. (No Q_OBJECT: the
// tour program runs no moc.)
class DesignGallery : public QWidget {
public:
    explicit DesignGallery(QWidget* parent = nullptr);
};

}  // namespace RedozuTour
