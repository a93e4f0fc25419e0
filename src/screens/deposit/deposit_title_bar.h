#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace orvo {

class IconButton;

// The deposit screen's top bar: a back arrow and the title, flat on the page colour.
class DepositTitleBar : public QWidget {
    Q_OBJECT

public:
    explicit DepositTitleBar(std::function<void()> onBack, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    IconButton *backButton() const { return _back; }

private:
    void _restyle();

    IconButton *_back;
    QLabel *_title;
};

} // namespace orvo
