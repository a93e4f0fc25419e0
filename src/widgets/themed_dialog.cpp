/*
 * Builds a frameless dialog with a painted rounded frame and keeps its labels and buttons in step
 * with the active style and language. Title, message and button labels are stored as DialogText
 * and resolved again in _retranslate, while fonts and colours are fetched again in _restyle. The
 * constructor runs both once the layout stands; after that they run as callbacks.
 */
#include "widgets/themed_dialog.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/text_alignment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr kit::FrameStyle kDialogFrame{.radius = 12};
constexpr int kPadding = 24;
constexpr int kMaxWidth = 440;
constexpr int kIconSize = 22;

// Keeps the alpha channel: 0x80ff0000 becomes "#80ff0000", a form Qt style sheets read as alpha
// first.
QString css(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb);
}

} // namespace

// Empty keys and no translate function make _text return both strings unchanged, so a language
// change leaves them alone.
ThemedDialog::ThemedDialog(QWidget *parent, const QString &title, const QString &message)
    : ThemedDialog(parent, {}, {{}, title}, {{}, message}) {}

ThemedDialog::ThemedDialog(QWidget *parent, TranslateFn translate, DialogText title,
                           DialogText message)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , _translate(std::move(translate))
    , _titleText(std::move(title))
    , _messageText(std::move(message))
    , _icon(new QLabel)
    , _title(new QLabel)
    , _message(new QLabel)
    , _column(new QVBoxLayout(this))
    , _actions(new QHBoxLayout) {
    // Lets the corners outside the rounded frame show what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setMaximumWidth(kMaxWidth);
    _icon->setTextFormat(Qt::PlainText);
    // A hidden label takes no room in the row, so the title starts at the padding until
    // setTitleIcon shows it.
    _icon->hide();
    _title->setWordWrap(true);
    _message->setWordWrap(true);
    _title->setAlignment(layoutAligned(_title->alignment()));
    _message->setAlignment(layoutAligned(_message->alignment()));
    // Rich text only to get the line height; the message itself is escaped.
    _message->setTextFormat(Qt::RichText);
    _column->setContentsMargins(kPadding, kPadding, kPadding, kPadding - 8);
    _column->setSpacing(16);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(_icon);
    head->addWidget(_title, 1);
    _column->addLayout(head);
    _column->addWidget(_message);
    _actions->setSpacing(8);
    _actions->addStretch(1);
    _column->addLayout(_actions);
    kit::followStyleAndTexts(
        this, [this] { _restyle(); }, [this] { _retranslate(); });
    _retranslate();
    _restyle();
}

// The tint is stored as a function, so _restyle can ask it again under another style. _restyle
// skips the icon while no tint is set, hence the extra call here.
void ThemedDialog::setTitleIcon(const QString &name, IconTint tint) {
    _iconTint = std::move(tint);
    _icon->setText(MaterialIcon::glyph(name));
    _icon->show();
    _restyle();
}

// The button row stays last. With heading, message and buttons the count is 3, so the first body
// goes in at index 2; a second one lands below the first.
void ThemedDialog::setBody(QWidget *body) {
    _column->insertWidget(_column->count() - 1, body);
}

TerminalButton *ThemedDialog::addAction(const QString &label, int result,
                                        TerminalButtonVariant variant) {
    return addAction(DialogText{{}, label}, result, variant);
}

TerminalButton *ThemedDialog::addAction(DialogText label, int result,
                                        TerminalButtonVariant variant) {
    return addAction(
        std::move(label), [this, result] { done(result); }, variant);
}

// Pressing runs only the callback, so a dialog that should close must be closed from there. The
// button belongs to the dialog and has to live as long as it, since _retranslate reaches it
// through _buttons. The label is resolved before it is moved into that list.
TerminalButton *ThemedDialog::addAction(DialogText label, std::function<void()> onPressed,
                                        TerminalButtonVariant variant) {
    auto *button = new TerminalButton(_text(label), variant, TerminalButtonSize::Md);
    button->setOnPressed(std::move(onPressed));
    _actions->addWidget(button);
    _buttons.emplace_back(button, std::move(label));
    return button;
}

QString ThemedDialog::_text(const DialogText &text) const {
    if (text.key.isEmpty() || !_translate) return text.fallback;
    return _translate(text.key, text.fallback);
}

void ThemedDialog::_restyle() {
    const auto &style = TerminalStyle::of(this);
    const auto &pal = style.palette();
    if (_iconTint) {
        _icon->setFont(MaterialIcon::font(kIconSize));
        _icon->setStyleSheet(QStringLiteral("color: %1;").arg(css(_iconTint(style))));
    }
    _title->setFont(kitFont(TerminalTokens::uiFont(), 20, 500));
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(css(pal.text)));
    _message->setFont(kitFont(TerminalTokens::uiFont(), 13, 400));
    _message->setStyleSheet(QStringLiteral("color: %1;").arg(css(pal.textDim)));
    update();
}

void ThemedDialog::_retranslate() {
    _title->setText(_text(_titleText));
    const QString message = _text(_messageText);
    // Escaping comes before the line breaks are put in, or the break tags would be escaped too and
    // appear as text.
    _message->setText(
        QStringLiteral("<div style=\"line-height:145%\">%1</div>")
            .arg(message.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    // Tested on the plain message, because the label's own text holds the wrapper even when there
    // is nothing to say.
    _message->setVisible(!message.isEmpty());
    for (const auto &[button, label] : _buttons)
        button->setLabel(_text(label));
}

void ThemedDialog::paintEvent(QPaintEvent *) {
    const auto &pal = TerminalStyle::of(this).palette();
    QPainter p(this);
    kit::paintFrame(p, rect(), QColor::fromRgba(pal.surface), QColor::fromRgba(pal.line),
                    kDialogFrame);
}

} // namespace orvo
