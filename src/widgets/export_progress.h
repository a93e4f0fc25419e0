#pragma once

#include "config/text_styles.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>

namespace orvo {

class TerminalButton;

struct ExportProgressStyle {
    int paddingH;
    int paddingV;
    int gap;       // between the text and the bar, and before the button
    int barHeight; // of the bar that fills page by page
    int margin;    // from the bottom and the sides of the screen
    int maxWidth;
    TextRole text;
};

inline constexpr ExportProgressStyle kExportProgress{.paddingH = 16,
                                                     .paddingV = 12,
                                                     .gap = 10,
                                                     .barHeight = 3,
                                                     .margin = 16,
                                                     .maxWidth = 560,
                                                     .text = TextRole::CodeSmall};

// A panel floating over the bottom of a screen while an export runs: what it is doing, a bar
// that fills as the pages come in, and a Cancel button. It takes no room in the screen's layout
// and follows the screen's size on its own.
class ExportProgress : public KitWidget {
    Q_OBJECT

public:
    ExportProgress(QWidget *screen, std::function<void()> onCancel);

    // `done` of `total` steps; the bar stays empty while the total is not known (0).
    void setProgress(const QString &text, int done, int total);
    void setCancelLabel(const QString &label);

    const QString &text() const { return _text; }
    int done() const { return _done; }
    int total() const { return _total; }
    TerminalButton *cancelButton() const { return _cancel; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _place();

    TerminalButton *_cancel;
    QString _text;
    int _done = 0;
    int _total = 0;
};

} // namespace orvo
