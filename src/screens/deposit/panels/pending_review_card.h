#pragma once

#include "data/api/api_errors.h"

#include "widgets/terminal/kit_widget.h"

#include <functional>

class QLabel;

namespace orvo {

class TerminalButton;

// Shown once a manual payment's receipt was accepted: the admin reviews it and tells the user.
class PendingReviewCard : public KitWidget {
    Q_OBJECT

public:
    PendingReviewCard(TranslateFn t, std::function<void()> onClose, QWidget *parent = nullptr);

    QString title() const;
    QString body() const;
    TerminalButton *closeButton() const { return _close; }

protected:
    void restyle() override;

private:
    QString _bodyText;
    QLabel *_title;
    QLabel *_body;
    TerminalButton *_close;
};

} // namespace orvo
