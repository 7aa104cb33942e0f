// Stand-in for MKMapView: a map that shows a region (a centre and a span in degrees) and,
// optionally, the user's location. The headless stand-in draws nothing; it keeps the region, the
// switches and whether the last region change was animated, and its text description names them.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_MAP_VIEW_H_
#define PLATFORM_UI_MAP_VIEW_H_

#include <charconv>
#include <string>

#include "platform/device/location_manager.h"
#include "platform/ui/view.h"

namespace platform::ui {

using CLLocationCoordinate2D = device::CLLocationCoordinate2D;

struct MKCoordinateSpan {
  double latitudeDelta = 0;
  double longitudeDelta = 0;
};

struct MKCoordinateRegion {
  CLLocationCoordinate2D center;
  MKCoordinateSpan span;
};

class MKMapView : public UIView {
 public:
  using UIView::UIView;

  const MKCoordinateRegion& region() const { return region_; }
  void setRegion(MKCoordinateRegion region, bool animated) {
    region_ = region;
    lastRegionAnimated_ = animated;
  }
  bool lastRegionAnimated() const { return lastRegionAnimated_; }

  bool showsUserLocation = false;
  bool isZoomEnabled = true;
  bool isScrollEnabled = true;

  // "region 30.0444,31.2357 span 0.003,0.003 user location, zoom off, scroll off, interaction off".
  std::string describeDetails() const override {
    std::string details = "region " + number(region_.center.latitude) + "," + number(region_.center.longitude) +
                          " span " + number(region_.span.latitudeDelta) + "," + number(region_.span.longitudeDelta);
    if (showsUserLocation) details += ", user location";
    if (!isZoomEnabled) details += ", zoom off";
    if (!isScrollEnabled) details += ", scroll off";
    if (!isUserInteractionEnabled) details += ", interaction off";
    return details;
  }

 private:
  static std::string number(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
  }

  MKCoordinateRegion region_{};
  bool lastRegionAnimated_ = false;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_MAP_VIEW_H_
