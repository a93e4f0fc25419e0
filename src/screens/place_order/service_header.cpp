/*
 * Builds a card that presents one service, working from its own copy of the data. The constructor
 * fixes the structure, so an absent tag or description gets no widget at all. The label and price
 * texts stay empty until render() is called, while restyle() sets fonts and colours and also fills
 * the description. The service is not read from outside again, so a changed one needs a new
 * header.
 */
#include "screens/place_order/service_header.h"

#include "config/terminal_style.h"
#include "config/text_styles.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/place_order_style.h"
#include "screens/screen_support.h"
#include "utils/formatters.h"
#include "widgets/html_view.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_pill.h"
#include "widgets/terminal/terminal_svc_logo.h"
#include "widgets/widget_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvo {
namespace {

// Removes the outer margins of paragraphs and lists so the description starts level with the rest
// of the card; paragraphs keep 4px below them as separation.
const QString kDescriptionSheet =
    QStringLiteral("body, p, ul, ol { margin: 0; } p { margin-bottom: 4px; } li { margin: 0; }");

// Folds a missing text into an empty one, so a single isEmpty() test covers both cases.
QString present(const std::optional<QString> &text) {
    return text.value_or(QString());
}

} // namespace

ServiceHeader::ServiceHeader(const ServiceItem &service, QWidget *parent)
    : KitWidget(parent)
    , _service(service)
    , _name(new QLabel(service.name))
    , _priceLabel(new TerminalLabel(QString()))
    , _price(new QLabel) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kServiceHeader.gap);

    // An empty image_url counts as missing: with image_url "" and group_logo_url "g.png", the logo
    // gets "g.png".
    const QString image = present(service.image_url).isEmpty() ? present(service.group_logo_url)
                                                               : present(service.image_url);
    auto *top = new QHBoxLayout;
    top->setSpacing(kServiceHeader.logoGap);
    top->addWidget(new TerminalSvcLogo(image, service.name, TerminalSvcLogoSize::Lg), 0,
                   Qt::AlignTop);
    auto *about = new QVBoxLayout;
    about->setSpacing(kServiceHeader.aboutGap);
    const bool typed = !present(service.service_type).isEmpty();
    const bool timed = !present(service.delivery_time).isEmpty();
    // Made only when there is a tag to hold: a layout never added to a parent is never freed.
    if (typed || timed) {
        auto *tags = new QHBoxLayout;
        tags->setSpacing(kServiceHeader.tagGap);
        // typed is true only when the optional holds a non-empty text, so the dereference has a
        // value; timed does the same for the delivery time.
        if (typed) tags->addWidget(new TerminalTypeTag(*service.service_type));
        if (timed) {
            auto *delivery = new TerminalPill(*service.delivery_time);
            delivery->setLeadingIcon(QStringLiteral("schedule"));
            tags->addWidget(delivery);
        }
        tags->addStretch(1);
        about->addLayout(tags);
    }
    _name->setWordWrap(true);
    // Without this Qt would guess the format, and a name such as "<b>x</b>" would be rendered as
    // markup.
    _name->setTextFormat(Qt::PlainText);
    _name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about->addWidget(_name);
    if (service.group_name) about->addWidget(new TerminalCornerTag(*service.group_name));
    about->addStretch(1);
    top->addLayout(about, 1);
    // Adding the nested layout to the column also gives the widgets inside it their parent, the
    // content widget.
    column->addLayout(top);

    if (!present(service.description).isEmpty()) {
        // The pointer stays null without a description, which is what restyle() tests.
        _description = new HtmlView;
        _description->setFrameShape(QFrame::NoFrame);
        _description->document()->setDocumentMargin(0);
        column->addWidget(_description);
    }

    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(_priceLabel, 0, Qt::AlignVCenter);
    priceRow->addStretch(1);
    priceRow->addWidget(_price);
    column->addLayout(priceRow);

    TerminalCardOptions card;
    card.padding = kPlaceOrder.cardPadding;
    card.brackets = true;
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TerminalCard(content, card));
    restyle();
}

QString ServiceHeader::priceText() const {
    return _price->text();
}

void ServiceHeader::render(const TranslateFn &t) {
    _priceLabel->setText(t(QStringLiteral("common.price"), QStringLiteral("Price")));
    _price->setText(formatServicePrice(
        _service.price, SessionManager::instance().getDecimalPlaces(), _service.currency_symbol));
}

void ServiceHeader::restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    paintLabel(_name, textFont(kServiceHeader.name), TerminalPalette::c(pal.text));
    paintLabel(_price, textFont(kServiceHeader.price), TerminalPalette::c(pal.text));
    if (_description) {
        _description->setTextStyle(textFont(kServiceHeader.description),
                                   TerminalPalette::c(pal.textDim));
        // The optional needs no test here: _description exists only if the constructor found text
        // in the same service, and _service is not changed afterwards.
        _description->setContent(*_service.description, kDescriptionSheet);
    }
}

} // namespace orvo
