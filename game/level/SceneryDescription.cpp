/*
 * Fills the scenery description from content fields and checks it against the prop catalogue and
 * the track. The ground and track bed sections are read first, because the half width of the bed
 * they describe decides how close props may stand. Problems are reported at the field concerned
 * and reading goes on, so one load can report many of them. A bad size usually keeps its earlier
 * value, while a prop, row or scatter rule is left out only when it has no known kind. Entries are
 * appended to the lists, which are not cleared first.
 */
#include "game/level/SceneryDescription.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/content/Field.h"
#include "engine/path/VertexPath.h"
#include "game/level/PropCatalogue.h"

namespace game {

namespace {
using engine::content::Field;

// In the order of the Sides enumerators, so each name stands at its enumerator's index; keep the
// two in step.
constexpr std::array<std::string_view, 3> kSideNames{"Left", "Right", "Both"};

// Rounds to one decimal for messages, so 3.456 reads as 3.5. The checks themselves use the
// unrounded values.
std::string Number(float v) {
  std::ostringstream s;
  s << std::round(v * 10.0f) / 10.0f;
  return s.str();
}

// An optional number that must be greater than 0; a bad one keeps `value`.
void Positive(const Field& parent, std::string_view key, float& value) {
  if (!parent.Has(key)) return;
  const float read = parent[key].Float(value);
  if (parent[key].Positive()) value = read;
}

// An optional number that must be 0 or more; a bad one keeps `value`.
void NotNegative(const Field& parent, std::string_view key, float& value) {
  if (!parent.Has(key)) return;
  const float read = parent[key].Float(value);
  if (parent[key].AtLeast(0.0)) value = read;
}

// An optional [min, max] pair with 0 < min <= max (or 0 <= min when `zeroAllowed`).
void Range(const Field& parent, std::string_view key, glm::vec2& value, bool zeroAllowed) {
  if (!parent.Has(key)) return;
  const Field f = parent[key];
  // Vec2 reports a malformed pair itself. A changed count reveals that, and the range checks are
  // then skipped so that one mistake does not give two messages.
  const std::size_t before = f.Diagnostics().Count();
  const glm::vec2 read = f.Vec2(value);
  if (f.Diagnostics().Count() != before) return;
  if (read.x > read.y) {
    f.Error("the first value must not be above the second (is [" + Number(read.x) + ", " + Number(read.y) + "])");
  } else if (zeroAllowed ? read.x < 0.0f : read.x <= 0.0f) {
    f.Error(zeroAllowed ? "values must be 0 or more" : "values must be greater than 0");
  } else {
    value = read;
  }
}

// Null means the kind cannot be used, either because the field is not a string or because the
// catalogue lacks the name. Only the second case is reported here, with the known names listed.
const PropKind* Kind(const Field& field, const PropCatalogue& catalogue) {
  const std::string name = field.String();
  if (!field.IsString()) return nullptr;
  const PropKind* kind = catalogue.Find(name);
  if (!kind) field.Error("unknown prop kind \"" + name + "\" (known: " + catalogue.Names() + ")");
  return kind;
}

// Whether `distance` lies on the track; reports it at `field` when not.
bool OnTrack(const Field& field, float distance, float length) {
  if (distance >= 0.0f && distance <= length) return true;
  field.Error("must be between 0 and the track's length " + Number(length) + " (is " + Number(distance) + ")");
  return false;
}

void OffTrackBed(const Field& field, float offset, const PropKind* kind, float scale, float halfWidth) {
  if (!kind) return;
  const float needed = kind->footprint * scale + halfWidth;
  if (std::abs(offset) < needed) {
    field.Error("puts " + kind->name + " on the track bed: it needs an offset of at least " + Number(needed) +
                " either way (is " + Number(offset) + ")");
  }
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

void LoadColor(const Field& parent, glm::vec4& color) { color = parent.Color("color", color); }

// A section that is present but does not say `enabled` counts as switched on.
bool Enabled(const Field& parent) { return parent.Bool("enabled", true); }
}  // namespace

float SceneryDescription::TrackHalfWidth() const {
  float half = 0.0f;
  if (ballast.enabled) half = std::max(half, ballast.width * 0.5f);
  if (sleepers.enabled) half = std::max(half, sleepers.size.x * 0.5f);
  if (rails.enabled) half = std::max(half, rails.gauge * 0.5f + rails.width);
  return half;
}

void SceneryDescription::Load(const Field& field, const PropCatalogue& catalogue, const engine::VertexPath& track) {
  if (!field.Exists()) return;  // a bare level: defaults, no props
  if (!field.IsObject()) {
    field.Error("expected an object");
    return;
  }
  const float length = track.Length();

  if (const Field g = field["ground"]; g.Exists()) {
    ground.enabled = Enabled(g);
    LoadColor(g, ground.color);
    NotNegative(g, "margin", ground.margin);
    Positive(g, "thickness", ground.thickness);
    Positive(g, "walkableHalfWidth", ground.walkableHalfWidth);
    Positive(g, "navCellSize", ground.navCellSize);
    NotNegative(g, "trackClearance", ground.trackClearance);
  }
  if (const Field b = field["ballast"]; b.Exists()) {
    ballast.enabled = Enabled(b);
    LoadColor(b, ballast.color);
    Positive(b, "width", ballast.width);
    Positive(b, "height", ballast.height);
    Positive(b, "segmentLength", ballast.segmentLength);
  }
  if (const Field s = field["sleepers"]; s.Exists()) {
    sleepers.enabled = Enabled(s);
    LoadColor(s, sleepers.color);
    Positive(s, "spacing", sleepers.spacing);
    if (s.Has("size")) {
      const glm::vec3 size = s["size"].Vec3(sleepers.size);
      // The size is taken as a whole or not at all, so one bad component keeps all three earlier
      // values.
      if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) {
        sleepers.size = size;
      } else {
        s["size"].Error("every component must be greater than 0");
      }
    }
  }
  if (const Field r = field["rails"]; r.Exists()) {
    rails.enabled = Enabled(r);
    LoadColor(r, rails.color);
    Positive(r, "gauge", rails.gauge);
    Positive(r, "width", rails.width);
    Positive(r, "height", rails.height);
    Positive(r, "segmentLength", rails.segmentLength);
    // Compared after both values are settled, so a gauge narrowed below the default rail width is
    // caught even when the width is not given.
    if (rails.width >= rails.gauge) r["width"].Error("must be less than the gauge " + Number(rails.gauge));
  }
  // Must come after the three track bed sections, since it depends on their final sizes and
  // enabled flags.
  const float halfWidth = TrackHalfWidth();

