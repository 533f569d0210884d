// A shape that only moved keeps its recorded drawing and replays it shifted, and one whose opacity
// (or a containing shape's) changed keeps it and draws it at the new one: what the editor then
// draws must be what a shape freshly loaded that way draws, and anything else (another field, a
// containing shape's rotation, a new parent, a script) records anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "document/edit/macros.h"
#include "document/shapes/page.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// A recording context that applies the transforms it is given to the coordinates it logs, so
// that two drawings are compared as they land on the screen, whatever transforms placed them;
// likewise each painting call is logged with the alpha it paints at, wherever that was set.
class ScreenContext : public RecordingContext {
 public:
  // The matrix and the alpha are pushed together, so one restore() brings both back to where they
  // stood.
  void save() override {
    stack_.push_back(m_);
    alphas_.push_back(alpha_);
  }
  void restore() override {
    // A restore without a save changes nothing, as on a real canvas. Both stacks grow and shrink
    // in step, so checking one covers the other.
    if (stack_.empty()) return;
    m_ = stack_.back();
    stack_.pop_back();
    alpha_ = alphas_.back();
    alphas_.pop_back();
  }
  void setGlobalAlpha(double alpha) override {
    // An alpha outside 0..1, or one that is not finite, leaves the present alpha in place, as a
    // canvas does.
    if (std::isfinite(alpha) && alpha >= 0 && alpha <= 1) alpha_ = alpha;
  }
  void stroke() override { calls.push_back("stroke" + at()); }
  void fill(FillRule rule) override {
    calls.push_back(std::string(rule == FillRule::EvenOdd ? "fill evenodd" : "fill nonzero") + at());
  }
  void translate(double dx, double dy) override {
    // The offset goes through the present rotation and scale before it is added: after scale(2,
    // 2), translate(3, 0) moves e by 6, not 3.
    m_.e += m_.a * dx + m_.c * dy;
    m_.f += m_.b * dx + m_.d * dy;
  }
  void rotate(double r) override {
    const double c = std::cos(r), s = std::sin(r);
    // The new columns mix the old ones, so the whole matrix is built from the old values before it
    // is assigned. From the identity, a quarter turn gives a = 0, b = 1, c = -1, d = 0, which
    // takes (1, 0) to (0, 1).
    m_ = {m_.a * c + m_.c * s, m_.b * c + m_.d * s, m_.c * c - m_.a * s, m_.d * c - m_.b * s, m_.e, m_.f};
  }
  void scale(double sx, double sy) override {
    // Scaling acts on the columns a, b and c, d; the origin e, f stays where it is.
    m_.a *= sx;
    m_.b *= sx;
    m_.c *= sy;
    m_.d *= sy;
  }
  void moveTo(double x, double y) override { log("moveTo", {x, y}); }
  void lineTo(double x, double y) override { log("lineTo", {x, y}); }
  void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
    log("bezierCurveTo", {c1x, c1y, c2x, c2y, x, y});
  }
  void arc(double x, double y, double r, double start, double end, bool ccw) override {
    const Point c = map(x, y);
    // The centre is mapped and both angles are turned by the matrix's rotation, so an arc placed
    // by a transform logs like one given in page coordinates. The radius is logged as passed.
    calls.push_back(line("arc", {c.x, c.y, r, start + angle(), end + angle(), ccw ? 1.0 : 0.0}));
  }
  void arcTo(double x1, double y1, double x2, double y2, double r) override {
    const Point a = map(x1, y1), b = map(x2, y2);
    calls.push_back(line("arcTo", {a.x, a.y, b.x, b.y, r}));
  }
  // A width is not a point and can't be mapped, so the opposite corner is logged instead: rect(10,
  // 20, 30, 40) after translate(5, 0) logs the corners (15, 20) and (45, 60). The angle that log()
  // adds tells turned rectangles from upright ones.
  void rect(double x, double y, double w, double h) override { log("rect", {x, y, x + w, y + h}); }
  void fillRect(double x, double y, double w, double h) override {
    log("fillRect", {x, y, x + w, y + h});
    // log() has already pushed the entry, so the alpha is added to the last call.
    calls.back() += at();
  }
  void fillText(const std::string& text, double x, double y) override {
    const Point p = map(x, y);
    // The baseline point alone would not show a turn of the text, so the angle is logged with it.
    calls.push_back(line("fillText " + text, {p.x, p.y, angle()}) + at());
  }
  void drawImage(ImageHandle image, double x, double y, double w, double h) override {
    log("drawImage " + std::to_string(image.id), {x, y, x + w, y + h});
    calls.back() += at();
  }
  void strokePath(const Path2D& path) override {
    calls.push_back("strokePath " + mapPathText(path.pathData) + at());
  }
  void fillPath(const Path2D& path, FillRule rule) override {
    calls.push_back(std::string(rule == FillRule::EvenOdd ? "fillPath evenodd " : "fillPath nonzero ") +
                    mapPathText(path.pathData) + at());
  }

 private:
  struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  };
  Point map(double x, double y) const { return {m_.a * x + m_.c * y + m_.e, m_.b * x + m_.d * y + m_.f}; }
  // The direction in which the local x axis lands; a translation does not change it.
  double angle() const { return std::atan2(m_.b, m_.a); }
  static std::string line(std::string name, std::initializer_list<double> values) {
    for (double value : values) name += " " + number(value);
    return name;
  }
  // Coordinates come in pairs.
  void log(const std::string& name, std::initializer_list<double> xy) {
    std::string text = name;
    // Takes two values at a time, so callers must pass an even count.
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
      const Point p = map(*it, *(it + 1));
      text += " " + number(p.x) + " " + number(p.y);
    }
    calls.push_back(text + " " + number(angle()));
  }
  // Path text of absolute commands whose arguments are all points (what the painter writes).
  std::string mapPathText(const std::string& data) const {
    // Rewrites the path one token at a time: a letter is copied, a separator skipped, and numbers
    // wait in pending until two of them make a point to map. After translate(5, 0), "M10,20"
    // becomes M followed by ~15 and ~20.
    std::string out;
    std::vector<double> pending;
    const char* at = data.c_str();
    while (*at) {
      if (std::isalpha(static_cast<unsigned char>(*at))) {
        out += std::string(1, *at++) + " ";
      } else if (*at == ' ' || *at == ',') {
        ++at;
      } else {
        char* end = nullptr;
        pending.push_back(std::strtod(at, &end));
        // strtod leaves end at the start when it finds no number. Returning here keeps the loop
        // from standing still on that character, and the odd text then shows in the comparison.
        if (end == at) return "unreadable path text " + data;
        at = end;
        if (pending.size() == 2) {
          const Point p = map(pending[0], pending[1]);
          // The "~" marks a number that came from rounded path text, so that expectSameScreen
          // gives it the wider tolerance.
          out += "~" + number(p.x) + " ~" + number(p.y) + " ";
          pending.clear();
        }
      }
    }
    return out;
  }

  std::string at() const { return " alpha " + number(alpha_); }

  // The transform and alpha in force now; the stacks beside them hold the saved ones, latest last.
  Matrix m_;
  std::vector<Matrix> stack_;
  double alpha_ = 1;
  std::vector<double> alphas_;
};

