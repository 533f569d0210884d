// The shape factory: each type's defaults, copies of the caller's points, the click-size rule of
// frames, the initialize listener overriding defaults, the held-shape table and value records.
#include <gtest/gtest.h>

#include <limits>

#include "editor/factory/shape_factory.h"
#include "editor_test_support.h"

namespace velmo::editor_test {
namespace {

// The fields a test names, written as one JSON record (defaults included).
std::string fieldsOf(const Shape& shape, std::initializer_list<const char*> keys) {
  // Fields are written in the order they are asked for, which the expected strings rely on. A
  // field the type lacks gets a marker string, so it cannot be mistaken for one that holds null.
  JsonObject out;
  for (const char* key : keys) out.set(key, shape.getField(key).value_or(Json("<none>")));
  return writeJson(Json(std::move(out)));
}

TEST(ShapeFactory, EachCreateSetsItsTypeDefaults) {
  // Declared first and so destroyed last, after the factory and the shapes made in the test.
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  const Rect rect{{10, 20}, {40, 60}};
  // The last corner differs from the first, which shows what closing a line does: (0, 10) gives
  // way to (0, 0), while the freehand keeps all four points.
  const Path path{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    ShapePtr shape;
    const char* type;
    // An initializer_list does not own its elements. Here they live as long as the cases array, so
    // a Case copied out of it must not outlive it.
    std::initializer_list<const char*> keys;
    const char* expected;
  };
  auto rectangle = factory.createRectangle(rect);
  // The image's point is its centre: 300 × 200 about (100, 100) gives left 100 - 150 = -50 and top
  // 100 - 100 = 0. A frame dragged 2 × 1 counts as a click and becomes 100 × 100, but one dragged
  // 4 × 0 keeps that size. The highlighter's box comes from its points, 25 - 5 = 20 wide, without
  // the stroke width of 28. A line with no points is still made, with an empty box.
  const Case cases[] = {
      {rectangle,
       "Rectangle",
       {"left", "top", "width", "height", "horzAlign", "vertAlign"},
       R"({"left":10,"top":20,"width":30,"height":40,"horzAlign":"center","vertAlign":"middle"})"},
      {factory.createEllipse(rect),
       "Ellipse",
       {"left", "width", "horzAlign", "vertAlign"},
       R"({"left":10,"width":30,"horzAlign":"center","vertAlign":"middle"})"},
      {factory.createText(rect, "hi"),
       "Text",
       {"text", "strokeColor", "fillColor", "fillStyle", "left", "top", "width", "horzAlign", "vertAlign",
        "constraints"},
       R"({"text":{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":"left"},)"
       R"("content":[{"type":"text","text":"hi"}]}]},"strokeColor":"$foreground","fillColor":"$background",)"
       R"("fillStyle":"none","left":10,"top":20,"width":30,"horzAlign":"left","vertAlign":"top",)"
       R"("constraints":[{"id":"set-size","width":"text-min","height":"text"}]})"},
      {factory.createAnchoredText(0.25, "x"),
       "Text",
       {"fillStyle", "anchored", "anchorPosition", "constraints"},
       R"({"fillStyle":"solid","anchored":true,"anchorPosition":0.25,"constraints":[{"id":"anchor-on-parent"},)"
       R"({"id":"set-size","width":"text-min","height":"text"}]})"},
      {factory.createImage({"data:image/png;base64,AA", 300, 200}, {100, 100}),
       "Image",
       {"imageData", "imageWidth", "imageHeight", "width", "height", "left", "top", "sizable",
        "textEditable"},
       R"({"imageData":"data:image/png;base64,AA","imageWidth":300,"imageHeight":200,"width":300,)"
       R"("height":200,"left":-50,"top":0,"sizable":"ratio","textEditable":false})"},
      {factory.createLine(path, true),
       "Line",
       {"path", "left", "top", "width", "height"},
       R"({"path":[[0,0],[10,0],[10,10],[0,0]],"left":0,"top":0,"width":10,"height":10})"},
      {factory.createFreehand(path),
       "Freehand",
       {"path", "strokeWidth", "pathEditable", "width"},
       R"({"path":[[0,0],[10,0],[10,10],[0,10]],"strokeWidth":8,"pathEditable":false,"width":10})"},
      {factory.createHighlighter({{5, 5}, {25, 15}}),
       "Highlighter",
       {"strokeWidth", "strokeColor", "opacity", "pathEditable", "left", "width", "height"},
       R"({"strokeWidth":28,"strokeColor":"#FFE629","opacity":0.5,"pathEditable":false,"left":5,"width":20,)"
       R"("height":10})"},
      {factory.createIcon(rect, 24, 24, parseJson(R"([{"type":"path","d":"M0 0"}])")),
       "Icon",
       {"viewWidth", "viewHeight", "data", "width"},
       R"({"viewWidth":24,"viewHeight":24,"data":[{"type":"path","d":"M0 0"}],"width":30})"},
      {factory.createFrame({{10, 10}, {12, 11}}),
       "Frame",
       {"left", "top", "width", "height", "horzAlign", "vertAlign", "textEditable"},
       R"({"left":10,"top":10,"width":100,"height":100,"horzAlign":"center","vertAlign":"middle",)"
       R"("textEditable":false})"},
      {factory.createFrame({{10, 10}, {14, 10}}), "Frame", {"width", "height"}, R"({"width":4,"height":0})"},
      {factory.createEmbed({{0, 0}, {1, 1}}),
       "Embed",
       {"width", "height", "textEditable"},
       R"({"width":100,"height":100,"textEditable":false})"},
      {factory.createLine({}), "Line", {"path", "width", "height"}, R"({"path":[],"width":0,"height":0})"},
  };
  for (const Case& c : cases) {
    // Ends the test on a null shape, since the next checks dereference it.
    ASSERT_TRUE(c.shape);
    EXPECT_EQ(c.shape->type(), c.type);
    EXPECT_EQ(fieldsOf(*c.shape, c.keys), c.expected) << c.type;
    EXPECT_FALSE(c.shape->parentObject()) << "made shapes are not in a document";
  }
}

