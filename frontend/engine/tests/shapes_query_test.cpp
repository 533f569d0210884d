// Hit tests, transforms, page geometry, the query language, link badges and the read-only
// queries scripts may call.
#include <gtest/gtest.h>

#include <cmath>

#include "document/shapes/box_kinds.h"
#include "document/shapes/page.h"
#include "script/evaluate_script.h"
#include "script/bridge/object_bridge.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using test::fromJson;

Shape* byId(Obj& root, const std::string& id) {
  return asShape(root.find([&](Obj& object) { return object.id() == id; }));
}

// A page with: a solid rectangle r (0,0 100×100); a hollow rectangle h (200,0 100×100); a text
// t with no fill (400,0 100×50); a group g (0,200 100×100) holding m; a disabled d and an
// invisible v stacked over r; an ellipse e (200,200 100×100) rotated inside nothing; a rotated
// rectangle q (400,200 100×20, rotate 90).
std::shared_ptr<Page> hitPage(test::RecordingCanvas& surface) {
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[
    {"id":"r","type":"Rectangle","width":100,"height":100},
    {"id":"h","type":"Rectangle","left":200,"width":100,"height":100,"fillStyle":"none"},
    {"id":"t","type":"Text","left":400,"width":100,"height":50,"fillStyle":"none"},
    {"id":"g","type":"Group","top":200,"width":100,"height":100,"children":[
      {"id":"m","type":"Rectangle","top":200,"width":50,"height":50}]},
    {"id":"d","type":"Rectangle","width":50,"height":50,"enable":false},
    {"id":"v","type":"Rectangle","width":50,"height":50,"visible":false},
    {"id":"e","type":"Ellipse","left":200,"top":200,"width":100,"height":100},
    {"id":"q","type":"Rectangle","left":400,"top":200,"width":100,"height":20,"rotate":90}]})");
  page->update(surface.canvas);
  return page;
}

TEST(ShapeHitTest, Table) {
  test::RecordingCanvas surface;
  auto page = hitPage(surface);
  struct Case {
    Point at;
    const char* hit;  // id, or "" for none
  };
  const Case cases[] = {
      {{10, 10}, "r"},                      // under the disabled and invisible shapes: neither is hit
      {{250, 50}, ""},                      // middle of a hollow shape
      {{202, 50}, "h"},                     // near its outline (within 6 × px)
      {{207, 50}, ""},   {{450, 25}, "t"},  // a text is hit anywhere inside, whatever its fill
      {{10, 210}, "g"},                     // a member of a group answers with the group
      {{90, 290}, "g"},  {{250, 250}, "e"},
      {{205, 205}, ""},   // inside the ellipse's box, outside the ellipse
      {{450, 170}, "q"},  // the rotated rectangle stands upright about its centre (450, 210)
      {{410, 210}, ""},  {{-5, -5}, ""},
  };
  for (const auto& c : cases) {
    Shape* hit = page->getShapeAt(surface.canvas, c.at);
    EXPECT_EQ(hit ? hit->id() : "", c.hit) << c.at.x << "," << c.at.y;
  }
  // The page itself is never hit; force reaches disabled and invisible shapes; exclude skips
  // children's answers.
  EXPECT_EQ(page->getShapeAt(surface.canvas, {10, 10}, {}, true)->id(), "v");
  Shape* r = byId(*page, "r");
  ASSERT_TRUE(r);
  EXPECT_EQ(page->getShapeAt(surface.canvas, {10, 10}, {r}), nullptr);
}

