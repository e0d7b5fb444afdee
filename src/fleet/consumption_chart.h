#pragma once

#include <QtCharts/QChartView>

namespace db {
class Dataset;
}

// "Etat de la Consommation": the consumption of each daily report of a truck, in the order of the
// reports, its date and the km driven under each point. Reports without a consumption (no distance)
// are left out. Drawn again whenever the reports are read.
class ConsumptionChart : public QChartView {
    Q_OBJECT
public:
    explicit ConsumptionChart(db::Dataset& reports, QWidget* parent = nullptr);

    void redraw();

private:
    db::Dataset& reports_;
};
