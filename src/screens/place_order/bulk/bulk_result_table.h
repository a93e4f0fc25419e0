#pragma once

#include "screens/place_order/bulk_order_flow.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>

namespace orvo {

// The run's results: line, entry, order reference and status or error, one row per line sent or
// to be sent. A reference opens its order. Wide enough it is a table with a heading; narrower,
// each row takes two lines.
class BulkResultTable : public KitWidget {
    Q_OBJECT

public:
    explicit BulkResultTable(std::function<void(qint64 orderId)> openOrder,
                             QWidget *parent = nullptr);

    void setResults(QList<BulkResult> results);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    // Where the reference of a row is drawn; empty when the row has none.
    QRect referenceRect(int row) const;
    // The cell of a column's heading: line, entry, reference, status; empty while the table is
    // too narrow for a heading.
    QRect headingRect(int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void retranslate() override;

private:
    struct Columns {
        QRect line, entry, reference, status;
    };

    bool _wide(int width) const;
    // Rows change height with the width, so the table takes the height its width needs.
    void _fitHeight();
    int _rowHeight(int width) const;
    int _headingHeight(int width) const;
    Columns _columns(int row) const;
    int _rowAt(const QPoint &point) const;

    std::function<void(qint64)> _openOrder;
    QList<BulkResult> _results;
    QStringList _headings;
    KitFont _heading;
    KitFont _number;
    KitFont _entry;
    KitFont _status;
};

} // namespace orvo
