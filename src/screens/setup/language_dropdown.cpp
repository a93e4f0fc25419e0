/*
 * Draws a compact button with the current language's name and opens a language list in a bottom
 * sheet when clicked. setCode() stores the code and derives the text that sizeHint() measures and
 * paintEvent() draws. A pick is only emitted through picked(); the box keeps its old text until
 * setCode() is called.
 */
#include "screens/setup/language_dropdown.h"

#include "config/terminal_style.h"
#include "l10n/supported_locales.h"
#include "screens/setup/setup_style.h"
#include "widgets/bottom_sheet.h"
#include "widgets/language_list.h"
#include "widgets/terminal/dropdown_painter.h"
#include "widgets/terminal/keyboard_access.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace orvo {
namespace {

constexpr kit::DropdownStyle kBox{.radius = 4, .paddingH = 10, .icon = 14, .gap = 6};
constexpr int kPadY = 8;

} // namespace

LanguageDropdown::LanguageDropdown(QWidget *parent)
    : KitButton(parent)
    , _font(kSetup.language) {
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
    const int icon = int(kBox.icon);
    // Reserves room for an icon on both sides: 2 * (10 + 14 + 6) = 60 plus the text width.
    // Rounding up keeps fractional text widths from being cut.
    return QSize(int(2 * (kBox.paddingH + kBox.icon + kBox.gap)) + textWidth,
                 kPadY * 2 + std::max(icon, textHeight));
}

void LanguageDropdown::paintEvent(QPaintEvent *) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::DropdownLook look = kit::plainDropdownLook(palette, QStringLiteral("language"));
    kit::paintDropdownField(painter, rect(), text(), _font, look, kBox);
}

void LanguageDropdown::_openSheet() {
    auto *list = new LanguageList(_code);
    auto *sheet = new BottomSheet(window(), list);
    // The box may be destroyed while the sheet is open; the guarded pointer then turns null and
    // the pick is dropped.
    QPointer<LanguageDropdown> self(this);
    connect(list, &LanguageList::picked, sheet, [self, sheet](const QString &code) {
        // Connected before dismiss() so the signal cannot be missed, with the code captured by
        // value because the reference ends with this call.
        connect(sheet, &BottomSheet::dismissed, sheet, [self, code] {
            if (self) Q_EMIT self->picked(code);
        });
        sheet->dismiss();
    });
    sheet->open();
}

} // namespace orvo
