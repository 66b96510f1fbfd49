/*
 * Checks that each hidden material is a separate object on the given shader, survives a scene load
 * and lives until it is destroyed explicitly.
 */
#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "pimzu/Extensions/ShaderExtensions.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using ShaderExtensionsTest = testing_support::HeadlessWorld;

TEST_F(ShaderExtensionsTest, HiddenMaterialsAreNewEachTimeAndOutliveSceneLoads) {
  Ref<Shader> blur = Shader::Find("Hidden/PIMZULib/Outline/Blur");
  Ref<Material> a = ShaderExtensions::CreateHiddenMaterial(blur);
  Ref<Material> b = ShaderExtensions::CreateHiddenMaterial(blur);
  ASSERT_TRUE(a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->shader(), blur);
  EXPECT_EQ(static_cast<int>(a->hideFlags), 61);
  // An empty builder makes the load replace the scene without adding anything.
  world().SetSceneBuilder([](World&, const std::string&) {});
  world().LoadSceneNow("Next");
  EXPECT_TRUE(a);
  // Destroy takes effect only at the end of a frame, hence the Step before the reference is
  // tested.
  Object::Destroy(a);
  Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_THROW(ShaderExtensions::CreateHiddenMaterial({}), ArgumentNullException);
}
