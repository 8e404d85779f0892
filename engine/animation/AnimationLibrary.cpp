/*
 * Reads animation clips and animator controllers from content fields and keeps them for lookup by
 * name. Clips load before controllers, because a controller's state can refer to a clip by name.
 * Within a controller, parameters and states come before the transitions that name them. Problems
 * are reported on the field at fault and reading carries on where it can, so one load can show
 * several. Comparing the diagnostics count before and after an item tells whether it had problems,
 * and an item that did is not stored.
 */
#include "engine/animation/AnimationLibrary.h"

#include <array>
#include <sstream>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"

namespace engine {

namespace {
using content::Field;

// Enum() gets just these names and a fallback value, so a name's position is what ties it to its
// enumerator. Keep the order in step with AnimatorParameterType, and that of the next array with
// AnimatorConditionMode.
constexpr std::array<std::string_view, 4> kParameterTypes{"float", "int", "bool", "trigger"};
constexpr std::array<std::string_view, 6> kConditionModes{"if", "ifNot", "greater", "less", "equals", "notEqual"};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Stream formatting gives up to six significant digits without trailing zeros, so messages show
// 1.5 where std::to_string would show 1.500000.
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A required, non-empty string.
std::string Name(const Field& f) {
  std::string s = f.String();
  // Checked for real strings only, so a missing or wrongly typed field does not also get this
  // message.
  if (f.IsString() && s.empty()) f.Error("must not be empty");
  return s;
}
}  // namespace

// Returns null if reading the clip added any diagnostic. The name argument is a fallback for clips
// written inside a state; a "name" in the field wins over it, and with neither the name is
// reported through Name().
std::shared_ptr<AnimationClip> AnimationLibrary::ReadClip(const Field& field, std::string name) {
  const std::size_t before = field.Diagnostics().Count();
  if (!field.IsObject()) {
    field.Error(field.Exists() ? "expected a clip (an object with \"length\")" : "missing (expected a clip)");
    return nullptr;
  }
  if (field.Has("name") || name.empty()) name = Name(field["name"]);
  const Field lengthField = field["length"];
  const float length = lengthField.Float(1.0f);
  lengthField.Positive();
  const bool loop = field.Bool("loop", false);

  std::vector<AnimationEvent> events;
  for (const Field& e : field["events"].Items()) {
    AnimationEvent event;
    const Field time = e["time"];
    event.time = time.Float();
    // Reported here because AnimationClip would quietly clamp the time: with length 2, an event at
    // 2.5 would move to 2. A length that is not positive skips the check, so one bad length does
    // not produce an error for each event.
    if (time.IsNumber() && length > 0.0f && (event.time < 0.0f || event.time > length)) {
      time.Error("must be within the clip, 0 to " + Number(length) + " (is " + Number(event.time) + ")");
    }
    event.functionName = Name(e["function"]);
    events.push_back(std::move(event));
  }
  // Tested after all the fields are read, so a clip's problems are reported together.
  if (field.Diagnostics().Count() != before) return nullptr;
  return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(events));
}

