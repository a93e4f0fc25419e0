#pragma once

#include <QWidget>

class QVBoxLayout;

namespace orvo {

class Animation;

// A panel that slides up from the bottom of the window over a dimmed backdrop. A tap on the
// backdrop or Escape dismisses it; it deletes itself once it has slid away. While it is open the
// keyboard's Tab stays among its own controls.
class BottomSheet : public QWidget {
    Q_OBJECT

public:
    BottomSheet(QWidget *window, QWidget *content);

    void open();
    void dismiss();
    QWidget *panel() const { return _panel; }

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void _place();

    QWidget *_panel;
    Animation *_slide;
    bool _closing = false;
    bool _gone = false;
};

} // namespace orvo
