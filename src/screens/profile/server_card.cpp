/*
 * Builds a small card with a caption, a host tag and a full-width button, and turns a press of
 * that button into the changeServerTapped signal. The constructor leaves the texts empty, so
 * render must run before the card says anything, and can run again whenever the host or the
 * language changes.
 */
#include "screens/profile/server_card.h"

#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"

#include <QVBoxLayout>

namespace orvo {
namespace {

constexpr int kPadding = 14;

} // namespace

ServerCard::ServerCard(QWidget *parent)
    : QWidget(parent)
    , _label(new TerminalLabel(QString()))
    , _host(new TerminalCornerTag(QString()))
    , _change(
          new TerminalButton(QString(), TerminalButtonVariant::Secondary, TerminalButtonSize::Md)) {
    _change->setFullWidth(true);
    _change->setLeadingIcon(QStringLiteral("swap_horiz"));
    _change->setOnPressed([this] { Q_EMIT changeServerTapped(); });
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The parts were made without a parent; adding them to the layout of body gives them one.
    column->addWidget(_label);
    column->addWidget(_host, 0, Qt::AlignLeft);
    column->addSpacing(4);
    column->addWidget(_change);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalCard(
        body, TerminalCardOptions{QMargins(kPadding, kPadding, kPadding, kPadding)}));
}

void ServerCard::render(const QString &host, const TranslateFn &t) {
    _label->setText(t(QStringLiteral("mobile.server_info"), QStringLiteral("Server")));
    _host->setText(host);
    // An empty host hides the tag, so the column keeps no place for it.
    _host->setVisible(!host.isEmpty());
    _change->setLabel(t(QStringLiteral("mobile.change_server"), QStringLiteral("Change server")));
}

} // namespace orvo
