#include "screens/login/two_fa_dialog.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "context/orvo_app_state.h"
#include "screens/login/sign_in.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace orvo {
namespace {

constexpr kit::FrameStyle kDialogFrame{.radius = 12};
constexpr int kPadding = 24;
constexpr int kMaxWidth = 420;
constexpr int kWindowMargin = 24;

} // namespace

TwoFaDialog::TwoFaDialog(QWidget *parent, QString tempToken)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , _tempToken(std::move(tempToken))
    , _shield(new QLabel(MaterialIcon::glyph(QStringLiteral("shield"))))
    , _title(new QLabel)
    , _subtitle(new QLabel)
    , _codeLabel(new TerminalLabel(QString())) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);

    TerminalFieldRowOptions code;
    code.mono = true;
    code.autofocus = true;
    code.onChanged = [this](const QString &) {
        if (_state.error.isEmpty()) return;
        _state.error.clear();
        render();
    };
    code.onSubmitted = [this](const QString &) { _startVerify(); };
    _code = new TerminalFieldRow(code);

    _cancel = new TerminalButton(QString(), TerminalButtonVariant::Ghost, TerminalButtonSize::Md);
    _cancel->setOnPressed([this] { reject(); });
    _verifyButton =
        new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Md);
    _verifyButton->setOnPressed([this] { _startVerify(); });

    _title->setWordWrap(true);
    _subtitle->setWordWrap(true);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(_shield);
    header->addWidget(_title, 1);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(_cancel);
    actions->addWidget(_verifyButton);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(8);
    column->addWidget(_subtitle);
    column->addSpacing(20);
    column->addWidget(_codeLabel);
    column->addSpacing(8);
    column->addWidget(_code);
    column->addSpacing(20);
    column->addLayout(actions);

    kit::followStyleAndTexts(
        this, [this] { render(); }, [this] { render(); });
    render();
}

void TwoFaDialog::render() {
    const OrvoAppState &app = OrvoAppState::of(this);
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &palette = style.palette();
    paintLabel(_shield, MaterialIcon::font(22), QColor::fromRgba(style.accent().color));
    const TextStyle headline =
        textStyle(TextRole::HeadlineSmall, TerminalTokens::displayFont(), palette);
    paintLabel(_title, headline.font, headline.color);
    _title->setText(
        app.t(QStringLiteral("mobile.2fa_title"), QStringLiteral("Two-Factor Authentication")));
    paintLabel(_subtitle, textStyle(TextRole::BodyMedium, TerminalTokens::uiFont(), palette).font,
               TerminalPalette::c(palette.textDim));
    _subtitle->setText(
        app.t(QStringLiteral("mobile.2fa_subtitle"),
              QStringLiteral("Enter the code from your authenticator app or a recovery code")));
    _codeLabel->setText(app.t(QStringLiteral("mobile.2fa_code"), QStringLiteral("2FA Code")));
    _code->setHint(
        app.t(QStringLiteral("mobile.2fa_hint"), QStringLiteral("6 digits or recovery code")));
    _code->setError(_state.error);
    _code->setEnabled(!_state.verifying);
    _cancel->setLabel(app.t(QStringLiteral("common.cancel"), QStringLiteral("Cancel")));
    _cancel->setEnabled(!_state.verifying);
    _verifyButton->setLabel(app.t(QStringLiteral("mobile.2fa_verify"), QStringLiteral("Verify")));
    _verifyButton->setLoading(_state.verifying);
    _verifyButton->setEnabled(!_state.verifying);
    update();
}

void TwoFaDialog::reject() {
    if (_state.verifying) return;
    QDialog::reject();
}

void TwoFaDialog::paintEvent(QPaintEvent *) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    QPainter painter(this);
    kit::paintFrame(painter, rect(), TerminalPalette::c(palette.surface),
                    TerminalPalette::c(palette.line), kDialogFrame);
}

void TwoFaDialog::showEvent(QShowEvent *event) {
    if (QWidget *host = parentWidget() ? parentWidget()->window() : nullptr) {
        const int width = std::min(kMaxWidth, host->width() - 2 * kWindowMargin);
        setFixedWidth(std::max(width, 0));
        adjustSize();
        const QPoint centre = host->mapToGlobal(host->rect().center());
        move(centre.x() - this->width() / 2, centre.y() - height() / 2);
    }
    QDialog::showEvent(event);
}

void TwoFaDialog::_startVerify() {
    if (_state.verifying) return;
    runDetached(_verify());
}

QCoro::Task<> TwoFaDialog::_verify() {
    const QString code = _code->text().trimmed();
    const TranslateFn t = translatorOf(this);
    if (code.isEmpty()) {
        _state.error =
            t(QStringLiteral("mobile.2fa_code_required"), QStringLiteral("Enter the code"));
        render();
        co_return;
    }
    _state.verifying = true;
    _state.error.clear();
    render();
    const SignInAttempt attempt =
        co_await guarded(this, requestSecondFactor(&_api, _tempToken, code, t));
    _state.verifying = false;
    if (attempt.response) {
        _response = attempt.response;
        accept();
        co_return;
    }
    _state.error = attempt.error;
    render();
}

} // namespace orvo