TEST(ShapeFactory, ConnectorsHoldOnlyTheirRouteConstraintAndLinkTheirEnds) {
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  ShapePtr tail = factory.createRectangle({{0, 0}, {10, 10}});
  // The tail's path end (10, 5) is where anchor [1, 0.5] falls on its 10 × 10 box. The head is
  // linked to nothing and keeps the point given, so the width is 50 - 10 = 40.
  ShapePtr connector = factory.createConnector(tail, {1, 0.5}, nullptr, {0, 0}, {{10, 5}, {50, 25}});
  EXPECT_EQ(fieldsOf(*connector, {"lineType", "constraints", "tailAnchor", "headAnchor", "path", "width"}),
            R"({"lineType":"curve","constraints":[{"id":"adjust-route"}],"tailAnchor":[1,0.5],)"
            R"("headAnchor":[0,0],"path":[[10,5],[50,25]],"width":40})");
  EXPECT_EQ(connector->getField("tail"), Json(tail->id()));
  // A free end is a declared field holding null: this comparison would fail if getField returned
  // no value at all.
  EXPECT_EQ(connector->getField("head"), Json());

  ShapePtr mirror = factory.createMirror({{0, 0}, {50, 50}}, tail);
  EXPECT_EQ(mirror->getField("subject"), Json(tail->id()));
  EXPECT_EQ(factory.createMirror({{0, 0}, {50, 50}})->getField("subject"), Json());
}

TEST(ShapeFactory, InitializeListenersSeeDefaultsAndTheirChangesStay) {
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  std::vector<std::string> seen;
  Disposable listener = factory.onShapeInitialize.addListener([&](const ShapePtr& shape) {
    // Read before the listener makes its own change, so 8 and 1 prove that the type's defaults
    // were already set.
    seen.push_back(shape->type() + " " + writeJson(*shape->getField("strokeWidth")));
    // Reachable by id while announced, as the page reaches it.
    EXPECT_EQ(factory.find(shape->id()), shape);
    // The undeclared key is skipped without an error, and the rest of the record still applies.
    ShapeFactory::assignValues(*shape, parseJson(R"({"strokeWidth":3,"fillColor":"$red9","nope":1})"));
  });
  ShapePtr freehand = factory.createFreehand({{0, 0}, {1, 1}});
  ShapePtr rect = factory.createRectangle({{0, 0}, {1, 1}});
  EXPECT_EQ(seen, (std::vector<std::string>{"Freehand 8", "Rectangle 1"}));
  // The listener's 3 replaced the default 8, so defaults are not written again after the
  // announcement.
  EXPECT_EQ(freehand->getField("strokeWidth"), Json(3));
  EXPECT_EQ(rect->getField("fillColor"), Json("$red9"));
  EXPECT_FALSE(rect->getField("nope"));
  EXPECT_FALSE(factory.find(rect->id())) << "no longer initializing and not held";

  std::vector<std::string> created;
  // Attached after both shapes were made, so the list holds only what triggerCreate announces.
  Disposable onCreate = factory.onCreate.addListener([&](const ShapePtr& s) { created.push_back(s->id()); });
  factory.triggerCreate(rect);
  EXPECT_EQ(created, std::vector<std::string>{rect->id()});
}

