/*
 * Appends the recipes for the perk cards, the perk icons, the checkpoint deals and a small arrow.
 * Helpers such as Bullet, Heart and Bolt paint a motif at a given place and size, and the icon
 * functions combine them with plain shapes on a 128 pixel square, y pointing down. The functions
 * run later, when a canvas is supplied, and reach the palette directly because it has namespace
 * scope. Painting goes from back to front, so badges, sparks and highlights come after what they
 * lie on.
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

// A shape turned by `degrees` about `pivot` (clockwise on screen, y pointing down).
Shape Turned(Shape shape, glm::vec2 pivot, float degrees) {
  // The angle is negated because the sampled point is turned back, not the shape forward. At 90
  // degrees a point 10 to the right of the pivot looks up the shape 10 above it, so what was on
  // top appears on the right: a clockwise turn.
  const float a = -degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - pivot;
    return shape(pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c));
  };
}

// The palette the perk icons share.
const glm::vec4 kBrass = Rgb(236, 184, 64);
const glm::vec4 kBrassDark = Rgb(170, 116, 30);
const glm::vec4 kSteel = Rgb(190, 200, 214);
const glm::vec4 kSteelDark = Rgb(96, 108, 126);
const glm::vec4 kRed = Rgb(236, 70, 60);
const glm::vec4 kGreen = Rgb(110, 220, 90);
const glm::vec4 kBlue = Rgb(80, 150, 255);
const glm::vec4 kOrange = Rgb(255, 150, 40);
const glm::vec4 kYellow = Rgb(255, 226, 90);
const glm::vec4 kWhite{1.0f};

// A bullet standing up, its tip at the top: brass casing, steel head.
void Bullet(S& c, glm::vec2 base, float height, float degrees = 0.0f) {
  // Half the bullet's width. For a height of 100 the casing is 36 wide and reaches 64 above the
  // base, the head overlaps it from 56, and the round tip ends at 92, a little short of the
  // nominal height.
  const float w = height * 0.18f;
  const glm::vec2 body = base - glm::vec2(0, height * 0.32f);
  const glm::vec2 head = base - glm::vec2(0, height * 0.72f);
  // The parts share `base` as their pivot, so they stay assembled at any angle and the foot stays
  // put while the tip swings.
  c.Fill(Turned(S::Box(body, {w, height * 0.32f}, w * 0.2f), base, degrees), kBrass);
  c.Fill(Turned(S::Union(S::Box(head + glm::vec2(0, height * 0.06f), {w, height * 0.1f}),
                         S::Circle(head - glm::vec2(0, height * 0.02f), w)),
                base, degrees),
         kSteel);
  c.Fill(Turned(S::Box(base - glm::vec2(0, height * 0.03f), {w * 1.1f, height * 0.04f}, 1), base, degrees), kBrassDark);
}

void Heart(S& c, glm::vec2 at, float size, const glm::vec4& color) {
  const float r = size * 0.29f;
  // Two lobes and a triangle are joined before filling, so one gradient runs over the whole heart
  // without seams. At size 100 the lobes have radius 29 and the point lies 55 below `at`.
  Shape heart = S::Union(
      S::Union(S::Circle(at + glm::vec2(-r * 0.82f, -r * 0.3f), r), S::Circle(at + glm::vec2(r * 0.82f, -r * 0.3f), r)),
      S::Polygon({at + glm::vec2(-size * 0.5f, 0), at + glm::vec2(size * 0.5f, 0), at + glm::vec2(0, size * 0.55f)}));
  // The offset adds 0 to alpha and the factor multiplies it by 1, so lightening and darkening
  // leave the colour's opacity alone.
  c.Fill(heart,
         Shade(color + glm::vec4(0.15f, 0.15f, 0.15f, 0), color * glm::vec4(0.75f, 0.75f, 0.75f, 1), at.y + size));
}

void PlusBadge(S& c, glm::vec2 at, float size, const glm::vec4& color) {
  // The dark disc sets the plus off from the picture below, so a badge belongs after the motif it
  // marks. `size` is the disc's radius; the arms reach 0.62 of it.
  c.Fill(S::Circle(at, size), Rgb(12, 26, 44));
  c.Fill(S::Union(S::Box(at, {size * 0.62f, size * 0.2f}, 2), S::Box(at, {size * 0.2f, size * 0.62f}, 2)), color);
}

void UpArrow(S& c, glm::vec2 tip, float size, const glm::vec4& color) {
  c.Fill(S::Polygon({tip, tip + glm::vec2(size * 0.6f, size * 0.6f), tip + glm::vec2(-size * 0.6f, size * 0.6f)}),
         color);
  // The shaft begins at 0.55 of the size below the tip while the head ends at 0.6, and this
  // overlap prevents a gap. At size 30 the arrow is 40.5 tall.
  c.Fill(S::Box(tip + glm::vec2(0, size * 0.95f), {size * 0.22f, size * 0.4f}), color);
}

void Bolt(S& c, glm::vec2 at, float size, const glm::vec4& color) {
  // Corners are given in units of `size` around the centre and run from -0.5 to 0.5 vertically, so
  // `size` is the bolt's full height: 40 at y 30 spans 10 to 50.
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  c.Fill(S::Polygon(
             {p(0.12f, -0.5f), p(-0.3f, 0.06f), p(-0.02f, 0.06f), p(-0.14f, 0.5f), p(0.3f, -0.1f), p(0.02f, -0.1f)}),
         color);
}

void Flame(S& c, glm::vec2 base, float size) {
  const auto p = [&](float x, float y) { return base + glm::vec2(x, y) * size; };
  // `base` is near the flame's foot and the tip is one `size` above it. The yellow core ends at
  // 0.7, so it must follow the orange and stays within it.
  c.Fill(S::Union(S::Circle(p(0, -0.28f), size * 0.3f), S::Polygon({p(-0.3f, -0.3f), p(0, -1.0f), p(0.3f, -0.3f)})),
         kOrange);
  c.Fill(S::Union(S::Circle(p(0, -0.22f), size * 0.16f),
                  S::Polygon({p(-0.16f, -0.24f), p(0.02f, -0.7f), p(0.16f, -0.24f)})),
         kYellow);
}

void Crosshair(S& c, glm::vec2 at, float r, const glm::vec4& color) {
  c.Fill(S::Ring(at, r, r * 0.16f), color);
  c.Fill(S::Circle(at, r * 0.16f), color);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i);
    const glm::vec2 d{std::cos(a), std::sin(a)};
    // The ticks reach 1.3 times `r`, so a crosshair needs more room than its radius: with 40 they
    // run from 22 to 52.
    c.Fill(S::Segment(at + d * (r * 0.55f), at + d * (r * 1.3f), r * 0.14f), color);
  }
}

void Wheel(S& c, glm::vec2 at, float r) {
  c.Fill(S::Circle(at, r), Rgb(40, 40, 46));
  c.Fill(S::Circle(at, r * 0.4f), kSteel);
}

// A gun seen from the side, barrel to the right.
void Pistol(S& c, glm::vec2 at, float size, const glm::vec4& color) {
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  // Lengths scale with `size`, but the corner radius stays at 4 pixels.
  c.Fill(S::Box(p(0.05f, -0.12f), glm::vec2(0.45f, 0.12f) * size, 4), color);
  c.Fill(Turned(S::Box(p(-0.22f, 0.18f), glm::vec2(0.11f, 0.24f) * size, 4), p(-0.22f, 0.18f), -14), color);
  c.Fill(S::Ring(p(-0.02f, 0.06f), size * 0.09f, size * 0.04f), color);
}

void Chest(S& c, glm::vec2 at, float size, bool open) {
  const auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  const glm::vec4 wood = Rgb(150, 92, 42), woodDark = Rgb(102, 60, 26);
  // The lid or the gold goes first, because the chest's body is painted over its lower part: the
  // coins reach 0.12 below the centre, while the body starts 0.02 above it. The bands follow in
  // both states, the lock just on a closed chest.
  if (open) {
    c.Fill(S::Polygon({p(-0.46f, -0.02f), p(0.46f, -0.02f), p(0.36f, -0.5f), p(-0.36f, -0.5f)}), woodDark);
    c.Fill(S::Union(S::Circle(p(-0.16f, -0.04f), size * 0.16f), S::Circle(p(0.14f, -0.06f), size * 0.18f)), kYellow);
  } else {
    c.Fill(S::Box(p(0, -0.14f), glm::vec2(0.48f, 0.16f) * size, size * 0.08f), Shade(Rgb(176, 112, 54), wood, at.y));
  }
  c.Fill(S::Box(p(0, 0.2f), glm::vec2(0.48f, 0.22f) * size, 3), Shade(wood, woodDark, at.y + size * 0.45f));
  c.Fill(S::Box(p(-0.3f, 0.1f), glm::vec2(0.05f, 0.34f) * size), kBrass);
  c.Fill(S::Box(p(0.3f, 0.1f), glm::vec2(0.05f, 0.34f) * size), kBrass);
  if (!open) c.Fill(S::Box(p(0, 0.0f), glm::vec2(0.08f, 0.1f) * size, 2), kYellow);
}

// A card face: dark, with a rim of the rarity's colour (nine-sliced).
SpriteRecipe CardFrame(std::string name, glm::vec4 rim) {
  // The 30 pixel slice borders must contain the rounded corners, or stretching would bend them.
  // The rim starts 1 pixel in with radius 24, so its curve ends at 25; the face starts 8 in with
  // radius 18 and ends at 26. The rim shows as a band 7 wide.
  return {std::move(name), 96, 96, glm::vec4(30), [=](S& c) {
            c.Fill(S::Box(c.Center(), {47, 47}, 24), rim);
            c.Fill(S::Box(c.Center(), {40, 40}, 18), Shade(Rgb(28, 48, 74), Rgb(14, 28, 46), 96));
          }};
}

void Icon(std::vector<SpriteRecipe>& r, const char* perk, std::function<void(S&)> draw) {
  // The sprite's name gets the prefix here, so the perk "BetterShoes" is found as
  // "PerkBetterShoes".
  r.push_back({std::string("Perk") + perk, kIcon, kIcon, {}, std::move(draw)});
}

}  // namespace

void AddPerkIcons(std::vector<SpriteRecipe>& r) {
  // Card faces by rarity, and the glow over the rare ones (tinted by the rarity's colour).
  r.push_back(CardFrame("PerkCardCommon", Rgb(200, 210, 222)));
  r.push_back(CardFrame("PerkCardFine", Rgb(51, 204, 51)));
  r.push_back(CardFrame("PerkCardRare", Rgb(51, 128, 255)));
  r.push_back(CardFrame("PerkCardEpic", Rgb(204, 51, 204)));
  r.push_back(CardFrame("PerkCardLegendary", Rgb(255, 204, 51)));
  r.push_back({"PerkCardGlow", 96, 96, glm::vec4(30), [](S& c) {
                 // The outer box matches the card's rim, so both line up when sliced alike. The
                 // hollow starts at 37, so the glow also covers the outer 3 pixels of the face,
                 // which ends at 40.
                 c.Fill(S::Subtract(S::Box(c.Center(), {47, 47}, 24), S::Box(c.Center(), {37, 37}, 16)), kWhite);
               }});

  Icon(r, "BetterShoes", [](S& c) {
    c.Fill(S::Polygon({{34, 30}, {62, 30}, {64, 70}, {104, 82}, {108, 100}, {30, 100}}),
           Shade(Rgb(196, 120, 60), Rgb(130, 70, 30), 100));
    c.Fill(S::Box({69, 104}, {40, 6}, 3), Rgb(60, 40, 26));
    for (int i = 0; i < 3; ++i) c.Fill(S::Segment({8.0f, 46.0f + 16.0f * i}, {26.0f, 46.0f + 16.0f * i}, 5), kWhite);
  });
  Icon(r, "BetterGun", [](S& c) {
    Pistol(c, {66, 64}, 96, kSteel);
    Bolt(c, {100, 30}, 40, kYellow);
  });
  Icon(r, "PlayerLife", [](S& c) {
    Heart(c, {64, 58}, 96, kRed);
    PlusBadge(c, {98, 96}, 20, kGreen);
  });
  Icon(r, "PlayerArmor", [](S& c) {
    c.Fill(S::Polygon({{64, 10}, {108, 26}, {102, 72}, {64, 118}, {26, 72}, {20, 26}}),
           Shade(Rgb(150, 205, 255), Rgb(40, 90, 200), 118));
    // A translucent highlight, which needs the shield already painted beneath it.
    c.Fill(S::Polygon({{64, 26}, {92, 36}, {88, 68}, {64, 100}}), Rgb(255, 255, 255, 0.3f));
  });
  Icon(r, "WeaponDamage", [](S& c) {
    c.Fill(S::Star({64, 64}, 58, 30, 8), kRed);
    Bullet(c, {64, 110}, 92, 35.0f);
  });
  Icon(r, "WeaponRange", [](S& c) {
    Crosshair(c, {64, 64}, 40, kWhite);
    // Lies outside the crosshair, whose ticks end at radius 52.
    c.Fill(S::Ring({64, 64}, 58, 4), Rgb(255, 255, 255, 0.5f));
  });
  Icon(r, "WeaponFireRate", [](S& c) {
    // Spacing and height belong together: at height 84 the widest part, the base rim, is about
    // 33.3 wide and just fits the step of 34.
    for (int i = 0; i < 3; ++i) Bullet(c, {30.0f + 34.0f * i, 110.0f}, 84, 0.0f);
  });
  Icon(r, "WeaponPush", [](S& c) {
    c.Fill(S::Polygon({{14, 48}, {70, 48}, {70, 26}, {114, 64}, {70, 102}, {70, 80}, {14, 80}}), kOrange);
    for (int i = 0; i < 3; ++i) c.Fill(S::Segment({118.0f, 34.0f + 30.0f * i}, {124.0f, 34.0f + 30.0f * i}, 4), kWhite);
  });
  Icon(r, "PiercingBullet", [](S& c) {
    c.Fill(S::Ring({64, 64}, 36, 10), kRed);
    // From this base a 45 degree turn takes the bullet through (64, 64), the centre of the ring,
    // to a tip near (102, 26).
    Bullet(c, {24, 104}, 120, 45.0f);
  });
  Icon(r, "SuperShooter", [](S& c) {
    Crosshair(c, {58, 70}, 38, kWhite);
    c.Fill(S::Star({100, 28}, 24, 10, 5), kYellow);
  });
  Icon(r, "FastLearner", [](S& c) {
    c.Fill(S::Box({64, 70}, {40, 32}, 4), Rgb(70, 110, 190));
    c.Fill(S::Box({64, 70}, {3, 32}), Rgb(230, 236, 245));
    Bolt(c, {64, 36}, 56, kYellow);
  });
  Icon(r, "FireBullet", [](S& c) {
    // The flame's tip is at y 18 and the bullet's near 40, so fire shows above the bullet painted
    // over it.
    Flame(c, {64, 118}, 100);
    Bullet(c, {64, 110}, 76, 0.0f);
  });
  Icon(r, "BouncingBullet", [](S& c) {
    const glm::vec2 pts[] = {{12, 100}, {44, 30}, {78, 96}, {112, 28}};
    // Four points make three segments, hence the bound of 3 that keeps i + 1 in the array. The
    // dots follow to cover the joints.
    for (int i = 0; i < 3; ++i) c.Fill(S::Segment(pts[i], pts[i + 1], 5), Rgb(255, 255, 255, 0.7f));
    for (const glm::vec2& p : pts) c.Fill(S::Circle(p, 9), kBrass);
  });
  Icon(r, "LastBullet", [](S& c) {
    c.Fill(S::Ring({64, 64}, 54, 6), Rgb(255, 255, 255, 0.5f));
    Bullet(c, {64, 112}, 96, 0.0f);
  });
  Icon(r, "SlowDownBullet", [](S& c) {
    c.Fill(S::Circle({64, 64}, 50), Rgb(190, 230, 255));
    c.Fill(S::Ring({64, 64}, 50, 7), kBlue);
    c.Fill(S::Union(S::Segment({64, 64}, {64, 30}, 7), S::Segment({64, 64}, {88, 76}, 7)), Rgb(30, 60, 130));
  });
  Icon(r, "StrongHand", [](S& c) {
    c.Fill(S::Box({64, 76}, {36, 30}, 12), Shade(Rgb(255, 206, 160), Rgb(220, 150, 100), 110));
    for (int i = 0; i < 4; ++i) c.Fill(S::Circle({40.0f + 16.0f * i, 46.0f}, 10), Rgb(255, 214, 170));
    c.Fill(S::Box({64, 108}, {24, 8}, 3), Rgb(200, 130, 90));
    Bolt(c, {106, 30}, 36, kYellow);
  });
  Icon(r, "MultipleTarget", [](S& c) {
    // Ticks reach 28.6 from each centre, so the upper two sights, 50 apart, overlap by about 7
    // pixels between them.
    Crosshair(c, {40, 44}, 22, kWhite);
    Crosshair(c, {90, 44}, 22, kWhite);
    Crosshair(c, {64, 92}, 22, kRed);
  });
  Icon(r, "ExplosiveBullet", [](S& c) {
    c.Fill(S::Circle({58, 74}, 40), Shade(Rgb(90, 90, 100), Rgb(30, 30, 36), 114));
    c.Fill(S::Box({82, 38}, {10, 8}, 2), kSteelDark);
    c.Fill(S::Segment({86, 32}, {100, 18}, 4), Rgb(200, 170, 120));
    c.Fill(S::Star({104, 14}, 14, 6, 6), kYellow);
    c.Fill(S::Circle({46, 60}, 8), Rgb(255, 255, 255, 0.35f));
  });
  Icon(r, "FirstBullet", [](S& c) {
    c.Fill(S::Circle({64, 64}, 50), Shade(kYellow, kBrass, 114));
    c.Fill(S::Ring({64, 64}, 42, 4), kBrassDark);
    c.Fill(S::Union(S::Box({66, 64}, {8, 28}, 2), S::Polygon({{58, 36}, {74, 36}, {74, 48}, {48, 52}})), kBrassDark);
  });
  Icon(r, "FastRepair", [](S& c) {
    c.Fill(S::Segment({34, 96}, {82, 46}, 16), kSteel);
    c.Fill(S::Subtract(S::Circle({88, 40}, 24), S::Box({98, 30}, {10, 8})), kSteel);
    PlusBadge(c, {36, 36}, 22, kGreen);
  });
  Icon(r, "TurretTrap", [](S& c) {
    c.Fill(S::Box({64, 104}, {40, 12}, 4), kSteelDark);
    c.Fill(S::Circle({64, 78}, 28), Shade(kSteel, kSteelDark, 106));
    c.Fill(S::Box({94, 70}, {28, 7}, 3), Rgb(60, 66, 80));
  });
  Icon(r, "FireArrowTrap", [](S& c) {
    // Shaft, head and feathers are laid out level and turned about the same point by the same
    // angle, which keeps them in line. The head's tip moves from (104, 64) to about (97, 41),
    // where the flame is then painted.
    c.Fill(Turned(S::Box({64, 64}, {46, 4}), {64, 64}, -35), Rgb(160, 110, 60));
    c.Fill(Turned(S::Polygon({{104, 64}, {88, 54}, {88, 74}}), {64, 64}, -35), kSteel);
    c.Fill(Turned(S::Polygon({{26, 64}, {14, 52}, {34, 64}, {14, 76}}), {64, 64}, -35), kRed);
    Flame(c, {100, 44}, 40);
  });
  Icon(r, "BetterTraps", [](S& c) {
    Shape teeth = S::Circle({56, 70}, 30);
    for (int i = 0; i < 8; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
      const glm::vec2 d{std::cos(a), std::sin(a)};
      // Each tooth starts at radius 28, inside the disc of 30, so it joins without a gap. The hub
      // is subtracted after the loop, from the finished gear.
      teeth = S::Union(teeth, S::Segment(glm::vec2(56, 70) + d * 28.0f, glm::vec2(56, 70) + d * 40.0f, 14));
    }
    c.Fill(S::Subtract(teeth, S::Circle({56, 70}, 12)), kSteel);
    UpArrow(c, {104, 14}, 30, kGreen);
  });
  Icon(r, "SpikeTrap", [](S& c) {
    c.Fill(S::Box({64, 108}, {54, 10}, 3), kSteelDark);
    for (int i = 0; i < 4; ++i) {
      const float x = 22.0f + 28.0f * i;
      // The spikes end at y 100 and the plate starts at 98, so they meet. The outermost feet, at x
      // 10 and 118, match the plate's ends.
      c.Fill(S::Polygon({{x - 12, 100}, {x, 24}, {x + 12, 100}}), Shade(kWhite, kSteel, 100));
    }
  });
  Icon(r, "GrenadeLauncherTrap", [](S& c) {
    c.Fill(S::Box({64, 78}, {32, 38}, 26), Shade(Rgb(120, 170, 80), Rgb(60, 100, 40), 116));
    for (int i = 0; i < 3; ++i) c.Fill(S::Box({64.0f, 62.0f + 16.0f * i}, {32, 2}), Rgb(40, 70, 30));
    c.Fill(S::Box({64, 36}, {12, 8}, 2), kSteelDark);
    c.Fill(S::Ring({86, 30}, 12, 4), kSteel);
  });
  Icon(r, "FlamethrowerTrap", [](S& c) {
    c.Fill(S::Box({36, 80}, {26, 16}, 6), kRed);
    c.Fill(S::Box({72, 80}, {14, 7}, 2), kSteelDark);
    c.Fill(Turned(S::Polygon({{84, 80}, {124, 60}, {124, 100}}), {84, 80}, 0), kOrange);
    c.Fill(S::Polygon({{86, 80}, {116, 70}, {116, 90}}), kYellow);
  });
  Icon(r, "ElectricTrap", [](S& c) {
    c.Fill(S::Circle({64, 64}, 52), Rgb(20, 40, 80));
    c.Fill(S::Ring({64, 64}, 52, 5), Rgb(120, 220, 255));
    Bolt(c, {64, 64}, 84, Rgb(140, 235, 255));
  });
  Icon(r, "MachineGunTrap", [](S& c) {
    c.Fill(S::Box({52, 64}, {30, 16}, 5), Rgb(70, 76, 90));
    c.Fill(S::Box({100, 58}, {24, 6}, 2), kSteel);
    c.Fill(S::Box({100, 70}, {24, 5}, 2), kSteelDark);
    for (int i = 0; i < 4; ++i) c.Fill(S::Box({22.0f + 12.0f * i, 96.0f + 4.0f * i}, {5, 9}, 2), kBrass);
  });
  Icon(r, "Revive", [](S& c) {
    // The box opens a gap in the ring, and the arrowhead goes into it.
    c.Fill(S::Subtract(S::Ring({64, 64}, 50, 8), S::Box({102, 40}, {14, 10})), kGreen);
    c.Fill(S::Polygon({{96, 20}, {118, 40}, {92, 48}}), kGreen);
    Heart(c, {64, 62}, 58, kRed);
  });
  Icon(r, "FastReload", [](S& c) {
    c.Fill(Turned(S::Box({56, 72}, {18, 36}, 5), {56, 72}, 12), Rgb(70, 76, 90));
    for (int i = 0; i < 3; ++i) Bullet(c, {50.0f + 6.0f * i, 44.0f + 2.0f * i}, 30, 12.0f);
    c.Fill(S::Subtract(S::Ring({64, 64}, 56, 6), S::Box({30, 112}, {26, 16})), kYellow);
  });
  Icon(r, "MoreWagons", [](S& c) {
    c.Fill(S::Box({64, 64}, {50, 26}, 4), Shade(Rgb(200, 80, 60), Rgb(140, 40, 30), 90));
    c.Fill(S::Box({64, 42}, {54, 5}, 2), Rgb(90, 40, 30));
    // The wheels reach up to y 83 and the wagon's body ends at 90, so they are painted after it.
    Wheel(c, {36, 96}, 13);
    Wheel(c, {92, 96}, 13);
    PlusBadge(c, {106, 22}, 18, kGreen);
  });
  Icon(r, "MoreBullets", [](S& c) {
    // Here the step of 24 is less than a bullet's width of about 27, so each bullet partly covers
    // the one before it.
    for (int i = 0; i < 4; ++i) Bullet(c, {22.0f + 24.0f * i, 116.0f}, 74, 0.0f);
    PlusBadge(c, {104, 24}, 20, kGreen);
  });
  Icon(r, "BulletLover", [](S& c) {
    Heart(c, {64, 56}, 104, Rgb(255, 110, 160));
    Bullet(c, {64, 104}, 64, 0.0f);
  });

  // The checkpoint's deals.
  r.push_back({"DealDevil", kIcon, kIcon, {}, [](S& c) {
                 c.Fill(S::Polygon({{26, 52}, {20, 8}, {52, 34}}), kRed);
                 c.Fill(S::Polygon({{102, 52}, {108, 8}, {76, 34}}), kRed);
                 c.Fill(S::Circle({64, 72}, 46), Shade(Rgb(250, 96, 80), Rgb(170, 30, 30), 118));
                 c.Erase(S::Polygon({{36, 58}, {56, 68}, {38, 74}}));
                 c.Erase(S::Polygon({{92, 58}, {72, 68}, {90, 74}}));
                 // The box ends at y 86, the circle's centre, so the lower half of the circle
                 // remains as a grin.
                 c.Erase(S::Subtract(S::Circle({64, 86}, 22), S::Box({64, 74}, {30, 12})));
               }});
  r.push_back({"DealExchange", kIcon, kIcon, {}, [](S& c) {
                 c.Fill(S::Union(S::Box({58, 42}, {38, 9}, 3), S::Polygon({{92, 22}, {118, 42}, {92, 62}})), kBlue);
                 // The first arrow mirrored through the centre (64, 64): its tip at (118, 42)
                 // becomes (10, 86).
                 c.Fill(S::Union(S::Box({70, 86}, {38, 9}, 3), S::Polygon({{36, 66}, {10, 86}, {36, 106}})), kOrange);
               }});
  r.push_back({"DealRepair", kIcon, kIcon, {}, [](S& c) {
                 Heart(c, {50, 56}, 80, kRed);
                 c.Fill(S::Polygon({{90, 44}, {120, 54}, {116, 88}, {90, 112}, {64, 88}, {60, 54}}),
                        Shade(Rgb(150, 205, 255), Rgb(40, 90, 200), 112));
               }});
  r.push_back({"DealTreasure", kIcon, kIcon, {}, [](S& c) { Chest(c, {64, 70}, 110, false); }});
  r.push_back({"DealChestClosed", 192, 192, {}, [](S& c) { Chest(c, {96, 104}, 170, false); }});
  // Place and size match DealChestClosed, so the body stays still when one sprite replaces the
  // other. The translucent rays come first and so lie behind the chest.
  r.push_back({"DealChestOpen", 192, 192, {}, [](S& c) {
                 c.Fill(S::Star({96, 70}, 80, 34, 10), Rgb(255, 236, 140, 0.55f));
                 Chest(c, {96, 104}, 170, true);
               }});
  r.push_back({"ArrowDown", 64, 64, {}, [](S& c) {
                 // Joined before filling, so the strokes form one shape where they meet at (32,
                 // 44).
                 c.Fill(S::Union(S::Segment({12, 22}, {32, 44}, 10), S::Segment({32, 44}, {52, 22}, 10)), kWhite);
               }});
}

}  // namespace frontend
