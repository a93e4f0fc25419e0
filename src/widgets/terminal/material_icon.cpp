/*
 * Turns icon names into text of the icon font and paints it or puts it in a label. glyph()
 * supplies the text and font() the face, and they belong together: the code points lie in the
 * private-use area and have no agreed meaning in a text font. The name table is built once and
 * only read afterwards.
 */
#include "widgets/terminal/material_icon.h"

#include "platform/font_loader.h"

#include <QHash>
#include <QLabel>
#include <QPainter>

namespace orvo {
namespace {

// A local static, built at the first lookup instead of at program start. One char16_t holds each
// entry because all lie below 0x10000; a higher code point would need two units and would not fit
// the single QChar made in glyph().
const QHash<QString, char16_t> &codepoints() {
    static const QHash<QString, char16_t> table{
        {"account_balance_wallet", 0xe850},
        {"add", 0xe145},
        {"apps", 0xe5c3},
        {"arrow_back", 0xe5c4},
        {"arrow_forward", 0xe5c8},
        {"block", 0xe14b},
        {"bolt", 0xea0b},
        {"brightness_auto", 0xe1ab},
        {"cancel", 0xe5c9},
        {"check", 0xe5ca},
        {"check_circle", 0xe86c},
        {"chevron_left", 0xe5cb},
        {"chevron_right", 0xe5cc},
        {"close", 0xe5cd},
        {"content_copy", 0xe14d},
        {"dark_mode", 0xe51c},
        {"delete", 0xe872},
        {"description", 0xe873},
        {"dns", 0xe875},
        {"error_outline", 0xe001},
        {"expand_more", 0xe5cf},
        {"help_outline", 0xe8fd},
        {"home", 0xe88a},
        {"inbox", 0xe156},
        {"info", 0xe88e},
        {"language", 0xe894},
        {"light_mode", 0xe518},
        {"list", 0xe896},
        {"lock", 0xe897},
        {"logout", 0xe9ba},
        {"mail", 0xe158},
        {"open_in_new", 0xe89e},
        {"palette", 0xe40a},
        {"payment", 0xe8a1},
        {"person", 0xe7fd},
        {"phone_android", 0xe324},
        {"receipt_long", 0xef6e},
        {"refresh", 0xe5d5},
        {"remove", 0xe15b},
        {"replay", 0xe042},
        {"schedule", 0xe8b5},
        {"search", 0xe8b6},
        {"settings", 0xe8b8},
        {"shopping_cart", 0xe8cc},
        {"support_agent", 0xf0e2},
        {"sync", 0xe627},
        {"upload_file", 0xe9fc},
        {"visibility", 0xe8f4},
        {"visibility_off", 0xe8f5},
        {"warning_amber", 0xf083},
    };
    return table;
}

} // namespace

QString MaterialIcon::glyph(const QString &name) {
    const auto it = codepoints().constFind(name);
    // "add" gives the one character 0xe145. A name missing from the table comes back whole, so the
    // result can be longer than one character, and an empty name gives an empty string.
    return it == codepoints().cend() ? name : QString(QChar(*it));
}

QFont MaterialIcon::font(int pixelSize) {
    QFont font(QString::fromUtf16(kIconFamily));
    font.setPixelSize(pixelSize);
    // Keeps Qt from searching other fonts for a character that this one lacks.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QLabel *MaterialIcon::label(const QString &name, int pixelSize) {
    // Made without a parent: the caller has to put it in a layout or give it an owner.
    auto *shown = new QLabel(glyph(name));
    shown->setFont(font(pixelSize));
    return shown;
}

void MaterialIcon::paint(QPainter &painter, const QRectF &box, const QString &name,
                         const QColor &color) {
    painter.save();
    // The glyph takes the shorter side of the box, rounded: a box of 12 by 20 gives 12 px,
    // centred. The shorter side must be at least half a pixel, since QFont rejects a pixel size of
    // 0.
    painter.setFont(font(qRound(qMin(box.width(), box.height()))));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, glyph(name));
    painter.restore();
}

} // namespace orvo