TEST(ShapeHitTest, ContainersAndAreaSelection) {
  test::RecordingCanvas surface;
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[
    {"id":"f","type":"Rectangle","width":100,"height":100,"fillStyle":"none","containable":true,
     "containableFilter":"@Ellipse | #small"},
    {"id":"g","type":"Group","left":200,"width":100,"height":100,"children":[
      {"id":"m","type":"Rectangle","left":200,"width":10,"height":10}]},
    {"id":"h","type":"Rectangle","left":400,"width":100,"height":100,"fillStyle":"none"}]})");
  page->update(surface.canvas);
  auto* f = byId(*page, "f");
  auto* m = byId(*page, "m");
  auto* h = byId(*page, "h");
  // A container is found by its inside, whatever its fill.
  EXPECT_EQ(page->getContainerAt(surface.canvas, {50, 50}), f);
  EXPECT_EQ(page->getContainerAt(surface.canvas, {250, 50}), nullptr);
  Ellipse ellipse;
  Rectangle small;
  small.assign("tags", Json::array({"small"}));
  EXPECT_TRUE(f->canContain(ellipse));
  EXPECT_TRUE(f->canContain(small));
  EXPECT_FALSE(f->canContain(Rectangle()));
  EXPECT_FALSE(h->canContain(ellipse));  // not containable
  // A group keeps area selection away from its members; a hollow shape needs its outline in the area.
  EXPECT_FALSE(m->overlapRect(surface.canvas, {{190, -10}, {260, 60}}));
  EXPECT_TRUE(byId(*page, "g")->overlapRect(surface.canvas, {{190, -10}, {260, 60}}));
  EXPECT_FALSE(h->overlapRect(surface.canvas, {{420, 20}, {480, 80}}));
  EXPECT_TRUE(h->overlapRect(surface.canvas, {{380, 20}, {420, 80}}));
  EXPECT_FALSE(page->overlapRect(surface.canvas, {{-1000, -1000}, {1000, 1000}}));
}

TEST(ShapeTransforms, NestedRotationsComposeAndInvert) {
  auto outer =
      fromJson<Rectangle>(R"({"id":"o","type":"Rectangle","width":100,"height":100,"rotate":90,"children":[
    {"id":"i","type":"Rectangle","left":60,"top":40,"width":20,"height":20,"rotate":90}]})");
  auto* inner = asShape(outer->children().at(0).get());
  const Point local{80, 40};  // top-right corner of the inner box
  const Point own = inner->localCoordTransform(nullptr, local, false);
  EXPECT_NEAR(own.x, 80, 1e-9);  // rotated about (70, 50): the corner goes to bottom-right
  EXPECT_NEAR(own.y, 60, 1e-9);
  const Point global = inner->localCoordTransform(nullptr, local, true);
  EXPECT_NEAR(global.x, 40, 1e-9);  // then about (50, 50)
  EXPECT_NEAR(global.y, 80, 1e-9);
  const Point back = inner->localCoordTransformRev(nullptr, global, true);
  EXPECT_NEAR(back.x, local.x, 1e-9);
  EXPECT_NEAR(back.y, local.y, 1e-9);
  // A non-finite angle from a document turns nothing.
  outer->assign("rotate", NAN);
  EXPECT_EQ(outer->localCoordTransform(nullptr, {1, 2}), (Point{1, 2}));
}

TEST(ShapeGeometry, ViewportsBoundsAndOrder) {
  test::RecordingCanvas surface;
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[
    {"id":"a","type":"Group","left":0,"top":0,"width":10,"height":10,"children":[
      {"id":"a1","type":"Rectangle","left":-50,"top":5,"width":10,"height":10},
      {"id":"a2","type":"Rectangle","left":5,"top":5,"width":100,"height":100,"visible":false}]},
    {"id":"b","type":"Rectangle","left":20,"top":0,"width":10,"height":10,"strokeWidth":4,"roughness":2,
     "shadow":true,"shadowOffset":[3,-1]}]})");
  auto* b = byId(*page, "b");
  // Before the first update the viewport is the bounding rectangle.
  EXPECT_EQ(b->getViewport(), (Rect{{20, 0}, {30, 10}}));
  EXPECT_EQ(page->getViewport(), (Rect{{-50, 0}, {105, 105}}));
  page->update(surface.canvas);
  // Grown by strokeWidth / 2 + roughness × 1.5, the shadow moving the right and bottom edges.
  EXPECT_EQ(b->getViewport(), (Rect{{15, -5}, {38, 14}}));
  // Every descendant counts for the page, inside groups and hidden ones too.
  EXPECT_EQ(page->getBoundingRect(), (Rect{{-50, 0}, {105, 105}}));
  EXPECT_EQ(Page().getBoundingRect(), (Rect{{0, 0}, {0, 0}}));
  auto* a = byId(*page, "a");
  EXPECT_EQ(a->getChildrenBoundingRect(), (Rect{{-50, 5}, {-40, 15}}));  // only visible children
  EXPECT_THROW(b->getChildrenBoundingRect(), std::runtime_error);
  // Back to front, a container's contents before it; shapes elsewhere are dropped.
  auto* a1 = byId(*page, "a1");
  auto* a2 = byId(*page, "a2");
  Rectangle stranger;
  std::vector<Shape*> ordered = page->getOrderedShapes({b, a2, a, a1, &stranger});
  std::vector<std::string> ids;
  ids.reserve(ordered.size());
  for (Shape* shape : ordered) ids.push_back(shape->id());
  EXPECT_EQ(ids, (std::vector<std::string>{"a1", "a2", "a", "b"}));
  // Group opacity passes to members.
  a->assign("opacity", 0.5);
  a1->assign("opacity", 0.5);
  EXPECT_EQ(a1->computeOpacity(), 0.25);
  EXPECT_EQ(b->computeOpacity(), 1);
}

