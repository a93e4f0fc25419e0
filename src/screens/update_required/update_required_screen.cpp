/*
 * Shows a centred notice with a single button that opens the download address. The constructor
 * builds the layout, and render() fills in colours and texts; the theme and language hooks just
 * call it again, so it must stay repeatable. Texts come from updateTextsFor(), and _launch() asks
 * updateTargetUrl() for the address at each press, so the base address in force at that moment
 * counts.
 */
#include "screens/update_required/update_required_screen.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "platform/url_launcher.h"
#include "screens/screen_support.h"
#include "screens/update_required/update_style.h"
#include "screens/update_required/update_texts.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace orvo {

UpdateRequiredScreen::UpdateRequiredScreen(QWidget *parent)
    : KitWidget(parent)
    , _icon(MaterialIcon::label(QStringLiteral("system_update"), kUpdate.iconSize))
    , _title(new QLabel)
    , _message(new QLabel)
    , _download(
          new TerminalButton(QString(), TerminalButtonVariant::Primary, TerminalButtonSize::Lg)) {
    for (QLabel *label : {_icon, _title, _message}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(label != _icon);
        label->setTextFormat(Qt::PlainText);
    }
    _download->setLeadingIcon(QStringLiteral("download"));
    _download->setOnPressed([this] { _launch(); });

    auto *column = new QWidget;
    column->setMaximumWidth(kUpdate.maxWidth);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(kUpdate.padding, kUpdate.padding, kUpdate.padding, kUpdate.padding);
    stack->setSpacing(0);
    stack->addWidget(_icon);
    stack->addSpacing(kUpdate.titleGap);
    stack->addWidget(_title);
    stack->addSpacing(kUpdate.messageGap);
    stack->addWidget(_message);
    stack->addSpacing(kUpdate.buttonGap);
    stack->addWidget(_download, 0, Qt::AlignHCenter);

    // The column takes the whole width up to its maximum and the two sides share the rest, so
    // it stays centred. Added with an alignment instead, it would shrink to its size hint while
    // its wrapped texts got the heights worked out for the width on offer.
    auto *row = new QHBoxLayout;
    row->addStretch(0);
    // With 1000 px to share, the column stops at its maximum of 600 and each side gets 200; with
    // 500 px the column takes everything.
    row->addWidget(column, 1);
    row->addStretch(0);
    auto *outer = new QVBoxLayout(this);
    // Equal stretches above and below keep the column in the vertical middle.
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    render();
}

void UpdateRequiredScreen::restyle() {
    render();
}

void UpdateRequiredScreen::retranslate() {
    render();
}

// Reads the locale and the palette on each call instead of storing them, which is why restyle()
// and retranslate() need no work of their own.
void UpdateRequiredScreen::render() {
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &palette = style.palette();
    paintPage(this);

    const UpdateTexts texts = updateTextsFor(LocaleManager::instance().currentLocale());
    paintLabel(_icon, MaterialIcon::font(kUpdate.iconSize),
               AccentInk::on(style, palette.bg, InkSize::Large));
    paintLabel(_title, textFont(kUpdate.title), TerminalPalette::c(palette.text));
    _title->setText(texts.title);
    paintLabel(_message, textFont(kUpdate.message), TerminalPalette::c(palette.text));
    _message->setText(texts.message);
    _download->setLabel(texts.button);
}

void UpdateRequiredScreen::keyPressEvent(QKeyEvent *event) {
    // Nothing leaves the gate, the window's back key included.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the event without acting on it keeps it from travelling on to the parent
        // widgets, where it could still close or leave something. Other keys take the normal path.
        event->accept();
        return;
    }
    KitWidget::keyPressEvent(event);
}

// A client without a base address yields an empty target, and the press then does nothing.
void UpdateRequiredScreen::_launch() {
    const QString target = updateTargetUrl(ApiClient::instance().baseUrl().value_or(QString()));
    if (target.isEmpty()) return;
    // Strict parsing rejects a malformed address instead of repairing it, so nothing is opened
    // that differs from the configured text.
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid()) return;
    UrlLauncher::instance().open(url);
}

} // namespace orvo
