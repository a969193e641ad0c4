// The speed distribution window: the particles' speeds in 20 bins, redrawn once a second, with
// the Maxwell-Boltzmann curve of an ideal gas with the same number of particles and the same
// mean of v^2 over them, and the mean and rms speeds. Speeds are in the units of the velocity
// table.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "lab/model/gas_model.h"

namespace orvanel {

class frmVelocitats : public QWidget {
  public:
    static constexpr int kBins = 20;

    // Reads the lab's state at every redraw; the window deletes itself when closed.
    frmVelocitats(QWidget* owner, const GasModel& model, const LabWindowState& state,
                  float screenScale);

    void tmrRedibuixar_Timer();

    QChartView* chtVelocitats;
    QLabel* lblMitjanes;
    QLabel* lblNota;
    QTimer* tmrRedibuixar;

    // What the last redraw drew, for the window's readers.
    // With a second gas, the first gas's bars, and the second gas's in the same bins.
    const std::vector<int>& shownCounts() const { return counts_; }
    const std::vector<int>& shownSecondCounts() const { return secondCounts_; }
    double shownBinWidth() const { return binWidth_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowSecondGas(bool shown);
    const GasModel& model_;
    const LabWindowState& state_;
    QLineSeries* bars_;
    QLineSeries* barsBase_;
    QAreaSeries* barArea_;
    QLineSeries* curve_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    // The second gas's bars and curve, shown while there is one.
    QLineSeries* secondBars_;
    QLineSeries* secondBarsBase_;
    QAreaSeries* secondArea_;
    QLineSeries* secondCurve_;
    std::vector<int> counts_, secondCounts_;
    double binWidth_ = 0;
};

}  // namespace orvanel
