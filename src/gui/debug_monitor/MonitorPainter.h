#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <string>

#include "market_data/Chart.h"
#include "statistics/MonitorCharts.h"
#include "trading/TradingState.h"

// The debug monitor's chart picture, painted from the places that the
// engine's monitor arithmetic (statistics/MonitorCharts.h) computes: the
// trade bars, the account bars, the account and peak lines of the visible
// trade records, the scale margin with the deposit grid, the time strip with
// the year marks, and the parameter panel. Colours and switches come from
// the chart's profile.
//
// The trade bars are thin and black: the profile's GistBargains_color and
// the half-column pen are set and then replaced by a one-pixel black pen
// before the bars are drawn, so the original never showed that colour, and
// a chart that a trader compares with old pictures looks the same.

struct MonitorPictureInputs {
  const volmerix::Chart* Chart = nullptr;  // null: only the background
  const volmerix::TStatisticsRec* Statistics = nullptr;
  std::string StartAccount;  // the deposit text of the chart's run
  int HorzPosition = 1;
  int VertPosition = 0;
  int HorzMax = 10000;
  std::uint32_t Background = 0;  // a stored colour value
  QString GroupSeparator = QStringLiteral(",");
};

// Paints the whole image and returns the geometry it used (with the scroll
// maxima and the positions brought into them). Without a chart the image is
// only filled with the background and the layout is empty.
volmerix::MonitorLayout PaintMonitorPicture(QImage& image, const MonitorPictureInputs& in);
