#pragma once

#include "widgets/terminal/kit_widget.h"

class QLabel;

namespace orvo {

class TerminalButton;

// The gate shown when the server refuses this client's version. It has no way out: the only
// action opens the download of the new version.
class UpdateRequiredScreen : public KitWidget {
    Q_OBJECT

public:
    explicit UpdateRequiredScreen(QWidget *parent = nullptr);

    void render();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void restyle() override;
    void retranslate() override;

private:
    void _launch();

    QLabel *_icon;
    QLabel *_title;
    QLabel *_message;
    TerminalButton *_download;
};

} // namespace orvo
