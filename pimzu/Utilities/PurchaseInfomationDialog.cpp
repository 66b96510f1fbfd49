/*
 * Fills in and shows a dialog. The two text references come from content through Reflect, and
 * OnUpdateInfomation uses them without a null test, so both must be set before it is called.
 */
#include "pimzu/Utilities/PurchaseInfomationDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void PurchaseInfomationDialog::OnUpdateInfomation(const std::string& title, const std::string& explanation) {
  gameObject()->SetActive(true);
  titleText->set_text(title);
  explanationText->set_text(explanation);
}

void PurchaseInfomationDialog::Reflect(TypeBuilder<PurchaseInfomationDialog>& t) {
  t.Base<MonoBehaviour>()
      .Field("titleText", &PurchaseInfomationDialog::titleText)
      .Field("explanationText", &PurchaseInfomationDialog::explanationText);
}

ENGINE_TYPE(PurchaseInfomationDialog) { PurchaseInfomationDialog::Reflect(t); }