// The element owns the recording context, so the logged calls can still be read once drawing is
// over.
struct ScreenElement : CanvasElement {
  ScreenContext context;
  DrawingContext* getContext2d() override { return &context; }
};

// The page as it lands on the screen: every shape drawn from what it has recorded.
std::vector<std::string> screenCalls(CanvasEditor& editor) {
  ScreenElement element;
  Canvas canvas(element, 1);
  editor.getCurrentPage()->draw(canvas);
  return element.context.calls;
}

// Equal call by call, numbers within rounding of each other.
void expectSameScreen(const std::vector<std::string>& moved, const std::vector<std::string>& fresh,
                      const std::string& name) {
  // Stops here on a mismatch, since the loop below indexes both lists by the same i.
  ASSERT_EQ(moved.size(), fresh.size()) << name;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    // Calls are compared word by word, so that names must match exactly while numbers may differ
    // slightly.
    std::istringstream a(moved[i]), b(fresh[i]);
    std::string x, y;
    while (true) {
      const bool more = static_cast<bool>(a >> x);
      // Both calls must run out of words at the same time; otherwise one has an extra argument.
      ASSERT_EQ(more, static_cast<bool>(b >> y)) << name << ": " << moved[i] << " / " << fresh[i];
      if (!more) break;
      // Path text carries two decimals ("~"): a shifted copy may round the other way.
      const bool rounded = x[0] == '~' && y[0] == '~';
      if (rounded) {
        // The mark has to go before strtod, which would not read a number behind it.
        x.erase(0, 1);
        y.erase(0, 1);
      }
      char* endX = nullptr;
      char* endY = nullptr;
      const double u = std::strtod(x.c_str(), &endX), v = std::strtod(y.c_str(), &endY);
      // A word counts as a number when strtod has read it to its end. An empty word, such as a
      // lone "~" leaves, would pass that test too and is ruled out by itself.
      if (*endX == '\0' && *endY == '\0' && !x.empty() && !y.empty()) {
        // Rounding to two decimals moves either value by up to 0.005, so two correct ones can lie
        // 0.01 apart; the extra 0.0001 allows for floating-point error.
        ASSERT_NEAR(u, v, rounded ? 0.0101 : 1e-6) << name << ": " << moved[i] << " / " << fresh[i];
      } else {
        ASSERT_EQ(x, y) << name << ": " << moved[i] << " / " << fresh[i];
      }
    }
  }
}

