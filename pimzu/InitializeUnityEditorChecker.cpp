#include "pimzu/InitializeUnityEditorChecker.h"

#include "engine/core/Application.h"
#include "engine/reflect/TypeInfo.h"

ENGINE_TYPE(InitializeUnityEditorChecker) { t.Base<engine::MonoBehaviour>(); }

ENGINE_BEFORE_SCENE_LOAD(&InitializeUnityEditorChecker::Initialize);
