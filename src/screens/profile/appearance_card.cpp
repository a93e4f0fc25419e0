/*
 * Draws the theme mode bar and the accent swatches and turns clicks and keyboard steps into calls
 * on the theme controller. Neither control stores a selection: both ask the controller for the
 * current value when painting, and its changed signal makes them repaint and update their
 * accessible name. Each control has one rectangle function used for both painting and hit testing,
 * so the picture and the click areas stay aligned. The card at the end stacks the two and evens
 * out their margins.
 */
#include "screens/profile/appearance_card.h"

#include "config/accent_ink.h"
#include "config/terminal_style.h"
#include "config/theme_controller.h"
#include "screens/profile/profile_row.h"
#include "screens/screen_support.h"
#include "widgets/terminal/frame_painter.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/kit_style.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/terminal/terminal_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace orvo {
namespace {

constexpr int kBarPadding = 3;
constexpr int kPartHeight = 32;
constexpr int kModeIcon = 18;

// Each mode's name is what screen readers hear; in English it is the stored mode's word.
struct ModePart {
    ThemeMode mode;
    const char *icon;
    const char *nameKey;
    const char *name;
};
// The order here is both the left-to-right order on the bar and the order of keyboard steps.
constexpr std::array<ModePart, 3> kParts{{
    {ThemeMode::System, "brightness_auto", "appearance.mode_system", "system"},
    {ThemeMode::Light, "light_mode", "appearance.mode_light", "light"},
    {ThemeMode::Dark, "dark_mode", "appearance.mode_dark", "dark"},
}};

// Each accent's name for screen readers; in English it is the accent's id.
struct AccentName {
    const char *key;
    const char *id;
};
// Each id must equal the accent's idText(); an accent without an entry is announced by its raw id.
constexpr std::array<AccentName, 5> kAccentNames{{
    {"appearance.accent_signal_green", "signal-green"},
    {"appearance.accent_electric_blue", "electric-blue"},
    {"appearance.accent_ink_orange", "ink-orange"},
    {"appearance.accent_violet", "violet"},
    {"appearance.accent_amber", "amber"},
}};

constexpr qreal kSwatch = 32;
constexpr qreal kSwatchGap = 10;
constexpr qreal kGlowBlur = 10;
constexpr qreal kGlowAlpha = 0.35;
constexpr qreal kRing = 2;
constexpr int kCheck = 14;
// Room around the swatches for the glow of the selected one.
constexpr qreal kGlowRoom = kGlowBlur;

constexpr int kCardPadding = 14;
// Neither this nor kCardPadding may drop below kGlowRoom, which is subtracted from both in
// AppearanceCard; the result would be negative.
constexpr int kDividerSpace = 12;

} // namespace

// Only a reference to the controller is kept, so it must outlive the bar; the same holds for
// AccentPicker.
ModeBar::ModeBar(ThemeController &theme, QWidget *parent)
    : KitWidget(parent)
    , _theme(theme) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    kit::enableKeyboardChoice(
        this, QAccessible::PageTabList,
        [this](int step) {
            int current = 0;
            for (int i = 0; i < int(kParts.size()); ++i)
                if (kParts.at(i).mode == _theme.mode()) current = i;
            const int next = current + step;
            // Steps stop at the ends instead of wrapping: from light (1) a step of +1 selects dark
            // (2), and another gives 3 and is ignored.
            if (next >= 0 && next < int(kParts.size())) _theme.setMode(kParts.at(next).mode);
        },
        kit::kRadius);
    // Runs on each controller change, whoever caused it, so the input handlers need only set the
    // mode and never repaint themselves.
    const auto sync = [this] {
        retranslate();
        update();
    };
    connect(&_theme, &ThemeController::changed, this, sync);
    sync();
}

void ModeBar::retranslate() {
    const TranslateFn t = translatorOf(this);
    for (const ModePart &part : kParts)
        if (part.mode == _theme.mode())
            setAccessibleName(t(QLatin1String(part.nameKey), QLatin1String(part.name)));
}

QSize ModeBar::sizeHint() const {
    // Three parts of 64 plus the padding on both sides give 198 by 38.
    return {3 * 64 + 2 * kBarPadding, kPartHeight + 2 * kBarPadding};
}

