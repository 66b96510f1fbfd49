#pragma once
// A polyline drawn as a camera-facing strip. Points are world positions unless
// useWorldSpace is off (then local to the object). Width and colour run from the start
// values at the first point to the end values at the last.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; negative counts throw ArgumentOutOfRangeException.
  void set_positionCount(int count);
  // Index checked (ArgumentOutOfRangeException).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Sets the first min(positions, positionCount) points.
  void SetPositions(std::span<const Vector3> positions);
  // Copies up to out.size() points; returns how many.
  int GetPositions(std::span<Vector3> out) const;
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void set_startWidth(float w);
  float endWidth() const { return endWidth_; }
  void set_endWidth(float w);
  float widthMultiplier() const { return widthMultiplier_; }
  void set_widthMultiplier(float m);
  Color startColor() const { return startColor_; }
  void set_startColor(const Color& c);
  Color endColor() const { return endColor_; }
  void set_endColor(const Color& c);
  bool useWorldSpace() const { return useWorldSpace_; }
  void set_useWorldSpace(bool world);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  int numCapVertices() const { return numCapVertices_; }
  void set_numCapVertices(int n);
  int numCornerVertices() const { return numCornerVertices_; }
  void set_numCornerVertices(int n);

  Bounds bounds() const override;

 private:
  void SetPositionList(const std::vector<Vector3>& positions);
  float HalfWidth() const;

  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white;
  Color endColor_ = Color::white;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  int numCapVertices_ = 0;
  int numCornerVertices_ = 0;

  friend struct LineRendererFields;
};

}  // namespace engine
