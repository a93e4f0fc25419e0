#pragma once

#include "widgets/terminal/kit_widget.h"

class QLineEdit;

namespace orvo {

class TerminalButton;

// "−", the quantity typed as digits, "+". The stepper only reports: the screen decides the
// quantity and hands it back through setQuantity.
class QuantityStepper : public KitWidget {
    Q_OBJECT

public:
    explicit QuantityStepper(QWidget *parent = nullptr);

    QLineEdit *editor() const { return _editor; }
    TerminalButton *minus() const { return _minus; }
    TerminalButton *plus() const { return _plus; }
    QString text() const;
    // Puts the number into the field with the caret at its end.
    void showQuantity(qint64 quantity);
    void render(qint64 quantity, qint64 low, qint64 high);

Q_SIGNALS:
    void stepRequested(qint64 requested);
    // Enter, or the field losing the focus: the typed text should become the quantity.
    void commitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void restyle() override;

private:
    TerminalButton *_minus;
    QWidget *_frame;
    QLineEdit *_editor;
    TerminalButton *_plus;
    qint64 _quantity = 1;
};

} // namespace orvo
