#pragma once

#include <QLabel>

#include <functional>

namespace orvo {

// Plain text the pointer can select and copy. A click that selects nothing still counts as a tap
// on what the text sits on (a row, a card), so lists stay tappable. With eliding on the text
// keeps to one line and ends with "…" when it does not fit.
class SelectableLabel : public QLabel {
    Q_OBJECT

public:
    explicit SelectableLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return _text; }
    void setElided(bool elided);
    void setOnTap(std::function<void()> onTap);

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _refresh();

    QString _text;
    bool _elided = false;
    bool _pressed = false;
    std::function<void()> _onTap;
};

} // namespace orvo