// Splits the width inside the padding evenly. At 198 wide each part is 64, so index 1 starts at 3
// + 64 = 67.
QRectF ModeBar::partRect(int index) const {
    const qreal part = (width() - 2.0 * kBarPadding) / qreal(kParts.size());
    return {kBarPadding + index * part, qreal(kBarPadding), part, qreal(kPartHeight)};
}

void ModeBar::paintEvent(QPaintEvent *) {
    const TerminalStyle &style = TerminalStyle::of(this);
    const TerminalPalette &palette = style.palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::paintFrame(painter, rect(), TerminalPalette::c(palette.surface),
                    TerminalPalette::c(palette.line), kit::kFrame);
    for (int i = 0; i < int(kParts.size()); ++i) {
        const QRectF box = partRect(i);
        const bool current = kParts.at(i).mode == _theme.mode();
        if (current)
            kit::paintFrame(painter, box, TerminalPalette::c(palette.surfaceRaised),
                            TerminalPalette::c(palette.lineStrong), kit::kSegmentFrame);
        const QRectF icon(box.center().x() - kModeIcon / 2.0, box.center().y() - kModeIcon / 2.0,
                          kModeIcon, kModeIcon);
        // The accent ink is picked against surfaceRaised because that is the fill just painted
        // under the current part.
        MaterialIcon::paint(painter, icon, QString::fromLatin1(kParts.at(i).icon),
                            current ? AccentInk::on(style, palette.surfaceRaised, InkSize::Large)
                                    : TerminalPalette::c(palette.textMuted));
    }
}

void ModeBar::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    // A release in the padding lies in no part and changes nothing.
    for (int i = 0; i < int(kParts.size()); ++i)
        if (partRect(i).contains(event->position())) _theme.setMode(kParts.at(i).mode);
}

AccentPicker::AccentPicker(ThemeController &theme, QWidget *parent)
    : KitWidget(parent)
    , _theme(theme) {
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Lets a layout ask for more height when a narrow width wraps the swatches onto further rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    kit::enableKeyboardChoice(
        this, QAccessible::PageTabList,
        [this](int step) {
            const auto &accents = TerminalAccents::all();
            // Stays 0 if no listed accent has the current id, so stepping then counts from the
            // first one.
            int current = 0;
            for (int i = 0; i < int(accents.size()); ++i)
                if (accents.at(size_t(i)).id == _theme.accent().id) current = i;
            const int next = current + step;
            if (next >= 0 && next < int(accents.size())) _theme.setAccent(accents.at(size_t(next)));
        },
        kit::kRadius);
    const auto sync = [this] {
        retranslate();
        update();
    };
    connect(&_theme, &ThemeController::changed, this, sync);
    sync();
}

void AccentPicker::retranslate() {
    const QString id = _theme.accent().idText();
    const TranslateFn t = translatorOf(this);
    QString name = id;
    for (const AccentName &accent : kAccentNames)
        if (id == QLatin1String(accent.id))
            name = t(QLatin1String(accent.key), QLatin1String(accent.id));
    setAccessibleName(name);
}

// One gap is added to the room because n swatches need only n - 1 gaps. At width 220 the room is
// 220 - 20 + 10 = 210, and 210 / 42 gives 5; at 219 only 4 fit. The minimum of 1 keeps the callers
// from dividing by zero in a very narrow widget.
int AccentPicker::_perRow(int width) const {
    const qreal room = width - 2 * kGlowRoom + kSwatchGap;
    return std::max(1, int(room / (kSwatch + kSwatchGap)));
}

// Asks for all swatches in one row; five of them need 220 by 52.
QSize AccentPicker::sizeHint() const {
    const int count = int(TerminalAccents::all().size());
    const qreal width = count * kSwatch + (count - 1) * kSwatchGap + 2 * kGlowRoom;
    return {int(width), heightForWidth(int(width))};
}

int AccentPicker::heightForWidth(int width) const {
    const int count = int(TerminalAccents::all().size());
    // Division rounded up. Five swatches at width 136 fit 3 to a row, so (5 + 3 - 1) / 3 = 2 rows
    // and a height of 64 + 10 + 20 = 94.
    const int rows = (count + _perRow(width) - 1) / _perRow(width);
    return int(rows * kSwatch + (rows - 1) * kSwatchGap + 2 * kGlowRoom);
}

