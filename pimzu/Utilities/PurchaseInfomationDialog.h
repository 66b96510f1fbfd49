#pragma once
// A dialog that shows a title and an explanation. Its layout, fonts and buttons are scene
// content.
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class Text;
template <class C>
class TypeBuilder;
}  // namespace engine

class PurchaseInfomationDialog : public engine::MonoBehaviour {
 public:
  // Shows the dialog's object (also when it was inactive) with these texts.
  void OnUpdateInfomation(const std::string& title, const std::string& explanation);

  static void Reflect(engine::TypeBuilder<PurchaseInfomationDialog>& t);

 private:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> explanationText;
};
