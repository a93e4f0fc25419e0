#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace orvo {

class IconButton;

// The bar at the top of an in-frame screen: a back arrow when the screen was stacked on another,
// then the screen's title, over a line.
class ScreenTitleBar : public QWidget {
    Q_OBJECT

public:
    explicit ScreenTitleBar(std::function<void()> onBack = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // The back arrow's tooltip and accessible name.
    void setBackLabel(const QString &label);
    QString title() const;
    IconButton *backButton() const { return _back; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _restyle();

    IconButton *_back = nullptr;
    QLabel *_title;
};

} // namespace orvo
