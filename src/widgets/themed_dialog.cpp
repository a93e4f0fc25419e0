#include "widgets/themed_dialog.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr kit::FrameStyle kDialogFrame{.radius = 12};
constexpr int kPadding = 24;
constexpr int kMaxWidth = 440;

QString css(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

} // namespace

ThemedDialog::ThemedDialog(QWidget *parent, const QString &title, const QString &message)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , _title(new QLabel(title))
    , _message(new QLabel)
    , _column(new QVBoxLayout(this))
    , _actions(new QHBoxLayout) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setMaximumWidth(kMaxWidth);
    _title->setWordWrap(true);
    _message->setWordWrap(true);
    // Rich text only to get the line height; the message itself is escaped.
    _message->setTextFormat(Qt::RichText);
    _message->setText(
        QStringLiteral("<div style=\"line-height:145%\">%1</div>")
            .arg(message.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    _column->setContentsMargins(kPadding, kPadding, kPadding, kPadding - 8);
    _column->setSpacing(16);
    _column->addWidget(_title);
    _column->addWidget(_message);
    _message->setVisible(!message.isEmpty());
    _actions->setSpacing(8);
    _actions->addStretch(1);
    _column->addLayout(_actions);
    kit::followStyleAndTexts(this, [this] { _restyle(); });
    _restyle();
}

void ThemedDialog::setBody(QWidget *body) {
    _column->insertWidget(_column->count() - 1, body);
}

TerminalButton *ThemedDialog::addAction(const QString &label, int result,
                                        TerminalButtonVariant variant) {
    auto *button = new TerminalButton(label, variant, TerminalButtonSize::Md);
    button->setOnPressed([this, result] { done(result); });
    _actions->addWidget(button);
    return button;
}

void ThemedDialog::_restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    _title->setFont(kitFont(TerminalTokens::uiFont(), 20, 500));
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(css(pal.text)));
    _message->setFont(kitFont(TerminalTokens::uiFont(), 13, 400));
    _message->setStyleSheet(QStringLiteral("color: %1;").arg(css(pal.textDim)));
    update();
}

void ThemedDialog::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    kit::paintFrame(p, rect(), QColor::fromRgba(pal.surface), QColor::fromRgba(pal.line),
                    kDialogFrame);
}

} // namespace orvo