// Returns a controller even when parts of it were rejected, so the caller must compare diagnostics
// counts before using it, as Load() does.
std::shared_ptr<AnimatorController> AnimationLibrary::ReadController(const Field& field) const {
  auto controller = std::make_shared<AnimatorController>(Name(field["name"]));

  for (const Field& p : field["parameters"].Items()) {
    AnimatorParameter parameter;
    const Field nameField = p["name"];
    parameter.name = Name(nameField);
    parameter.type = p["type"].Enum(kParameterTypes, AnimatorParameterType::Float);
    if (p.Has("default")) {
      const Field d = p["default"];
      switch (parameter.type) {
        case AnimatorParameterType::Float:
          parameter.defaultFloat = d.Float();
          break;
        case AnimatorParameterType::Int:
          parameter.defaultInt = d.Int();
          break;
        case AnimatorParameterType::Bool:
          parameter.defaultBool = d.Bool();
          break;
        case AnimatorParameterType::Trigger:
          d.Error("a trigger has no default (it starts unset)");
          break;
      }
    }
    if (!parameter.name.empty() && !controller->AddParameter(parameter)) {
      // AddParameter() refuses both a repeated name and a different name with the same identifier.
      // Looking the name up afterwards tells the two apart: if it is found, it is a repeat.
      nameField.Error(controller->FindParameter(parameter.name) >= 0
                          ? "a parameter named " + Quoted(parameter.name) + " is already defined"
                          : "the identifier of " + Quoted(parameter.name) + " clashes with another parameter's");
    }
  }

  const std::vector<Field> states = field["states"].Items(/*required=*/true);
  // Applies to an array that is present but empty; a missing one is left to the required flag
  // above.
  if (field["states"].IsArray() && states.empty()) field["states"].Error("needs at least one state");
  for (const Field& s : states) {
    const Field nameField = s["name"];
    const std::string name = Name(nameField);
    const Field clipField = s["clip"];
    std::shared_ptr<const AnimationClip> clip;
    if (clipField.IsString()) {
      const std::string clipName = clipField.String();
      clip = FindClip(clipName);
      if (!clip) clipField.Error("no clip named " + Quoted(clipName));
    } else if (clipField.IsObject()) {
      // A clip written in place belongs to this state alone: it is not added to clips_, so no
      // other state can refer to it by name. It takes the state's name unless it has its own.
      clip = ReadClip(clipField, name);
    } else {
      clipField.Error(clipField.Exists() ? "expected a clip name or a clip"
                                         : "missing (expected a clip name or a clip)");
    }
    const Field speedField = s["speed"];
    const float speed = s.Float("speed", 1.0f);
    if (speedField.IsNumber()) speedField.AtLeast(0.0);
    // A state skipped here never reaches the controller, so an initial state or transition that
    // names it is reported as well.
    if (name.empty() || !clip) continue;
    if (controller->AddState(name, clip, speed) < 0) {
      // A negative result does not say why the state was refused, so the causes are tested in
      // turn: the reserved name, a repeated name, and otherwise an identifier clash.
      if (name == AnimatorTransition::kAnyState) {
        nameField.Error(Quoted(name) + " is reserved for transitions from any state");
      } else if (controller->FindState(name) >= 0) {
        nameField.Error("a state named " + Quoted(name) + " is already defined");
      } else {
        nameField.Error("the identifier of " + Quoted(name) + " clashes with another state's");
      }
    }
  }

  if (field.Has("initialState")) {
    const Field initial = field["initialState"];
    const std::string name = initial.String();
    if (initial.IsString() && !controller->SetInitialState(name)) initial.Error("no state named " + Quoted(name));
  }

  // All the states exist by now, so a transition may lead to one listed later in the content.
  for (const Field& t : field["transitions"].Items()) {
    const std::size_t before = t.Diagnostics().Count();
    AnimatorTransition transition;
    const Field fromField = t["from"];
    transition.from = fromField.String();
    // kAnyState is accepted as a source although no state has that name. The target check below
    // makes no such exception.
    if (fromField.IsString() && transition.from != AnimatorTransition::kAnyState &&
        controller->FindState(transition.from) < 0) {
      fromField.Error("no state named " + Quoted(transition.from));
    }
    const Field toField = t["to"];
    transition.to = toField.String();
    if (toField.IsString() && controller->FindState(transition.to) < 0)
      toField.Error("no state named " + Quoted(transition.to));

    for (const Field& c : t["conditions"].Items()) {
      AnimatorCondition condition;
      const Field parameterField = c["parameter"];
      condition.parameter = parameterField.String();
      // -1 stands for both an unknown name and a field that is not a string; the message below is
      // for the unknown name alone.
      const int p = parameterField.IsString() ? controller->FindParameter(condition.parameter) : -1;
      if (parameterField.IsString() && p < 0) {
        parameterField.Error("no parameter named " + Quoted(condition.parameter));
        continue;
      }
      if (p < 0) continue;
      const AnimatorParameterType type = controller->Parameters()[static_cast<std::size_t>(p)].type;
      const bool testsTruth = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
      const Field modeField = c["mode"];
      const std::size_t beforeMode = c.Diagnostics().Count();
      // A bool or trigger condition may leave the mode out and keep the condition's default. An
      // int or float parameter has to name one, since a number needs a comparison.
      if (c.Has("mode") || !testsTruth) condition.mode = modeField.Enum(kConditionModes, AnimatorConditionMode::If);
      if (c.Diagnostics().Count() != beforeMode) continue;  // no mode to go by
      // An empty string means the mode suits the parameter's type; otherwise the text is the error
      // message.
      if (const std::string problem = AnimatorController::ConditionProblem(type, condition.mode); !problem.empty()) {
        modeField.Error(problem);
        continue;
      }
      const bool compares =
          condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
      if (compares) {
        condition.threshold = c["threshold"].Float();
      } else if (c.Has("threshold")) {
        // A threshold on "if" or "ifNot" would have no effect, so it is reported rather than
        // ignored.
        c["threshold"].Error("only comparing modes take a threshold");
      }
      transition.conditions.push_back(std::move(condition));
    }
    if (t.Has("exitTime")) {
      const Field exit = t["exitTime"];
      transition.exitTime = exit.Float();
      exit.AtLeast(0.0);
    }
    transition.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
    if (!t.Has("conditions") && !t.Has("exitTime")) t.Error("a transition needs conditions or an exit time");
    // Conditions dropped for an error raised the count, so a transition is not added with fewer
    // conditions than were written, which could let it fire too readily.
    if (t.Diagnostics().Count() != before) continue;
    if (std::string problem = controller->AddTransition(std::move(transition)); !problem.empty()) t.Error(problem);
  }
  return controller;
}

