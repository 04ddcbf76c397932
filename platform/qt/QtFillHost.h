// A widget whose followers fill it: the views of a child frame, the content of a docking
// panel. Each new size of a follower goes to its window, which then paints anew.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace plat {

class QtBackend;

class QtFillHost : public QWidget {
public:
    explicit QtFillHost(QtBackend& backend, QWidget* parent = nullptr);
    void AddFollower(QWidget* follower);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit(QWidget& follower);

    QtBackend& backend_;
    std::vector<QPointer<QWidget>> followers_;
};

// Tells the window of the widget its new client size (from the loop).
void ReportWidgetSize(QtBackend& backend, const QWidget& widget);

}  // namespace plat
