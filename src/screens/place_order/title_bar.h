#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace orvo {

class IconButton;

// The screen's top bar: a back arrow and the title at the start, on the page colour.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    explicit TitleBar(std::function<void()> onBack, QWidget *parent = nullptr);

    IconButton *backButton() const { return _back; }
    void setTitle(const QString &title);

private:
    void _restyle();

    IconButton *_back;
    QLabel *_title;
};

} // namespace orvo
