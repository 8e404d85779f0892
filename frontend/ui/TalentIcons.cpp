/*
 * Adds the recipes for the talent icons and the draw's highlight frame: small helpers paint
 * hearts, shields, bullets and badges, and each recipe's lambda combines them on its canvas. Fills
 * are laid over what is already there, so the order of calls decides what ends up in front. The
 * lambdas are only stored here and run later, when the atlas is built and passes each one its
 * canvas.
 */
#include <cmath>
#include <string>

#include "frontend/ui/SpriteCanvas.h"
#include "frontend/ui/SpriteRecipes.h"

namespace frontend {

namespace {

using S = SpriteCanvas;
using Shape = SpriteCanvas::Shape;
constexpr float kPi = 3.14159265358979f;
constexpr int kIcon = 128;

// These are set at run time, because Rgb is not constexpr, so the lambdas that use them must not
// run from another file's static initialiser, where they could still be zero.
const glm::vec4 kBrass = Rgb(236, 184, 64);
const glm::vec4 kBrassDark = Rgb(170, 116, 30);
const glm::vec4 kSteel = Rgb(190, 200, 214);
const glm::vec4 kSteelDark = Rgb(96, 108, 126);
const glm::vec4 kGunMetal = Rgb(62, 70, 84);
const glm::vec4 kRed = Rgb(236, 70, 60);
const glm::vec4 kGreen = Rgb(110, 220, 90);
const glm::vec4 kBlue = Rgb(80, 150, 255);
const glm::vec4 kYellow = Rgb(255, 226, 90);
const glm::vec4 kGold = Rgb(255, 196, 40);
const glm::vec4 kWood = Rgb(150, 92, 42);
const glm::vec4 kWhite{1.0f};
const glm::vec4 kNight = Rgb(12, 26, 44);

glm::vec4 Darker(glm::vec4 c, float f = 0.7f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
glm::vec4 Lighter(glm::vec4 c, float f = 0.18f) { return {c.r + f, c.g + f, c.b + f, c.a}; }

// A shape turned by `degrees` about `pivot` (clockwise on screen, y pointing down).
Shape Turned(Shape shape, glm::vec2 pivot, float degrees) {
  // The sample point is turned the opposite way instead of the shape. At 90 degrees a point right
  // of the pivot reads the shape straight above it, so what stood up now points right.
  const float a = -degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - pivot;
    return shape(pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c));
  };
}

void Heart(S& c, glm::vec2 at, float size, const glm::vec4& color) {
  const float r = size * 0.29f;
  Shape heart = S::Union(
      S::Union(S::Circle(at + glm::vec2(-r * 0.82f, -r * 0.3f), r), S::Circle(at + glm::vec2(r * 0.82f, -r * 0.3f), r)),
      S::Polygon({at + glm::vec2(-size * 0.5f, 0), at + glm::vec2(size * 0.5f, 0), at + glm::vec2(0, size * 0.55f)}));
  // Shade measures from the canvas top, so at.y is added to make the dark end fall on the lower
  // tip: 62 + 57.2 = 119.2 for the Health icon.
  c.Fill(heart, Shade(Lighter(color), Darker(color, 0.75f), at.y + size * 0.55f));
  c.Fill(S::Circle(at + glm::vec2(-r * 0.9f, -r * 0.55f), r * 0.28f), Rgb(255, 255, 255, 0.35f));
}

void ShieldShape(S& c, glm::vec2 at, float size, const glm::vec4& top, const glm::vec4& bottom) {
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  c.Fill(S::Polygon({p(0, -0.5f), p(0.42f, -0.36f), p(0.38f, 0.06f), p(0, 0.5f), p(-0.38f, 0.06f), p(-0.42f, -0.36f)}),
         Shade(top, bottom, at.y + size * 0.5f));
  c.Fill(S::Polygon({p(0, -0.36f), p(0.26f, -0.27f), p(0.24f, 0.02f), p(0, 0.32f)}), Rgb(255, 255, 255, 0.28f));
}

// A bullet standing up, its tip at the top: brass casing, steel head.
void Bullet(S& c, glm::vec2 base, float height, float degrees = 0.0f) {
  const float w = height * 0.18f;
  // The casing runs from the base to 0.64 of height and the head's dome ends at 0.74 + 0.18 =
  // 0.92, so a bullet of 96 is about 88 pixels tall. Each part turns about base, which keeps them
  // lined up when tilted.
  const glm::vec2 body = base - glm::vec2(0, height * 0.32f);
  const glm::vec2 head = base - glm::vec2(0, height * 0.72f);
  c.Fill(Turned(S::Box(body, {w, height * 0.32f}, w * 0.2f), base, degrees), kBrass);
  c.Fill(Turned(S::Union(S::Box(head + glm::vec2(0, height * 0.06f), {w, height * 0.1f}),
                         S::Circle(head - glm::vec2(0, height * 0.02f), w)),
                base, degrees),
         kSteel);
  c.Fill(Turned(S::Box(base - glm::vec2(0, height * 0.03f), {w * 1.1f, height * 0.04f}, 1), base, degrees), kBrassDark);
}

void Crosshair(S& c, glm::vec2 at, float r, const glm::vec4& color) {
  c.Fill(S::Ring(at, r, r * 0.14f), color);
  for (int i = 0; i < 4; ++i) {
    // Each arm crosses the ring, from half the radius to 1.3 times it: 22 to 57 pixels for r = 44.
    // The middle stays open for whatever the icon puts there.
    const float a = kPi * 0.5f * static_cast<float>(i);
    const glm::vec2 d{std::cos(a), std::sin(a)};
    c.Fill(S::Segment(at + d * (r * 0.5f), at + d * (r * 1.3f), r * 0.13f), color);
  }
}

void Badge(S& c, glm::vec2 at, float size, const glm::vec4& color, bool plus) {
  c.Fill(S::Circle(at, size), kNight);
  c.Fill(S::Circle(at, size * 0.82f), color);
  if (plus) {
    c.Fill(S::Union(S::Box(at, {size * 0.52f, size * 0.15f}, 2), S::Box(at, {size * 0.15f, size * 0.52f}, 2)), kWhite);
  }
}

// The number two, drawn with strokes, for the "super" talents.
void Two(S& c, glm::vec2 at, float size) {
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  const float t = size * 0.14f;
  c.Fill(S::Circle(at, size * 0.62f), kNight);
  // The cut box removes the ring's lower left, leaving the hook of the digit; the diagonal and the
  // foot are joined to it below and all three painted in one Fill.
  Shape two =
      S::Subtract(S::Ring(p(0, -0.14f), size * 0.22f, t), S::Box(p(-0.2f, 0.0f), glm::vec2(0.2f, 0.16f) * size));
  two = S::Union(two, S::Segment(p(0.18f, -0.02f), p(-0.24f, 0.3f), t * 1.0f));
  two = S::Union(two, S::Segment(p(-0.24f, 0.32f), p(0.26f, 0.32f), t * 1.0f));
  c.Fill(two, kWhite);
}

void Star(S& c, glm::vec2 at, float r, const glm::vec4& color) { c.Fill(S::Star(at, r, r * 0.45f, 5), color); }

// A pistol seen from the side, barrel to the right.
void Pistol(S& c, glm::vec2 at, float size) {
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  c.Fill(S::Box(p(0.06f, -0.12f), glm::vec2(0.44f, 0.12f) * size, 4), Shade(kSteel, kSteelDark, at.y));
  c.Fill(S::Box(p(0.1f, -0.2f), glm::vec2(0.36f, 0.03f) * size, 2), Rgb(230, 236, 245));
  c.Fill(Turned(S::Box(p(-0.22f, 0.18f), glm::vec2(0.11f, 0.24f) * size, 4), p(-0.22f, 0.18f), -14), kWood);
  c.Fill(S::Ring(p(-0.02f, 0.06f), size * 0.09f, size * 0.035f), kSteelDark);
}

void Magazine(S& c, glm::vec2 at, float size) {
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  c.Fill(Turned(S::Box(p(0, 0.1f), glm::vec2(0.2f, 0.36f) * size, 6), p(0, 0.1f), 8),
         Shade(kGunMetal, Darker(kGunMetal), at.y));
  // Drawn after the body, so the casings overlap its top edge. At size 110 they stand 11 pixels
  // apart but are about 14 wide, so each later one covers part of the one before.
  for (int i = 0; i < 3; ++i) Bullet(c, p(-0.1f + 0.1f * static_cast<float>(i), -0.2f), size * 0.36f, 8.0f);
}

void CircleArrow(S& c, glm::vec2 at, float r, const glm::vec4& color) {
  // The box opens a gap at the upper right of the ring, and the head below it points down into the
  // ring's right side, so the arrow reads as clockwise.
  c.Fill(S::Subtract(S::Ring(at, r, r * 0.16f), S::Box(at + glm::vec2(r * 0.55f, -r * 0.75f), {r * 0.4f, r * 0.3f})),
         color);
  const glm::vec2 tip = at + glm::vec2(r * 0.95f, -r * 0.2f);
  c.Fill(S::Polygon({tip + glm::vec2(-r * 0.4f, -r * 0.45f), tip + glm::vec2(r * 0.36f, -r * 0.5f),
                     tip + glm::vec2(0, r * 0.1f)}),
         color);
}

// Prefixes the name, so "Health" is looked up as "TalentHealth". The empty border is zero, which
// makes the painter draw a single quad.
void Icon(std::vector<SpriteRecipe>& r, const char* talent, std::function<void(S&)> draw) {
  r.push_back({std::string("Talent") + talent, kIcon, kIcon, {}, std::move(draw)});
}

}  // namespace

