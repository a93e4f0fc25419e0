#pragma once

#include "widgets/terminal/kit_button.h"

namespace orvo {

class Spinner;

// The full-width delete button in the danger colour: a delete icon before its label, or a white
// ring while busy.
class EraseButton : public KitButton {
    Q_OBJECT

public:
    explicit EraseButton(QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF _leadRect() const;

    bool _busy = false;
    Spinner *_spinner;
};

} // namespace orvo
