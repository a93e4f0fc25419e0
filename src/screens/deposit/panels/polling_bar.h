#pragma once

#include <QWidget>

namespace orvo {

class Animation;
class TerminalCornerTag;

// A thin bar of unknown progress with a caption under it, shown while a payment is followed.
// It moves only while shown.
class PollingBar : public QWidget {
    Q_OBJECT

public:
    explicit PollingBar(QString caption, QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    bool isMoving() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Track;

    Track *_track;
    TerminalCornerTag *_caption;
};

} // namespace orvo
