#pragma once
// Messages from outside the main thread (the Android side answers this way): queued from
// any thread, delivered on the main thread at the next input step to the named object's
// components through the method registry.
#include <string>

namespace engine {

namespace Messaging {
void SendMessage(std::string objectName, std::string method, std::string text);
// Main thread: delivers everything queued so far.
void Deliver();
}  // namespace Messaging

}  // namespace engine
