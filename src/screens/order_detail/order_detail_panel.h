#pragma once

#include "data/models/order.h"

#include <QWidget>

namespace orvo {

class HtmlView;
class TerminalButton;

// One order in full: status, reference, the order's details, completion and processing time,
// the panel's comments, and the result with its Copy button once there is one.
class OrderDetailPanel : public QWidget {
    Q_OBJECT

public:
    explicit OrderDetailPanel(const OrderItem &order, QWidget *parent = nullptr);

    // Null when the order has no result.
    TerminalButton *copyButton() const { return _copy; }
    HtmlView *resultView() const { return _result; }

    // The detail rows as shown: label and value.
    QList<std::pair<QString, QString>> rows() const { return _rows; }
    // The processing time beside the completion date; empty when there is none.
    const QString &completedTag() const { return _completedTag; }

private:
    QWidget *_heroSection();
    QWidget *_referenceSection();
    QWidget *_detailRow(const QString &label, const QString &value,
                        const QString &trailing = QString());
    QWidget *_commentsSection();
    QWidget *_resultCard();
    void _copyToClipboard();

    OrderItem _order;
    QList<std::pair<QString, QString>> _rows;
    QString _completedTag;
    TerminalButton *_copy = nullptr;
    HtmlView *_result = nullptr;
};

} // namespace orvo
