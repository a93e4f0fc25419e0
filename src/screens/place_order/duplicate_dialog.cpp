#include "screens/place_order/duplicate_dialog.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kMaxWidth = 460;
constexpr kit::FrameStyle kDialogFrame{.radius = 12};
constexpr int kPadding = 24;
constexpr int kIconSize = 22;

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

QLabel *plainLabel(const QString &text, const QFont &font, QRgb color) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    paintLabel(label, font, TerminalPalette::c(color));
    return label;
}

} // namespace

DuplicateDialog::DuplicateDialog(QWidget *parent, const DuplicateOrderWarning &warning,
                                 const TranslateFn &t)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , _cancel(new TerminalButton(t(QStringLiteral("common.cancel"), QStringLiteral("Cancel")),
                                 TerminalButtonVariant::Ghost, TerminalButtonSize::Md))
    , _confirm(new TerminalButton(
          t(QStringLiteral("mobile.duplicate_confirm_btn"), QStringLiteral("Yes, process")),
          TerminalButtonVariant::Secondary, TerminalButtonSize::Md)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setMaximumWidth(kMaxWidth);
    const auto &pal = TerminalStyle::of(this).palette();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding - 8);
    column->setSpacing(14);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(plainLabel(MaterialIcon::glyph(QStringLiteral("warning")),
                               MaterialIcon::font(kIconSize), pal.warn));
    head->addWidget(plainLabel(t(QStringLiteral("mobile.duplicate_title"),
                                 QStringLiteral("Duplicate order detected")),
                               textFont(TextRole::HeadlineSmall), pal.text),
                    1);
    column->addLayout(head);

    if (warning.message && !warning.message->isEmpty())
        column->addWidget(
            plainLabel(*warning.message, textFont(TextRole::CopyMedium), pal.textDim));

    if (warning.existing_order_ref || warning.existing_order_status) {
        auto *card = new ExistingOrderCard;
        auto *lines = new QVBoxLayout(card);
        lines->setContentsMargins(12, 10, 12, 10);
        lines->setSpacing(6);
        if (warning.existing_order_ref)
            lines->addWidget(new TerminalCornerTag(
                t(QStringLiteral("common.reference"), QStringLiteral("Reference")) +
                QStringLiteral(": ") + *warning.existing_order_ref));
        if (warning.existing_order_status)
            lines->addWidget(
                new TerminalCornerTag(t(QStringLiteral("common.status"), QStringLiteral("Status")) +
                                      QStringLiteral(": ") + *warning.existing_order_status));
        column->addWidget(card);
    }

    column->addWidget(plainLabel(
        t(QStringLiteral("mobile.duplicate_confirm_text"),
          QStringLiteral("A similar order is already pending. Do you want to create a new one "
                         "anyway?")),
        textFont(TextRole::CopySmall), pal.textDim));

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(_cancel);
    actions->addWidget(_confirm);
    column->addLayout(actions);
    _cancel->setOnPressed([this] { reject(); });
    _confirm->setOnPressed([this] { accept(); });
}

void DuplicateDialog::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    kit::paintFrame(p, rect(), QColor::fromRgba(pal.surface), QColor::fromRgba(pal.line),
                    kDialogFrame);
}

} // namespace orvo
