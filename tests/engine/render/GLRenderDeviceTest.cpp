#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Color32.h"
#include "tests/support/GpuContext.h"

using namespace engine;

namespace {

// A quad covering the whole viewport in clip space.
GpuHandle FullQuad(RenderDevice& d) {
  GpuHandle m = d.CreateMesh(false);
  GpuVertex v[4];
  const float p[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = Vector3(p[i][0], p[i][1], 0);
    v[i].uv = Vector2((p[i][0] + 1) / 2, (p[i][1] + 1) / 2);
  }
  const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  d.UploadVertices(m, 4, 0, 4, v);
  d.UploadIndices(m, 6, idx);
  return m;
}

Color32 Pixel(RenderDevice& d, GpuHandle target, int x, int y) {
  Color32 c;
  EXPECT_TRUE(d.ReadPixels(target, x, y, 1, 1, &c));
  return c;
}

}  // namespace

TEST(GLRenderDevice, ClearsReadsBackAndBlends) {
  REQUIRE_GPU_DEVICE(d);
  d->BeginFrame(64, 64);
  d->Clear(true, Color(0.25f, 0.5f, 0.75f, 1), true);
  Color32 c = Pixel(*d, 0, 10, 10);
  EXPECT_EQ(c.r, 64);
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.b, 191);

  // Alpha blending of white at half alpha over black; additive brightens.
  GpuHandle quad = FullQuad(*d);
  d->Clear(true, Color(0, 0, 0, 1), true);
  GpuDraw draw;
  draw.cull = GpuCull::Off;
  draw.depthTest = false;
  draw.blend = GpuBlend::Alpha;
  draw.color = Color(1, 1, 1, 0.5f);
  d->Draw(quad, 0, 6, draw);
  EXPECT_NEAR(Pixel(*d, 0, 32, 32).r, 128, 1);
  draw.blend = GpuBlend::Additive;
  draw.color = Color(0.25f, 0.25f, 0.25f, 1);
  d->Draw(quad, 0, 6, draw);
  EXPECT_NEAR(Pixel(*d, 0, 32, 32).r, 128 + 64, 2);
  d->DestroyMesh(quad);
}

TEST(GLRenderDevice, TexturesTargetsAndPartialUploads) {
  REQUIRE_GPU_DEVICE(d);
  d->BeginFrame(64, 64);
  // A 2x1 texture: left red, right green, point sampled.
  GpuSampler s;
  s.bilinear = false;
  GpuHandle tex = d->CreateTexture(2, 1, GpuPixelFormat::RGBA8, s);
  const std::uint8_t px[8] = {255, 0, 0, 255, 0, 255, 0, 255};
  d->UploadTexture(tex, 0, 0, 2, 1, px);
  GpuHandle target = d->CreateTarget(16, 16, true, GpuPixelFormat::RGBA8);
  ASSERT_NE(target, 0u);
  d->SetTarget(target);
  d->Clear(true, Color(0, 0, 0, 1), true);
  GpuHandle quad = FullQuad(*d);
  GpuDraw draw;
  draw.cull = GpuCull::Off;
  draw.texture = tex;
  d->Draw(quad, 0, 6, draw);
  EXPECT_EQ(Pixel(*d, target, 2, 8).r, 255);
  EXPECT_EQ(Pixel(*d, target, 13, 8).g, 255);
  // A partial vertex write moves only the written corner.
  GpuVertex moved;
  moved.position = Vector3(0, 1, 0);  // top-right corner pulled to the middle
  moved.uv = Vector2(1, 1);
  d->UploadVertices(quad, 4, 2, 1, &moved);
  d->Clear(true, Color(0, 0, 0, 1), true);
  d->Draw(quad, 0, 6, draw);
  EXPECT_EQ(Pixel(*d, target, 14, 14).g, 0);  // outside now
  EXPECT_GT(Pixel(*d, target, 2, 2).r, 0);    // lower-left still drawn
  // The target's texture draws into the screen.
  d->SetTarget(0);
  d->Clear(true, Color(0, 0, 0, 1), true);
  GpuDraw blit;
  blit.cull = GpuCull::Off;
  blit.texture = d->TargetTexture(target);
  d->UploadVertices(quad, 4, 0, 0, nullptr);
  d->DestroyMesh(quad);
  quad = FullQuad(*d);
  d->Draw(quad, 0, 6, blit);
  EXPECT_GT(Pixel(*d, 0, 4, 4).r, 200);
  // Out-of-range reads are refused.
  Color32 c;
  EXPECT_FALSE(d->ReadPixels(target, 10, 10, 10, 10, &c));
  d->DestroyMesh(quad);
  d->DestroyTarget(target);
  d->DestroyTexture(tex);
}
