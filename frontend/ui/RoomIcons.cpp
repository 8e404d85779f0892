/*
 * Appends the recipes for the room type icons and for two weapon pictures. A room icon begins with
 * Badge, a shaded disc that fills most of the 128 pixel square, and puts a mostly white glyph on
 * it; the weapons have no badge. Glyphs are built by joining and subtracting shapes before one
 * Fill, or by erasing from the canvas afterwards. The choice matters, because subtracting leaves
 * the badge visible in the gap, while erasing cuts through the badge too.
 */
#include <cmath>

#include "frontend/ui/SpriteCanvas.h"
#include "frontend/ui/SpriteRecipes.h"

namespace frontend {

namespace {

using S = SpriteCanvas;
constexpr int kSize = 128;

// A round badge in the room type's colour, shaded like a solid token, with a darker rim.
void Badge(S& c, glm::vec4 top, glm::vec4 bottom, glm::vec4 rim) {
  // The rim is a full disc under a smaller one, so it has to come first; 5 pixels of it stay
  // visible, and 2 remain free at the canvas edge.
  c.Fill(S::Circle(c.Center(), 62), rim);
  c.Fill(S::Circle(c.Center(), 57), Shade(top, bottom, static_cast<float>(kSize)));
}

// A shape turned by `degrees` about `pivot` (clockwise on screen, y pointing down).
S::Shape Turned(S::Shape shape, glm::vec2 pivot, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(a), sn = std::sin(a);
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - pivot;
    // Looks up the point turned back by the angle, which turns the shape forward: at 90 degrees a
    // point to the right of the pivot samples what lies above it.
    return shape(pivot + glm::vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs));
  };
}

S::Shape Sword(float degrees) {
  const glm::vec2 c{64, 64};
  S::Shape blade =
      S::Union(S::Polygon({{60, 20}, {64, 12}, {68, 20}, {68, 78}, {60, 78}}), S::Box({64, 82}, {20, 5}, 2));
  blade = S::Union(blade, S::Union(S::Box({64, 94}, {4, 10}, 2), S::Circle({64, 108}, 6)));
  // The tip is 52 from the pivot and the pommel's end 50, so at any angle the sword stays on the
  // badge's face of radius 57.
  return Turned(blade, c, degrees);
}

}  // namespace

