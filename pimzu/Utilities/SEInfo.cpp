/*
 * Binds the private settings of one sound entry to the names that content uses.
 */
#include "pimzu/Utilities/SEInfo.h"

#include "engine/reflect/FieldCodec.h"

void SEInfo::Reflect(engine::TypeBuilder<SEInfo>& t) {
  t.Field("delay", &SEInfo::delay)
      .Field("time", &SEInfo::time)
      .Field("interval", &SEInfo::interval)
      .Field("filename", &SEInfo::filename)
      .Field("maxCount", &SEInfo::maxCount);
}
