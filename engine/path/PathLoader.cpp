/*
 * Converts a content field into a BezierPath, reporting problems at the field they concern. It
 * carries on after most errors so that one load can report several, then compares the diagnostics
 * count with the one taken at the start.
 */
#include "engine/path/PathLoader.h"

#include <string>
#include <vector>

#include "engine/content/Field.h"

namespace engine {

std::optional<BezierPath> PathLoader::Load(const content::Field& field) {
  const std::size_t before = field.Diagnostics().Count();
  content::Field anchorsField = field;
  float spacing = BezierPath::kDefaultAutoControlLength;
  if (field.IsObject()) {
    anchorsField = field["anchors"];
    if (field.Has("autoControlLength")) {
      const content::Field s = field["autoControlLength"];
      spacing = s.Float(spacing);
      // BezierPath would silently clamp such a value, so it is reported here instead.
      if (s.IsNumber() && (spacing < 0.01f || spacing > 1.0f)) {
        s.Error("must be between 0.01 and 1 (is " + std::to_string(spacing) + ")");
      }
    }
  } else if (!field.Exists()) {
    field.Error("missing (expected a list of anchors)");
    return std::nullopt;
  } else if (!field.IsArray()) {
    field.Error("expected a list of anchors or an object with \"anchors\"");
    return std::nullopt;
  }

  std::vector<glm::vec3> anchors;
  for (const content::Field& a : anchorsField.Items(/*required=*/true)) anchors.push_back(a.Vec3());
  // The count is checked only for a real list, so a wrong type does not also draw a message about
  // too few anchors.
  if (anchorsField.IsArray() && anchors.size() < 2) {
    anchorsField.Error("needs at least 2 anchors (has " + std::to_string(anchors.size()) + ")");
  }
  if (field.Diagnostics().Count() != before) return std::nullopt;
  return BezierPath(std::move(anchors), spacing);
}

}  // namespace engine
