#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace orvo {

class InkLabel;

// A label over a boxed value with a button that copies the value. Emphasised values (amounts)
// are large and bold; others are small and dim. The value shows at most two lines.
class CopyBlock : public QWidget {
    Q_OBJECT

public:
    CopyBlock(const QString &label, const QString &value, std::function<void(const QString &)> copy,
              bool emphasised, QWidget *parent = nullptr);

    const QString &value() const { return _value; }
    QAbstractButton *copyButton() const { return _copy; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _clamp();

    QString _value;
    InkLabel *_shown;
    QAbstractButton *_copy;
};

// A label over a plain value.
class StaticBlock : public QWidget {
    Q_OBJECT

public:
    StaticBlock(const QString &label, const QString &value, QWidget *parent = nullptr);
};

} // namespace orvo
