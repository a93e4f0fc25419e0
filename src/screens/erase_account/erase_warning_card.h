#pragma once

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

// The card tinted with the danger colour that says what erasure takes away.
class EraseWarningCard : public KitWidget {
    Q_OBJECT

public:
    explicit EraseWarningCard(QWidget *parent = nullptr);
    void render(const QString &title, const QString &body);

protected:
    void paintEvent(QPaintEvent *event) override;
    void restyle() override;

private:
    QLabel *_icon;
    QLabel *_title;
    QLabel *_body;
};

} // namespace orvo
