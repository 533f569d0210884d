// Frames (clipping, name label, hits, area selection), mirrors (scale, zero-size subjects, cycles
// at draw time and at edit time, subjects that left the document) and embeds (addresses, the
// frame element, JSON form).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "document/shapes/box_kinds.h"
#include "document/shapes/embed.h"
#include "document/shapes/frame.h"
#include "document/shapes/mirror.h"
#include "document/shapes/page.h"
#include "shapes_draw_text.h"
#include "shapes_test_support.h"

namespace velmo {
namespace {

using test::fromJson;
using test::jsonOf;

// A page from its children's records, references resolved, updated on the surface.
std::shared_ptr<Page> page(test::RecordingCanvas& surface, const std::string& children) {
  auto result = fromJson<Page>(R"({"id":"p","type":"Page","children":[)" + children + "]}");
  ObjIdMap map;
  result->traverse([&](Obj& object, Obj*) { map[object.id()] = object.shared_from_this(); });
  result->traverse([&](Obj& object, Obj*) { object.resolveRefs(map); });
  result->update(surface.canvas);
  return result;
}

template <class T = Shape>
T& shapeOf(Page& page, const std::string& id) {
  return *dynamic_cast<T*>(page.find([&](Obj& object) { return object.id() == id; }));
}

std::ptrdiff_t indexOf(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

std::size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

TEST(ShapesBoxKindsJson, ConstructorSettingsAreWritten) {
  struct Case {
    std::function<ObjPtr()> make;
    const char* json;
  };
  const Case cases[] = {
      {[] { return std::make_shared<Frame>(); },
       R"({"id":"x","type":"Frame","parent":null,"name":"Frame","containable":true,"fillStyle":"none"})"},
      {[] { return std::make_shared<Mirror>(); },
       R"({"id":"x","type":"Mirror","parent":null,"name":"Mirror","rotatable":false,"containable":true})"},
      {[] { return std::make_shared<Embed>(); },
       R"({"id":"x","type":"Embed","parent":null,"src":"https://www.youtube.com/embed/aqz-KE-bpKQ"})"},
  };
  for (const auto& c : cases) {
    ObjPtr object = c.make();
    object->setId("x");
    EXPECT_EQ(jsonOf(*object), c.json);
  }
  // Read from a record: an embed without "src" has the empty address, and never writes it.
  auto embed = fromJson<Embed>(R"({"id":"e","type":"Embed"})");
  EXPECT_EQ(embed->src(), "");
  EXPECT_EQ(writeJson(embed->toJSON({.enforce = true})).find("\"src\""), std::string::npos);
  auto mirror = fromJson<Mirror>(R"({"id":"m","type":"Mirror","subject":"gone"})");
  EXPECT_EQ(jsonOf(*mirror).find("subject"), std::string::npos);
}

// A frame (0, 0)–(100, 100) named "Frame" (16 px: the label is 48 wide, 18 high) holding a
// rectangle that sticks out to the right, (50, 10)–(150, 60). Saved frames carry their name, fill
// style and containable flag (the constructor's values, which differ from the reader defaults).
const char* kFrame =
    R"({"id":"f","type":"Frame","name":"Frame","fillStyle":"none","containable":true,"width":100,"height":100,)"
    R"("children":[)"
    R"({"id":"r","type":"Rectangle","left":50,"top":10,"width":100,"height":50,"fillColor":"#ff0000"}]})";

TEST(ShapesFrame, ChildrenAreDrawnInsideTheClipAndTheNameAfterThem) {
  test::RecordingCanvas surface;
  auto p = page(surface, kFrame);
  surface.reset();
  p->draw(surface.canvas);
  const std::vector<std::string>& calls = surface.calls();
  const std::ptrdiff_t clip = indexOf(calls, "clip nonzero");
  const std::ptrdiff_t child = indexOf(calls, "fillStyle #ff0000");
  const std::ptrdiff_t name = indexOf(calls, "fillText Frame 0 -5.2");
  ASSERT_LT(name, static_cast<std::ptrdiff_t>(calls.size())) << "no name drawn";
  ASSERT_LT(child, static_cast<std::ptrdiff_t>(calls.size())) << "no child drawn";
  EXPECT_LT(clip, child);
  EXPECT_LT(child, name);
  // The clip is undone before the name: the last restore after the clip comes before the name.
  const auto restore = std::find(calls.begin() + clip, calls.end(), "restore") - calls.begin();
  EXPECT_LT(restore, name);
  EXPECT_EQ(countOf(calls, "save"), countOf(calls, "restore"));
  // With a fill, the background is painted before the clip, under the children.
  test::RecordingCanvas filled;
  auto q =
      page(filled, R"({"id":"f","type":"Frame","name":"Frame","width":100,"height":100,"fillStyle":"solid",)"
                   R"("fillColor":"#00ff00"})");
  filled.reset();
  q->draw(filled.canvas);
  EXPECT_LT(indexOf(filled.calls(), "fillStyle #00ff00"), indexOf(filled.calls(), "clip nonzero"));
}

TEST(ShapesFrame, HitsAndAreaSelection) {
  test::RecordingCanvas surface;
  auto p = page(surface, kFrame);
  Frame& frame = shapeOf<Frame>(*p, "f");
  Shape& child = shapeOf(*p, "r");
  struct Case {
    Point point;
    const Shape* hit;
  };
  const Case cases[] = {
      {{20, 80}, nullptr},   // the frame's middle, fill "none"
      {{0, 50}, &frame},     // its border
      {{10, -10}, &frame},   // its name label
      {{47, -17}, &frame},   // the label's far corner
      {{49, -19}, nullptr},  // beyond the label
      {{70, 30}, &child},    // the child, inside the frame
      {{120, 30}, nullptr},  // the child's part outside the frame
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p->getShapeAt(surface.canvas, c.point), c.hit) << c.point.x << "," << c.point.y;
  }
  // Half the frame: the frame is not selected, the child inside that half is.
  const Rect half{{-10, -10}, {90, 110}};
  EXPECT_FALSE(frame.overlapRect(surface.canvas, half));
  EXPECT_TRUE(frame.overlapRect(surface.canvas, {{-10, -10}, {110, 110}}));
  EXPECT_TRUE(child.overlapRect(surface.canvas, half));
  // An area meeting only the child's part outside the frame does not reach it.
  EXPECT_FALSE(child.overlapRect(surface.canvas, {{110, 20}, {140, 40}}));
  // A render script takes the label's place.
  auto scripted =
      page(surface, R"({"id":"f","type":"Frame","name":"Frame","fillStyle":"none","width":100,"height":100,)"
                    R"("scripts":[{"id":"render","script":"1"}]})");
  EXPECT_EQ(scripted->getShapeAt(surface.canvas, {10, -10}), nullptr);
}

TEST(ShapesFrame, ShadowIsDrawnUnderTheChildren) {
  test::RecordingCanvas surface;
  auto p =
      page(surface, R"({"id":"f","type":"Frame","name":"Frame","width":100,"height":100,"shadow":true,)"
                    R"("shadowColor":"#123456",)"
                    R"("shadowOffset":[5,5],"children":[{"id":"r","type":"Rectangle","width":10,"height":10,)"
                    R"("fillColor":"#ff0000"}]})");
  Frame& frame = shapeOf<Frame>(*p, "f");
  EXPECT_EQ(test::recordNames(frame), (std::vector<std::string>{"fillText", "strokeRoundRect"}));
  ASSERT_EQ(frame.shadowDisplayList().records.size(), 1u);
  surface.reset();
  p->draw(surface.canvas);
  EXPECT_LT(indexOf(surface.calls(), "fillStyle #123456"), indexOf(surface.calls(), "fillStyle #ff0000"));
}

TEST(ShapesMirror, ScalesItsSubjectIntoItsBox) {
  struct Case {
    const char* subject;  // keys of the subject "s"
    const char* expect;   // the transform applied before the subject draws
  };
  const Case cases[] = {
      // 50 × 25 at (10, 20) into 100 × 100 at (200, 0): scale (2, 4).
      {R"("type":"Rectangle","left":10,"top":20,"width":50,"height":25)", "translate 180 -80|scale 2 4"},
      // A horizontal line has no height: the width's scale serves both, and it sits in the middle.
      {R"("type":"Line","path":[[0,0],[50,0]],"left":0,"top":0,"width":50,"height":0)",
       "translate 200 50|scale 2 2"},
      // No size at all: drawn at its own size, centre on centre.
      {R"("type":"Rectangle","left":10,"top":10,"width":0,"height":0)", "translate 240 40|scale 1 1"},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto p = page(surface,
                  std::string(R"({"id":"s",)") + c.subject +
                      R"(},{"id":"m","type":"Mirror","left":200,"width":100,"height":100,"subject":"s"})");
    const Point scale = shapeOf<Mirror>(*p, "m").getScale();
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << c.subject;
    surface.reset();
    shapeOf(*p, "m").draw(surface.canvas);
    std::string transform;
    for (const std::string& call : surface.calls()) {
      if (call.rfind("translate", 0) == 0 || call.rfind("scale", 0) == 0)
        transform += (transform.empty() ? "" : "|") + call;
    }
    EXPECT_EQ(transform, c.expect) << c.subject;
  }
}

TEST(ShapesMirror, EmptyAndDanglingMirrorsAreCrossedBoxes) {
  test::RecordingCanvas surface;
  auto p = page(surface, R"({"id":"s","type":"Rectangle","width":50,"height":25},)"
                         R"({"id":"m","type":"Mirror","left":100,"width":100,"height":50,"subject":"s"},)"
                         R"({"id":"e","type":"Mirror","left":100,"width":100,"height":50})");
  const std::vector<std::string> crossed{"strokeRect 100,0,100,50", "line 100,0 200,50", "line 200,0 100,50"};
  EXPECT_EQ(test::recordTexts(shapeOf(*p, "e").displayList()), crossed);
  // With a subject a mirror draws nothing of its own.
  EXPECT_TRUE(shapeOf(*p, "m").displayList().records.empty());
  EXPECT_NE(writeJson(shapeOf(*p, "m").toJSON()).find(R"("subject":"s")"), std::string::npos);
  // The subject leaves the page but stays alive (as the edit history keeps it).
  ObjPtr subject = p->removeChildAt(0);
  subject->setParent(nullptr);
  Mirror& mirror = shapeOf<Mirror>(*p, "m");
  EXPECT_EQ(mirror.subject(), nullptr);
  EXPECT_EQ(mirror.getScale(), (Point{1, 1}));
  p->update(surface.canvas);
  EXPECT_EQ(test::recordTexts(mirror.displayList()), crossed);
  EXPECT_EQ(writeJson(mirror.toJSON()).find("subject"), std::string::npos);
  surface.reset();
  mirror.draw(surface.canvas);
  EXPECT_EQ(surface.count("scale"), 0u);
}

TEST(ShapesMirror, ViewportGrowsByTheSubjectsOverhangScaled) {
  test::RecordingCanvas surface;
  auto p = page(surface,
                R"({"id":"s","type":"Rectangle","width":50,"height":25,"shadow":true,"shadowOffset":[5,5]},)"
                R"({"id":"m","type":"Mirror","left":200,"width":100,"height":100,"subject":"s"})");
  // The subject's viewport overhangs its box by 0.5 (half the stroke), plus 5 right and down.
  EXPECT_EQ(shapeOf(*p, "m").getViewport(), (Rect{{199, -2}, {311, 122}}));
}

// Cycles a document can hold: each draws to the end with the repeat as a crossed box, and the
// canvas state stays balanced.
TEST(ShapesMirror, CyclesDrawOnceThenAsCrossedBoxes) {
  std::string chain;
  for (int i = 0; i < 40; ++i) {
    chain += (i ? "," : "") + std::string(R"({"id":"c)") + std::to_string(i) +
             R"(","type":"Mirror","left":100,"width":100,"height":100,"subject":"c)" +
             std::to_string((i + 1) % 40) + "\"}";
  }
  struct Case {
    const char* name;
    std::string children;
    const char* crossedBox;  // the plain rectangle of the crossed box drawn for the repeat
  };
  const Case cases[] = {
      {"self", R"({"id":"m","type":"Mirror","width":100,"height":100,"subject":"m"})", "rect 0 0 100 100"},
      {"ancestor group",
       R"({"id":"g","type":"Group","width":200,"height":100,"children":[)"
       R"({"id":"r","type":"Rectangle","width":100,"height":100},)"
       R"({"id":"m","type":"Mirror","left":100,"width":100,"height":100,"subject":"g"}]})",
       "rect 100 0 100 100"},
      {"ancestor frame",
       R"({"id":"f","type":"Frame","fillStyle":"none","width":200,"height":100,"children":[)"
       R"({"id":"m","type":"Mirror","left":100,"width":100,"height":100,"subject":"f"}]})",
       "rect 100 0 100 100"},
      {"pair",
       R"({"id":"a","type":"Mirror","width":100,"height":100,"subject":"b"},)"
       R"({"id":"b","type":"Mirror","left":100,"width":100,"height":100,"subject":"a"})",
       "rect 0 0 100 100"},
      {"long chain", chain, "rect 100 0 100 100"},
  };
  for (const auto& c : cases) {
    test::RecordingCanvas surface;
    auto p = page(surface, c.children);
    surface.reset();
    p->draw(surface.canvas);
    EXPECT_EQ(countOf(surface.calls(), "save"), countOf(surface.calls(), "restore")) << c.name;
    EXPECT_GE(surface.exactly(c.crossedBox), 1u) << c.name;
  }
}

TEST(ShapesMirror, EditsRefuseSubjectsThatLeadBack) {
  test::RecordingCanvas surface;
  auto p = page(surface, R"({"id":"g","type":"Group","width":200,"height":100,"children":[)"
                         R"({"id":"r","type":"Rectangle","width":100,"height":100},)"
                         R"({"id":"m","type":"Mirror","left":100,"width":100,"height":100}]},)"
                         R"({"id":"x","type":"Rectangle","width":10,"height":10},)"
                         R"({"id":"a","type":"Mirror","width":10,"height":10,"subject":"g"},)"
                         R"({"id":"h","type":"Group","width":10,"height":10,"children":[)"
                         R"({"id":"k","type":"Mirror","width":10,"height":10,"subject":"m"}]},)"
                         R"({"id":"k2","type":"Mirror","width":10,"height":10,"subject":"x"})");
  const Mirror& mirror = shapeOf<Mirror>(*p, "m");
  struct Case {
    const char* candidate;
    bool allowed;
  };
  const Case cases[] = {
      {"m", false},                // itself
      {"g", false},                // the group holding it
      {"a", false},                // a mirror of that group
      {"h", false},                // a group holding a mirror of it
      {"r", true},                 // a sibling
      {"x", true},  {"k2", true},  // a mirror of something unrelated
  };
  for (const auto& c : cases) EXPECT_EQ(mirror.canMirror(shapeOf(*p, c.candidate)), c.allowed) << c.candidate;
}

TEST(ShapesEmbed, AddressRules) {
  struct Case {
    const char* address;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/video", true},
      {"HTTPS://Example.com", true},
      {"http://localhost:8080/page", true},
      {"http://127.0.0.1/", true},
      {"http://[::1]:3000/", true},
      {"http://LOCALHOST", true},
      {"http://example.com/", false},
      {"http://localhost@evil.example/", false},
      {"http://localhost.evil.example/", false},
      {"http://evil.example\\@localhost/", false},
      {"https://", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"file:///etc/passwd", false},
      {"velmo://localhost/index.html", false},
      {" https://example.com", false},
      {"https://exa\tmple.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSafeEmbedAddress(c.address), c.allowed) << c.address;
}

TEST(ShapesEmbed, FrameElementFollowsTheShape) {
  test::ServicesScope services;
  test::RecordingCanvas surface;
  auto p = page(surface, R"({"id":"e","type":"Embed","left":10,"top":20,"width":300,"height":200,)"
                         R"("src":"https://example.com/v"},)"
                         R"({"id":"m","type":"Mirror","left":400,"width":30,"height":20,"subject":"e"})");
  Embed& embed = shapeOf<Embed>(*p, "e");
  auto& frames = services.overlays.frames;
  // Frames are placed only while a drawing shows them.
  p->draw(surface.canvas);
  EXPECT_TRUE(frames.empty());
  ShowEmbedFrames shown(true);
  p->draw(surface.canvas);
  p->draw(surface.canvas);
  ASSERT_EQ(frames.size(), 1u);
  const auto& frame = frames.begin()->second;
  // The mirror's scaled copy leaves the frame at the embed's own place.
  EXPECT_EQ(frame.box, (Rect{{10, 20}, {310, 220}}));
  EXPECT_EQ(frame.scale, 1);
  EXPECT_EQ(frame.address, "https://example.com/v");
  EXPECT_EQ(frame.addressesSet, 1);
  // A zoomed view: placed by the view, scaled about its centre.
  surface.canvas.scale = 2;
  surface.canvas.origin = {5, 0};
  p->draw(surface.canvas);
  EXPECT_EQ(frames.begin()->second.box, embed.getRectInDCS(surface.canvas));
  EXPECT_EQ(frames.begin()->second.scale, 2);
  // A link badge coming and going leaves the frame alone.
  embed.setField(shapeFields().link, "https://example.com/link");
  p->draw(surface.canvas, true);
  EXPECT_EQ(services.overlays.badges.size(), 1u);
  embed.setField(shapeFields().link, "");
  p->draw(surface.canvas, true);
  EXPECT_TRUE(services.overlays.badges.empty());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames.begin()->second.addressesSet, 1);
  // A new address is set once.
  embed.setField(Embed::srcField(), "https://example.com/other");
  p->draw(surface.canvas);
  p->draw(surface.canvas);
  EXPECT_EQ(frames.begin()->second.address, "https://example.com/other");
  EXPECT_EQ(frames.begin()->second.addressesSet, 2);
  // An address that may not be framed removes the element; none is made for it.
  for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "velmo://localhost/", "  "}) {
    embed.setField(Embed::srcField(), address);
    p->draw(surface.canvas);
    EXPECT_TRUE(frames.empty()) << address;
    EXPECT_FALSE(embed.frameElement()) << address;
  }
  // Hidden, then finalized: gone.
  embed.setField(Embed::srcField(), "https://example.com/v");
  p->draw(surface.canvas);
  EXPECT_EQ(frames.size(), 1u);
  embed.setField(shapeFields().visible, false);
  p->draw(surface.canvas);
  EXPECT_TRUE(frames.empty());
  embed.setField(shapeFields().visible, true);
  p->draw(surface.canvas);
  EXPECT_EQ(frames.size(), 1u);
  p->finalize(surface.canvas);
  EXPECT_TRUE(frames.empty());
  // The embed draws nothing on the canvas but its shadow.
  EXPECT_TRUE(embed.displayList().records.empty());
}

}  // namespace
}  // namespace velmo
