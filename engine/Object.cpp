/*
 * Gives each object its own id and a shared handle, which the destructor nulls so that outstanding
 * Refs read as null.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), handle_(std::make_shared<detail::ObjectHandle>()) { handle_->ptr = this; }

Object::~Object() { handle_->ptr = nullptr; }

}  // namespace engine
