#include "game/_common/InitializeUnitySettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/base/Debug.h"
#include "engine/input/Input.h"
#include "pimzu/Utilities/BackButtonManager.h"

void InitializeUnitySettings::Initialize() {
  using namespace engine;
  auto handle = Addressables::LoadAssetAsync<GameObject>("DontDestroyObject");
  Ref<GameObject> prefab = handle.WaitForCompletion();
  if (prefab) {
    Ref<GameObject> instance = Object::Instantiate(prefab);
    Addressables::Release(handle);
    Object::DontDestroyOnLoad(instance);
    // The back key with nothing to close leaves the game (saves are written as they happen).
    if (Ref<BackButtonManager> back = instance->GetComponent<BackButtonManager>())
      back->SetGenericAction([] { Application::Quit(); });
  } else {
    // The loader has named the key; the run goes on without the persistent managers.
    Addressables::Release(handle);
  }
  Application::set_targetFrameRate(60);
  Input::set_multiTouchEnabled(false);
}

ENGINE_BEFORE_SCENE_LOAD(&InitializeUnitySettings::Initialize);