// Fills row by row: with 3 to a row, index 4 is row 1, column 1, and its corner lies at 42 + 10 =
// 52 both ways.
QRectF AccentPicker::swatchRect(int index) const {
    const int perRow = _perRow(width());
    const int row = index / perRow;
    const int column = index % perRow;
    // The swatches line up with the card's content edge; the glow room hangs into the padding.
    return {column * (kSwatch + kSwatchGap) + kGlowRoom, row * (kSwatch + kSwatchGap) + kGlowRoom,
            kSwatch, kSwatch};
}

void AccentPicker::paintEvent(QPaintEvent *) {
    const TerminalPalette &palette = TerminalStyle::of(this).palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &accents = TerminalAccents::all();
    for (int i = 0; i < int(accents.size()); ++i) {
        const TerminalAccent &accent = accents.at(size_t(i));
        const QRectF box = swatchRect(i);
        const bool current = accent.id == _theme.accent().id;
        // The glow goes first so that the swatch painted afterwards covers its solid middle.
        if (current) {
            QColor glow = QColor::fromRgba(accent.color);
            glow.setAlphaF(kGlowAlpha);
            QColor clear = glow;
            clear.setAlphaF(0);
            // Half a swatch plus the blur, 16 + 10 = 26, reaches exactly to the edge of the glow
            // room. The first stop, 16 / 26, lies on the swatch's rim, so the fade starts where
            // the circle ends.
            const qreal outer = kSwatch / 2 + kGlowBlur;
            QRadialGradient gradient(box.center(), outer);
            gradient.setColorAt(kSwatch / 2 / outer, glow);
            gradient.setColorAt(1, clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawEllipse(box.center(), outer, outer);
        }
        painter.setPen(current ? QPen(TerminalPalette::c(palette.text), kRing) : Qt::NoPen);
        painter.setBrush(QColor::fromRgba(accent.color));
        // A pen is centred on its outline, so pulling the circle in by half the ring's width keeps
        // the whole ring inside the swatch's square.
        const qreal inset = current ? kRing / 2 : 0;
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
        if (current) {
            const QRectF check(box.center().x() - kCheck / 2.0, box.center().y() - kCheck / 2.0,
                               kCheck, kCheck);
            MaterialIcon::paint(painter, check, QStringLiteral("check"),
                                QColor::fromRgba(accent.onAccent));
        }
    }
}

void AccentPicker::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const auto &accents = TerminalAccents::all();
    // Tests the square around each circle, so its corners count as a hit while the gaps between
    // swatches do not.
    for (int i = 0; i < int(accents.size()); ++i)
        if (swatchRect(i).contains(event->position())) _theme.setAccent(accents.at(size_t(i)));
}

AppearanceCard::AppearanceCard(ThemeController &theme, QWidget *parent)
    : QWidget(parent)
    , _modes(new ModeBar(theme))
    , _accents(new AccentPicker(theme)) {
    // The card's padding is narrowed by the picker's glow room, which the picker keeps itself;
    // the other parts get it back as margins, so all three line up.
    const int room = int(kGlowRoom);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *inset = new QVBoxLayout;
    inset->setContentsMargins(room, 0, room, 0);
    inset->setSpacing(0);
    inset->addWidget(_modes);
    inset->addSpacing(kDividerSpace);
    inset->addWidget(new RowDivider);
    column->addLayout(inset);
    // The picker's own glow room supplies the other 10, so the space below the divider totals 12,
    // the same as above it.
    column->addSpacing(kDividerSpace - room);
    column->addWidget(_accents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Left, right and bottom shrink to 14 - 10 = 4 because the picker reaches those edges with its
    // glow room. The top keeps the full 14, since the mode bar there brings no room of its own.
    const QMargins padding(kCardPadding - room, kCardPadding, kCardPadding - room,
                           kCardPadding - room);
    outer->addWidget(new TerminalCard(body, TerminalCardOptions{padding}));
}

} // namespace orvo