void AddTalentIcons(std::vector<SpriteRecipe>& r) {
  // The hopping highlight of a draw: a bright frame around a card (nine-sliced, tinted).
  r.push_back({"TalentHighlight", 96, 96, glm::vec4(30), [](S& c) {
                 // With a border of 30 the bright frame's corners stay in the corner tiles: the
                 // outer curve ends 1 + 26 = 27 pixels in, the inner one 11 + 18 = 29.
                 c.Fill(S::Subtract(S::Box(c.Center(), {47, 47}, 26), S::Box(c.Center(), {37, 37}, 18)), kWhite);
                 c.Fill(S::Subtract(S::Box(c.Center(), {36, 36}, 18), S::Box(c.Center(), {33, 33}, 16)),
                        Rgb(255, 255, 255, 0.45f));
               }});

  Icon(r, "Health", [](S& c) { Heart(c, {64, 62}, 104, kRed); });
  Icon(r, "Armor", [](S& c) { ShieldShape(c, {64, 64}, 108, Rgb(150, 205, 255), Rgb(40, 90, 200)); });
  Icon(r, "Damage", [](S& c) {
    c.Fill(S::Star({64, 64}, 58, 30, 9), kRed);
    Bullet(c, {58, 112}, 96, 30.0f);
  });
  Icon(r, "FireRate", [](S& c) {
    for (int i = 0; i < 3; ++i) {
      const float y = 34.0f + 30.0f * static_cast<float>(i);
      c.Fill(S::Segment({10, y}, {34, y}, 5), Rgb(255, 255, 255, 0.7f));
      Bullet(c, {44.0f + 18.0f * static_cast<float>(i), y + 28.0f}, 60, 90.0f);
    }
  });
  Icon(r, "SuperHealth", [](S& c) {
    Heart(c, {78, 54}, 72, Darker(kRed, 0.8f));
    Heart(c, {54, 70}, 92, kRed);
    Two(c, {100, 100}, 36);
  });
  Icon(r, "SuperArmor", [](S& c) {
    ShieldShape(c, {78, 56}, 84, Rgb(110, 170, 240), Rgb(30, 70, 170));
    ShieldShape(c, {54, 70}, 96, Rgb(150, 205, 255), Rgb(40, 90, 200));
    Two(c, {100, 100}, 36);
  });
  Icon(r, "Healing", [](S& c) {
    c.Fill(S::Circle({64, 64}, 54), Rgb(30, 90, 50));
    c.Fill(S::Union(S::Box({64, 64}, {38, 13}, 4), S::Box({64, 64}, {13, 38}, 4)), kGreen);
    Heart(c, {96, 96}, 40, kRed);
  });
  Icon(r, "SuperDamage", [](S& c) {
    c.Fill(S::Star({64, 62}, 62, 28, 10), Rgb(255, 120, 40));
    c.Fill(S::Star({64, 62}, 40, 20, 10), kYellow);
    Bullet(c, {44, 114}, 90, 24.0f);
    Bullet(c, {84, 114}, 90, -24.0f);
  });
  Icon(r, "BetterMagazine", [](S& c) {
    Magazine(c, {60, 66}, 110);
    Badge(c, {102, 26}, 20, kGreen, true);
  });
  Icon(r, "BetterReload", [](S& c) {
    CircleArrow(c, {64, 66}, 50, kYellow);
    Bullet(c, {64, 104}, 72, 0.0f);
  });
  Icon(r, "CriticalDamage", [](S& c) {
    // The star's points reach 34 pixels and the arms begin at 22, so the crosshair is painted
    // second to stay whole.
    c.Fill(S::Star({64, 64}, 34, 14, 8), kRed);
    Crosshair(c, {64, 64}, 44, kWhite);
  });
  Icon(r, "BetterGlass", [](S& c) {
    // A telescopic sight: a tube with a lens at each end.
    c.Fill(Turned(S::Box({64, 64}, {50, 14}, 6), {64, 64}, -30), Shade(kGunMetal, Darker(kGunMetal), 100));
    // Both lenses lie on the tube's axis: (40, -23) from the centre is a 30 degree rise. A new
    // tilt above needs new centres here and for the lens at the other end.
    c.Fill(S::Circle({104, 41}, 20), kSteelDark);
    c.Fill(S::Circle({104, 41}, 14), Shade(Rgb(170, 230, 255), Rgb(40, 120, 220), 60));
    c.Fill(S::Circle({99, 36}, 4), Rgb(255, 255, 255, 0.7f));
    c.Fill(S::Circle({24, 87}, 14), kSteelDark);
    c.Fill(S::Circle({24, 87}, 9), Rgb(90, 170, 240));
  });
  Icon(r, "GoldDigger", [](S& c) {
    c.Fill(S::Segment({30, 104}, {92, 30}, 9), kWood);
    c.Fill(S::Subtract(S::Ring({92, 30}, 40, 9), S::Box({92, 70}, {60, 40})), kSteel);
    c.Fill(S::Polygon({{14, 110}, {30, 88}, {52, 92}, {58, 114}, {36, 122}}), Shade(kYellow, kGold, 122));
    c.Fill(S::Circle({30, 100}, 4), Rgb(255, 255, 255, 0.7f));
  });
  Icon(r, "BaseChance", [](S& c) {
    // A four-leaf clover.
    for (int i = 0; i < 4; ++i) {
      // The extra eighth of a turn puts the leaves on the diagonals. Each is two circles set 8
      // pixels to either side of its direction, the first at about (85, 66) and (74, 77).
      const float a = kPi * 0.5f * static_cast<float>(i) + kPi * 0.25f;
      const glm::vec2 d{std::cos(a), std::sin(a)};
      c.Fill(S::Union(S::Circle(glm::vec2(64, 56) + d * 22.0f + glm::vec2(d.y, -d.x) * 8.0f, 17),
                      S::Circle(glm::vec2(64, 56) + d * 22.0f - glm::vec2(d.y, -d.x) * 8.0f, 17)),
             Shade(Rgb(140, 230, 110), Rgb(40, 150, 60), 100));
    }
    c.Fill(S::Segment({64, 60}, {74, 118}, 6), Rgb(40, 130, 50));
    Star(c, {104, 24}, 18, kYellow);
  });
  Icon(r, "BetterGun", [](S& c) {
    Pistol(c, {60, 70}, 100);
    Badge(c, {102, 26}, 20, kGreen, true);
  });
  Icon(r, "SharpShooter", [](S& c) {
    Crosshair(c, {58, 70}, 40, kWhite);
    c.Fill(S::Circle({58, 70}, 8), kRed);
    Star(c, {102, 26}, 24, kGold);
  });
}

}  // namespace frontend
