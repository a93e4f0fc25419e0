#include "widgets/title_bar.h"

#include "config/terminal_style.h"
#include "widgets/icon_button.h"
#include "widgets/terminal/kit_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orvo {
namespace {

constexpr int kTitleSize = 11;
constexpr int kTitleWeight = 600;
constexpr qreal kTitleSpacing = 1.8;
constexpr int kSidePadding = 16;
constexpr int kEndPadding = 8;
constexpr int kBackPadding = 8;

} // namespace

TitleBar::TitleBar(QWidget *parent)
    : QWidget(parent)
    , _title(new QLabel)
    , _row(new QHBoxLayout(this)) {
    setFixedHeight(kHeight);
    _title->setTextFormat(Qt::PlainText);
    _row->setContentsMargins(kSidePadding, 0, kEndPadding, 0);
    _row->setSpacing(4);
    _row->addWidget(_title, 1);
    connect(&TerminalStyle::instance(), &TerminalStyle::changed, this, &TitleBar::_restyle);
    _restyle();
}

TitleBar::TitleBar(std::function<void()> onBack, QWidget *parent)
    : TitleBar(parent) {
    _back = new IconButton(QStringLiteral("arrow_back"), QString());
    _row->setContentsMargins(kBackPadding, 0, kEndPadding, 0);
    _row->insertWidget(0, _back, 0, Qt::AlignVCenter);
    _row->insertSpacing(1, 4);
    connect(_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
}

void TitleBar::setTitle(const QString &title) {
    _title->setText(title);
}

void TitleBar::setBackLabel(const QString &label) {
    if (!_back) return;
    _back->setToolTip(label);
    _back->setAccessibleName(label);
}

QString TitleBar::title() const {
    return _title->text();
}

void TitleBar::addAction(QWidget *action) {
    _row->addWidget(action, 0, Qt::AlignVCenter);
}

void TitleBar::_restyle() {
    const auto &pal = TerminalStyle::of(this).palette();
    _title->setFont(KitFont(FontSlot::Ui, kTitleSize, kTitleWeight, kTitleSpacing).font());
    QPalette colours = _title->palette();
    colours.setColor(QPalette::WindowText, TerminalPalette::c(pal.text));
    _title->setPalette(colours);
    update();
}

void TitleBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), TerminalPalette::c(TerminalStyle::of(this).palette().bg));
}

} // namespace orvo
