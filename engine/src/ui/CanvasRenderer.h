#pragma once
// The UI's drawing, as the draw collector of canvases and world texts. Screen canvases go
// over the scene in the screen pass by sorting order, then hierarchy order; inside a canvas
// objects draw in hierarchy order, so later siblings are on top. Camera canvases draw in
// their camera's scene round, world canvases and world texts in every camera's scene round
// whose culling mask holds their layer, over the scene. A graphic's mesh colour is multiplied by
// its tint and by the canvas groups' alpha; masks clip through the stencil buffer; texts are
// laid out with the glyph atlas and their layout kept until they change.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/font/TextLayout.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/src/render/DrawCollector.h"
#include "engine/src/render/GpuResources.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class Graphic;
class Material;
class Transform;
class UISystem;
class World;

class CanvasRenderer : public DrawCollector {
 public:
  CanvasRenderer(World& world, GpuResources& resources) : world_(world), resources_(resources) {}

  void Collect(const DrawPass& pass, DrawList& list) override;
  // Forgets the layouts of texts not drawn this frame.
  void EndFrame() override;

  // Layouts made (not reused) since start; tests read it to see caching work.
  long long layoutsMade() const { return layoutsMade_; }

 private:
  struct TextEntry {
    unsigned dirty = 0;
    std::string text;
    float width = 0, height = 0, pixelsPerUnit = 0;
    std::uint64_t atlasGeneration = 0;
    int font = 0;
    Rect rect;
    bool seen = false;
    std::vector<GlyphQuad> quads;
  };
  // How one canvas tree draws.
  struct Space {
    Matrix4x4 viewProjection = Matrix4x4::identity;
    bool depthTest = false;
    float rootScale = 1;      // canvas units to pixels
    float rootUnitY = 1;      // length of the root's y axis in world space
  };

  // Screen canvases, over every camera.
  void CollectScreen(UISystem& ui, int width, int height);
  // The camera's camera canvases, then world canvases and world texts in its culling mask,
  // depth-tested against its scene.
  void CollectInCamera(UISystem& ui, const DrawPass& pass);
  void DrawTree(Canvas& root, const Space& space);
  void Walk(const Transform& t, float alpha, int maskDepth, bool root);
  // Appends one graphic drawn with its matrix; false when it has nothing to draw.
  void Emit(Graphic& g, const Matrix4x4& model, float alpha, int stencilMode, int stencilRef);
  // Glyph quads of a text graphic in its rectangle's space (null when not a text).
  const std::vector<GlyphQuad>* TextQuads(Graphic& g, const Matrix4x4& model, Rect& rect, bool world);
  // Glyphs laid out for the commands from first on reach the atlas texture before they draw.
  void UpdateAtlas(std::size_t first);

  World& world_;
  GpuResources& resources_;
  DrawBatch* batch_ = nullptr;  // the draw list's overlay while collecting
  VertexHelper mesh_;
  std::vector<TextRunStyle> runs_;
  std::vector<std::pair<std::pair<int, int>, Canvas*>> order_;
  std::unordered_map<int, TextEntry> texts_;
  Space space_;
  const Material* defaultMaterial_ = nullptr;
  long long layoutsMade_ = 0;
};

}  // namespace engine
