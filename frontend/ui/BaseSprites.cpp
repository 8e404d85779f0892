/*
 * Appends the recipes of the basic interface sprites to a list: each has a name, a pixel size,
 * four border numbers and a function that paints it on a canvas. Painting runs in order, so a
 * later Fill covers an earlier one and Erase cuts only into what is already there. Coordinates are
 * pixels with y pointing down, and Box takes a centre and half extents. Shapes filled in white
 * take their colour from the image that shows them.
 */
#include <algorithm>
#include <cmath>

#include "frontend/ui/SpriteCanvas.h"
#include "frontend/ui/SpriteRecipes.h"

namespace frontend {

namespace {
using S = SpriteCanvas;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void AddBaseSprites(std::vector<SpriteRecipe>& r) {
  // The painters capture by value because they stay in the list after this function has returned
  // and its locals are gone.
  const glm::vec4 white{1.0f};
  // Plain shapes, tinted by the image colour.
  r.push_back({"Rounded", 64, 64, glm::vec4(20), [=](S& c) { c.Fill(S::Box(c.Center(), {31, 31}, 16), white); }});
  // The corner curve ends 8 pixels in from the edge (1 of margin and 7 of radius), within the
  // border of 9. A larger radius needs a larger border.
  r.push_back({"RoundedSmall", 32, 32, glm::vec4(9), [=](S& c) { c.Fill(S::Box(c.Center(), {15, 15}, 7), white); }});
  r.push_back({"RoundedOutline", 64, 64, glm::vec4(20), [=](S& c) {
                 // The inner box is 5 pixels smaller on each side and its radius is 5 less (16 to
                 // 11), so the corner arcs share a centre and the line keeps its thickness around
                 // them.
                 c.Fill(S::Subtract(S::Box(c.Center(), {31, 31}, 16), S::Box(c.Center(), {26, 26}, 11)), white);
               }});
  // The radius equals the half height, which makes both ends half circles.
  r.push_back({"Pill", 64, 32, {16, 15, 16, 15}, [=](S& c) { c.Fill(S::Box(c.Center(), {31, 15}, 15), white); }});
  r.push_back({"Circle", 128, 128, {}, [=](S& c) { c.Fill(S::Circle(c.Center(), 63), white); }});
  r.push_back({"Ring", 128, 128, {}, [=](S& c) { c.Fill(S::Ring(c.Center(), 58, 10), white); }});
  // A reach drawn on the ground: a thin line with a faint glow inside it, over a clear middle.
  r.push_back({"RangeRing", 256, 256, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 127), [](glm::vec2 p) {
                   const float d = glm::length(p - glm::vec2(128));
                   // Full at 124 pixels from the centre, fading to nothing 2.5 pixels to either
                   // side.
                   const float line = std::clamp(1.0f - std::abs(d - 124.0f) / 2.5f, 0.0f, 1.0f);
                   // Grows from 0 at 110 pixels to 1 at 124; the clamp holds it at 1 beyond that,
                   // up to the edge of the circle.
                   const float glow = std::clamp(1.0f - (124.0f - d) / 14.0f, 0.0f, 1.0f);
                   // The larger of the two is taken, not the sum, so alpha cannot pass 1. At 117
                   // pixels the line is 0 and the glow 0.5, which gives 0.3 * 0.25 = 0.075.
                   return glm::vec4(1, 1, 1, std::max(line, 0.3f * glow * glow));
                 });
               }});
  r.push_back({"SoftDot", 64, 64, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 32), [=](glm::vec2 p) {
                   const float d = glm::length(p - glm::vec2(32)) / 32.0f;
                   // The clamp comes before the power, because a negative base with a fractional
                   // exponent gives NaN. Half way out the alpha is 0.5 to the power 1.6, about
                   // 0.33.
                   return glm::vec4(1, 1, 1, std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.6f));
                 });
               }});
  r.push_back({"Vignette", 256, 256, {}, [=](S& c) {
                 c.Fill(S::Box(c.Center(), {128, 128}), [](glm::vec2 p) {
                   const glm::vec2 q = (p - glm::vec2(128)) / 128.0f;
                   // Dividing by the square root of 2 makes d exactly 1 in the corners and about
                   // 0.71 in the middle of each side.
                   const float d = glm::length(q) / std::sqrt(2.0f);
                   const float t = std::clamp((d - 0.35f) / 0.65f, 0.0f, 1.0f);
                   // A smoothstep, so the falloff begins and ends without a visible edge. It is
                   // clear up to d = 0.35 and full in the corners; in the middle of a side t is
                   // about 0.55 and alpha about 0.57.
                   return glm::vec4(1, 1, 1, t * t * (3.0f - 2.0f * t));
                 });
               }});
  // Joystick: a translucent base with a ring, and a solid knob.
  r.push_back({"JoystickBase", 192, 192, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 94), glm::vec4(1, 1, 1, 0.25f));
                 c.Fill(S::Ring(c.Center(), 90, 6), glm::vec4(1, 1, 1, 0.8f));
               }});
  r.push_back({"JoystickKnob", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 46), Shade(glm::vec4(1), Rgb(200, 205, 215), 96));
                 c.Fill(S::Ring(c.Center(), 44, 3), Rgb(150, 155, 170));
               }});
  // Resources.
  r.push_back({"Coin", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Circle(c.Center(), 46), Rgb(196, 128, 20));
                 // The lighter disc is smaller and sits 2 pixels higher, so the dark rim shows 2
                 // pixels wide at the top and 6 at the bottom.
                 c.Fill(S::Circle(c.Center() - glm::vec2(0, 2), 42), Shade(Rgb(255, 224, 92), Rgb(240, 168, 32), 96));
                 c.Fill(S::Ring(c.Center(), 31, 4), Rgb(214, 146, 28));
                 c.Fill(S::Box(c.Center(), {5, 16}, 3), Rgb(214, 146, 28));
               }});
  r.push_back(
      {"Gem", 96, 96, {}, [=](S& c) {
         c.Fill(S::Polygon({{48, 6}, {88, 36}, {48, 90}, {8, 36}}), Shade(Rgb(130, 230, 255), Rgb(40, 110, 230), 96));
         // The middle facet shares the top and bottom points of the gem and is partly transparent,
         // so the shading beneath still shows through.
         c.Fill(S::Polygon({{48, 6}, {66, 36}, {48, 90}, {30, 36}}), Rgb(180, 245, 255, 0.55f));
       }});
  r.push_back({"Xp", 96, 96, {}, [=](S& c) {
                 // With a point straight up, a five-pointed star reaches 46 pixels above its
                 // centre but only about 37 below. Moving it down by 4 evens out the margins.
                 c.Fill(S::Star(c.Center() + glm::vec2(0, 4), 46, 20, 5),
                        Shade(Rgb(190, 255, 120), Rgb(60, 190, 60), 96));
               }});
  r.push_back({"Star", 96, 96, {}, [=](S& c) { c.Fill(S::Star(c.Center() + glm::vec2(0, 4), 46, 20, 5), white); }});
  r.push_back({"Heart", 96, 96, {}, [=](S& c) {
                 // At y = 42 the left circle begins at about x = 9.5, so the triangle's corner at
                 // x = 10 lies just inside it and the outline has no step; the right side mirrors
                 // this.
                 auto heart = S::Union(S::Union(S::Circle({30, 34}, 22), S::Circle({66, 34}, 22)),
                                       S::Polygon({{10, 42}, {86, 42}, {48, 88}}));
                 c.Fill(heart, Shade(Rgb(255, 110, 110), Rgb(200, 30, 50), 96));
               }});
  r.push_back({"Shield", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Polygon({{48, 4}, {88, 18}, {82, 58}, {48, 92}, {14, 58}, {8, 18}}),
                        Shade(Rgb(140, 200, 255), Rgb(40, 90, 200), 96));
               }});
  r.push_back({"Skull", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Union(S::Circle({48, 42}, 36), S::Box({48, 76}, {20, 14}, 4)), white);
                 c.Erase(S::Circle({34, 44}, 9));
                 c.Erase(S::Circle({62, 44}, 9));
                 c.Erase(S::Polygon({{48, 56}, {54, 66}, {42, 66}}));
                 // The tooth gaps run from y = 80 to 92, past the end of the jaw at 90, so they
                 // are open at the bottom.
                 c.Erase(S::Box({41, 86}, {2, 6}));
                 c.Erase(S::Box({55, 86}, {2, 6}));
               }});
  r.push_back({"Lock", 96, 96, {}, [=](S& c) {
                 // The shackle is 10 pixels thick at the top and sides. Its closed lower end, at y
                 // = 58 to 60, disappears under the body, which starts at y = 38.
                 c.Fill(S::Subtract(S::Box({48, 34}, {22, 26}, 22), S::Box({48, 38}, {12, 20}, 12)), white);
                 c.Fill(S::Box({48, 64}, {32, 26}, 8), white);
                 c.Erase(S::Circle({48, 60}, 7));
                 c.Erase(S::Box({48, 72}, {3, 10}));
               }});
  r.push_back({"Cards", 96, 96, {}, [=](S& c) {
                 // Two playing cards, the back one leaning left behind the front one.
                 const glm::vec2 pivot{40, 54};
                 const float a = -16.0f * kPi / 180.0f;
                 const S::Shape upright = S::Box(pivot, {19, 27}, 6);
                 // A shape is a function of a point, so the card is turned by rotating the sampled
                 // point about the pivot; the card itself turns by the opposite angle.
                 const S::Shape back = [=](glm::vec2 p) {
                   const glm::vec2 d = p - pivot;
                   return upright(
                       pivot + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)));
                 };
                 const glm::vec2 front{56, 48};
                 c.Fill(back, white);
                 // Clears 5 pixels more than the front card on each side. Without this gap the two
                 // white cards would merge into one blob.
                 c.Erase(S::Box(front, {24, 32}, 9));
                 c.Fill(S::Box(front, {19, 27}, 6), white);
                 c.Erase(S::Star(front, 11, 5, 4));
               }});
  // Buttons and marks.
  r.push_back({"ArrowRight", 64, 64, {}, [=](S& c) {
                 c.Fill(S::Union(S::Segment({22, 12}, {44, 32}, 10), S::Segment({44, 32}, {22, 52}, 10)), white);
               }});
  r.push_back({"ArrowLeft", 64, 64, {}, [=](S& c) {
                 // ArrowRight mirrored, with each x replaced by 64 - x; change both together.
                 c.Fill(S::Union(S::Segment({42, 12}, {20, 32}, 10), S::Segment({20, 32}, {42, 52}, 10)), white);
               }});
  r.push_back({"Check", 64, 64, {}, [=](S& c) {
                 c.Fill(S::Union(S::Segment({10, 34}, {26, 50}, 10), S::Segment({26, 50}, {54, 16}, 10)), white);
               }});
  r.push_back({"Cross", 64, 64, {}, [=](S& c) {
                 c.Fill(S::Union(S::Segment({14, 14}, {50, 50}, 10), S::Segment({50, 14}, {14, 50}, 10)), white);
               }});
  r.push_back({"Plus", 64, 64, {}, [=](S& c) {
                 c.Fill(S::Union(S::Box({32, 32}, {24, 6}, 3), S::Box({32, 32}, {6, 24}, 3)), white);
               }});
  r.push_back({"Pause", 64, 64, {}, [=](S& c) {
                 c.Fill(S::Union(S::Box({22, 32}, {7, 22}, 3), S::Box({42, 32}, {7, 22}, 3)), white);
               }});
  r.push_back({"Play", 64, 64, {}, [=](S& c) { c.Fill(S::Polygon({{18, 10}, {54, 32}, {18, 54}}), white); }});
  r.push_back({"Gear", 96, 96, {}, [=](S& c) {
                 S::Shape teeth = S::Circle(c.Center(), 32);
                 for (int i = 0; i < 8; ++i) {
                   const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
                   const glm::vec2 d{std::cos(a), std::sin(a)};
                   // Each tooth starts at radius 30, inside the body's 32, so no gap opens between
                   // them. The eight teeth stand 45 degrees apart.
                   teeth = S::Union(teeth, S::Segment(c.Center() + d * 30.0f, c.Center() + d * 40.0f, 14));
                 }
                 c.Fill(S::Subtract(teeth, S::Circle(c.Center(), 13)), white);
               }});
  r.push_back({"SoundOn", 96, 96, {}, [=](S& c) {
                 c.Fill(S::Polygon({{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}}), white);
                 // The ring is centred on the speaker's front edge at x = 52, and the box removes
                 // what lies left of it, leaving an arc that opens from the speaker.
                 c.Fill(S::Subtract(S::Ring({52, 48}, 20, 7), S::Box({36, 48}, {16, 40})), white);
                 c.Fill(S::Subtract(S::Ring({52, 48}, 34, 7), S::Box({36, 48}, {16, 48})), white);
               }});
  r.push_back({"SoundOff", 96, 96, {}, [=](S& c) {
                 // The same speaker outline as in SoundOn, so swapping the two sprites does not
                 // make it jump.
                 c.Fill(S::Polygon({{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}}), white);
                 c.Fill(S::Union(S::Segment({62, 34}, {86, 62}, 8), S::Segment({86, 34}, {62, 62}, 8)), white);
               }});
  r.push_back({"Vibration", 96, 96, {}, [=](S& c) {
                 // The cut-out sits 2 pixels above the middle, which leaves 8 pixels of frame at
                 // the top and 12 at the bottom.
                 c.Fill(S::Subtract(S::Box({48, 48}, {18, 32}, 6), S::Box({48, 46}, {12, 22}, 2)), white);
                 c.Fill(S::Union(S::Segment({14, 32}, {14, 64}, 6), S::Segment({82, 32}, {82, 64}, 6)), white);
               }});
}

}  // namespace frontend
