#pragma once

#include "data/models/service.h"
#include "screens/place_order/bulk_lines.h"
#include "widgets/terminal/kit_widget.h"

#include <QCoroTask>
#include <QMap>

#include <functional>
#include <memory>

namespace orvo {

class BulkListInput;
class BulkOrderFlow;
class BulkRunPanel;
class TerminalSwitch;

struct BulkPanelCallbacks {
    // The switch, the list or the run changed: the screen redraws its button and fields.
    std::function<void()> changed;
    std::function<void(qint64 orderId)> openOrder;
};

// The bulk part of the order form: the "Bulk" switch, the list that takes the main input's
// place while it is on, and, once started, the run with its questions and its results. The
// results stay for as long as the screen does.
class BulkOrderPanel : public KitWidget {
    Q_OBJECT

public:
    BulkOrderPanel(const ServiceItem &service, BulkPanelCallbacks callbacks,
                   QWidget *parent = nullptr);
    ~BulkOrderPanel() override;

    bool isOn() const;
    bool hasRun() const { return bool(_flow); }
    bool isSending() const;
    const QList<BulkLine> &lines() const;
    int validLines() const;

    // Starts the run of the valid lines; the form's quantity and additional fields go with
    // every order.
    void start(qint64 quantity, const QMap<QString, QString> &customValues);
    // While the run still sends, asks before a move that would end it, runs `proceed` once the
    // user agrees and answers true; answers false when nothing needs asking.
    bool askBeforeLeaving(std::function<void()> proceed);

    TerminalSwitch *bulkSwitch() const { return _switch; }
    BulkListInput *input() const { return _input; }
    BulkRunPanel *runPanel() const { return _run; }
    BulkOrderFlow *flow() const { return _flow.get(); }

protected:
    void retranslate() override;

private:
    void _onFlowChanged();
    void _askForRun();
    void _askForLine(int index);
    void _copyResults();
    QCoro::Task<> _exportResults();
    void _sync();

    ServiceItem _service;
    BulkPanelCallbacks _callbacks;
    TerminalSwitch *_switch;
    BulkListInput *_input = nullptr;
    BulkRunPanel *_run;
    std::unique_ptr<BulkOrderFlow> _flow;
    bool _asking = false;
};

} // namespace orvo
