/*
 * Registers the dialog with the engine under its base class, without fields.
 */
#include "pimzu/Utilities/DialogYesNo.h"

#include "engine/reflect/FieldCodec.h"

ENGINE_TYPE(DialogYesNo) { t.Base<engine::MonoBehaviour>(); }
