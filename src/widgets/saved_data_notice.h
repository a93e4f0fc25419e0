#pragma once

#include "config/text_styles.h"
#include "utils/saved_copy.h"
#include "utils/translate_fn.h"
#include "widgets/terminal/kit_widget.h"

#include <QMargins>

#include <functional>

class QLabel;

namespace orvo {

class TerminalButton;

struct SavedDataNoticeStyle {
    QMargins padding;
    int gap;         // between the icon, the message and the button
    int icon;        // glyph size
    qreal fillAlpha; // of the warning colour behind the offline notice
    qreal lineAlpha; // of the warning colour along the offline notice's lower edge
    TextRole message;
};

inline constexpr SavedDataNoticeStyle kSavedDataNotice{.padding = {16, 6, 12, 6},
                                                       .gap = 8,
                                                       .icon = 16,
                                                       .fillAlpha = 0.08,
                                                       .lineAlpha = 0.4,
                                                       .message = TextRole::CodeSmall};

// A thin strip across the top of a screen that shows data saved in an earlier session: when they
// were saved and that live data are on their way, or, once the server did not answer, that the
// client is offline, with a button to try again. Hidden while the screen shows live data.
class SavedDataNotice : public KitWidget {
    Q_OBJECT

public:
    explicit SavedDataNotice(std::function<void()> onRetry, QWidget *parent = nullptr);

    void showCopy(const SavedCopy &copy, const TranslateFn &t);

    QString text() const;
    bool isOffline() const { return _offline; }
    TerminalButton *retryButton() const { return _retry; }

    // In local time as the app writes every date, whatever the language: "14:05" today,
    // "2026-12-14 14:05" before.
    static QString savedTime(const QDateTime &savedAt, const QDateTime &now);

protected:
    void paintEvent(QPaintEvent *event) override;
    void restyle() override;

private:
    bool _offline = false;
    QLabel *_icon;
    QLabel *_message;
    TerminalButton *_retry;
};

} // namespace orvo
