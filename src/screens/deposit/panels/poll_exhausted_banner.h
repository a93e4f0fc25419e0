#pragma once

#include "data/api/api_errors.h"

#include "widgets/terminal/kit_widget.h"

#include <functional>

class QLabel;

namespace orvo {

class TerminalButton;

// Said when following a payment gave up: the user may try again or come back later.
class PollExhaustedBanner : public KitWidget {
    Q_OBJECT

public:
    PollExhaustedBanner(TranslateFn t, std::function<void()> onRetry, QWidget *parent = nullptr);

    QString message() const;
    TerminalButton *retryButton() const { return _retry; }

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_message;
    TerminalButton *_retry;
};

} // namespace orvo