TEST(ShapeFactory, PicturesComeOnlyAsDataWithAFiniteSize) {
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  int announced = 0;
  Disposable listener = factory.onShapeInitialize.addListener([&](const ShapePtr&) { ++announced; });
  // Each entry breaks one rule: the first three have a valid size but no image data URL, the last
  // two have image data but an infinite or negative width.
  const LoadedImage refused[] = {
      {"https://example.com/a.png", 10, 10},
      {"javascript:alert(1)", 10, 10},
      {"data:text/html,<b>", 10, 10},
      {"data:image/png;base64,AA", std::numeric_limits<double>::infinity(), 10},
      {"data:image/png;base64,AA", -1, 10},
  };
  for (const LoadedImage& image : refused)
    EXPECT_THROW(factory.createImage(image, {0, 0}), std::invalid_argument) << image.dataUrl;
  // The check comes before the announcement, so no listener saw a refused picture.
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(factory.createImage({"data:image/svg+xml;base64,AA", 10, 10}, {0, 0}));
}

TEST(ShapeFactory, CallersPointsAreCopied) {
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  Path points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Closing the line replaces its last point; this copy shows that the caller's own points are
  // left alone.
  const Path before = points;
  ShapePtr line = factory.createLine(points, true);
  EXPECT_EQ(points, before);
  // The other direction: a later change by the caller must not reach the finished shape.
  points[0] = {99, 99};
  EXPECT_EQ(writeJson(*line->getField("path")), "[[0,0],[10,0],[10,10],[0,0]]");
}

TEST(ShapeFactory, ValueRecordsAreCheckedAndSetOnlyDeclaredStyleFields) {
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  ShapePtr rect = factory.createRectangle({{0, 0}, {10, 10}});
  const std::string id = rect->id();
  // A value of the wrong type and a record that is no object both throw, leaving strokeWidth at
  // its default of 1.
  EXPECT_THROW(ShapeFactory::assignValues(*rect, parseJson(R"({"strokeWidth":"wide"})")),
               std::invalid_argument);
  EXPECT_THROW(ShapeFactory::assignValues(*rect, parseJson("[1]")), std::invalid_argument);
  EXPECT_EQ(rect->getField("strokeWidth"), Json(1));
  // A record that names the type is refused as a whole. Opacity stays at 1 although its value was
  // valid, so a caller is not left with half a record applied.
  EXPECT_THROW(ShapeFactory::assignValues(*rect, parseJson(R"({"type":"Text","opacity":0.5})")),
               std::invalid_argument);
  EXPECT_EQ(rect->getField("opacity"), Json(1));
  // A rectangle has no use for a tail: the key raises no error and does not keep opacity from
  // being set.
  ShapeFactory::assignValues(*rect, parseJson(R"({"opacity":0.5,"tail":"x"})"));
  EXPECT_EQ(rect->type(), "Rectangle");
  EXPECT_EQ(rect->id(), id);
  EXPECT_EQ(rect->getField("opacity"), Json(0.5));
}

TEST(ShapeFactory, HeldShapesWaitUntilTakenOrReleased) {
  test::ServicesScope services;
  startDocumentModel();
  ShapeFactory factory;
  ShapePtr a = factory.createRectangle({{0, 0}, {1, 1}});
  ShapePtr b = factory.createEllipse({{0, 0}, {1, 1}});
  // Making a shape does not hold it; the caller has to do so before it can be found by id outside
  // its announcement.
  factory.hold(a);
  factory.hold(b);
  EXPECT_EQ(factory.heldCount(), 2u);
  EXPECT_EQ(factory.find(a->id()), a);
  // take returns the shape and removes it, so a second take gives null. The find before it left
  // the table unchanged.
  EXPECT_EQ(factory.take(a->id()), a);
  EXPECT_FALSE(factory.take(a->id()));
  // release drops the shape without handing it back and reports whether it was held.
  EXPECT_TRUE(factory.release(b->id()));
  EXPECT_FALSE(factory.release(b->id()));
  EXPECT_EQ(factory.heldCount(), 0u);
}

}  // namespace
}  // namespace velmo::editor_test