void AddRoomIcons(std::vector<SpriteRecipe>& r) {
  const glm::vec4 white{1.0f};
  // The room types, named as content/rooms.json names their icons.
  r.push_back({"icon_room_combat", kSize, kSize, {}, [=](S& c) {
                 Badge(c, Rgb(236, 96, 72), Rgb(176, 40, 34), Rgb(110, 22, 20));
                 // Opposite angles about the shared centre make the pair symmetrical.
                 c.Fill(S::Union(Sword(-42.0f), Sword(42.0f)), white);
               }});
  r.push_back({"icon_room_elite", kSize, kSize, {}, [=](S& c) {
                 Badge(c, Rgb(176, 104, 220), Rgb(108, 46, 160), Rgb(62, 20, 96));
                 c.Fill(S::Polygon({{26, 88}, {30, 40}, {48, 62}, {64, 30}, {80, 62}, {98, 40}, {102, 88}}), white);
                 c.Fill(S::Box({64, 96}, {38, 6}, 3), white);
                 // The balls sit 2 pixels above the crown's three peaks. Comparing floats for
                 // equality works here because x is taken unchanged from the list.
                 for (const float x : {30.0f, 64.0f, 98.0f})
                   c.Fill(S::Circle({x, x == 64.0f ? 28.0f : 38.0f}, 6), white);
               }});
  r.push_back({"icon_room_boss", kSize, kSize, {}, [=](S& c) {
                 Badge(c, Rgb(140, 40, 44), Rgb(70, 12, 18), Rgb(30, 4, 8));
                 c.Fill(S::Union(S::Circle({64, 56}, 34), S::Box({64, 88}, {19, 14}, 4)), white);
                 // Erase is given just a shape, so sockets, nose and tooth gaps go through the
                 // badge as well as the skull. The horns are filled afterwards.
                 c.Erase(S::Circle({50, 58}, 9));
                 c.Erase(S::Circle({78, 58}, 9));
                 c.Erase(S::Polygon({{64, 70}, {70, 80}, {58, 80}}));
                 c.Erase(S::Box({56, 98}, {2, 6}));
                 c.Erase(S::Box({72, 98}, {2, 6}));
                 // Horns.
                 c.Fill(S::Polygon({{34, 40}, {18, 14}, {44, 30}}), white);
                 c.Fill(S::Polygon({{94, 40}, {110, 14}, {84, 30}}), white);
               }});
  r.push_back({"icon_room_repair", kSize, kSize, {}, [=](S& c) {
                 Badge(c, Rgb(74, 196, 120), Rgb(28, 132, 74), Rgb(12, 76, 40));
                 // A wrench: the handle and an open ring for its head.
                 S::Shape wrench = S::Union(S::Segment({40, 92}, {76, 56}, 16), S::Ring({82, 48}, 18, 12));
                 // The jaw is subtracted from the wrench before it is filled, so the badge's green
                 // shows in the opening.
                 wrench = S::Subtract(wrench, S::Polygon({{82, 48}, {112, 30}, {112, 8}, {94, 8}}));
                 c.Fill(wrench, white);
                 c.Fill(S::Circle({38, 94}, 9), white);
               }});
  r.push_back({"icon_room_lucky", kSize, kSize, {}, [=](S& c) {
                 Badge(c, Rgb(246, 206, 80), Rgb(212, 150, 24), Rgb(130, 84, 8));
                 const glm::vec4 leaf = Rgb(46, 150, 70);
                 S::Shape clover = S::Union(S::Union(S::Circle({64, 42}, 17), S::Circle({64, 78}, 17)),
                                            S::Union(S::Circle({46, 60}, 17), S::Circle({82, 60}, 17)));
                 // The leaves have radius 17 but lie 18 from the middle at (64, 60), which leaves
                 // a tiny hole; the stem starts there and closes it.
                 c.Fill(S::Union(clover, S::Segment({64, 60}, {80, 104}, 7)), leaf);
               }});
  r.push_back(
      {"icon_room_mystery", kSize, kSize, {}, [=](S& c) {
         Badge(c, Rgb(104, 124, 240), Rgb(52, 62, 180), Rgb(24, 28, 100));
         // Cutting away the ring's lower left leaves the hook of the question mark, and the short
         // stem picks it up at the ring's bottom, near y 68.
         c.Fill(S::Subtract(S::Ring({64, 48}, 20, 13), S::Polygon({{0, 54}, {60, 54}, {60, 128}, {0, 128}})), white);
         c.Fill(S::Segment({66, 68}, {64, 80}, 13), white);
         c.Fill(S::Circle({64, 98}, 8), white);
       }});
  r.push_back({"icon_room_armory", kSize, kSize, {}, [=](S& c) {
                 Badge(c, Rgb(132, 150, 170), Rgb(74, 88, 108), Rgb(36, 44, 58));
                 c.Fill(S::Box({56, 56}, {34, 11}, 4), white);
                 c.Fill(S::Polygon({{64, 62}, {84, 62}, {78, 96}, {62, 96}}), white);
                 c.Fill(S::Box({98, 50}, {10, 4}, 2), white);
                 c.Erase(S::Circle({58, 72}, 5));
               }});
  // The weapons, as the armory's buttons show them.
  const glm::vec4 steel = Rgb(52, 58, 70);
  r.push_back({"icon_gun", kSize, kSize, {}, [=](S& c) {
                 c.Fill(S::Box({64, 48}, {42, 13}, 5), Shade(Rgb(90, 98, 114), steel, 128));
                 c.Fill(S::Polygon({{56, 58}, {84, 58}, {76, 104}, {52, 104}}), steel);
                 // The cut removes the top of the trigger guard down to y 62, just below the
                 // slide's lower edge at 61, so the guard does not paint over the slide's shading.
                 c.Fill(S::Subtract(S::Ring({50, 70}, 11, 5), S::Box({50, 56}, {14, 6})), steel);
                 c.Fill(S::Box({100, 36}, {4, 4}, 1), steel);
               }});
  r.push_back({"icon_shotgun", kSize, kSize, {}, [=](S& c) {
                 c.Fill(S::Box({70, 50}, {52, 7}, 3), Shade(Rgb(90, 98, 114), steel, 128));
                 c.Fill(S::Box({76, 62}, {30, 5}, 2), steel);
                 c.Fill(S::Polygon({{24, 44}, {44, 44}, {40, 96}, {10, 104}, {8, 92}, {26, 80}}), Rgb(120, 76, 40));
                 // The guard is cut open at the top in the same way, down to y 62, where it meets
                 // the part under the barrel.
                 c.Fill(S::Subtract(S::Ring({50, 68}, 9, 4), S::Box({50, 56}, {12, 6})), steel);
               }});
}

}  // namespace frontend
