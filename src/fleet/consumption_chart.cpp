/*
 * Draws the consumption per 100 km of each row in the reports dataset as a line chart that redraw
 * rebuilds from nothing. The constructor sets up the view, connects the dataset's wasReset signal
 * to redraw and then draws once, so the chart follows every reread. redraw clears the old series
 * and axes and walks the rows once. Each report with a consumption goes at the next whole-number
 * x, labelled on a category axis with its day and km driven, and the value axis is sized from the
 * highest point.
 */
#include "consumption_chart.h"

#include "columns.h"
#include "db/dataset.h"
#include "truck_history.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

ConsumptionChart::ConsumptionChart(db::Dataset& reports, QWidget* parent) : QChartView(parent), reports_(reports)
{
    setObjectName(QStringLiteral("consumptionChart"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumWidth(320);
    chart()->setTitle(QStringLiteral("Etat de la Consommation"));
    chart()->legend()->hide();
    // The connection is made before the first redraw, so a reset that comes later still reaches
    // the chart.
    connect(&reports_, &db::Dataset::wasReset, this, &ConsumptionChart::redraw);
    redraw();
}

void ConsumptionChart::redraw()
{
    QChart* c = chart();
    // Each redraw adds a new series and new axes, so the old ones go first or they would stack on
    // the chart.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);
    auto* series = new QLineSeries;
    series->setName(QStringLiteral("Cons. %"));
    series->setPointsVisible(true);
    series->setPointLabelsVisible(true);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    auto* dates = new QCategoryAxis;
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Starts at 0, so with no point at all the value axis below falls back to the range 0 to 1.
    double highest = 0;
    if (reports_.isOpen()) {
        reports_.fetchAll();
        const int date = reports_.field(col::rapportjournalier::DATELE).index();
        const int km = reports_.field(QString::fromLatin1(truck_history::KMPARCOURU)).index();
        const int per100 = reports_.field(QString::fromLatin1(truck_history::CONSOMMATION)).index();
        for (int row = 0; row < reports_.rowCount(); ++row) {
            const QVariant value = reports_.value(row, per100);
            if (value.isNull())
                continue;
            // x is the point count before this append, so rows skipped for a null consumption
            // leave no gap: reports 0 and 2, with row 1 null, land at x 0 and 1.
            const qreal x = series->count();
            // Rounded to two decimals: 7.456 becomes 745.6, rounds to 746 and gives 7.46.
            const double y = std::round(value.toDouble() * 100) / 100;
            series->append(x, y);
            highest = std::max(highest, y);
            const QDate day = reports_.value(row, date).toDate();
            dates->append(QStringLiteral("%1 (%2 km)")
                              .arg(day.toString(QStringLiteral("dd/MM")))
                              .arg(reports_.value(row, km).toDouble(), 0, 'f', 0),
                          x);
        }
    }
    c->addSeries(series);
    // Half a step of margin on each side. Three points give -0.5 to 2.5, and no point gives -0.5
    // to 0.5 rather than an empty range.
    dates->setRange(-0.5, std::max<qreal>(series->count() - 0.5, 0.5));
    c->addAxis(dates, Qt::AlignBottom);
    series->attachAxis(dates);
    auto* litres = new QValueAxis;
    // 20% headroom above the highest point: a highest of 8 gives an axis up to 9.6.
    litres->setRange(0, highest > 0 ? highest * 1.2 : 1);
    litres->setTitleText(QStringLiteral("L/100 km"));
    c->addAxis(litres, Qt::AlignLeft);
    series->attachAxis(litres);
}