TEST(ShapeQuery, ParseAndMatch) {
  struct Case {
    const char* query;
    std::vector<QueryAlternative> parsed;
  };
  const Case cases[] = {
      {"", {}},
      {"|", {}},
      {"  Box1  ", {{"Box1", {}, {}}}},
      {"Box1|@Ellipse&#red", {{"Box1", {}, {}}, {{}, "red", "Ellipse"}}},
      {"@Rectangle&@Ellipse", {{{}, {}, "Ellipse"}}},
      {"a | | b", {{"a", {}, {}}, {"", {}, {}}, {"b", {}, {}}}},
      {"#x & y & #z", {{"y", "z", {}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseQueryString(c.query), c.parsed) << c.query;

  Ellipse redEllipse;
  redEllipse.assign("tags", Json::array({"red", "big"}));
  Rectangle box1;
  box1.assign("name", "Box1");
  Rectangle unnamed;
  struct MatchCase {
    const char* query;
    bool ellipse, box1, unnamed;
  };
  const MatchCase matches[] = {
      {"", true, true, true},
      {"Box1|@Ellipse&#red", true, true, false},
      {"@Rectangle&@Ellipse", true, false, false},
      {"a | | b", true, false, true},  // the blank alternative matches an empty name
      {"#big", true, false, false},
      {"@Rectangle", false, true, true},
  };
  for (const auto& m : matches) {
    const ShapeQuery query = parseQueryString(m.query);
    EXPECT_EQ(redEllipse.match(query), m.ellipse) << m.query;
    EXPECT_EQ(box1.match(query), m.box1) << m.query;
    EXPECT_EQ(unnamed.match(query), m.unnamed) << m.query;
  }
}

TEST(ShapeQuery, FindPropertiesAndScripts) {
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[
    {"id":"a","type":"Rectangle","name":"n","children":[{"id":"a1","type":"Ellipse","name":"n"}]},
    {"id":"b","type":"Ellipse","name":"n","properties":[{"name":"x","value":1},{"name":"x","value":2},{"name":"y"}],
     "scripts":[{"id":"render","script":"nil"},{"id":"outline"}]}]})");
  // Front to back: the page, then b, then a and its contents.
  EXPECT_EQ(page->findByQuery("n")->id(), "b");
  EXPECT_EQ(page->findByQuery("")->id(), "p");
  EXPECT_EQ(page->findByQuery("@Ellipse&n")->id(), "b");
  EXPECT_EQ(page->findByQuery("missing"), nullptr);
  std::vector<std::string> ids;
  for (Shape* shape : page->findAllByQuery("@Ellipse")) ids.push_back(shape->id());
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "a1"}));
  auto* b = page->findByQuery("@Ellipse");
  EXPECT_EQ(*b->getPropertyValue("x"), Json(1));
  EXPECT_EQ(b->getPropertyValue("y"), nullptr);
  EXPECT_EQ(b->getProperty("z"), nullptr);
  EXPECT_EQ(b->getScript("render"), "nil");
  EXPECT_EQ(b->getScript("outline"), std::nullopt);
  EXPECT_EQ(b->getPage(), page.get());
  EXPECT_EQ(page->getPage(), page.get());
}

