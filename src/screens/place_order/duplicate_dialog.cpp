/*
 * Asks whether to place an order although the server reported a similar one still pending. The
 * dialog hands the title and the server's message to its themed base, adds the two actions whose
 * results carry the choice, then installs a body built from the same warning. The body keeps its
 * own copies of the warning and the translator, since it puts its texts together again on each
 * retranslation. No order is sent here; the caller acts on the dialog's result.
 */
#include "screens/place_order/duplicate_dialog.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

// The small raised card with the earlier order's reference and status.
class ExistingOrderCard : public KitWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        const auto &pal = TerminalStyle::of(this).palette();
        QPainter p(this);
        kit::paintFrame(p, rect(), QColor::fromRgba(pal.surfaceRaised), QColor::fromRgba(pal.line),
                        kit::kFrame);
    }
};

// The dialog's body under the server's message: the card, when there is something to show on
// it, and the question.
class DuplicateDetails : public KitWidget {
public:
    DuplicateDetails(const DuplicateOrderWarning &warning, TranslateFn t)
        : _warning(warning)
        , _t(std::move(t))
        , _question(new QLabel) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        // The two values are independent: with a status but no reference the card gets one line,
        // and with neither no card is made, so no empty frame stands above the question.
        if (_warning.existing_order_ref || _warning.existing_order_status) {
            auto *card = new ExistingOrderCard;
            auto *lines = new QVBoxLayout(card);
            lines->setContentsMargins(12, 10, 12, 10);
            lines->setSpacing(6);
            if (_warning.existing_order_ref) {
                _reference = new TerminalCornerTag(QString());
                lines->addWidget(_reference);
            }
            if (_warning.existing_order_status) {
                _status = new TerminalCornerTag(QString());
                lines->addWidget(_status);
            }
            column->addWidget(card);
        }
        _question->setTextFormat(Qt::PlainText);
        _question->setWordWrap(true);
        column->addWidget(_question);
        // The labels were made without text or colours, so both passes run once here. Inside the
        // constructor these calls reach this class's own overrides, which need the labels to exist
        // already.
        restyle();
        retranslate();
    }

protected:
    void restyle() override {
        const auto &pal = TerminalStyle::of(this).palette();
        paintLabel(_question, textFont(TextRole::CopySmall), TerminalPalette::c(pal.textDim));
    }

    // A tag exists only when its optional holds a value, and the warning is const, so the null
    // check also covers the dereference.
    void retranslate() override {
        // The status is shown as the server sent it.
        if (_reference)
            _reference->setText(
                _t(QStringLiteral("common.reference"), QStringLiteral("Reference")) +
                QStringLiteral(": ") + *_warning.existing_order_ref);
        if (_status)
            _status->setText(_t(QStringLiteral("common.status"), QStringLiteral("Status")) +
                             QStringLiteral(": ") + *_warning.existing_order_status);
        _question->setText(
            _t(QStringLiteral("mobile.duplicate_confirm_text"),
               QStringLiteral("A similar order is already pending. Do you want to create a new "
                              "one anyway?")));
    }

private:
    const DuplicateOrderWarning _warning;
    const TranslateFn _t;
    TerminalCornerTag *_reference = nullptr;
    TerminalCornerTag *_status = nullptr;
    QLabel *_question;
};

} // namespace

// Members are initialised in the order the header declares them, so cancel is added before
// confirm. A warning without a message passes an empty string.
DuplicateDialog::DuplicateDialog(QWidget *parent, const DuplicateOrderWarning &warning,
                                 const TranslateFn &t)
    : ThemedDialog(
          parent, t,
          {QStringLiteral("mobile.duplicate_title"), QStringLiteral("Duplicate order detected")},
          {{}, warning.message.value_or(QString())})
    , _cancel(
          addAction({QStringLiteral("common.cancel"), QStringLiteral("Cancel")}, QDialog::Rejected))
    , _confirm(addAction(
          {QStringLiteral("mobile.duplicate_confirm_btn"), QStringLiteral("Yes, process")},
          QDialog::Accepted, TerminalButtonVariant::Secondary)) {
    // The colour is given as a function of the style, not as a value fixed at construction.
    setTitleIcon(QStringLiteral("warning"),
                 [](const TerminalStyle &style) { return style.palette().warn; });
    setBody(new DuplicateDetails(warning, t));
}

} // namespace orvo
