/*
 * Gives objects rising ids and a shared life flag that the destructor clears.
 */
#include "platform/scene/object.h"

namespace zv {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<bool>(true)) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { *life_ = false; }

}  // namespace zv
