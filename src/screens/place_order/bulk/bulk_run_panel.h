#pragma once

#include "screens/place_order/bulk_order_flow.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>

class QLabel;

namespace orvo {

class BulkProgressBar;
class BulkResultTable;
class TerminalButton;
class TerminalLabel;

// What the screen can do from the run panel.
struct BulkRunActions {
    std::function<void()> cancel;
    std::function<void()> copyResults;
    std::function<void()> exportResults;
    std::function<void(qint64 orderId)> openOrder;
};

// A bulk run as it goes: the progress bar with done / total and the time left, why it stopped
// when it did, Cancel while it sends, the result table and the copy button.
class BulkRunPanel : public KitWidget {
    Q_OBJECT

public:
    explicit BulkRunPanel(BulkRunActions actions, QWidget *parent = nullptr);

    void render(const BulkOrderFlow &flow);

    TerminalButton *cancelButton() const { return _cancel; }
    TerminalButton *copyButton() const { return _copy; }
    TerminalButton *exportButton() const { return _export; }
    BulkResultTable *table() const { return _table; }
    QString progressText() const;
    QString stopText() const;

protected:
    void restyle() override;
    void retranslate() override;

private:
    TerminalLabel *_title;
    BulkProgressBar *_bar;
    QLabel *_progress;
    QLabel *_stop;
    TerminalButton *_cancel;
    BulkResultTable *_table;
    TerminalButton *_copy;
    TerminalButton *_export;
    const BulkOrderFlow *_flow = nullptr;
};

} // namespace orvo
