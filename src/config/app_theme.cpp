#include "config/app_theme.h"

#include "config/accent_ink.h"
#include "platform/font_loader.h"

#include <QApplication>

namespace orvo {
namespace {

QString hex(QRgb argb) {
    return QColor::fromRgba(argb).name(qAlpha(argb) == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QPalette buildPalette(const TerminalPalette &p, const TerminalAccent &accent,
                      Brightness brightness) {
    const auto c = TerminalPalette::c;
    QPalette qp;
    qp.setColor(QPalette::Window, c(p.bg));
    qp.setColor(QPalette::WindowText, c(p.text));
    qp.setColor(QPalette::Base, c(p.surface));
    qp.setColor(QPalette::AlternateBase, c(p.surfaceRaised));
    qp.setColor(QPalette::Text, c(p.text));
    qp.setColor(QPalette::PlaceholderText, c(p.textMuted));
    qp.setColor(QPalette::Button, c(p.surface));
    qp.setColor(QPalette::ButtonText, c(p.text));
    qp.setColor(QPalette::BrightText, Qt::white);
    qp.setColor(QPalette::Highlight, c(accent.color));
    qp.setColor(QPalette::HighlightedText, c(accent.onAccent));
    // Links are text: on the light palette they take the accent's readable shade, on cards as
    // well as on the page, and a visited one is no lighter.
    if (brightness == Brightness::Light) {
        const QColor ink = AccentInk::on(accent, brightness, p.surface, InkSize::Text);
        qp.setColor(QPalette::Link, ink);
        qp.setColor(QPalette::LinkVisited, ink);
    } else {
        qp.setColor(QPalette::Link, c(accent.color));
        qp.setColor(QPalette::LinkVisited, c(accent.deep));
    }
    qp.setColor(QPalette::ToolTipBase, c(p.surfaceRaised));
    qp.setColor(QPalette::ToolTipText, c(p.text));
    qp.setColor(QPalette::Light, c(p.lineStrong));
    qp.setColor(QPalette::Midlight, c(p.line));
    qp.setColor(QPalette::Mid, c(p.line));
    qp.setColor(QPalette::Dark, c(p.bg));
    qp.setColor(QPalette::Shadow, c(p.bg));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        qp.setColor(QPalette::Disabled, role, c(p.textFaint));
    qp.setColor(QPalette::Disabled, QPalette::Base, c(p.surfaceRaised));
    return qp;
}

// Only the standard controls screens use; kit widgets paint themselves. The editors' rule names
// no font: the application font already has their size, and a size named here would override the
// fonts the kit components give their editors (the quantity figures, the deposit note).
QString buildStyleSheet(const TerminalPalette &p, const TerminalAccent &a) {
    QString css = QStringLiteral(R"css(
QToolTip { background: %surfaceRaised; color: %text; border: 1px solid %line; border-radius: 8px;
  padding: 6px 8px; font-size: 12px; }
QMenu { background: %surface; color: %text; border: 1px solid %line; border-radius: 8px;
  padding: 4px; font-size: 13px; }
QMenu::item { padding: 8px 16px; border-radius: 4px; }
QMenu::item:selected { background: %surfaceRaised; }
QMenu::separator { height: 1px; background: %line; margin: 4px 0; }
QDialog { background: %surface; color: %textDim; }
QMessageBox QLabel { color: %textDim; font-size: 13px; }
QCheckBox { color: %text; spacing: 8px; font-size: 13px; }
QCheckBox::indicator { width: 16px; height: 16px; border-radius: 3px; border: 1px solid %lineStrong;
  background: %surfaceRaised; }
QCheckBox::indicator:checked { background: %accent; border-color: %accent; }
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox { background: %surface; color: %text;
  border: 1px solid %line; border-radius: 8px; padding: 12px 14px;
  selection-background-color: %accent; selection-color: %onAccent; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus {
  border: 2px solid %accent; padding: 11px 13px; }
QLineEdit[terminal="true"], QLineEdit[terminal="true"]:focus { border: none; padding: 0; }
QLineEdit[error="true"] { border: 1px solid %danger; }
QLineEdit[error="true"]:focus { border: 2px solid %danger; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled { background: %surfaceRaised; }
QComboBox QAbstractItemView { background: %surface; color: %text; border: 1px solid %line;
  selection-background-color: %surfaceRaised; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }
QScrollBar::handle:vertical { background: %line; border-radius: 2px; min-height: 24px;
  margin: 0 1px 0 2px; }
QScrollBar::handle:horizontal { background: %line; border-radius: 2px; min-width: 24px;
  margin: 2px 0 1px 0; }
QScrollBar:vertical:hover QScrollBar::handle:vertical, QScrollBar::handle:vertical:hover {
  background: %lineStrong; margin: 0; border-radius: 3px; }
QScrollBar::handle:horizontal:hover { background: %lineStrong; margin: 0; border-radius: 3px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea { background: transparent; border: none; }
QFrame[frameShape="4"], QFrame[frameShape="5"] { color: %line; }
)css");
    const std::initializer_list<std::pair<const char *, QString>> values{
        {"%surfaceRaised", hex(p.surfaceRaised)},
        {"%surface", hex(p.surface)},
        {"%lineStrong", hex(p.lineStrong)},
        {"%line", hex(p.line)},
        {"%textDim", hex(p.textDim)},
        {"%text", hex(p.text)},
        {"%danger", hex(p.danger)},
        {"%onAccent", hex(a.onAccent)},
        {"%accent", hex(a.color)},
    };
    for (const auto &[key, value] : values)
        css.replace(QLatin1String(key), value);
    return css;
}

} // namespace

QString AppTheme::resolveFontFamily(const QString &name, FontLoader &loader) {
    const QString family = name.trimmed();
    const QString fallback = QStringLiteral("Inter");
    if (family.isEmpty() || family.compare(fallback, Qt::CaseInsensitive) == 0) return fallback;
    const auto answer = loader.familyFor(family);
    if (!answer || answer->trimmed().isEmpty()) return fallback;
    return *answer;
}

AppTheme AppTheme::buildTheme(const TerminalPalette &palette, const TerminalAccent &accent,
                              Brightness brightness, const QString &fontFamily,
                              FontLoader &loader) {
    const QString family = resolveFontFamily(fontFamily, loader);
    QFont font(family);
    font.setPixelSize(13);
    return AppTheme{buildPalette(palette, accent, brightness), font,
                    buildStyleSheet(palette, accent)};
}

void AppTheme::applyTo(QApplication &app) const {
    // By default the style-sheet style remembers each widget's font from the first time it
    // styled it and puts that font back whenever it styles the widget again: on every sheet
    // applied here and whenever a widget moves to another parent (a page entering the window).
    // Screens set their labels' fonts after that first time, and those fonts would fall back to
    // the application font. With propagation on, the sheet only touches fonts its rules name.
    QApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    app.setPalette(palette);
    app.setFont(font);
    app.setStyleSheet(styleSheet);
}

} // namespace orvo