TEST(ShapeScriptQueries, ReadOnlyQueriesAndNothingElse) {
  startDocumentModel();
  auto page = fromJson<Page>(R"({"id":"p","type":"Page","children":[
    {"id":"a","type":"Rectangle","name":"n","left":10,"top":20,"width":30,"height":40,"padding":[1,2,3,4],
     "corners":[-50,0,0,0],"properties":[{"name":"k","value":"v"}]}]})");
  auto a = std::static_pointer_cast<Shape>(page->children().at(0));
  auto run = [&](const std::string& source) {
    std::vector<ScriptBinding> bindings{{"shape", objScriptObject(a)}};
    try {
      return writeJson(evaluateScript(bindings, source).json);
    } catch (const std::exception& e) {
      return std::string("error: ") + e.what();
    }
  };
  struct Case {
    const char* source;
    const char* result;
  };
  const Case cases[] = {
      {R"([(. shape "right") (. shape "bottom") (. shape "getCenter")])", "[40,60,[25,40]]"},
      {R"((. shape "getBoundingRect"))", "[[10,20],[40,60]]"},
      {R"([(. shape "innerLeft") (. shape "innerTop") (. shape "innerWidth") (. shape "innerHeight")])",
       "[14,21,24,36]"},
      {R"((. shape "computeCorners"))", "[15,0,0,0]"},
      {R"((. shape "getPropertyValue" "k"))", R"("v")"},
      {R"((. (. shape "getPage") "id"))", R"("p")"},
      {R"((. (. (. shape "getPage") "findByQuery" "n") "id"))", R"("a")"},
      {R"((. (. shape "getPage") "findAllByQuery" "@Rectangle"))", R"(["a"])"},
      {R"((. shape "match" "@Rectangle&n"))", "true"},
      {R"((. shape "parseQueryString" "a|@B&#c"))", R"([{"name":"a"},{"tags":"c","type":"B"}])"},
      {R"((. shape "localCoordTransform" nil [10 20] true))", "[10,20]"},
      {R"((. shape "getChildrenBoundingRect"))", "error: No visible children"},
      // Rendering, updating, drawing and finalizing are out of reach.
      {R"([(. shape "render") (. shape "update") (. shape "draw") (. shape "finalize") (. shape "drawLink")])",
       "[null,null,null,null,null]"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
}

TEST(LinkBadges, OnlyWebAndMailAddressesGetABadgeAtTheOffset) {
  test::ServicesScope services;
  test::RecordingCanvas surface;
  struct Case {
    const char* link;
    bool badge;
  };
  const Case cases[] = {
      {"https://example.com", true},        {"  HTTP://example.com  ", true},
      {"mailto:someone@example.com", true}, {"javascript:alert(1)", false},
      {" javascript:alert(1)", false},      {"java\tscript:alert(1)", false},
      {"file:///etc/passwd", false},        {"velmo://app/index.html", false},
      {"data:text/html,hi", false},         {"   ", false},
  };
  for (const auto& c : cases) {
    std::string escaped;
    for (char ch : std::string(c.link)) escaped += ch == '\t' ? std::string("\\t") : std::string(1, ch);
    auto shape =
        fromJson<Rectangle>(R"({"id":"s","type":"Rectangle","left":10,"top":40,"width":100,"height":50,)"
                            R"("link":")" +
                            escaped + R"("})");
    shape->update(surface.canvas);
    surface.canvas.origin = {5, 0};
    surface.canvas.scale = 2;
    shape->draw(surface.canvas, true);
    EXPECT_EQ(shape->linkBadge().has_value(), c.badge) << c.link;
    if (c.badge) {
      const auto& badge = services.overlays.badges.at(*shape->linkBadge());
      // Display box of the shape: (30, 80) to (230, 180); the badge sits 6 px right of it and
      // 16 + 6 px above its top.
      EXPECT_EQ(badge.box, (Rect{{236, 58}, {252, 74}})) << c.link;
      EXPECT_EQ(badge.href.front(), c.link[std::string(c.link).find_first_not_of(' ')]);
    }
    // The link is kept for the round trip whatever it holds.
    EXPECT_NE(test::jsonOf(*shape).find(R"("link":)"), std::string::npos);
    // Hidden links and finalize remove the badge.
    shape->draw(surface.canvas, false);
    EXPECT_FALSE(shape->linkBadge().has_value());
  }
  EXPECT_TRUE(services.overlays.badges.empty());
}

}  // namespace
}  // namespace velmo
