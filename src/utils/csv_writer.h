#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvo {

// What a column holds. A number column lets a plain signed number ("-12.50", "+3") through as it
// is, so a spreadsheet reads it as a number; any other cell is treated as text.
enum class CsvColumn { Text, Number };

// A table written for spreadsheets: UTF-8 with a byte-order mark (without it spreadsheet programs
// guess a legacy code page), cells separated by commas, rows ended by CRLF, and a cell quoted
// with its quotes doubled when it holds a comma, a quote, a CR or an LF; line breaks stay inside
// the quoted cell. A cell beginning with =, +, -, @, a tab or a CR would be run as a formula
// by a spreadsheet, so it gets a leading apostrophe, except a plain signed number in a number
// column.
class CsvWriter {
public:
    explicit CsvWriter(QList<CsvColumn> columns);

    // The column titles; always text, whatever the columns hold.
    void addHeader(const QStringList &titles);
    // Missing trailing cells are written empty, extra ones are dropped.
    void addRow(const QStringList &cells);

    // The whole file as it is saved, byte-order mark first.
    const QByteArray &bytes() const { return _bytes; }

    // Writes the file through a temporary beside it and renames it into place, so a failure
    // (a full disk, a vanished folder) leaves whatever was at `path` untouched. False with the
    // system's reason in `error`.
    bool save(const QString &path, QString &error) const;

    // One cell as written into the file.
    static QString encodeCell(const QString &text, CsvColumn column);

private:
    void _addLine(const QStringList &cells, bool header);

    QList<CsvColumn> _columns;
    QByteArray _bytes;
};

} // namespace orvo