  for (const Field& p : field["props"].Items()) {
    if (!p.IsObject()) {
      p.Error("expected a prop object");
      continue;
    }
    Prop prop;
    prop.kind = p["kind"].String();
    const PropKind* kind = Kind(p["kind"], catalogue);
    Positive(p, "scale", prop.scale);
    prop.yaw = p.Float("yaw", 0.0f);
    // The presence of `distance` selects the form of the prop; a position given beside it is
    // reported and not read.
    if (p.Has("distance")) {
      prop.alongTrack = true;
      prop.distance = p["distance"].Float();
      prop.offset = p["offset"].Float();
      if (p.Has("position")) p["position"].Error("give either a position or a distance and offset, not both");
      // The offset is judged only for a distance on the track, so a bad distance does not bring a
      // second message.
      if (OnTrack(p["distance"], prop.distance, length))
        OffTrackBed(p["offset"], prop.offset, kind, prop.scale, halfWidth);
    } else {
      prop.position = p["position"].Vec3();
      // Without an array there is no real position to measure, so the clearance check is left out.
      if (kind && p["position"].IsArray()) {
        const float needed = kind->footprint * prop.scale + halfWidth;
        // Measured to the closest point of the whole track and without height, so a prop raised
        // above the rails still counts as standing on them.
        const float away = HorizontalDistance(prop.position, track.GetClosestPointOnPath(prop.position));
        if (away < needed) {
          p["position"].Error("puts " + kind->name + " on the track bed: it stands " + Number(away) +
                              " from the track and needs " + Number(needed));
        }
      }
    }
    // Other problems are reported but do not drop the prop.
    if (kind) props.push_back(prop);
  }

  for (const Field& r : field["rows"].Items()) {
    if (!r.IsObject()) {
      r.Error("expected a row object");
      continue;
    }
    Row row;
    row.kind = r["kind"].String();
    const PropKind* kind = Kind(r["kind"], catalogue);
    NotNegative(r, "start", row.start);
    Positive(r, "every", row.every);
    Positive(r, "scale", row.scale);
    row.yaw = r.Float("yaw", 0.0f);
    row.offset = r.Float("offset", row.offset);
    if (r.Has("end")) {
      const float end = r["end"].Float();
      // An end off the track or before the start is reported and stays unset, so the row would
      // then run to the track's end.
      if (OnTrack(r["end"], end, length)) {
        if (end < row.start) {
          r["end"].Error("must not be before the start " + Number(row.start));
        } else {
          row.end = end;
        }
      }
    }
    // When the key is absent the default is still checked, and the message goes to the row itself.
    // The default offset of 4, for instance, is too small for a footprint of 3 beside a bed half
    // width of 1.7, which needs 4.7.
    OnTrack(r.Has("start") ? r["start"] : r, row.start, length);
    OffTrackBed(r.Has("offset") ? r["offset"] : r, row.offset, kind, row.scale, halfWidth);
    if (kind) rows.push_back(row);
  }

  for (const Field& s : field["scatter"].Items()) {
    if (!s.IsObject()) {
      s.Error("expected a scatter object");
      continue;
    }
    Scatter rule;
    const Field kindList = s["kinds"];
    for (const Field& k : kindList.Items(true)) {
      // Unknown names are left out and repeated ones kept, so repeats still weigh the draw.
      if (Kind(k, catalogue)) rule.kinds.push_back(k.String());
    }
    if (kindList.IsArray() && kindList.Size() == 0) kindList.Error("needs at least one prop kind");
    NotNegative(s, "start", rule.start);
    Positive(s, "every", rule.every);
    // An offset range may start at 0, but a scale of 0 would leave a prop without size, so scales
    // must be greater.
    Range(s, "offset", rule.offset, true);
    Range(s, "scale", rule.scale, false);
    NotNegative(s, "clearance", rule.clearance);
    if (s.Has("sides")) rule.sides = s["sides"].Enum(kSideNames, Sides::Both);
    if (s.Has("seed")) {
      const int seed = s["seed"].Int(1);
      // Checked before the cast, because a negative number would turn into a huge unsigned seed; a
      // bad one keeps the default of 1.
      if (s["seed"].AtLeast(0)) rule.seed = static_cast<std::uint32_t>(seed);
    }
    // The builder picks an index into this list for every spot, so a rule with an empty one must
    // not be stored.
    if (!rule.kinds.empty()) scatter.push_back(rule);
  }
}

}  // namespace game