// Adds to what is already loaded, so it can be called for several documents. A root that does not
// exist is passed over without an error.
void AnimationLibrary::Load(const Field& root) {
  if (!root.IsObject()) {
    if (root.Exists()) root.Error("expected an object with \"clips\" and \"controllers\"");
    return;
  }
  for (const Field& c : root["clips"].Items()) {
    std::shared_ptr<AnimationClip> clip = ReadClip(c);
    if (!clip) continue;
    // The first clip with a name stays, including one from an earlier load, and later ones are
    // reported.
    if (FindClip(clip->Name())) {
      c["name"].Error("a clip named " + Quoted(clip->Name()) + " is already defined");
      continue;
    }
    clips_.push_back(std::move(clip));
  }
  for (const Field& c : root["controllers"].Items()) {
    const std::size_t before = c.Diagnostics().Count();
    if (!c.IsObject()) {
      c.Error("expected a controller (an object)");
      continue;
    }
    std::shared_ptr<AnimatorController> controller = ReadController(c);
    // ReadController() gives no null on failure, so the count decides whether the controller is
    // kept.
    if (c.Diagnostics().Count() != before) continue;
    if (FindController(controller->Name())) {
      c["name"].Error("a controller named " + Quoted(controller->Name()) + " is already defined");
      continue;
    }
    controllers_.push_back(std::move(controller));
  }
}

void AnimationLibrary::LoadFile(const std::string& path, content::ContentDiagnostics& diagnostics,
                                std::string displayName) {
  const content::ContentDocument doc = content::ContentDocument::Load(path, diagnostics, std::move(displayName));
  if (doc.Loaded()) Load(doc.Root());
}

// Searches in load order for an exact, case-sensitive match and returns null if there is none. The
// result shares ownership, so a controller state can hold on to its clip.
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
  for (const auto& c : clips_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const {
  for (const auto& c : controllers_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

}  // namespace engine
