/*
 * Fills a CameraContent from the JSON description of the camera rig, reporting bad values on the
 * field they came from and carrying on with defaults. Loading from a directory parses the file and
 * hands its root to the other Load, which does the reading. The order there matters: the global
 * blend is read before the configurations that start from it, and the virtual cameras before the
 * configurations whose camera names are looked up among them. Cameras and their targets stay plain
 * names here; nothing is bound to scene objects.
 */
#include "game/camera/CameraContent.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"

namespace game {

namespace {

using engine::content::Field;

// An optional number that must not be negative; a bad value is reported and the default kept.
float NonNegative(const Field& object, std::string_view key, float byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const float v = f.Float(byDefault);
  return f.AtLeast(0.0) ? v : byDefault;
}

// Like NonNegative, but 0 is refused as well: a fieldOfView of 0 keeps the default.
float Positive(const Field& object, std::string_view key, float byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const float v = f.Float(byDefault);
  return f.Positive() ? v : byDefault;
}

engine::CameraBlendStyle ReadStyle(const Field& object, std::string_view key, engine::CameraBlendStyle byDefault) {
  if (!object.Has(key)) return byDefault;
  const Field f = object[key];
  const std::string name = f.String();
  if (auto style = engine::CameraBlendStyleFromName(name)) return *style;
  // Only a real string gets this message; for a number or an object there is no name to quote.
  if (f.IsString()) f.Error("unknown blend style \"" + name + "\"");
  return byDefault;
}

// Starts from the file's global style and duration, so a configuration need only state what
// differs. The transition fields of `defaults` must therefore be read already.
CameraContent::Blend ReadBlend(const Field& f, const CameraContent& defaults) {
  CameraContent::Blend b;
  b.style = defaults.transitionStyle;
  b.duration = defaults.transitionDuration;
  if (f.Has("m_TransitionType")) {
    if (auto t = ReadKnownEnum<eTransition>(f["m_TransitionType"])) b.type = *t;
  }
  b.style = ReadStyle(f, "m_Transition", b.style);
  b.duration = NonNegative(f, "m_TransitionDuration", b.duration);
  return b;
}

// Gains left out of the file become 0 whatever CameraNoise starts with, while the other values
// keep the struct's own defaults.
engine::CameraNoise ReadNoise(const Field& f) {
  engine::CameraNoise n;
  n.amplitudeGain = f.Float("amplitudeGain", 0.0f);
  n.frequencyGain = f.Float("frequencyGain", 0.0f);
  n.positionAmplitude = f.Vec3("positionAmplitude", n.positionAmplitude);
  n.rotationAmplitude = f.Vec3("rotationAmplitude", n.rotationAmplitude);
  n.baseFrequency = NonNegative(f, "baseFrequency", n.baseFrequency);
  return n;
}

}  // namespace

// The reset on entry keeps a second load from appending to the old lists or keeping values that
// the new file leaves out.
void CameraContent::Load(const Field& root) {
  *this = CameraContent{};

  const Field s = root["CameraSettings"];
  if (s.Exists()) {
    const Field shake = s["ShakeSetting"];
    CameraShake::Setting& sh = settings.ShakeSetting;
    if (shake.Exists()) {
      sh.shakeDuration = NonNegative(shake, "shakeDuration", sh.shakeDuration);
      sh.shakeAmplitude = NonNegative(shake, "shakeAmplitude", sh.shakeAmplitude);
      sh.shakeFrequency = NonNegative(shake, "shakeFrequency", sh.shakeFrequency);
    }
    const Field zoom = s["CameraZoomSetting"];
    // A zoom block without a speed gives 1; without the block the setting's own default stays.
    if (zoom.Exists()) settings.CameraZoomSetting.CameraZoomSpeed = NonNegative(zoom, "CameraZoomSpeed", 1.0f);
  }
  transitionDuration = NonNegative(root, "m_TransitionDuration", transitionDuration);
  transitionStyle = ReadStyle(root, "m_TransitionStyle", transitionStyle);
  rotationDuration = Positive(root, "rotationDuration", rotationDuration);

  const Field main = root["mainCamera"];
  if (main.Exists()) {
    mainCamera.fieldOfView = Positive(main, "fieldOfView", mainCamera.fieldOfView);
    mainCamera.nearClipPlane = Positive(main, "nearClipPlane", mainCamera.nearClipPlane);
    mainCamera.farClipPlane = Positive(main, "farClipPlane", mainCamera.farClipPlane);
    // The values compared are those left by the checks above, so a refused far plane counts as its
    // default of 1000. Require only reports here: both values stay as they were read.
    if (main.Has("farClipPlane") && main.Has("nearClipPlane"))
      main["farClipPlane"].Require(mainCamera.farClipPlane > mainCamera.nearClipPlane, "must be beyond nearClipPlane");
    mainCamera.backgroundColor = main.Color("backgroundColor", mainCamera.backgroundColor);
    mainCamera.position = main.Vec3("position", mainCamera.position);
    mainCamera.eulerAngles = main.Vec3("eulerAngles", mainCamera.eulerAngles);
  }

  // Catches repeated names. Rigs without a name skip that test, and a rig with either problem is
  // still added to the list.
  std::set<std::string> names;
  for (const Field& v : root["VirtualCameras"].Items(true)) {
    VirtualCameraRig rig;
    rig.name = v.String("name", "");
    if (rig.name.empty()) {
      v["name"].Error("a virtual camera needs a name");
    } else if (!names.insert(rig.name).second) {
      v["name"].Error("virtual camera \"" + rig.name + "\" is listed twice");
    }
    rig.follow = v.String("follow", "");
    rig.lookAt = v.String("lookAt", "");
    rig.active = v.Bool("active", true);
    rig.position = v.Vec3("position", rig.position);
    rig.eulerAngles = v.Vec3("eulerAngles", rig.eulerAngles);
    rig.fieldOfView = Positive(v, "fieldOfView", rig.fieldOfView);
    // The presence of the block is what switches the behaviour on: an empty one gives the
    // defaults, a missing one leaves the optional empty.
    if (v.Has("framingFollow")) {
      const Field f = v["framingFollow"];
      engine::FramingFollow ff;
      ff.cameraDistance = NonNegative(f, "cameraDistance", ff.cameraDistance);
      ff.trackedObjectOffset = f.Vec3("trackedObjectOffset", ff.trackedObjectOffset);
      ff.damping = NonNegative(f, "damping", ff.damping);
      rig.framingFollow = ff;
    }
    if (v.Has("thirdPersonFollow")) {
      const Field f = v["thirdPersonFollow"];
      engine::ThirdPersonFollow tp;
      tp.shoulderOffset = f.Vec3("shoulderOffset", tp.shoulderOffset);
      tp.cameraDistance = NonNegative(f, "cameraDistance", tp.cameraDistance);
      tp.verticalArmLength = f.Float("verticalArmLength", tp.verticalArmLength);
      rig.thirdPersonFollow = tp;
    }
    if (v.Has("cameraOffset")) rig.cameraOffset = engine::CameraOffsetExtension{v["cameraOffset"].Vec3()};
    if (v.Has("noise")) rig.noise = ReadNoise(v["noise"]);
    if (v.Has("trackPivot")) {
      const Field f = v["trackPivot"];
      if (!f.IsObject()) {
        f.Error("expected an object");
      } else {
        TrackCameraPivot::Settings p;
        p.lookAhead = NonNegative(f, "lookAhead", p.lookAhead);
        p.turnTime = NonNegative(f, "turnTime", p.turnTime);
        p.maxTurnSpeed = Positive(f, "maxTurnSpeed", p.maxTurnSpeed);
        p.characterWeight = NonNegative(f, "characterWeight", p.characterWeight);
        // NonNegative has dealt with the lower end. A weight of 1.5 is reported here and then cut
        // to 1 below, so the settings hold 0 to 1 even though loading goes on.
        if (f.Has("characterWeight")) f["characterWeight"].Require(p.characterWeight <= 1.0f, "must be from 0 to 1");
        p.characterWeight = std::min(p.characterWeight, 1.0f);
        p.nearReach = NonNegative(f, "nearReach", p.nearReach);
        p.farReach = NonNegative(f, "farReach", p.farReach);
        p.characterReach = Positive(f, "characterReach", p.characterReach);
        rig.trackPivot = p;
      }
      if (!rig.follow.empty()) v["follow"].Error("a camera on a track pivot follows its pivot; leave \"follow\" out");
    }
    virtualCameras.push_back(std::move(rig));
  }

  // Returns the name even when no rig has it, so the entry is kept and only the report tells of
  // the problem. It searches virtualCameras, which must be complete by now.
  auto checkCamera = [&](const Field& f) {
    const std::string name = f.String();
    if (f.IsString() && !FindRig(name)) f.Error("no virtual camera named \"" + name + "\"");
    return name;
  };

  const Field named = root["Cameras"];
  for (const Field& c : named.Items(true)) {
    NamedConfig config;
    if (auto state = ReadKnownEnum<CameraStates>(c["m_CameraState"])) config.state = *state;
    config.camera = checkCamera(c["m_VirtualCamera"]);
    config.blend = ReadBlend(c, *this);
    cameras.push_back(std::move(config));
  }
  // Tested only on a real list, so a missing or mistyped "Cameras" does not get this message too.
  if (named.IsArray()) named.Require(!cameras.empty(), "at least one camera configuration is needed");

  for (const Field& c : root["CamerasGameState"].Items()) {
    StateConfig config;
    // An unknown state name leaves the entry at Idle instead of dropping it.
    if (auto state = ReadKnownEnum<GameStates>(c["m_GameState"])) config.state = *state;
    config.camera = checkCamera(c["m_VirtualCamera"]);
    config.blend = ReadBlend(c, *this);
    camerasGameState.push_back(std::move(config));
  }

  for (const Field& c : root["CamerasFocus"].Items()) {
    FocusConfig config;
    if (auto type = ReadKnownEnum<eCameraFocus>(c["focusType"])) config.type = *type;
    config.camera = checkCamera(c["focusCamera"]);
    camerasFocus.push_back(std::move(config));
  }
}

// Compares issue counts, so problems already in `diagnostics` do not matter: 3 before and 3 after
// is sound, 3 and 4 is not. When the document fails to load, this object is left as it was,
// without the reset.
bool CameraContent::Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) {
  const std::size_t before = diagnostics.Count();
  const engine::content::ContentDocument doc = engine::content::ContentDocument::Load(
      (contentDir / "cameras.json").string(), diagnostics, "content/cameras.json");
  if (doc.Loaded()) Load(doc.Root());
  return diagnostics.Count() == before;
}

// With a repeated name the first rig wins. The pointer leads into virtualCameras, so it is good
// only until that list changes or Load runs again.
const CameraContent::VirtualCameraRig* CameraContent::FindRig(const std::string& name) const {
  for (const VirtualCameraRig& r : virtualCameras) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace game
