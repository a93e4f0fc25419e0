#pragma once

#include <QAbstractButton>

namespace orvo {

// The widget base for the kit's buttons: restyle() and a repaint on every theme change,
// retranslate() on every change of the texts. As with KitWidget, the derived constructor makes
// the first calls itself.
class KitButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit KitButton(QWidget *parent = nullptr);

protected:
    virtual void restyle() {}
    virtual void retranslate() {}
};

} // namespace orvo
