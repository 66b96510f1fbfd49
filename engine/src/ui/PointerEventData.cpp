/*
 * Finds the camera for the current hit and for the hit recorded at the press. Either is empty when
 * its raycast has no module.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/GraphicRaycaster.h"

namespace engine {

Ref<Camera> PointerEventData::enterEventCamera() const {
  GraphicRaycaster* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : Ref<Camera>{};
}

Ref<Camera> PointerEventData::pressEventCamera() const {
  GraphicRaycaster* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : Ref<Camera>{};
}

}  // namespace engine
