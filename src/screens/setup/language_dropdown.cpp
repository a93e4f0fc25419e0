#include "screens/setup/language_dropdown.h"

#include "config/terminal_style.h"
#include "l10n/supported_locales.h"
#include "widgets/bottom_sheet.h"
#include "widgets/language_list.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/material_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace orvo {
namespace {

constexpr int kPadX = 10;
constexpr int kPadY = 8;
constexpr int kIcon = 14;
constexpr int kGap = 6;
constexpr kit::FrameStyle kBoxFrame{.radius = 4};

} // namespace

LanguageDropdown::LanguageDropdown(QWidget *parent)
    : KitButton(parent)
    , _font(FontSlot::Mono, 11, 600, 0) {
    setCursor(Qt::PointingHandCursor);
    kit::enableKeyboard(this, 8);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &LanguageDropdown::_openSheet);
}

void LanguageDropdown::setCode(const QString &code) {
    _code = code;
    setText(SupportedLocales::nameOf(code));
    updateGeometry();
    update();
}

QSize LanguageDropdown::sizeHint() const {
    const int textWidth = int(std::ceil(_font.width(text())));
    const int textHeight = int(std::ceil(_font.metrics().height()));
    return QSize(kPadX * 2 + kIcon * 2 + kGap * 2 + textWidth,
                 kPadY * 2 + std::max(kIcon, textHeight));
}

void LanguageDropdown::paintEvent(QPaintEvent *) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::paintFrame(painter, rect(), TerminalPalette::c(palette.surface),
                    TerminalPalette::c(palette.line), kBoxFrame);

    const QColor muted = TerminalPalette::c(palette.textMuted);
    const qreal iconTop = (height() - kIcon) / 2.0;
    MaterialIcon::paint(painter, QRectF(kPadX, iconTop, kIcon, kIcon), QStringLiteral("language"),
                        muted);
    MaterialIcon::paint(painter, QRectF(width() - kPadX - kIcon, iconTop, kIcon, kIcon),
                        QStringLiteral("arrow_drop_down"), muted);
    const QRectF textBox(kPadX + kIcon + kGap, 0, width() - 2 * (kPadX + kIcon + kGap), height());
    painter.setFont(_font.font());
    painter.setPen(TerminalPalette::c(palette.text));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     _font.metrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void LanguageDropdown::_openSheet() {
    auto *list = new LanguageList(_code);
    auto *sheet = new BottomSheet(window(), list);
    QPointer<LanguageDropdown> self(this);
    connect(list, &LanguageList::picked, sheet, [self, sheet](const QString &code) {
        connect(sheet, &BottomSheet::dismissed, sheet, [self, code] {
            if (self) Q_EMIT self->picked(code);
        });
        sheet->dismiss();
    });
    sheet->open();
}

} // namespace orvo
