#pragma once

#include "data/models/service.h"
#include "screens/place_order/bulk_lines.h"
#include "widgets/terminal/kit_widget.h"

#include <functional>

class QPlainTextEdit;

namespace orvo {

class BulkLineList;
class TerminalCornerTag;
class TerminalLabel;

// The main input turned into a list: an editor taking one entry per line, pasted or typed, and
// under it every entry checked with the rules of the single input.
class BulkListInput : public KitWidget {
    Q_OBJECT

public:
    BulkListInput(ServiceItem service, std::function<void()> onChanged, QWidget *parent = nullptr);

    const QList<BulkLine> &lines() const { return _lines; }
    QPlainTextEdit *editor() const { return _editor; }
    BulkLineList *checkList() const { return _list; }

protected:
    void restyle() override;
    void retranslate() override;

private:
    void _check();

    ServiceItem _service;
    std::function<void()> _onChanged;
    QList<BulkLine> _lines;
    TerminalLabel *_label;
    TerminalCornerTag *_counter;
    QPlainTextEdit *_editor;
    BulkLineList *_list;
};

} // namespace orvo
