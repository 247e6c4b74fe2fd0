#pragma once
// The refrigeration load by cause beside the plant's figures in the Report window: each cause,
// its bar and its share, as page 1 of the printed report draws them.
#include <QWidget>
#include <vector>

#include "views/plant_lines.h"

namespace kelvara {

class CauseChart : public QWidget {
    Q_OBJECT
  public:
    explicit CauseChart(QWidget* parent = nullptr);

    // `ofMeanLoad`: the shares are of the mean load incl. plant, which the chart then says.
    void setCauses(std::vector<LoadCause> causes, bool ofMeanLoad);
    const std::vector<LoadCause>& causes() const { return causes_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString title() const;

    std::vector<LoadCause> causes_;
    bool ofMeanLoad_ = false;
};

} // namespace kelvara
