/*
 * Leads the bulk form through two stages. Until a run starts, the switch and the list are shown;
 * start() then creates the flow from the lines as they stand and puts the run panel in their
 * place. From there the flow's changed signal drives the panel: it redraws the results, opens a
 * question when the flow waits for one and tells the screen. _flow is set once and not reset, so a
 * panel serves a single run, and _asking keeps it to one duplicate question at a time.
 */
#include "screens/place_order/bulk/bulk_order_panel.h"

#include "config/terminal_style.h"
#include "platform/clipboard.h"
#include "platform/save_dialog.h"
#include "screens/place_order/bulk/bulk_duplicate_question.h"
#include "screens/place_order/bulk/bulk_list_input.h"
#include "screens/place_order/bulk/bulk_run_panel.h"
#include "screens/place_order/bulk/bulk_style.h"
#include "screens/place_order/bulk_order_flow.h"
#include "screens/place_order/bulk_result_text.h"
#include "screens/place_order/duplicate_dialog.h"
#include "screens/screen_support.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_switch.h"
#include "widgets/themed_dialog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvo {

BulkOrderPanel::BulkOrderPanel(const ServiceItem &service, BulkPanelCallbacks callbacks,
                               QWidget *parent)
    : KitWidget(parent)
    , _service(service)
    , _callbacks(std::move(callbacks))
    , _switch(new TerminalSwitch)
    , _run(new BulkRunPanel({[this] {
                                 // These callbacks are handed over before a flow exists, so they
                                 // look _flow up when they are called.
                                 if (_flow) _flow->cancel();
                             },
                             [this] { _copyResults(); }, [this] { runDetached(_exportResults()); },
                             _callbacks.openOrder})) {
    _input = new BulkListInput(_service, [this] {
        if (_callbacks.changed) _callbacks.changed();
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBulk.gap);
    column->addWidget(_switch);
    column->addWidget(_input);
    column->addWidget(_run);
    connect(_switch, &QAbstractButton::toggled, this, [this] {
        // Comes before the focus, as the editor has to be visible to take it.
        _sync();
        if (_switch->isChecked()) _input->editor()->setFocus(Qt::OtherFocusReason);
        if (_callbacks.changed) _callbacks.changed();
    });
    retranslate();
    _sync();
}

// Defined here because the unique_ptr needs the complete BulkOrderFlow to delete it, and the
// header only declares that class.
BulkOrderPanel::~BulkOrderPanel() = default;

void BulkOrderPanel::retranslate() {
    _switch->setText(translatorOf(this)(QStringLiteral("bulk.switch"),
                                        QStringLiteral("Bulk: a list of entries at once")));
}

bool BulkOrderPanel::isOn() const {
    return _switch->isChecked();
}

bool BulkOrderPanel::isSending() const {
    return _flow && _flow->isSending();
}

const QList<BulkLine> &BulkOrderPanel::lines() const {
    return _input->lines();
}

int BulkOrderPanel::validLines() const {
    return validLineCount(_input->lines());
}

void BulkOrderPanel::_sync() {
    // Once a run started its results take the list's place for good, so none is ever lost.
    _switch->setVisible(!_flow);
    _input->setVisible(isOn() && !_flow);
    _run->setVisible(bool(_flow));
}

// Does nothing if a run already exists, the switch is off or no line is valid. The flow is given
// the whole list, invalid lines included, as a copy of what the editor holds now.
void BulkOrderPanel::start(qint64 quantity, const QMap<QString, QString> &customValues) {
    if (_flow || !isOn() || validLines() == 0) return;
    _flow = std::make_unique<BulkOrderFlow>(_service, _input->lines(), quantity, customValues,
                                            translatorOf(this));
    // Connected, and the run panel shown, before the flow starts, so that a change signalled from
    // within start() is neither missed nor drawn into a hidden panel.
    connect(_flow.get(), &BulkOrderFlow::changed, this, &BulkOrderPanel::_onFlowChanged);
    _sync();
    _flow->start();
}

void BulkOrderPanel::_onFlowChanged() {
    _run->render(*_flow);
    // Results keep being drawn under an open question, but a change that arrives meanwhile must
    // not open a second dialog. The question for the whole run goes before one about a single
    // line.
    if (!_asking) {
        if (_flow->asksForChoice())
            _askForRun();
        else if (const auto line = _flow->askedLine())
            _askForLine(*line);
    }
    if (_callbacks.changed) _callbacks.changed();
}

void BulkOrderPanel::_askForRun() {
    _asking = true;
    auto *question = new BulkDuplicateQuestion(this, translatorOf(this));
    connect(question, &QDialog::finished, this, [this, question](int answer) {
        question->deleteLater();
        // Cleared before the flow hears the answer: the flow may signal a change straight away,
        // and the next question could not open while this is still set.
        _asking = false;
        // Closing the question without an answer places nothing more than was asked for.
        const DuplicateChoice choice =
            answer == BulkDuplicateQuestion::PlaceAll  ? DuplicateChoice::PlaceAll
            : answer == BulkDuplicateQuestion::PerLine ? DuplicateChoice::PerLine
                                                       : DuplicateChoice::SkipAll;
        if (_flow) _flow->chooseDuplicates(choice);
    });
    // Returns at once and runs no event loop of its own; the answer arrives through finished.
    question->open();
}

// `index` is a position in the flow's results, not the line number shown to the user, which comes
// from the result itself.
void BulkOrderPanel::_askForLine(int index) {
    _asking = true;
    const TranslateFn t = translatorOf(this);
    const BulkResult &result = _flow->results().at(index);
    // Without a warning from the flow, an empty one stands in, and the message below is then just
    // the line and its entry.
    DuplicateOrderWarning warning = _flow->askedWarning().value_or(DuplicateOrderWarning{});
    // The question names the line it is about, before the server's words.
    const QString line = t(QStringLiteral("bulk.line_entry"), QStringLiteral("Line %1: %2"))
                             .arg(result.line)
                             .arg(result.entry);
    warning.message = warning.message ? line + QStringLiteral(" \u00b7 ") + *warning.message : line;
    auto *dialog = new DuplicateDialog(this, warning, t);
    connect(dialog, &QDialog::finished, this, [this, dialog](int answer) {
        dialog->deleteLater();
        _asking = false;
        // Only an accepted dialog counts as yes; closing it any other way answers false, so the
        // flow gets a decision in each case.
        if (_flow) _flow->decideLine(answer == QDialog::Accepted);
    });
    dialog->open();
}

// Copies the results as they stand at the moment of the press, whether or not the run has ended.
void BulkOrderPanel::_copyResults() {
    if (!_flow) return;
    const TranslateFn t = translatorOf(this);
    Clipboard::instance().setText(bulkResultsTsv(_flow->results(), t));
    Notice::show(window(), t(QStringLiteral("bulk.copied"), QStringLiteral("Results copied")),
                 Notice::Duration::Short);
}

QCoro::Task<> BulkOrderPanel::_exportResults() {
    const TranslateFn t = translatorOf(this);
    const SaveRequest request{
        t(QStringLiteral("bulk.export_title"), QStringLiteral("Save the bulk results")),
        QStringLiteral("bulk-orders.csv"),
        t(QStringLiteral("bulk.csv_files"), QStringLiteral("CSV files (*.csv)")),
        QStringLiteral("csv")};
    // The run can go on while the user picks a file, so the results are read after this wait and
    // not before it.
    const std::optional<QString> path =
        co_await guarded(this, SaveDialog::instance().choosePath(window(), request));
    // No path means no file was chosen: nothing is written and no notice appears.
    if (!path || !_flow) co_return;
    QString error;
    // What the table holds now, placed orders included, even while the run goes on.
    const bool saved = bulkResultsCsv(_flow->results(), t).save(*path, error);
    Notice::show(
        window(),
        saved
            ? t(QStringLiteral("bulk.exported"), QStringLiteral("Results saved"))
            : t(QStringLiteral("bulk.export_failed"), QStringLiteral("Not saved: %1")).arg(error));
}

// Returns before the user has answered. True means that the question is open and the caller must
// hold its move back until `proceed` runs; after "Stay" it does not run at all.
bool BulkOrderPanel::askBeforeLeaving(std::function<void()> proceed) {
    if (!isSending()) return false;
    auto *dialog = new ThemedDialog(
        this, translatorOf(this),
        {QStringLiteral("bulk.leave_title"), QStringLiteral("Leave the bulk run?")},
        {QStringLiteral("bulk.leave_text"),
         QStringLiteral("Lines not sent yet will not be ordered. Orders already placed stay "
                        "placed.")});
    dialog->addAction({QStringLiteral("bulk.stay"), QStringLiteral("Stay")}, QDialog::Rejected);
    dialog->addAction({QStringLiteral("bulk.leave"), QStringLiteral("Leave")}, QDialog::Accepted,
                      TerminalButtonVariant::Secondary);
    connect(dialog, &QDialog::finished, this,
            [this, dialog, proceed = std::move(proceed)](int answer) {
                dialog->deleteLater();
                if (answer != QDialog::Accepted) return;
                // Cancelled before `proceed`, which may take the screen, and this panel with it,
                // away. The run may also have ended while the question stood open; `proceed` runs
                // all the same.
                if (_flow) _flow->cancel();
                proceed();
            });
    dialog->open();
    return true;
}

} // namespace orvo
