/*
 * Boots the Main scene and reloads it three times, checking that start-up sets the frame rate to
 * 60 and turns multi-touch off, and that the persistent object stays single while the scene's own
 * objects are rebuilt.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/_common/InitializeUnitySettings.h"

using namespace engine;

TEST(InitializeUnitySettings, PersistentObjectExistsOnceHoweverOftenMainReloads) {
  ScopedLogCapture log;
  Runtime runtime;
  // Turned on first, so that the false read after the boot can only come from the boot.
  Input::set_multiTouchEnabled(true);
  runtime.Boot("Main");
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_FALSE(Input::multiTouchEnabled());
  auto count = [&] {
    int n = 0;
    for (GameObject* go : runtime.world().objects())
      if (go->name() == "DontDestroyObject(Clone)") ++n;
    return n;
  };
  EXPECT_EQ(count(), 1);
  auto sceneObject = GameObject::Find("Main Camera");
  ASSERT_TRUE(sceneObject);
  for (int i = 0; i < 3; ++i) {
    SceneManager::LoadScene("Main");
    SceneManager::LoadScene("Main");  // collapses with the first
    // Read after both calls and still one short: the load is deferred to the next frame.
    auto before = runtime.world().sceneLoadCount();
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.world().sceneLoadCount(), before + 1);
  }
  EXPECT_EQ(count(), 1);
  EXPECT_FALSE(sceneObject);  // the scene's own objects were rebuilt
  EXPECT_TRUE(GameObject::Find("Main Camera"));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
