/*
 * Numbers objects from 1 and clears their shared life flag on destruction.
 */
#include "platform/core/Object.h"

namespace tanglo {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : _id(g_nextId++), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace tanglo
