/*
 * Builds a tall sheet of sample widgets for a picture. The constructor sets the shared row length,
 * takes the background from the active TerminalStyle and then runs the two section methods, which
 * pass the result of a builder, or a widget made on the spot, to _section(). The builders return
 * widgets without a parent; adding them to the page's layout gives them one. Both the style and
 * the row length are read while the widgets are being built, so they must be in place first.
 */
#include "gallery_page.h"

#include "config/terminal_style.h"
#include "widgets/empty_state.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/pagination_controls.h"
#include "widgets/pressable_card.h"
#include "widgets/skeleton.h"
#include "widgets/status_badge.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_bracket_corners.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_caption.h"
#include "widgets/terminal/terminal_card.h"
#include "widgets/terminal/terminal_dot.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_pill.h"
#include "widgets/terminal/terminal_scanline.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/terminal/terminal_status.h"
#include "widgets/terminal/terminal_svc_logo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace orvo {
namespace {

// Items per line of a row; narrow sheets wrap rows so every state stays readable.
int &perLine() {
    // One value for the whole process, shared by all row() calls. The GalleryPage constructor
    // writes it before any section is built.
    static int count = 8;
    return count;
}

QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = 12) {
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(spacing);
    layout->setVerticalSpacing(10);
    int index = 0;
    for (QWidget *widget : widgets) {
        layout->addWidget(widget, index / perLine(), index % perLine(),
                          Qt::AlignLeft | Qt::AlignVCenter);
        ++index;
    }
    // The widgets use columns 0 to perLine() - 1. The empty column after them takes the spare
    // width, which keeps the items packed at the left.
    layout->setColumnStretch(perLine(), 1);
    return box;
}

// Stacks its widgets in the order given and does not look at perLine(), so it suits items that
// need a line of their own at both widths.
QWidget *column(std::initializer_list<QWidget *> widgets, int spacing = 10) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return box;
}

// The disabled sample is made by leaving out the press handler. The others get a handler that does
// nothing, as a gallery button has no work to do.
TerminalButton *button(const QString &label, TerminalButtonVariant variant, TerminalButtonSize size,
                       bool enabled = true) {
    auto *b = new TerminalButton(label, variant, size);
    if (enabled) b->setOnPressed([] {});
    return b;
}

// Makes one row of five samples per variant, then a single button that fills the width. With 3 per
// line a row of five wraps into three and two.
QWidget *buttons() {
    QList<QWidget *> rows;
    for (auto variant : {TerminalButtonVariant::Primary, TerminalButtonVariant::Secondary,
                         TerminalButtonVariant::Ghost}) {
        auto *lg = button("Place order", variant, TerminalButtonSize::Lg);
        lg->setTrailingIcon("arrow_forward");
        auto *md = button("Retry", variant, TerminalButtonSize::Md);
        md->setLeadingIcon("refresh");
        auto *sm = button("Copy", variant, TerminalButtonSize::Sm);
        auto *off = button("Disabled", variant, TerminalButtonSize::Md, false);
        auto *busy = button("Loading", variant, TerminalButtonSize::Md);
        busy->setLoading(true);
        rows << row({lg, md, sm, off, busy});
    }
    auto *full = button("Full width", TerminalButtonVariant::Primary, TerminalButtonSize::Lg);
    full->setFullWidth(true);
    rows << full;
    // column() takes an initializer list, which cannot be filled from a loop, so the collected
    // rows are stacked by hand here with the same zero margins.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *widget : rows)
        layout->addWidget(widget);
    return box;
}

QWidget *pills() {
    auto *dotted = new TerminalPill("Live", TerminalPillVariant::Plain);
    // QColor made from a plain RGB number ignores the top byte and is opaque, so 0x22C55E needs no
    // alpha in front.
    dotted->setLeadingWidget(new TerminalDot(QColor(0x22C55E), 6));
    auto *icon = new TerminalPill("Instant", TerminalPillVariant::Accent);
    icon->setLeadingIcon("bolt");
    return row({new TerminalPill("Plain"), new TerminalPill("USD", TerminalPillVariant::Accent),
                new TerminalPill("Solid", TerminalPillVariant::Solid), dotted, icon,
                new TerminalTypeTag("IMEI"), new TerminalTypeTag("Server")},
               8);
}

QWidget *captions() {
    return row({new TerminalLabel("Balance"), new TerminalLabel("Large label", std::nullopt, 12),
                new TerminalCornerTag("// orders"), new TerminalCornerTag("v4.0.2.8", {}, 9),
                new TerminalDot(QColor(0xFFB627), 8)},
               16);
}

