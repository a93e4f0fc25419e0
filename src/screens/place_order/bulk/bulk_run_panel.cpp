/*
 * Shows a running bulk order as a column of widgets and hands button presses to the screen's
 * callbacks. Construction builds the children and gives them their callbacks, styles and texts;
 * from then on render() copies the flow's current state into the bar, labels, buttons and table
 * without changing the flow. The flow last rendered is kept by pointer so that a language change
 * can draw it again, so it must stay alive as long as the panel may be retranslated.
 */
#include "screens/place_order/bulk/bulk_run_panel.h"

#include "config/terminal_style.h"
#include "screens/place_order/bulk/bulk_result_table.h"
#include "screens/place_order/bulk/bulk_style.h"
#include "screens/place_order/bulk_result_text.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {

// The share of lines answered, as a filled track.
class BulkProgressBar : public KitWidget {
public:
    BulkProgressBar() { setFixedHeight(kBulk.progressHeight); }

    void setShare(qreal share) {
        // A share above 1 would draw the fill past the end of the track, so it is cut to 0..1.
        _share = std::clamp(share, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TerminalStyle &style = TerminalStyle::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = height() / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(TerminalPalette::c(style.palette().surfaceRaised));
        p.drawRoundedRect(rect(), radius, radius);
        // At zero the track stays bare; without this return the minimum width below would paint a
        // dot before a line is answered.
        if (_share <= 0) return;
        p.setBrush(QColor::fromRgba(style.accent().color));
        // The fill is at least as wide as the bar is high, which keeps its ends round: at height 6
        // and width 300, a share of 0.01 gives 3 pixels but is drawn 6 wide.
        p.drawRoundedRect(QRectF(0, 0, std::max<qreal>(height(), width() * _share), height()),
                          radius, radius);
    }

private:
    qreal _share = 0;
};

BulkRunPanel::BulkRunPanel(BulkRunActions actions, QWidget *parent)
    : KitWidget(parent)
    , _title(new TerminalLabel(QString()))
    , _bar(new BulkProgressBar)
    , _progress(new QLabel)
    , _stop(new QLabel)
    , _cancel(
          new TerminalButton(QString(), TerminalButtonVariant::Secondary, TerminalButtonSize::Sm))
    , _table(new BulkResultTable(std::move(actions.openOrder)))
    , _copy(new TerminalButton(QString(), TerminalButtonVariant::Secondary, TerminalButtonSize::Sm))
    , _export(
          new TerminalButton(QString(), TerminalButtonVariant::Secondary, TerminalButtonSize::Sm)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBulk.gap);
    column->addWidget(_title);
    column->addWidget(_bar);
    auto *status = new QHBoxLayout;
    status->addWidget(_progress, 1);
    status->addWidget(_cancel);
    column->addLayout(status);
    _stop->setWordWrap(true);
    _stop->setTextFormat(Qt::PlainText);
    column->addWidget(_stop);
    column->addWidget(_table);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(_copy);
    buttons->addWidget(_export);
    buttons->addStretch(1);
    column->addLayout(buttons);
    _cancel->setLeadingIcon(QStringLiteral("stop"));
    _cancel->setOnPressed(std::move(actions.cancel));
    _copy->setLeadingIcon(QStringLiteral("content_copy"));
    _copy->setOnPressed(std::move(actions.copyResults));
    _export->setLeadingIcon(QStringLiteral("download"));
    _export->setOnPressed(std::move(actions.exportResults));
    // Both come last because they write to the children set up above; _flow is still null here, so
    // retranslate() sets the captions and renders nothing.
    restyle();
    retranslate();
}

void BulkRunPanel::restyle() {
    const TerminalPalette &pal = TerminalStyle::of(this).palette();
    paintLabel(_progress, textFont(kBulk.progress), TerminalPalette::c(pal.textDim));
    paintLabel(_stop, textFont(kBulk.stop), TerminalPalette::c(pal.danger));
}

void BulkRunPanel::retranslate() {
    const TranslateFn t = translatorOf(this);
    _title->setText(t(QStringLiteral("bulk.run_title"), QStringLiteral("Bulk run")));
    _cancel->setLabel(t(QStringLiteral("common.cancel"), QStringLiteral("Cancel")));
    _copy->setLabel(t(QStringLiteral("bulk.copy_results"), QStringLiteral("Copy results")));
    _export->setLabel(t(QStringLiteral("bulk.export_csv"), QStringLiteral("Export CSV")));
    if (_flow) render(*_flow);
}

void BulkRunPanel::render(const BulkOrderFlow &flow) {
    _flow = &flow;
    const TranslateFn t = translatorOf(this);
    // A run without lines shows a full bar, which also avoids dividing by zero; 9 of 18 gives 0.5.
    _bar->setShare(flow.total() ? qreal(flow.done()) / flow.total() : 1.0);
    _progress->setText(bulkProgressText(flow.done(), flow.total(), flow.remainingMs(), t));
    const QString stop = bulkStopText(flow.stopReason(), flow.stopMessage(), t);
    _stop->setText(stop);
    _stop->setVisible(!stop.isEmpty());
    _cancel->setVisible(flow.isSending());
    // Results can be taken from the first answered line on. The second test covers a run that
    // ended with none answered, whose rows still tell what was not sent.
    _copy->setEnabled(flow.done() > 0 || flow.isFinished());
    _export->setEnabled(_copy->isEnabled());
    _table->setResults(flow.results());
}

QString BulkRunPanel::progressText() const {
    return _progress->text();
}

QString BulkRunPanel::stopText() const {
    return _stop->text();
}

} // namespace orvo
