#pragma once

#include <vector>

#include "DetourPathCorridor.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshWorld;

// Walks its object along the scene's navigation mesh toward a destination, after every Update.
// Paths are planned in the frame's navigation phase: PathPending() reads true from SetDestination until
// then. Code that moves the object itself (SetPosition) puts the agent there on its next update.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // units per second
  float angularSpeed = 120.0f;  // degrees per second, turning toward the motion
  float acceleration = 8.0f;    // units per second², speeding up and braking
  float stoppingDistance = 0.0f;
  bool autoBraking = true;  // slow down so as to stop at the destination rather than overshoot to a halt
  bool updateRotation = true;
  bool isStopped = false;  // brakes and holds, keeping the path

  NavMeshAgent();
  ~NavMeshAgent() override;

  // False when the agent is disabled, not on a mesh, or no mesh lies near target.
  bool SetDestination(const Vec3& target);
  // The destination put on the mesh; the agent's own position without one.
  Vec3 Destination() const;
  bool PathPending() const { return pathPending_; }
  bool HasPath() const { return hasPath_; }
  // Along the corners still ahead, measured on the floor plan: 0 at the destination and without a path.
  float RemainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
  Vec3 Velocity() const { return velocity_; }
  bool IsOnNavMesh() const { return placed_; }
  // The straightened path still ahead, ending at the destination (or as near as the mesh allows).
  const std::vector<Vec3>& Corners() const { return corners_; }

  // Moves the agent and its object to the mesh point nearest to position; a destination is kept and
  // planned again from there. False when no mesh lies near.
  bool Warp(const Vec3& position);
  // Forgets the destination and stops.
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // One frame of movement; called by NavMeshWorld.
  void Step(float dt);

 private:
  NavMeshWorld& World();
  bool EnsurePlaced();
  bool Place(const Vec3& position);
  void Plan();
  void RefreshCorners();
  void SumRemaining();
  void Move(float dt);
  void Turn(float dt);
  void WriteObjectPosition();
  void ClearPath();

  NavMeshWorld* world_ = nullptr;
  dtPathCorridor corridor_;
  bool placed_ = false;
  int placedMeshVersion_ = -1;
  bool reportedOffMesh_ = false;
  Vec3 position_{0};
  Vec3 writtenPosition_{0};
  bool hasDestination_ = false;
  Vec3 destination_{0};
  bool pathPending_ = false;
  bool hasPath_ = false;
  std::vector<Vec3> corners_;
  bool cornersReachTarget_ = true;
  float remaining_ = 0;
  // The watch against an agent held on the spot with its way still ahead; see Move.
  float watchSeconds_ = 0;
  float watchAsked_ = 0;
  float watchRemaining_ = 0;
  bool replannedWhileStuck_ = false;
  float currentSpeed_ = 0;
  Vec3 velocity_{0};
};

}  // namespace engine