// The first text of a pair is the raw status and the second the label to show. Seven items take
// one line at 8 per line, and three lines (3, 3, 1) at 3 per line.
QWidget *statuses() {
    return row(
        {new TerminalStatus("pending", "Pending"), new TerminalStatus("in_progress", "Processing"),
         new TerminalStatus("completed", "Completed"), new TerminalStatus("rejected", "Rejected"),
         new TerminalStatus("cancelled", "Cancelled"), new TerminalStatus("refunded", "Refunded"),
         new TerminalStatus("on_hold", "On_hold")},
        14);
}

QWidget *segments() {
    auto *seg = new TerminalSeg({{"all", "All"}, {"pending", "Pending"}, {"done", "Completed"}},
                                "pending", [](const QString &) {});
    auto *two =
        new TerminalSeg({{"imei", "IMEI"}, {"server", "Server"}}, "imei", [](const QString &) {});
    return row({seg, two});
}

QWidget *fields() {
    // Designated initializers must follow the order in which the options struct declares its
    // fields, and a field left out keeps its default. Keep both in mind when adding an option to
    // these samples.
    auto *focused = new TerminalFieldRow({.label = "IMEI", .hint = "15 digits", .mono = true});
    focused->setText("356938035643809");
    auto *error = new TerminalFieldRow(
        {.label = "Qty", .hint = "1", .error = "Enter a number from 1 to 100"});
    error->setText("0");
    auto *secret =
        new TerminalFieldRow({.label = "Password", .trailingIcon = "visibility", .obscure = true});
    secret->setText("hunter22");
    auto *disabled =
        new TerminalFieldRow({.label = "Server", .hint = "https://", .enabled = false});
    auto *plain = new TerminalFieldRow({.trailingIcon = "search", .hint = "Search services"});
    // This order matches the heading that _kitSections() gives the section, not the order of
    // creation above. Change the two together.
    return column({plain, focused, error, secret, disabled});
}

// The samples go up through the four sizes in the order the section heading lists them. Five logos
// wrap into two lines at 3 per line.
QWidget *logos() {
    return row({new TerminalSvcLogo("", "Samsung", TerminalSvcLogoSize::Sm),
                new TerminalSvcLogo(" ", "apple icloud", TerminalSvcLogoSize::Md),
                new TerminalSvcLogo("", "Unlock Box Pro", TerminalSvcLogoSize::Lg),
                new TerminalSvcLogo("", "x", TerminalSvcLogoSize::Xl),
                new TerminalSvcLogo("", "", TerminalSvcLogoSize::Md)});
}

// Makes new widgets on each call, because a widget can have just one parent and so two cards
// cannot share a body.
QWidget *cardBody(const QString &title) {
    return column({new TerminalLabel(title), new QLabel("Card content in the body style.")}, 6);
}

// Places the cards in its own grid of two columns, which stays the same at both sheet widths
// because perLine() plays no part in it.
QWidget *cards() {
    auto *plain = new TerminalCard(cardBody("Plain card"), {.padding = {16, 14, 16, 14}});
    auto *dashed = new TerminalCard(
        cardBody("Dashed outline"),
        {.padding = {16, 14, 16, 14}, .dashed = true, .fill = QColor(Qt::transparent)});
    auto *fancy =
        new TerminalCard(cardBody("Brackets and scan lines"),
                         {.padding = {16, 14, 16, 14}, .brackets = true, .scanline = true});
    // Without a body there is nothing inside to give this card a size, so it is set by hand. The
    // left alignment in the grid below keeps it from being centred in its wider cell.
    auto *small = new TerminalCard(nullptr, {.dashed = true});
    small->setFixedSize(100, 40);
    // The corners go around a finished card from the outside, unlike the brackets option above,
    // which belongs to the card itself.
    auto *wrapped = new TerminalBracketCorners(
        new TerminalCard(cardBody("Wrapped in corners"), {.padding = {16, 14, 16, 14}}));
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(plain, 0, 0);
    layout->addWidget(dashed, 0, 1);
    layout->addWidget(fancy, 1, 0);
    layout->addWidget(wrapped, 1, 1);
    layout->addWidget(small, 2, 0, Qt::AlignLeft);
    return grid;
}

QWidget *numbers() {
    // The amount is far too long for 220 pixels at size 46, so this sample has to use the scaling
    // that the next line turns on.
    auto *scaled = new TerminalBigNum(123456789.1234, "$", 4, 46);
    scaled->setScaleDownToFit(true);
    scaled->setFixedWidth(220);
    // One per line: at 46 px three amounts do not share a narrow sheet.
    return column({new TerminalBigNum(1284.5, "$", 2, 46), new TerminalBigNum(-12.5, "$", 2, 46),
                   new TerminalBigNum(-12.5, "$", 0, 46), scaled});
}

} // namespace

