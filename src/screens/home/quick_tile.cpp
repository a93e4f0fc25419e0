/*
 * Builds the shortcut tiles of the home screen from a fixed table. buildQuickActions() turns each
 * entry into a QuickTile, a pressable card that handles the tap, while the TileFace inside it only
 * paints. One flag, passed down from the row or column choice, decides the tile's height, where
 * the icon sits and how the label is cut.
 */
#include "screens/home/quick_tile.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "screens/home/home_style.h"
#include "widgets/terminal/icon_tile_painter.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/material_icon.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTextLayout>

namespace orvo {
namespace {

constexpr kit::IconTileStyle kTile{.frame = {.radius = kQuickTile.radius},
                                   .icon = qreal(kQuickTile.icon)};

// Plain character pointers let the table be constexpr; the texts become QStrings, and are
// translated, only when the tiles are built.
struct QuickAction {
    const char *icon;
    const char *key;
    const char *english;
    const char *route;
};

constexpr QuickAction kActions[] = {
    {"apps", "sidebar.services", "Services", "/services"},
    {"list", "sidebar.orders", "Orders", "/orders"},
    {"account_balance_wallet", "sidebar.wallet", "Wallet", "/wallet"},
};

// The painted inside of a tile.
class TileFace : public KitWidget {
public:
    TileFace(const QString &icon, const QString &label, bool compact)
        : _icon(icon)
        , _label(label.toUpper())
        , _compact(compact) {
        setFixedHeight(compact ? kQuickTile.compactHeight : kQuickTile.fullHeight);
        // The face lets the mouse through, so that presses reach the card around it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const TerminalStyle &style = TerminalStyle::of(this);
        const QColor accent = QColor::fromRgba(style.accent().color);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Compact tiles centre the square across the width: at 100 pixels wide it starts at (100 -
        // 32) / 2 = 34. Full tiles centre it down the height instead, at (56 - 32) / 2 = 12.
        const QRectF square =
            _compact ? QRectF((width() - kQuickTile.square) / 2.0, kQuickTile.padding,
                              kQuickTile.square, kQuickTile.square)
                     : QRectF(kQuickTile.padding + 2, (height() - kQuickTile.square) / 2.0,
                              kQuickTile.square, kQuickTile.square);
        const QColor fill = kit::tinted(accent, kQuickTile.fillAlpha);
        // The fill is translucent, so the icon's ink is chosen against the colour that results
        // from laying it over the surface.
        const QRgb underIcon = AccentInk::over(fill, style.palette().surface);
        kit::paintIconTile(p, square, _icon,
                           {fill, kit::tinted(accent, kQuickTile.frameAlpha),
                            AccentInk::on(style, underIcon, InkSize::Large)},
                           kTile);

        const QFont font = textFont(kQuickTile.label);
        const QFontMetricsF metrics(font);
        p.setFont(font);
        p.setPen(TerminalPalette::c(style.palette().text));
        if (_compact) {
            // The square ends at 12 + 32 = 44, so the text starts at 52 and has 84 - 44 - 8 - 6 =
            // 26 pixels of height left.
            const QRectF box(6, square.bottom() + kQuickTile.gap, width() - 12,
                             height() - square.bottom() - kQuickTile.gap - 6);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       _twoLines(font, metrics, box.width()));
            return;
        }
        const qreal arrow = kQuickTile.arrow;
        const qreal x = square.right() + kQuickTile.gap + 4;
        // The label gets what the square and the arrow leave over. In a tile 200 wide it starts at
        // 46 + 8 + 4 = 58 and is 106 wide, ending at 164, one gap before the arrow at 172.
        const QRectF box(x, 0, width() - x - kQuickTile.padding - arrow - kQuickTile.gap, height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(_label, Qt::ElideRight, box.width()));
        MaterialIcon::paint(
            p, QRectF(width() - kQuickTile.padding - arrow, (height() - arrow) / 2.0, arrow, arrow),
            QStringLiteral("arrow_forward"), TerminalPalette::c(style.palette().textMuted));
    }

private:
    // The label on at most two lines, the second cut when the text goes on.
    QString _twoLines(const QFont &font, const QFontMetricsF &metrics, qreal width) const {
        QTextLayout layout(_label, font);
        layout.beginLayout();
        QStringList lines;
        while (lines.size() < 2) {
            // Each line needs its width before the next is created, since that decides where the
            // next one starts. A short label yields no valid second line and ends the loop early.
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // With one line already stored, this is the second: it takes all the remaining text,
            // not just its own share, so that eliding shows there was more. The first line only
            // loses the blank at the break.
            lines << (lines.size() == 1
                          ? metrics.elidedText(_label.mid(line.textStart()), Qt::ElideRight, width)
                          : _label.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return lines.join(QLatin1Char('\n'));
    }

    QString _icon;
    QString _label;
    bool _compact;
};

} // namespace

// The label is kept as given for label() and the accessible name; only the face upper-cases its
// copy.
QuickTile::QuickTile(const QString &icon, const QString &label, bool compact,
                     std::function<void()> onTap, QWidget *parent)
    : PressableCard(new TileFace(icon, label, compact), std::move(onTap), parent)
    , _label(label)
    , _compact(compact) {
    setAccessibleName(label);
}

QWidget *
buildQuickActions(bool asRow,
                  const std::function<QString(const QString &, const QString &)> &translate,
                  const std::function<void(const QString &)> &go) {
    auto *actions = new QWidget;
    auto *layout =
        new QBoxLayout(asRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, actions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(asRow ? kQuickTile.rowGap : kQuickTile.columnGap);
    for (const QuickAction &action : kActions) {
        const QString route = QString::fromLatin1(action.route);
        // The tap handler copies go and route, because it runs long after this function has
        // returned. Equal stretch factors share a row's width evenly between the tiles.
        layout->addWidget(new QuickTile(QString::fromLatin1(action.icon),
                                        translate(QString::fromLatin1(action.key),
                                                  QString::fromLatin1(action.english)),
                                        asRow, [go, route] { go(route); }),
                          1);
    }
    if (!asRow) layout->addStretch(0);
    return actions;
}

} // namespace orvo
