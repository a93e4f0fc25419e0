#pragma once

#include <QScrollArea>

namespace orvo {

class Spinner;

// A vertical scroll area whose content can be pulled down from the top to ask for a refresh:
// a mouse drag that starts anywhere on the content while the list is at its top, an upward wheel
// push at the top, or F5 / Ctrl+R while the area is shown. The owner runs its refresh on
// refreshRequested and calls setRefreshing(false) when it ends; a pull while one runs is ignored.
// Layouts without pulling (wide windows) keep the keys, so a list refreshes in every layout.
class PullRefreshArea : public QScrollArea {
    Q_OBJECT

public:
    explicit PullRefreshArea(QWidget *parent = nullptr, qreal spinnerStroke = 2.5);

    // Off: dragging and wheel pushes only scroll; F5 and Ctrl+R still refresh.
    void setPullEnabled(bool enabled);
    bool pullEnabled() const { return _enabled; }
    void setRefreshing(bool refreshing);
    bool refreshing() const { return _refreshing; }

    // Starts a refresh as a completed pull would.
    void triggerRefresh();

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool _atTop() const;
    void _placeSpinner(int pull);

    bool _enabled = true;
    bool _refreshing = false;
    bool _dragging = false;
    int _dragStartY = 0;
    int _wheelPush = 0;
    Spinner *_spinner;
};

} // namespace orvo
