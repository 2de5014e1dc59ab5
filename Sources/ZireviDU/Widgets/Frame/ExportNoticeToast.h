#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace ZireviDU {

class PanelCard;
class RedozuLabel;
class RedozuLinkButton;

// A small card over the bottom right corner of the window that says an export was saved and
// where, on a card the page does not show through. It is not a dialog: it takes no click the user
// meant for the page, and OK puts it away. The keyboard comes to its OK when it shows, and goes
// back to where the export began when OK puts it away.
class ExportNoticeToast : public QWidget {
    Q_OBJECT

public:
    explicit ExportNoticeToast(QWidget* host);

    // Shows the notice, or puts new texts into the one on screen.
    void present(const QString& title, const QString& message, const QString& dismissTitle);
    QString message() const;

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // An opaque card: the page under the corner never shows through the notice's text.
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPointer<QWidget> host_;
    PanelCard* card_;
    RedozuLabel* message_;
    RedozuLinkButton* dismiss_;
    QPointer<QWidget> returnTo_;  // where the keyboard was when the notice came
};

}  // namespace ZireviDU
