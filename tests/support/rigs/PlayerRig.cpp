/*
 * Assembles the player character from game objects and components. PlayerRig works down from the
 * root through body, nozzle, suction effects, coin columns and magnet, and sets the references
 * between components itself, finishing with the player's own once their targets exist. The
 * settings come from PlayerShape, and the same residence is given to every object created.
 */
#include "tests/support/rigs/PlayerRig.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/CoinPicker.h"
#include "game/MyCharacterController.h"
#include "game/VacuumFx.h"
#include "game/Vacuumer.h"
#include "tests/support/rigs/PackLayers.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace rigs {

namespace {

const char* kPlayerStates = R"({"layers": [{"name": "Base Layer", "states": [
  {"name": "Idle", "loop": true}, {"name": "Walk", "loop": true},
  {"name": "Driving", "loop": true}, {"name": "Idle_vacuum", "loop": true}]}]})";

}  // namespace

Ref<AnimatorController> PlayerAnimator(World& world) {
  // The text is parsed anew on each call, so callers that want to share one controller must pass
  // the same Ref around.
  return world.AdoptAsset(AnimatorController::FromJson(Json::parse(kPlayerStates), "player.json"))
      .As<AnimatorController>();
}

Ref<Player> PlayerRig(World& w, const PlayerShape& shape, Residence residence,
                      const Ref<AnimatorController>& animatorController, const Vector3& position) {
  // Passing false keeps the child's local transform, so the local positions set below are offsets
  // from the parent.
  auto child = [&](const std::string& name, const Ref<GameObject>& parent) {
    Ref<GameObject> go = w.CreateGameObject(name, residence);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  Ref<GameObject> root = w.CreateGameObject(shape.name, residence);
  root->set_layer(kPlayer);
  root->transform()->set_position(position);
  auto player = root->AddComponent<Player>();
  player->moveSpeed = shape.moveSpeed;
  player->angle = shape.angle;
  player->distance = shape.distance;
  player->castCount = shape.castCount;
  player->brushIndex = shape.brushIndex;
  player->isDriver = shape.isDriver;
  auto controller = root->AddComponent<MyCharacterController>();
  auto rb = root->AddComponent<Rigidbody>();
  // Contacts can push the body but not tip it over.
  rb->set_constraints(RigidbodyConstraints::FreezeRotation);
  auto capsule = root->AddComponent<CapsuleCollider>();
  // Centre 0.6 and height 1.2 make the capsule span y = 0 to 1.2, so the root's origin lies at the
  // feet.
  capsule->set_center(Vector3{0, 0.6f, 0});
  capsule->set_radius(0.35f);
  capsule->set_height(1.2f);
  controller->_trn = root->transform();
  controller->_rb = rb;

  auto body = child("Body", root);
  body->set_layer(kPlayer);
  auto animator = body->AddComponent<Animator>();
  animator->runtimeAnimatorController = animatorController;

  auto nozzle = child("Nozzle", body);
  // 0.45 forward puts the nozzle 0.1 beyond the capsule's radius of 0.35.
  nozzle->transform()->set_localPosition(Vector3{0, 0.6f, 0.45f});
  nozzle->transform()->set_localRotation(Quaternion::Euler(10, 0, 0));
  auto vacuumer = nozzle->AddComponent<Vacuumer>();
  vacuumer->_nozzleOrigin = nozzle->transform();
  // 1 << 7 is 128, a mask with the sand layer alone.
  vacuumer->layerMask = 1 << kSand;
  // These three values were also copied to the player above; change both places together so that
  // they agree.
  vacuumer->angle = shape.angle;
  vacuumer->distance = shape.distance;
  vacuumer->castCount = shape.castCount;
  auto shader = Shader::Find("Particles/Additive");
  // With 11 effects the names run from VacuumFx_0 to VacuumFx_10; with 0 the vacuumer's list gets
  // no entries.
  for (int i = 0; i < shape.suctionEffects; ++i) {
    auto fxGo = child("VacuumFx_" + std::to_string(i), nozzle);
    auto renderer = fxGo->AddComponent<MeshRenderer>();
    // Each renderer gets two new materials of its own, so changing one effect's material does not
    // touch another's. The shader is the part they share.
    renderer->set_sharedMaterials({w.AdoptAsset(std::make_unique<Material>(shader)).As<Material>(),
                                   w.AdoptAsset(std::make_unique<Material>(shader)).As<Material>()});
    auto fx = fxGo->AddComponent<VacuumFx>();
    fx->_renderer = renderer;
    vacuumer->_vacuumFx.push_back(fx);
    // An effect starts switched off, after its renderer is set and the vacuumer has it in its
    // list.
    fxGo->SetActive(false);
  }

  auto columns = child("CoinColumns", body);
  const Vector3 places[] = {{-0.22f, 0.95f, -0.38f}, {0, 0.95f, -0.42f}, {0.22f, 0.95f, -0.38f}};
  for (int i = 0; i < shape.columns; ++i) {
    auto column = child("Column" + std::to_string(i), columns);
    // There are three places, so a fourth column (i = 3) would land on places[0], on top of the
    // first.
    column->transform()->set_localPosition(places[i % 3]);
    player->_coinContainers.push_back(column->transform());
  }

  auto magnet = child("Magnet", root);
  magnet->set_layer(kMagnet);
  auto sphere = magnet->AddComponent<SphereCollider>();
  // A trigger reports overlaps without pushing, so the magnet does not shove coins away.
  sphere->set_isTrigger(true);
  sphere->set_center(Vector3{0, 0.3f, 0});
  auto picker = magnet->AddComponent<CoinPicker>();
  picker->_collider = sphere;

  player->_trn = root->transform();
  player->_body = body->transform();
  player->_controller = controller;
  player->_vacuumer = vacuumer;
  player->_coinPicker = picker;
  player->_animator = animator;
  return player;
}

}  // namespace rigs
