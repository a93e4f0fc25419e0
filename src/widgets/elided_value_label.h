#pragma once

#include <QLabel>

#include <functional>

namespace orvo {

// One line of selectable plain text that ends in "…" when it does not fit, with the whole value
// as its tool tip then. What is copied from it is the value, never the shortened text on screen:
// the keyboard's copy gives the whole value while the text is shortened (else what is selected),
// and the context menu's one entry always gives the whole value. Copies go through the clipboard
// seam.
class ElidedValueLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedValueLabel(QWidget *parent = nullptr);

    void setValue(const QString &value);
    const QString &value() const { return _value; }
    // The context menu's entry, in the caller's language.
    void setCopyLabel(const QString &label);
    // Off, the whole value is shown and the label asks for its width (word wrap may then break
    // it over lines); copying works the same.
    void setElided(bool elided);
    // A click that selects nothing then counts as a tap on what the label sits on (a row, a
    // card), so lists of selectable text stay tappable.
    void setOnTap(std::function<void()> onTap);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _elide();

    QString _value;
    QString _copyLabel;
    bool _elided = true;
    bool _pressed = false;
    std::function<void()> _onTap;
};

} // namespace orvo