// Starts with a comma because it is appended to fields that are already written.
const std::string kText =
    R"(,"text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},)"
    R"("content":[{"type":"text","text":"moved text"}]}]})";

// The rest is raw JSON without a leading comma. It must hold at least one field, since a comma is
// written before it.
std::string shape(const std::string& id, const std::string& type, const std::string& rest) {
  return R"({"id":")" + id + R"(","type":")" + type + R"(",)" + rest + "}";
}

TEST(EditorMovedDrawing, AShapeThatOnlyMovedOrFadedDrawsWhatOneLoadedSoDraws) {
  struct Case {
    const char* name;
    std::string children;
    // Must leave its last change unflushed: the test reads the state of the drawings straight
    // after it.
    std::function<void(EditorFixture&)> edit;
    // Shapes whose drawing is replayed shifted after the edit; every other one records anew.
    std::vector<std::pair<std::string, Point>> kept;
    // Shapes whose drawing must be stale after the edit.
    std::vector<std::string> recorded;
  };
  auto moveBy = [](const std::vector<std::string>& ids, double dx, double dy) {
    // Captures by value, because the returned function runs after the id list passed to moveBy is
    // gone. The ids are looked up when it runs, in the fixture of that case.
    return [=](EditorFixture& f) {
      ShapeList shapes;
      for (const std::string& id : ids) shapes.push_back(f.ptr(id));
      f.editor->actions().move(dx, dy, shapes);
    };
  };
  auto inOneEdit = [](const std::function<void(EditorFixture&, Transaction&, Page&)>& fn) {
    // Everything fn does falls into a single f.edit, so the shapes see the changes as one edit
    // rather than one after the other.
    return [=](EditorFixture& f) { f.edit([&](Transaction& t) { fn(f, t, *f.editor->getCurrentPage()); }); };
  };
  // Two members with a gap between them, 0..80 and 120..200, which together span the group's width
  // of 200.
  const std::string group = shape("g", "Group",
                                  R"("left":0,"top":0,"width":200,"height":60,"children":[)" +
                                      rect("m1", 0, 0, 80, 60, R"(,"fillStyle":"solid")") + "," +
                                      rect("m2", 120, 0, 80, 60, R"(,"fillStyle":"cross-hatch")") + "]");
  const Case cases[] = {
      {"a hachured rectangle with text, by the move key",
       rect("r", 40, 30, 120, 80, R"(,"fillStyle":"hachure")" + kText),
       [](EditorFixture& f) {
         f.editor->selection().select({f.ptr("r")});
         f.editor->actions().moveByKey(1, 0, false);
       },
       {{"r", {1, 0}}},
       {}},
      {"an ellipse with a shadow, by a fraction",
       shape(
           "e", "Ellipse",
           R"("left":10,"top":20,"width":90,"height":50,"fillStyle":"zigzag","shadow":true,"shadowOffset":[4,6])"),
       moveBy({"e"}, 0.25, -3.5),
       {{"e", {0.25, -3.5}}},
       {}},
      {"a curved line with arrowheads",
       shape(
           "l", "Line",
           R"("left":10,"top":10,"width":200,"height":80,"path":[[10,10],[110,90],[210,30]],"lineType":"curve","headEndType":"arrow","tailEndType":"dot")"),
       moveBy({"l"}, -7, 13),
       {{"l", {-7, 13}}},
       {}},
      {"a freehand stroke",
       shape("h", "Freehand",
             R"("left":5,"top":5,"width":60,"height":40,"path":[[5,5],[20,30],[45,10],[65,45]])"),
       moveBy({"h"}, 3, 3),
       {{"h", {3, 3}}},
       {}},
      {"a rotated text shape",
       shape("t", "Text", R"("left":50,"top":50,"width":150,"height":40,"rotate":30)" + kText),
       moveBy({"t"}, 12, -4),
       {{"t", {12, -4}}},
       {}},
      {"a group and its members",
       group,
       moveBy({"g"}, 9, 2),
       {{"g", {9, 2}}, {"m1", {9, 2}}, {"m2", {9, 2}}},
       {}},
      {"moved twice, then once taken back",
       rect("r", 0, 0, 50, 50, R"(,"fillStyle":"dots")"),
       [](EditorFixture& f) {
         f.editor->actions().move(2, 0, ShapeList{f.ptr("r")});
         f.editor->flush();
         f.editor->actions().move(0, 5, ShapeList{f.ptr("r")});
         f.editor->flush();
         // The shift is counted from the recorded drawing and adds up over flushes: (2, 0), then
         // (2, 5), and the undo brings it back to (2, 0).
         f.editor->undo();
       },
       {{"r", {2, 0}}},
       {}},
      {"a move and a resize in one edit",
       rect("r", 0, 0, 50, 50, R"(,"fillStyle":"hachure")"),
       inOneEdit([](EditorFixture& f, Transaction& t, Page& page) {
         macro::moveShapes(t, page, {&f.shape("r")}, 5, 0);
         // The width is more than a move, so the shift made in the same edit can't save the
         // drawing.
         t.assign(f.shape("r"), "width", Json(70));
       }),
       {},
       {"r"}},
      {"a group moved and made paler in one edit: its members take its opacity",
       group,
       inOneEdit([](EditorFixture& f, Transaction& t, Page& page) {
         macro::moveShapes(t, page, {&f.shape("g")}, 5, 0);
         t.assign(f.shape("g"), "opacity", Json(0.4));
       }),
       {{"g", {5, 0}}, {"m1", {5, 0}}, {"m2", {5, 0}}},
       {}},
      {"a hachured rectangle with text and a shadow made paler",
       rect("r", 40, 30, 120, 80, R"(,"fillStyle":"hachure","shadow":true,"shadowOffset":[4,6])" + kText),
       [](EditorFixture& f) {
         // Nothing moves, so the drawing is kept with a shift of (0, 0).
         f.editor->actions().update(Json(JsonObject{{"opacity", Json(0.35)}}), ShapeList{f.ptr("r")});
       },
       {{"r", {0, 0}}},
       {}},
      {"a line moved, then made paler, then taken back to its opacity",
       shape(
           "l", "Line",
           R"("left":10,"top":10,"width":200,"height":80,"opacity":0.8,"path":[[10,10],[110,90],[210,30]],"headEndType":"arrow")"),
       [](EditorFixture& f) {
         f.editor->actions().move(3, 4, ShapeList{f.ptr("l")});
         f.editor->flush();
         f.editor->actions().update(Json(JsonObject{{"opacity", Json(0.2)}}), ShapeList{f.ptr("l")});
         f.editor->flush();
         // The shift of (3, 4) from the first step must outlast both later changes of opacity.
         f.editor->actions().update(Json(JsonObject{{"opacity", Json(0.8)}}), ShapeList{f.ptr("l")});
       },
       {{"l", {3, 4}}},
       {}},
      {"a group inside a paler frame made paler: the frame records anew",
       shape("fr", "Frame",
             R"("left":0,"top":0,"width":300,"height":100,"name":"F","opacity":0.7,"children":[)" + group +
                 "]"),
       [](EditorFixture& f) {
         f.edit([&](Transaction& t) {
           t.assign(f.shape("fr"), "opacity", Json(0.5));
           // The opacity changes both on the group and on the frame around it, and the group and
           // its members still keep their drawings.
           t.assign(f.shape("g"), "opacity", Json(0.6));
         });
       },
       {{"g", {0, 0}}, {"m1", {0, 0}}, {"m2", {0, 0}}},
       {"fr"}},
      {"made paler and filled with another colour in one edit",
       rect("r", 0, 0, 50, 50, R"(,"fillStyle":"solid")"),
       inOneEdit([](EditorFixture& f, Transaction& t, Page&) {
         t.assign(f.shape("r"), "opacity", Json(0.5));
         // The colour is part of what was recorded, so the change of opacity beside it no longer
         // allows a replay.
         t.assign(f.shape("r"), "fillColor", Json("$grape5"));
       }),
       {},
       {"r"}},
      {"a shape drawn by its script made paler",
       rect("r", 0, 0, 50, 50,
            R"js(,"scripts":[{"id":"render","script":"(. canvas \"strokeRect\" 0 0 5 5)"}])js"),
       [](EditorFixture& f) {
         // For a shape with a render script even a change of opacity alone records anew.
         f.editor->actions().update(Json(JsonObject{{"opacity", Json(0.5)}}), ShapeList{f.ptr("r")});
       },
       {},
       {"r"}},
      {"a member of a rotated group",
       shape("g", "Group",
             R"("left":0,"top":0,"width":200,"height":60,"rotate":45,"children":[)" +
                 rect("m1", 0, 0, 80, 60, R"(,"fillStyle":"solid")") + "]"),
       moveBy({"m1"}, 10, 0),
       {},
       {"m1"}},
      {"a group moved into a paler group: its member takes the new opacity",
       shape("pale", "Group",
             R"("left":0,"top":0,"width":80,"height":60,"opacity":0.5,"children":[)" +
                 rect("p1", 0, 0, 80, 60, R"(,"fillStyle":"solid")") + "]") +
           "," + group,
       inOneEdit([](EditorFixture& f, Transaction& t, Page& page) {
         // The last argument is the new parent. Though the group only shifts by (0, 100), the
         // change of parent makes it and both members record anew.
         macro::moveShapes(t, page, {&f.shape("g")}, 0, 100, &f.shape("pale"));
       }),
       {},
       {"g", "m1", "m2"}},
      {"a frame records anew, its members move",
       shape("fr", "Frame",
             R"("left":0,"top":0,"width":200,"height":100,"name":"F","children":[)" +
                 rect("m1", 10, 10, 50, 50, R"(,"fillStyle":"solid")") + "]"),
       moveBy({"fr"}, 4, 4),
       {{"m1", {4, 4}}},
       {"fr"}},
      {"a shape drawn by its script",
       rect("r", 0, 0, 50, 50,
            R"js(,"scripts":[{"id":"render","script":"(. canvas \"strokeRect\" 0 0 5 5)"}])js"),
       moveBy({"r"}, 1, 1),
       {},
       {"r"}},
      {"a line whose points changed beyond a move",
       shape("l", "Line", R"("left":0,"top":0,"width":100,"height":100,"path":[[0,0],[100,100]])"),
       inOneEdit([](EditorFixture& f, Transaction& t, Page&) {
         // The first point moves by (5, 0) and the second by (5, 20), so no single shift turns the
         // old drawing into the new one.
         macro::setPath(t, f.shape("l"), {{5, 0}, {105, 120}});
       }),
       {},
       {"l"}},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.load(docJson("null", c.children));
    // Gives the shapes a recorded drawing before the edit; without one there would be nothing to
    // keep.
    f.editor->flush();
    c.edit(f);
    // Checked between the edit and the next flush, so the result shows what the edit itself did to
    // the drawings.
    for (const auto& [id, offset] : c.kept) {
      EXPECT_FALSE(f.shape(id).drawingStale()) << c.name << ": " << id << " keeps its drawing";
      EXPECT_EQ(f.shape(id).drawingOffset(), offset) << c.name << ": " << id;
    }
    for (const std::string& id : c.recorded)
      EXPECT_TRUE(f.shape(id).drawingStale()) << c.name << ": " << id << " records anew";
    f.editor->flush();

    EditorFixture fresh;
    // The expected drawing comes from the edited document itself, saved and loaded into a second
    // editor that has no earlier drawing to replay.
    fresh.load(f.editor->saveToText());
    fresh.editor->flush();
    expectSameScreen(screenCalls(*f.editor), screenCalls(*fresh.editor), c.name);
    for (Obj* object : fresh.editor->getCurrentPage()->traverseSequence()) {
      const Shape* loaded = asShape(object);
      // The traversal also meets the page and may meet objects that are not shapes; neither is
      // compared.
      if (!loaded || loaded->isPage()) continue;
      // Saving keeps the ids, so each loaded shape finds its edited counterpart by id.
      const Shape& kept = f.shape(loaded->id());
      // The bounds and outlines are not part of the logged calls, so a drawing could land in the
      // right place while they stayed behind; they are compared on their own.
      const Rect a = kept.getViewport(), b = loaded->getViewport();
      EXPECT_NEAR(a.p1.x, b.p1.x, 1e-6) << c.name << ": viewport of " << loaded->id();
      EXPECT_NEAR(a.p1.y, b.p1.y, 1e-6) << c.name << ": viewport of " << loaded->id();
      EXPECT_NEAR(a.p2.x, b.p2.x, 1e-6) << c.name << ": viewport of " << loaded->id();
      EXPECT_NEAR(a.p2.y, b.p2.y, 1e-6) << c.name << ": viewport of " << loaded->id();
      const Path outline = kept.getGlobalOutline(), expected = loaded->getGlobalOutline();
      ASSERT_EQ(outline.size(), expected.size()) << c.name << ": outline of " << loaded->id();
      for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-6) << c.name << ": outline of " << loaded->id();
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-6) << c.name << ": outline of " << loaded->id();
      }
    }
  }
}

}  // namespace
}  // namespace velmo::editor_test
