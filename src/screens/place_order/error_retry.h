#pragma once

#include "widgets/terminal/kit_widget.h"

#include <functional>

class QLabel;

namespace orvo {

class TerminalButton;

// The service could not be loaded: a crossed-out signal, the message and a retry button.
class ErrorRetry : public KitWidget {
    Q_OBJECT

public:
    explicit ErrorRetry(std::function<void()> onRetry, QWidget *parent = nullptr);

    TerminalButton *retryButton() const { return _retry; }
    void render(const QString &message, const QString &retryLabel);

protected:
    void restyle() override;

private:
    QLabel *_icon;
    QLabel *_message;
    TerminalButton *_retry;
};

} // namespace orvo
