/*
 * Builds a CSV table in memory and writes it out in one go. addHeader and addRow both go through
 * _addLine, which encodes the cells and appends the finished line to _bytes; save writes those
 * bytes without changing them. Lines land in call order, so the header has to be added before the
 * rows.
 */
#include "utils/csv_writer.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace orvo {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool startsAsFormula(const QString &text) {
    if (text.isEmpty()) return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool isPlainSignedNumber(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

bool needsQuotes(const QString &text) {
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return true;
    return false;
}

} // namespace

CsvWriter::CsvWriter(QList<CsvColumn> columns)
    : _columns(std::move(columns))
    , _bytes(kByteOrderMark) {}

QString CsvWriter::encodeCell(const QString &text, CsvColumn column) {
    QString cell = text;
    // The apostrophe goes in before the quoting, so it ends up inside the quotes. "-12.50" stays
    // bare in a Number column but becomes "'-12.50" in a Text one.
    if (startsAsFormula(cell) && !(column == CsvColumn::Number && isPlainSignedNumber(cell)))
        cell.prepend(QLatin1Char('\''));
    if (!needsQuotes(cell)) return cell;
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

void CsvWriter::addHeader(const QStringList &titles) {
    _addLine(titles, true);
}

void CsvWriter::addRow(const QStringList &cells) {
    _addLine(cells, false);
}

void CsvWriter::_addLine(const QStringList &cells, bool header) {
    QString line;
    for (qsizetype i = 0; i < _columns.size(); ++i) {
        if (i > 0) line += QLatin1Char(',');
        const CsvColumn column = header ? CsvColumn::Text : _columns.at(i);
        // value() gives an empty string past the end of a short row, so each line has as many
        // cells as there are columns.
        line += encodeCell(cells.value(i), column);
    }
    _bytes += line.toUtf8();
    _bytes += "\r\n";
}

bool CsvWriter::save(const QString &path, QString &error) const {
    QSaveFile file(path);
    // A short write counts as a failure too. Without commit() QSaveFile discards its temporary
    // when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(_bytes) != _bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace orvo