GalleryPage::GalleryPage(bool narrow, QWidget *parent)
    : QWidget(parent)
    , _column(new QVBoxLayout(this)) {
    // Must come before the sections: row() works out positions as it runs, so a later change would
    // move nothing. Since the value outlives the page, the constructor sets it for both widths
    // instead of relying on a default.
    perLine() = narrow ? 3 : 8;
    // The palette is read once, here. A later change of TerminalStyle does not reach this
    // background, so a new style needs a new page.
    const auto &pal = TerminalStyle::instance().palette();
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgba(pal.bg));
    setPalette(background);
    // Makes the widget paint the Window colour set above before its children are drawn, so the
    // gaps between sections show the style's background.
    setAutoFillBackground(true);
    _column->setContentsMargins(24, 24, 24, 24);
    _column->setSpacing(10);
    _kitSections();
    _feedbackSections();
    // Takes up spare height, so the sections stay together at the top when the page is taller than
    // they are.
    _column->addStretch(1);
}

// Appends to the end of the column, so the order of the calls is the order on the sheet. The page
// becomes the parent of heading and content through the layout and deletes them with itself.
void GalleryPage::_section(const QString &title, QWidget *content) {
    auto *heading = new TerminalCornerTag("// " + title);
    _column->addSpacing(8);
    _column->addWidget(heading);
    _column->addWidget(content);
}

// The headings are plain text written by hand. When a builder gains or loses a sample, its heading
// here has to be changed too.
void GalleryPage::_kitSections() {
    _section("Buttons: primary, secondary, ghost; lg, md, sm, disabled, loading", buttons());
    _section("Pills and type tags", pills());
    _section("Labels, corner tags, dot", captions());
    _section("Status", statuses());
    _section("Segments", segments());
    _section("Field rows: plain, mono, error, obscured, disabled", fields());
    _section("Service logos: sm, md, lg, xl, no name", logos());
    _section("Cards", cards());
    _section("Big numbers", numbers());
}

void GalleryPage::_feedbackSections() {
    // Stands in for a real translator: it ignores the key and returns the fallback, so the badges
    // do not depend on a loaded language.
    const Translate english = [](const QString &, const QString &fallback) { return fallback; };
    // The raw values differ in case and spelling on purpose of display, such as IN_PROGRESS and
    // canceled, and reach the badge unchanged. Eight badges just fill one line at 8 per line and
    // need three at 3 per line.
    _section("Status badges",
             row({new StatusBadge("pending", english), new StatusBadge("IN_PROGRESS", english),
                  new StatusBadge("success", english), new StatusBadge("failed", english),
                  new StatusBadge("canceled", english), new StatusBadge("refunded", english),
                  new StatusBadge("on_hold", english), new StatusBadge("", english)},
                 14));
    _section("Empty state", new EmptyState("inbox", "No orders yet"));
    // The samples cover the first page, a middle page and the last page, where the controls have
    // an end to deal with. The last one repeats 5 of 10 with the compact flag set.
    _section(
        "Pagination: 1 of 3, 5 of 10, 10 of 10, 5 of 10 compact",
        column({new PaginationControls(1, 3, [](int) {}), new PaginationControls(5, 10, [](int) {}),
                new PaginationControls(10, 10, [](int) {}),
                new PaginationControls(
                    5, 10, [](int) {}, true)},
               0));
    // The inner card is drawn on top of the PressableCard around it. Its own fill and border are
    // transparent so that they do not cover what the outer one paints.
    auto *hovered = new PressableCard(
        new TerminalCard(cardBody("Pressable card"), {.padding = {16, 14, 16, 14},
                                                      .fill = QColor(Qt::transparent),
                                                      .border = QColor(Qt::transparent)}),
        [] {});
    _section("Pressable card", hovered);
    _section("Balance card", column({new GradientBalanceCard(1284.5, "Balance", "USD", 2),
                                     new GradientBalanceCard(98765432.1, "Wide amount", " ", 4)}));
    // Four skeletons share a line on the wide sheet; on the narrow one the wallet skeleton wraps
    // to a second line.
    _section("Skeletons: home, list, profile, wallet",
             row({new HomeScreenSkeleton, new ListScreenSkeleton, new ProfileScreenSkeleton,
                  new WalletScreenSkeleton},
                 12));
}

} // namespace orvo
