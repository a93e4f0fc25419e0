#pragma once

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

class TerminalCornerTag;
class TerminalLabel;
class TerminalPill;
class TerminalDot;

// The left half of the wide sign-in layout: which server this sign-in goes to.
class BrandPanel : public KitWidget {
    Q_OBJECT

public:
    explicit BrandPanel(QWidget *parent = nullptr);

    void render(const QString &host, const QString &serverLabel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_topHost;
    TerminalLabel *_serverLabel;
    QLabel *_cardHost;
    TerminalPill *_online;
    TerminalDot *_dot;
    TerminalCornerTag *_footer;
};

} // namespace orvo
