/*
 * Matches a state by hashing the given name once and comparing it with both stored hashes; when
 * both are zero, no name matches.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (fullPathHash == 0 && shortNameHash == 0) return false;
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

}  // namespace engine
