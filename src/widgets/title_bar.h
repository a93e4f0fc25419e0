#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace orvo {

class IconButton;

// The bar across the top of an in-app page: an optional back arrow and its title at the start,
// small icon actions at the end, on the page colour without a shadow.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;

    explicit TitleBar(QWidget *parent = nullptr);
    // With a back arrow before the title that runs onBack.
    explicit TitleBar(std::function<void()> onBack, QWidget *parent = nullptr);

    // Null on a bar without a back arrow.
    IconButton *backButton() const { return _back; }

    void setTitle(const QString &title);
    QString title() const;
    // What the back arrow is called in its tooltip and to screen readers.
    void setBackLabel(const QString &label);
    // Appended after the earlier actions; the bar owns it.
    void addAction(QWidget *action);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _restyle();

    IconButton *_back = nullptr;
    QLabel *_title;
    QHBoxLayout *_row;
};

} // namespace orvo
