#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace orvo {

class IconButton;

// The flat bar over an account page: its title at the start and, on a page opened over another,
// a back button.
class PageTopBar : public QWidget {
    Q_OBJECT

public:
    // Without a back action there is no back button.
    explicit PageTopBar(std::function<void()> onBack = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // What the back arrow is called in its tooltip and to screen readers.
    void setBackLabel(const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _restyle();

    IconButton *_back = nullptr;
    QLabel *_title;
};

} // namespace orvo
