#pragma once

#include "screens/place_order/bulk_lines.h"
#include "widgets/terminal/kit_font.h"
#include "widgets/terminal/kit_widget.h"

namespace orvo {

// The checked bulk list, one row per entry: its line number, the entry and its mark, "ok" or
// the rule it breaks. Rows are painted, so a list of hundreds costs no widgets.
class BulkLineList : public KitWidget {
    Q_OBJECT

public:
    explicit BulkLineList(QWidget *parent = nullptr);

    void setLines(QList<BulkLine> lines);
    const QList<BulkLine> &lines() const { return _lines; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void retranslate() override;

private:
    QList<BulkLine> _lines;
    QString _ok;
    KitFont _number;
    KitFont _entry;
    KitFont _mark;
};

} // namespace orvo
