#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace orvo {

// The bar across the top of an in-app page: its title at the start and small icon actions at the
// end, on the page colour without a shadow.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;

    explicit TitleBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Appended after the earlier actions; the bar owns it.
    void addAction(QWidget *action);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _restyle();

    QLabel *_title;
    QHBoxLayout *_row;
};

} // namespace orvo
