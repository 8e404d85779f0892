#pragma once

namespace engine {

// How a surface's geometry is turned into a navigation mesh. Sizes are in the surface's local
// units. The walkable area is shrunk by agentRadius away from edges and carved obstacles, so an
// agent's centre kept on the mesh keeps its body on the surface. Build time grows with the
// square of 1 / cellSize: a 200 × 200 ground takes about 0.1 s at 0.5 and 0.35 s at 0.25.
struct NavMeshBuildSettings {
  float cellSize = 0.25f;     // horizontal voxel size; smaller is finer and slower to build
  float cellHeight = 0.1f;    // vertical voxel size
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;   // clearance needed above the floor
  float agentMaxClimb = 0.4f; // steps up to this height are walkable
  float agentMaxSlope = 45.0f;  // degrees
  int tileSize = 48;          // cells per tile side; obstacles rebuild only the tiles they touch
  float minRegionArea = 0.5f;   // isolated walkable islands smaller than this (square units) go
  float edgeMaxLength = 12.0f;  // longest polygon border edge
  float edgeMaxError = 0.5f;    // in cells: how far simplified borders may stray (small keeps holes square)
  float detailSampleDistance = 6.0f;  // in cells: height detail sampling
  float detailSampleMaxError = 1.0f;  // in cell heights

  bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace engine
