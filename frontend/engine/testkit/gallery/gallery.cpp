/*
 * Draws a fixed scene in four rows: the first two call each operation on the canvas itself, the
 * last two record into one display list that is replayed and then cleared for the next part.
 * Labels go straight to the canvas even while the list is recording, so they are drawn before the
 * shapes they describe. Positions are CSS pixels built from the shared cell constants, and a
 * single outer transform scales them to the device.
 */
#include "testkit/gallery/gallery.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/json_parse.h"
#include "graphics/painter/display_list_canvas.h"
#include "model/colors/palette.h"
#include "text/text_utils.h"

namespace velmo {
namespace {

constexpr double kCell = 110;  // width of one cell
constexpr double kRow = 130;   // height of one row, label included
constexpr double kLeft = 20;
constexpr double kTop = 40;

// One gallery cell: the label under it and the drawing that fills it, which takes the cell's top
// left corner.
struct Operation {
  const char* name;
  std::function<void(Painter&, double x, double y)> draw;
};

// Each operation draws inside the 100 × 90 box at (x, y).
std::vector<Operation> operations(Canvas* direct) {
  // The shape calls end in a fixed number of their own, 11 to 20, so the plain and the sketched
  // row draw each shape from the same seed. The rect cell gives its bottom right corner first,
  // which exercises swapped corners.
  return {
      {"line", [](Painter& p, double x, double y) { p.line(x + 5, y + 80, x + 95, y + 10, 11); }},
      {"rect", [](Painter& p, double x, double y) { p.rect(x + 95, y + 85, x + 5, y + 10, 12); }},
      {"roundRect",
       [](Painter& p, double x, double y) { p.roundRect(x + 5, y + 10, x + 95, y + 85, Radii(14), 13); }},
      {"ellipse", [](Painter& p, double x, double y) { p.ellipse(x + 5, y + 15, x + 95, y + 80, 14); }},
      {"polyline",
       [](Painter& p, double x, double y) {
         p.polyline({{x + 5, y + 80}, {x + 30, y + 15}, {x + 55, y + 70}, {x + 95, y + 20}}, 15);
       }},
      {"roundRectLine",
       [direct](Painter& p, double x, double y) {
         Path points{{x + 5, y + 15}, {x + 60, y + 15}, {x + 60, y + 80}, {x + 95, y + 80}};
         // roundRectLine is called on the Canvas rather than through the Painter, hence the extra
         // pointer. With a null pointer the same points go through polyline, so the cell is still
         // filled. The lambda keeps only the pointer, so the canvas must outlive the returned
         // operations.
         if (direct)
           direct->roundRectLine(points, 16);
         else
           p.polyline(points, 16);
       }},
      {"curve",
       [](Painter& p, double x, double y) {
         p.curve({{x + 5, y + 50}, {x + 35, y + 10}, {x + 70, y + 85}, {x + 95, y + 30}}, 17);
       }},
      {"polygon",
       [](Painter& p, double x, double y) {
         p.polygon({{x + 50, y + 5}, {x + 95, y + 40}, {x + 78, y + 88}, {x + 22, y + 88}, {x + 5, y + 40}},
                   18);
       }},
      {"arc", [](Painter& p, double x, double y) { p.arc(x + 50, y + 48, 40, 30, 300, 19); }},
      {"path",
       [](Painter& p, double x, double y) {
         // Upper-case commands take absolute coordinates, so each point is offset by the cell's x
         // and y, while the arc's radii, rotation and flags are not.
         p.path({{"M", {x + 10, y + 80}},
                 {"C", {x + 10, y + 20, x + 50, y + 10, x + 50, y + 45}},
                 {"Q", {x + 50, y + 85, x + 90, y + 60}},
                 {"A", {20, 20, 0, 0, 0, x + 80, y + 15}},
                 {"Z", {}}},
                20);
       }},
      {"fillText",
       [](Painter& p, double x, double y) {
         // The font is set here because style leaves it alone.
         p.setFont("italic 700 22px \"Inter\"");
         p.fillText(x + 5, y + 55, "Aa Éß");
       }},
  };
}

void label(Canvas& canvas, double x, double y, const std::string& text) {
  // Storing the state around the label keeps its font, colour and alpha out of the next drawing.
  canvas.storeState();
  canvas.setFont("12px sans-serif").setFontColor("$slate11").setAlpha(1);
  canvas.fillText(x, y, text);
  canvas.restoreState();
}

// Shapes replay inside a save and restore, which also ends an image's clip.
void replay(Canvas& canvas, const DisplayListCanvas& list) {
  canvas.save();
  list.draw(canvas);
  canvas.restore();
}

// Resets the properties that cells vary, so a cell does not depend on the one before it. Callers
// make their own changes after this call, or it would overwrite them.
void style(Painter& p, double roughness, const std::string& fillStyle) {
  p.setStrokeColor("$blue11").setStrokeWidth(2).setStrokePattern({}).setFillColor("$blue5");
  p.setFillStyle(fillStyle).setFontColor("$slate12").setAlpha(1).setRoughness(roughness);
}

// The nested ordered list starts at 3, so its two items are numbered 3 and 4, which their texts
// spell out for checking by eye.
const char* kRichText = R"({"type":"doc","content":[
 {"type":"paragraph","attrs":{"textAlign":"center"},"content":[
   {"type":"text","text":"Rich ","marks":[{"type":"bold"},{"type":"textStyle","attrs":{"fontSize":"22px","color":"$violet11"}}]},
   {"type":"text","text":"text","marks":[{"type":"italic"},{"type":"textStyle","attrs":{"fontSize":"22px"}}]}]},
 {"type":"paragraph","attrs":{"textAlign":"justify"},"content":[
   {"type":"text","text":"A justified paragraph with "},
   {"type":"text","text":"bold","marks":[{"type":"bold"}]},{"type":"text","text":", "},
   {"type":"text","text":"italic","marks":[{"type":"italic"}]},{"type":"text","text":", "},
   {"type":"text","text":"underlined","marks":[{"type":"underline"}]},{"type":"text","text":" and "},
   {"type":"text","text":"struck","marks":[{"type":"strike"}]},
   {"type":"text","text":" words that wraps across several lines of the box."}]},
 {"type":"bulletList","content":[
   {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"bullet item"}]}]},
   {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"red run","marks":[{"type":"textStyle","attrs":{"color":"$red10"}}]}]},
     {"type":"orderedList","attrs":{"start":3},"content":[
       {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"nested three"}]}]},
       {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"nested four"}]}]}]}]}]},
 {"type":"paragraph","attrs":{"textAlign":"right"},"content":[
   {"type":"text","text":"right aligned"},{"type":"hardBreak"},{"type":"text","text":"after a hard break"}]}]})";

}  // namespace

