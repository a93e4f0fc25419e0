#pragma once

#include <QLayout>
#include <QList>

namespace orvo {

// Lays its items out left to right and starts a new line when the next one does not fit.
class WrapLayout : public QLayout {
public:
    WrapLayout(QWidget *parent, int spacing);
    ~WrapLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items (only when apply) and answers the height they take.
    int _arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> _items;
    int _gap;
};

} // namespace orvo
