/*
 * Appends the recipes for the battle HUD and level carousel sprites: a name, a pixel size, slice
 * borders and a function that paints the sprite once it is given a canvas. Nothing is painted
 * here, so the functions copy the values they use. Within one of them order matters, since a later
 * Fill covers an earlier one and Erase cuts into what is already there. The level pictures share
 * one sequence: LevelFrame, then scenery passed through Inside, then LevelRim.
 */
#include <algorithm>
#include <cmath>

#include "frontend/ui/SpriteCanvas.h"
#include "frontend/ui/SpriteRecipes.h"

namespace frontend {

namespace {
using S = SpriteCanvas;
constexpr float kPi = 3.14159265358979f;

// A landscape in a round frame, for the level carousel: sky, far and near ground, a rim.
void LevelFrame(S& c, glm::vec4 skyTop, glm::vec4 skyBottom) {
  c.Fill(S::Circle(c.Center(), 94), Shade(skyTop, skyBottom, 192));
}
// Must be drawn last: the ring at radius 92 covers the seam at radius 90, where Inside cuts the
// scenery off.
void LevelRim(S& c) { c.Fill(S::Ring(c.Center(), 92, 8), Rgb(255, 255, 255, 0.9f)); }
// Keeps what `scene` paints inside the frame's circle.
S::Shape Inside(const S& c, S::Shape shape) {
  const S::Shape frame = S::Circle(c.Center(), 90);
  // Shapes are functions of a point that are negative inside, so the larger of two values is their
  // intersection: a point at -5 in the shape but +3 from the frame gives 3 and stays unpainted.
  // Both shapes are captured by copy, because the result outlives this call.
  return [=](glm::vec2 p) { return std::max(shape(p), frame(p)); };
}
S::Shape Tree(glm::vec2 base, float height) {
  // `base` is the middle of the foot and y points down, so the tip is at base.y - height. A height
  // of 50 gives a foot 32 wide.
  return S::Polygon({{base.x, base.y - height}, {base.x + 0.32f * height, base.y}, {base.x - 0.32f * height, base.y}});
}
}  // namespace

void AddHudSprites(std::vector<SpriteRecipe>& r) {
  const glm::vec4 white{1.0f};
  // The marks over an enemy, tinted by their colour: seen (an alert badge) and aimed at (a sight).
  r.push_back({"ui_enemy_detected", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 44), white);
                 // The exclamation mark is cut out of the disc instead of painted on it, so a tint
                 // colours the badge alone. The bar spans y 16 to 60 and the dot 65 to 81.
                 c.Erase(S::Box({48, 38}, {7, 22}, 6));
                 c.Erase(S::Circle({48, 73}, 8));
               }});
  r.push_back({"ui_enemy_targeted", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Ring(c.Center(), 32, 9), white);
                 for (int i = 0; i < 4; ++i) {
                   // Quarter turns give right, down, left and up. Each tick runs from radius 26 to
                   // 46 and so crosses the ring at 32.
                   const float a = 0.5f * kPi * static_cast<float>(i);
                   const glm::vec2 d{std::cos(a), std::sin(a)};
                   c.Fill(S::Segment(c.Center() + d * 26.0f, c.Center() + d * 46.0f, 9), white);
                 }
                 c.Fill(S::Circle(c.Center(), 7), white);
               }});
  // The locomotive beside the train's bar, seen from the side.
  r.push_back({"Train", 128, 96, {}, [=](S& c) {
                 c.Fill(S::Box({52, 50}, {40, 20}, 6), white);   // boiler
                 c.Fill(S::Box({100, 40}, {20, 30}, 5), white);  // cab
                 c.Fill(S::Box({30, 22}, {8, 12}, 3), white);    // chimney
                 c.Fill(S::Polygon({{6, 74}, {22, 60}, {22, 74}}), white);
                 // The window starts at x 90 and the boiler reaches x 92, so it has to be erased
                 // after both the boiler and the cab are filled.
                 c.Erase(S::Box({100, 30}, {10, 10}, 3));  // cab window
                 for (const float x : {34.0f, 66.0f, 100.0f}) {
                   c.Fill(S::Circle({x, 78}, 14), white);
                   c.Erase(S::Circle({x, 78}, 5));
                 }
               }});
  // The markers of the wave strip: a wave to come, the current one, a boss wave.
  r.push_back({"WaveMarker", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 44), Rgb(40, 56, 74));
                 c.Fill(S::Ring(c.Center(), 40, 6), Rgb(120, 140, 160));
               }});
  r.push_back({"WaveMarkerActive", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 44), Shade(Rgb(255, 206, 84), Rgb(240, 150, 20), 96));
                 c.Fill(S::Ring(c.Center(), 40, 6), white);
               }});
  r.push_back({"WaveMarkerBoss", 96, 96, {}, [=](S& c) {
                 // The disc on top has the star's inner radius, 36, so just the twelve points show
                 // around it.
                 c.Fill(S::Star(c.Center(), 47, 36, 12), Rgb(150, 20, 30));
                 c.Fill(S::Circle(c.Center(), 36), Shade(Rgb(240, 80, 70), Rgb(170, 25, 35), 96));
               }});
  // A notice's ribbon: a band with notched ends, nine-sliced in the middle.
  r.push_back({"Ribbon", 128, 64, {40, 8, 40, 8}, [=](S& c) {
                 c.Fill(S::Polygon({{0, 6}, {128, 6}, {112, 32}, {128, 58}, {0, 58}, {16, 32}}), white);
               }});
  // Level pictures for the carousel.
  r.push_back({"LevelPineValley", 192, 192, {}, [=](S& c) {
                 LevelFrame(c, Rgb(140, 205, 255), Rgb(210, 238, 255));
                 c.Fill(Inside(c, S::Circle({60, 190}, 90)), Rgb(92, 170, 80));
                 c.Fill(Inside(c, S::Circle({150, 200}, 90)), Rgb(70, 150, 64));
                 // x, foot and height of a tree: the first stands at y 128 with its tip at 82.
                 for (const glm::vec3 t : {glm::vec3(48, 128, 46), glm::vec3(76, 120, 58), glm::vec3(130, 132, 52),
                                           glm::vec3(156, 126, 40)}) {
                   c.Fill(Inside(c, Tree({t.x, t.y}, t.z)), Rgb(28, 100, 48));
                 }
                 c.Fill(Inside(c, S::Box({96, 160}, {100, 4})), Rgb(120, 90, 60));  // the track
                 LevelRim(c);
               }});
  r.push_back({"LevelRedCanyon", 192, 192, {}, [=](S& c) {
                 LevelFrame(c, Rgb(255, 190, 120), Rgb(255, 226, 180));
                 c.Fill(Inside(c, S::Polygon({{0, 110}, {30, 70}, {76, 70}, {96, 110}, {96, 192}, {0, 192}})),
                        Rgb(196, 84, 48));
                 c.Fill(Inside(c, S::Polygon({{100, 120}, {120, 84}, {170, 84}, {192, 120}, {192, 192}, {100, 192}})),
                        Rgb(176, 68, 40));
                 // The ground starts at y 136 and hides the feet of both mesas; the track at 156
                 // to 164 has to follow it to stay visible.
                 c.Fill(Inside(c, S::Box({96, 166}, {100, 30})), Rgb(222, 150, 90));
                 c.Fill(Inside(c, S::Box({96, 160}, {100, 4})), Rgb(110, 70, 50));
                 LevelRim(c);
               }});
  r.push_back({"LevelFrostPass", 192, 192, {}, [=](S& c) {
                 LevelFrame(c, Rgb(120, 160, 220), Rgb(200, 220, 245));
                 c.Fill(Inside(c, S::Polygon({{10, 150}, {70, 50}, {130, 150}})), Rgb(110, 130, 160));
                 c.Fill(Inside(c, S::Polygon({{70, 150}, {136, 62}, {192, 150}})), Rgb(90, 110, 145));
                 // The snow caps repeat the peaks' vertices and roughly follow their slopes: 26
                 // below the first peak the mountain is about 31 wide, the cap 32.
                 c.Fill(Inside(c, S::Polygon({{70, 50}, {86, 76}, {54, 76}})), white);
                 c.Fill(Inside(c, S::Polygon({{136, 62}, {150, 84}, {122, 84}})), white);
                 c.Fill(Inside(c, S::Box({96, 172}, {100, 26})), Rgb(236, 244, 252));
                 c.Fill(Inside(c, S::Box({96, 160}, {100, 4})), Rgb(100, 90, 90));
                 LevelRim(c);
               }});
}

}  // namespace frontend
