/*
 * Moves the element to the end of its parent's child list; an element without a parent stays put.
 */
#include "pimzu/UI/SiblingIndexLastSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void SiblingIndexLastSetter::Start() {
  auto t = transform();
  if (auto parent = t->parent()) t->SetSiblingIndex(parent->childCount());
}

ENGINE_TYPE(SiblingIndexLastSetter) { t.Base<MonoBehaviour>(); }
