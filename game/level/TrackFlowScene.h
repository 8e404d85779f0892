#pragma once

namespace engine {
class Scene;
}

namespace game {

class LevelSystem;
class TrackFlowContent;

// Adds the track flow to the game scene while it is being loaded (the objects wake together when
// the load ends), after the data registry, the game manager and the pools:
//
//   Levels            one object per track level, switched off: its track (PathCreator), its
//                     waves (Level) and its scenery, built when the level is first switched on
//   LevelSystem       the levels in content order, the character's start marker, the train
//   PlayerStartPos
//   Train             the locomotive and its wagons (TrainBuilder)
//
// When the scene wakes, the level system switches on the level the saved counter chooses and
// the train places itself on its track.
//
// With `playsTracks` false (the node flow, whose player object leads the train over its own
// ground) the levels keep only their names: no track, waves or scenery, so switching one on
// places nothing; the level system still counts them.
LevelSystem& BuildTrackFlowScene(engine::Scene& scene, const TrackFlowContent& content, bool playsTracks = true);

}  // namespace game
