#pragma once

#include "data/api/api_errors.h"

#include <QWidget>

namespace orvo {

class TerminalButton;
class TerminalCornerTag;
class TerminalLabel;

// The server the client talks to, with the way to another one.
class ServerCard : public QWidget {
    Q_OBJECT

public:
    explicit ServerCard(QWidget *parent = nullptr);

    void render(const QString &host, const TranslateFn &t);
    TerminalButton *changeButton() const { return _change; }

Q_SIGNALS:
    void changeServerTapped();

private:
    TerminalLabel *_label;
    TerminalCornerTag *_host;
    TerminalButton *_change;
};

} // namespace orvo
