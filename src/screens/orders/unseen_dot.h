#pragma once

#include <QWidget>

namespace orvo {

// The accent dot beside an order whose result the user has not opened yet. It is read out by
// `label`, so the mark is not only a colour.
class UnseenDot : public QWidget {
    Q_OBJECT

public:
    explicit UnseenDot(const QString &label, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvo
