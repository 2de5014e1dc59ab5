#pragma once

#include <QWidget>

class QPushButton;

namespace ZireviDU {

class AdvisorySectionHeader;
class RedozuPill;
struct ReviewScreenServices;

// The Review and Evidence header: title, body and the "Summary first" pill; on the home page also
// the button that opens the section.
class ReviewEvidenceHeader final : public QWidget {
    Q_OBJECT
public:
    ReviewEvidenceHeader(const ReviewScreenServices& services, bool showsOpenButton, QWidget* parent = nullptr);

    AdvisorySectionHeader* header() const { return header_; }
    QPushButton* openButton() const { return open_; }  // null inside the section
    void refresh();

private:
    AdvisorySectionHeader* header_;
    RedozuPill* pill_;
    QPushButton* open_ = nullptr;
};

}  // namespace ZireviDU
