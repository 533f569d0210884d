#pragma once
#include <memory>
#include <string>
#include <vector>

#include "graphics/rough/drawable.h"
#include "graphics/rough/generator.h"
#include "graphics/rough/options.h"
#include "model/geometry/types.h"

namespace velmo::rough {

// The generator for a painter that records the same shapes again and again, with a memory of
// its requests since the round before last. A request whose geometry and options match one
// remembered reuses its sets: colours and opacity move no pen stroke, so a shape whose colour
// or opacity changed is not traced anew (and with the same options gets the very same
// drawable). Off until enabled: a painter that draws at once remembers nothing.
class MemoGenerator {
 public:
  using Made = std::shared_ptr<const Drawable>;

  void enable() { enabled_ = true; }
  // The requests of the round now ending become the ones to reuse; older ones are forgotten.
  void newRound();

  Made line(double x1, double y1, double x2, double y2, const Options& options);
  Made rectangle(double x, double y, double width, double height, const Options& options);
  Made ellipse(double cx, double cy, double width, double height, const Options& options);
  Made linearPath(const Path& points, const Options& options);
  Made curve(const Path& points, const Options& options);
  Made polygon(const Path& points, const Options& options);
  Made arc(double cx, double cy, double width, double height, double start, double stop, bool closed,
           const Options& options);
  Made path(const std::string& svgPath, const Options& options);

 private:
  struct Request {
    int kind = 0;
    std::vector<double> numbers;
    std::string text;
    Options options;  // colours reduced to what the generator reads of them
    bool operator==(const Request&) const = default;
  };
  struct Entry {
    Request request;
    Made drawable;
  };
  template <class Make>
  Made made(int kind, std::vector<double> numbers, std::string text, const Options& options, Make make);

  Generator generator_;
  bool enabled_ = false;
  std::vector<Entry> previous_;
  std::vector<Entry> current_;
};

}  // namespace velmo::rough