void drawGallery(Canvas& canvas, ImageHandle image) {
  // The palette has to be in place before the first "$" colour name is used, which is the
  // background below.
  canvas.colorVariables = themePalettes().light;
  canvas.save();
  // From here one unit is one CSS pixel: at ratio 2 a cell 110 wide covers 220 device pixels.
  canvas.scaleTransform(canvas.ratio, canvas.ratio);
  canvas.storeState();
  // The background sets its own fill style, roughness and alpha, so whatever the caller left on
  // the canvas cannot sketch or fade it.
  canvas.setFillColor("$background").setFillStyle("solid").setRoughness(0).setAlpha(1);
  canvas.fillRect(0, 0, GALLERY_WIDTH, GALLERY_HEIGHT);

  // Rows 1 and 2: every operation on the canvas itself, plain then sketched.
  const char* rowNames[] = {"plain (roughness 0)", "sketch (roughness 1.5)"};
  for (int row = 0; row < 2; ++row) {
    // The rows start at y 40, 170, 300 and 430; the last two repeat this sum with 2 and 3.
    double y = kTop + row * kRow;
    label(canvas, kLeft, y - 8, rowNames[row]);
    int column = 0;
    for (const auto& op : operations(&canvas)) {
      // The column is advanced after use, so the eleven operations start at x 20 and end at x
      // 1120, whose 100-wide box still fits the gallery's width of 1240.
      double x = kLeft + column++ * kCell;
      style(canvas, row == 0 ? 0 : 1.5, "solid");
      op.draw(canvas, x, y);
      label(canvas, x + 5, y + 105, op.name);
    }
  }

  // Row 3: fill styles, dashes and opacity, recorded into a display list and replayed.
  DisplayListCanvas list;
  list.setCanvas(canvas);
  double y = kTop + 2 * kRow;
  label(canvas, kLeft, y - 8, "fill styles, dashes, opacity (display list)");
  struct Variant {
    const char* name;
    double roughness;
    const char* fill;
    std::vector<double> pattern;
    double alpha;
  } variants[] = {
      {"hachure", 1, "hachure", {}, 1},         {"cross-hatch", 1, "cross-hatch", {}, 1},
      {"solid sketch", 1.5, "solid", {}, 1},    {"hachure r0", 0, "hachure", {}, 1},
      {"dashed plain", 0, "solid", {4, 2}, 1},  {"dashed sketch", 1, "hachure", {4, 2}, 1},
      {"alpha 0.4", 1, "cross-hatch", {}, 0.4}, {"wide stroke", 2, "hachure", {}, 1},
  };
  int column = 0;
  for (const auto& v : variants) {
    double x = kLeft + column++ * kCell;
    style(list, v.roughness, v.fill);
    // Pattern and alpha come after style, which has just reset them to no dashes and 1.
    list.setStrokePattern(v.pattern).setAlpha(v.alpha);
    // The name is wrapped in a string so that the text is compared and not the pointers.
    if (std::string(v.name) == "wide stroke") list.setStrokeWidth(4).setFillColor("$amber9");
    // The column has already moved on, so the first variant sees 1 and gets a rectangle, the
    // second sees 2 and gets an ellipse. The seeds run from 31 to 38.
    if (column % 2 == 0)
      list.ellipse(x + 5, y + 10, x + 95, y + 85, 30 + column);
    else
      list.rect(x + 5, y + 10, x + 95, y + 85, 30 + column);
    label(canvas, x + 5, y + 105, v.name);
  }
  // After eight variants the column is 8, which puts the polygon at x 900 and the path one cell
  // further, at 1010.
  double x = kLeft + column * kCell;
  style(list, 1, "cross-hatch");
  list.setFillColor("$grass9");
  list.polygon({{x + 50, y + 5}, {x + 95, y + 88}, {x + 5, y + 88}}, 40);
  label(canvas, x + 5, y + 105, "polygon");
  x += kCell;
  list.setFillColor("$orange9").setFillStyle("hachure");
  // Lower-case commands are relative: an outer box of 80 × 75, then an inner one of 40 × 35. The
  // outer runs right, down, left and the inner down, right, up; these opposite directions leave a
  // hole under both the non-zero and the even-odd fill rule.
  list.path({{"M", {x + 10, y + 10}},
             {"h", {80}},
             {"v", {75}},
             {"h", {-80}},
             {"Z", {}},
             {"M", {x + 30, y + 30}},
             {"v", {35}},
             {"h", {40}},
             {"v", {-35}},
             {"Z", {}}},
            41);
  label(canvas, x + 5, y + 105, "path with hole");
  replay(canvas, list);

  // Row 4: freehand strokes, an image, and rich text laid out into a display list.
  list.clear();
  y = kTop + 3 * kRow;
  label(canvas, kLeft, y - 8, "freehand, image, rich text (display list)");
  Path wave;
  // The 61 points lie 3.5 apart, from x 25 to 235. Dividing by 6.0 keeps the angle fractional; it
  // ends at 10 radians, about one and a half waves.
  for (int i = 0; i <= 60; ++i) wave.push_back({kLeft + 5 + i * 3.5, y + 45 + 30 * std::sin(i / 6.0)});
  style(list, 0, "solid");
  list.setStrokeColor("$crimson10").setStrokeWidth(8);
  list.strokeFreehand(wave, 0.6, 0.3, 0.3);
  Path line;
  // The remainder adds a wobble of 0 to 2 pixels, so the rising stroke is not perfectly straight.
  for (int i = 0; i <= 40; ++i) line.push_back({kLeft + 240 + i * 4.0, y + 70 - i * 0.8 + (i % 3)});
  list.setStrokeColor("$yellow9").setStrokeWidth(16).setAlpha(0.5);
  list.strokeFreehand(line);
  // Alpha returns to 1 here, or the dot would be drawn at the highlighter's 0.5.
  list.setAlpha(1).setStrokeWidth(4).setStrokeColor("$slate12");
  // A path of a single point gives the dot named in the label.
  list.strokeFreehand({{kLeft + 420, y + 45}});
  label(canvas, kLeft + 5, y + 105, "freehand: tapered, highlighter, dot");
  // Without an image the cell stays empty and gets no label either.
  if (image.present()) {
    list.drawImage(image, kLeft + 460, y + 5, 120, 80, Radii(16));
    label(canvas, kLeft + 460, y + 105, "image, rounded clip");
  }
  replay(canvas, list);

  // Without this the freehand strokes and the image would be replayed a second time along with the
  // text.
  list.clear();
  TextShape shape;
  shape.innerLeft = kLeft + 620;
  shape.innerTop = y - 20;
  shape.innerWidth = 300;
  shape.innerHeight = 300;
  // The bottom is a field of its own, so it has to be set again whenever the top or the height
  // changes.
  shape.innerBottom = shape.innerTop + shape.innerHeight;
  shape.vertAlign = "top";
  shape.seed = 5;
  shape.text = parseJson(kRichText);
  list.setRoughness(0);
  textUtils::renderTextShape(list, shape);
  // The same text sketched: underline and strike take the roughness.
  list.setRoughness(1);
  // Only the left edge and the width change, so the copy starts at x 950 and wraps at 250 instead
  // of 300.
  shape.innerLeft += 310;
  shape.innerWidth = 250;
  textUtils::renderTextShape(list, shape);
  style(list, 1, "solid");
  // The later setRoughness(0) overrides the 1 given to style, so the dashed frames are straight.
  list.setStrokeColor("$slate8").setStrokeWidth(1).setStrokePattern({3, 3}).setRoughness(0);
  // The two frames repeat the text boxes, 300 × 300 and 250 × 300, to show whether the text stays
  // inside; moving a box means moving its frame.
  list.strokeRect(kLeft + 620, y - 20, kLeft + 920, y + 280);
  list.strokeRect(kLeft + 930, y - 20, kLeft + 1180, y + 280);
  replay(canvas, list);

  // The two saved states are undone in the reverse order of the calls at the top.
  canvas.restoreState();
  canvas.restore();
}

}  // namespace velmo
