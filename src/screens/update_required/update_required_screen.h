#pragma once

#include <QWidget>

class QLabel;

namespace orvo {

class TerminalButton;

// The gate shown when the server refuses this client's version. It has no way out: the only
// action opens the download of the new version.
class UpdateRequiredScreen : public QWidget {
    Q_OBJECT

public:
    explicit UpdateRequiredScreen(QWidget *parent = nullptr);

    void render();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _launch();

    QLabel *_icon;
    QLabel *_title;
    QLabel *_message;
    TerminalButton *_download;
};

} // namespace orvo
