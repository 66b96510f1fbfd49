/*
 * Queues messages for objects given by name and hands them out later in a batch. The mutex lets
 * several threads queue messages, and the target is looked up only when Deliver runs.
 */
#include "engine/core/Messaging.h"

#include <mutex>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::Messaging {

namespace {
struct Message {
  std::string objectName, method, text;
};
std::mutex mutex;
std::vector<Message> queue;
}  // namespace

void SendMessage(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(mutex);
  queue.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void Deliver() {
  std::vector<Message> batch;
  {
    std::lock_guard lock(mutex);
    if (queue.empty()) return;
    // The lock is released before receivers run, so they can queue messages without deadlock;
    // those wait for the next Deliver.
    batch.swap(queue);
  }
  for (auto& m : batch) {
    Ref<GameObject> target = GameObject::Find(m.objectName);
    if (!target) {
      Debug::LogError("SendMessage: no object named " + m.objectName + " for " + m.method);
      continue;
    }
    World::Guard([&] { target->SendMessage(m.method, m.text); });
  }
}

}  // namespace engine::Messaging
