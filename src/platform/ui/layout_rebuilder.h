#pragma once
namespace zv {

class Transform;
class World;

// Brings layouts up to date: size fitters from the leaves up (a fitted list needs its rows'
// sizes), then groups from the root down (a child group needs its own size first).
class LayoutRebuilder {
 public:
  static void Rebuild(Transform& root);
  // Every active root canvas of the world.
  static void RebuildAll(World& world);
};

}  // namespace zv
